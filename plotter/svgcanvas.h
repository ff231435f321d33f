#pragma once

// A plot canvas that is an SVG document: what the drawing routines draw, kept in pixels of a
// picture of a fixed size and written as vectors, without a font system or a platform. The texts
// are in the default plot font (DejaVu Sans, 12 pixels), measured by a table of its advance
// widths, so the labels are thinned as on the screen. The picture is the platform drawing's in
// vectors: a plain background (white unless told), the points and lines in runs of one colour (each
// run one path, its segments that meet end to end joined, the squares its lines cover left out), a
// shaded rectangle over what came before it, and the texts over everything.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "plotter/canvas.h"

namespace quorvane::plotter {

// How wide `text` prints in the default plot font, in pixels; and that font's line height and
// ascent.
double PlotFontWidth(std::u16string_view text);
inline constexpr double kPlotFontPixels = 12.0;
inline constexpr double kPlotFontHeight = 894.0 / 64.0;
inline constexpr double kPlotFontAscent = 713.0 / 64.0;

// The font a text is written in: its family, size in pixels and ascent (the baseline's distance
// below the text's top), as the platform laid the text out.
struct SvgFont {
    std::string family;
    double pixels = 0.0;
    double ascent = 0.0;
    auto operator<=>(const SvgFont&) const = default;
};
inline const SvgFont kPlotFont{"DejaVu Sans", kPlotFontPixels, kPlotFontAscent};

class SvgCanvas final : public PlotCanvas {
  public:
    // A picture of `width` by `height` pixels (each at least 1) on `background`; until a window
    // is set, the window is the pixels themselves.
    SvgCanvas(int width, int height, Colour background = Rgb(255, 255, 255));

    UserWindow Window() const override { return window_; }
    void SetWindow(const UserWindow& window) override { window_ = window; }
    Extent OuterTwips() const override;
    Extent InnerPixels() const override;
    void Clear() override;
    void Point(double x, double y, Colour colour) override;
    void Line(double x1, double y1, double x2, double y2, Colour colour) override;
    void Print(double x, double y, std::u16string_view text) override;
    Extent CharacterCell() const override;
    double TextWidth(std::u16string_view text) const override;
    Colour Background() const override { return background_; }
    void Shade(double x, double y, double width, double height, Colour colour,
               double opacity) override;

    // The colour and the font of the texts printed from now on (black in the plot font until
    // told). Only the plot font is measured: a text in another keeps its blanks, and the canvas
    // still measures and lays out texts in the plot font.
    void SetTextColour(Colour colour) { textColour_ = colour; }
    void SetTextFont(const SvgFont& font);

    // The whole document, UTF-8.
    std::string Document() const;

  private:
    enum class Kind : std::uint8_t { Point, Line, Text, Fill };
    struct Item {
        Kind kind;
        bool erased;
        Colour colour;
        double x1, y1, x2, y2;  // pixels
        double opacity;         // of a fill
        std::size_t text;       // into texts_
        std::size_t font;       // a text's, into fonts_
    };
    struct Key {
        double x1, y1, x2, y2;
        Kind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    double PixelX(double x) const;
    double PixelY(double y) const;
    void Add(Kind kind, double x1, double y1, double x2, double y2, Colour colour);
    void Erase(const Key& key);

    int width_, height_;
    Colour background_;
    Colour textColour_ = Rgb(0, 0, 0);
    std::vector<SvgFont> fonts_{kPlotFont};
    std::size_t font_ = 0;
    UserWindow window_;
    std::vector<Item> items_;
    std::vector<std::u16string> texts_;
    // Where each text is, in its colour and font.
    std::set<std::tuple<double, double, Colour, std::size_t, std::u16string>> printed_;
    std::unordered_multimap<Key, std::size_t, KeyHash> placed_;
};

}  // namespace quorvane::plotter
