#pragma once

// Zooming and panning a plot window with the mouse and the "+"/"-" keys, as pure functions over
// user windows: each gives the new window, which the frame applies and redraws like any other
// coordinate change.

#include "plotter/userwindow.h"

namespace quorvane::plotter {

// One wheel step or key press zooms in by this factor (the window shrinks to 1/1.25).
inline constexpr double kZoomStep = 1.25;

enum class ZoomAxes { Both, XOnly, YOnly };

// The window scaled by `factor` (below 1 zooms in) about the surface point (X, Y), which stays
// where it is on screen; the axes not named keep their scale. Scaling both axes alike keeps
// square units square.
UserWindow ZoomedAbout(UserWindow window, double X, double Y, double factor,
                       ZoomAxes axes = ZoomAxes::Both);

// The factor of `steps` wheel steps (positive: towards the user's screen, zooming in).
double WheelFactor(double steps);

// The window moved so that what lay `dX`, `dY` surface units from the pointer follows it: a
// drag by (dX, dY) in surface units.
UserWindow PannedBy(UserWindow window, double dX, double dY);

}  // namespace quorvane::plotter
