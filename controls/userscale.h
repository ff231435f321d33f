#pragma once

// The user coordinates of a drawing surface, as the plotter's rules compute them and the drawing
// maps them: (ScaleLeft, ScaleTop) is the top-left corner, ScaleWidth and ScaleHeight the visible
// extent in user units. Qt-free, so the plotter's rules build without the drawing.

namespace quorvane::controls {

struct UserScale {
    double ScaleLeft = 0.0;
    double ScaleTop = 0.0;
    double ScaleWidth = 1.0;
    double ScaleHeight = 1.0;
    bool operator==(const UserScale&) const = default;
};

}  // namespace quorvane::controls
