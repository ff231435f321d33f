#pragma once

#include <vector>

namespace quorvane::plotter {

struct TileRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TileRect&) const = default;
};

// The frame's two tilings of `count` windows over an area of width by height pixels, the first
// window first. Horizontally: full-width strips one above the other, wrapping into further
// columns only when a strip would be lower than minHeight. Vertically: full-height columns side
// by side, wrapping into further rows only when a column would be narrower than minWidth. The
// last column (or row) takes the windows left over, so the whole area is covered with no gaps.
std::vector<TileRect> TileHorizontally(int count, int width, int height, int minHeight);
std::vector<TileRect> TileVertically(int count, int width, int height, int minWidth);

// The frame's cascade of `count` windows, the first one at the back: each `step` pixels right of
// and below the one before, all of one size, what the offsets leave of the area but never less
// than two thirds of it (nor more than the area). Where the next offset would push a window out
// of the area, the cascade starts again at the top-left corner.
std::vector<TileRect> Cascade(int count, int width, int height, int step);

}  // namespace quorvane::plotter
