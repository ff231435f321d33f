#pragma once

// The only seam between the plotter's drawing routines and a surface: the surface's user window,
// its sizes, and the primitives of a picture box (clear, point, line, text at a position) in
// surface coordinates of the current user window. The screen, the command line and the tests each
// give one.

#include <string_view>

#include "plotter/plotstate.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

class PlotCanvas {
  public:
    virtual ~PlotCanvas() = default;

    virtual UserWindow Window() const = 0;
    virtual void SetWindow(const UserWindow& window) = 0;
    // The outer size in twips (the standard system and square units use it) and the inner size
    // in pixels (zero before layout).
    virtual Extent OuterTwips() const = 0;
    virtual Extent InnerPixels() const = 0;

    virtual void Clear() = 0;
    virtual void Point(double x, double y, Colour colour) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, Colour colour) = 0;
    // The text in the surface's text colour with its top-left corner at (x, y): CurrentX, CurrentY.
    virtual void Print(double x, double y, std::u16string_view text) = 0;
    // The size of one character cell (`stringhw`), in surface units of the current window.
    virtual Extent CharacterCell() const = 0;
    // How wide `text` prints, in surface units: by default a cell a character, two for "π" and
    // the wide scripts; a surface with a font measures it.
    virtual double TextWidth(std::u16string_view text) const {
        double cells = 0;
        for (char16_t c : text)
            cells += c == u'π' || c >= 0x1100 ? 2.0 : 1.0;
        return cells * CharacterCell().Width;
    }
    virtual Colour Background() const = 0;
    // The rectangle from (x, y) to (x + width, y + height) in `colour` at `opacity` (0..1) over
    // what is there: a shaded region.
    virtual void Shade(double x, double y, double width, double height, Colour colour,
                       double opacity) = 0;
};

}  // namespace quorvane::plotter
