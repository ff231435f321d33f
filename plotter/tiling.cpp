#include "plotter/tiling.h"

#include <algorithm>

namespace quorvane::plotter {

namespace {

// Splits `length` into `parts` spans that cover it exactly; the first ones take the remainder.
int SpanStart(int length, int parts, int index) {
    return static_cast<int>(static_cast<long long>(length) * index / parts);
}

// Windows in `lines` lines along the long side; each line holds `perLine` windows across the
// area, the last line the rest. `across` is the size the windows of a line share.
std::vector<TileRect> Tile(int count, int along, int across, int minAcross, bool strips) {
    std::vector<TileRect> tiles;
    if (count <= 0 || along <= 0 || across <= 0) return tiles;
    const int fit = std::max(1, across / std::max(1, minAcross));
    const int lines =
        (count + fit - 1) / fit;  // the fewest lines that keep every window wide enough
    const int perLine = (count + lines - 1) / lines;
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = line == lines - 1 ? count - placed : perLine;
        const int a0 = SpanStart(along, lines, line);
        const int a1 = SpanStart(along, lines, line + 1);
        for (int k = 0; k < inLine; ++k) {
            const int c0 = SpanStart(across, inLine, k);
            const int c1 = SpanStart(across, inLine, k + 1);
            tiles.push_back(strips ? TileRect{a0, c0, a1 - a0, c1 - c0}
                                   : TileRect{c0, a0, c1 - c0, a1 - a0});
        }
        placed += inLine;
    }
    return tiles;
}

}  // namespace

std::vector<TileRect> TileHorizontally(int count, int width, int height, int minHeight) {
    return Tile(count, width, height, minHeight, true);
}

std::vector<TileRect> TileVertically(int count, int width, int height, int minWidth) {
    return Tile(count, height, width, minWidth, false);
}

std::vector<TileRect> Cascade(int count, int width, int height, int step) {
    std::vector<TileRect> windows;
    if (count <= 0 || width <= 0 || height <= 0) return windows;
    step = std::max(1, step);
    const int offsets = (count - 1) * step;
    const int w = std::max(width - offsets, width * 2 / 3);
    const int h = std::max(height - offsets, height * 2 / 3);
    // How many windows one run of the cascade holds before the offsets would leave the area.
    const int run = 1 + std::min((width - w) / step, (height - h) / step);
    windows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int at = (i % run) * step;
        windows.push_back({at, at, w, h});
    }
    return windows;
}

}  // namespace quorvane::plotter
