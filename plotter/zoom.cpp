#include "plotter/zoom.h"

#include <cmath>

namespace quorvane::plotter {

UserWindow ZoomedAbout(UserWindow window, double X, double Y, double factor, ZoomAxes axes) {
    if (axes != ZoomAxes::YOnly) {
        window.ScaleLeft = X - (X - window.ScaleLeft) * factor;
        window.ScaleWidth *= factor;
    }
    if (axes != ZoomAxes::XOnly) {
        window.ScaleTop = Y - (Y - window.ScaleTop) * factor;
        window.ScaleHeight *= factor;
    }
    return window;
}

double WheelFactor(double steps) {
    return std::pow(kZoomStep, -steps);
}

UserWindow PannedBy(UserWindow window, double dX, double dY) {
    window.ScaleLeft -= dX;
    window.ScaleTop -= dY;
    return window;
}

}  // namespace quorvane::plotter
