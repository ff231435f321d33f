#include "plotter/svgcanvas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/utf.h"
#include "platform/twips.h"

namespace quorvane::plotter {

namespace {

// DejaVu Sans at 12 pixels, as the platform's font system lays it out: the advance of each
// printable ASCII character from the blank on, in 1/64 pixel.
constexpr std::array<std::uint16_t, 95> kAsciiAdvances = {
    244, 307, 353, 643, 488, 729, 598, 211, 299, 299, 384, 643, 244, 277, 244, 258, 488, 488, 488,
    488, 488, 488, 488, 488, 488, 488, 258, 258, 643, 643, 643, 407, 768, 525, 526, 536, 591, 485,
    441, 595, 577, 226, 226, 503, 427, 662, 574, 604, 463, 604, 533, 487, 469, 562, 525, 759, 526,
    469, 526, 299, 258, 299, 643, 384, 384, 470, 487, 422, 487, 472, 270, 487, 486, 213, 213, 444,
    213, 748, 486, 469, 487, 487, 315, 400, 301, 486, 454, 628, 454, 454, 403, 488, 258, 488, 643};

struct Advance {
    char16_t character;
    std::uint16_t width;
};
// The other characters the plotter prints; any other is as wide as a digit, a wide script's a
// whole em (the fallback font's).
constexpr Advance kOtherAdvances[] = {{u'π', 462}, {u'θ', 469}, {u'′', 174}, {u'²', 307},
                                      {u'≤', 643}, {u'≥', 643}, {u'−', 643}};

double AdvanceOf(char16_t c) {
    if (c >= 32 && c < 127) return kAsciiAdvances[c - 32];
    if (c >= 0xDC00 && c <= 0xDFFF) return 0.0;  // its lead surrogate counted the character
    for (const Advance& a : kOtherAdvances) {
        if (a.character == c) return a.width;
    }
    return c >= 0x1100 ? 768.0 : 488.0;
}

// Coordinates are written in hundredths of a pixel: finer than any screen shows, and the
// differences of rounded values add up to the rounded ends, so relative steps do not drift.
std::int64_t Hundredths(double pixels) {
    return std::llround(pixels * 100.0);
}

// Writes path data and attributes as short as they read unambiguously: no leading zero, a minus
// sign as the only separator before a negative number.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void Command(char c) {
        out_ += c;
        number_ = false;
    }
    void Number(std::int64_t hundredths) {
        const bool negative = hundredths < 0;
        const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-hundredths)
                                                 : static_cast<std::uint64_t>(hundredths);
        if (number_ && !negative) out_ += ' ';
        if (negative) out_ += '-';
        const std::uint64_t whole = magnitude / 100, part = magnitude % 100;
        if (whole != 0 || part == 0) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
            out_.append(digits, end);
        }
        if (part != 0) {
            out_ += '.';
            out_ += static_cast<char>('0' + part / 10);
            if (part % 10 != 0) out_ += static_cast<char>('0' + part % 10);
        }
        number_ = true;
    }
    void Text(std::string_view text) {
        out_ += text;
        number_ = false;
    }

  private:
    std::string& out_;
    bool number_ = false;
};

std::string Hex(Colour c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const std::uint8_t parts[] = {c.red, c.green, c.blue};
    const bool shortForm = std::all_of(std::begin(parts), std::end(parts),
                                       [](std::uint8_t v) { return (v >> 4) == (v & 15); });
    std::string text = "#";
    for (const std::uint8_t v : parts) {
        text += kDigits[v >> 4];
        if (!shortForm) text += kDigits[v & 15];
    }
    return text;
}

// A character XML cannot hold (a control character, U+FFFE, U+FFFF) would make the document one
// no reader takes: a text from a plot file may carry any. It is shown as the replacement
// character, as a lone surrogate is.
std::u16string XmlCharacters(std::u16string_view text) {
    std::u16string kept(text);
    for (char16_t& c : kept) {
        const bool allowed = c >= 0x20 ? c < 0xFFFE : (c == u'\t' || c == u'\n' || c == u'\r');
        if (!allowed) c = u'\uFFFD';
    }
    return kept;
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

std::string Attribute(std::string_view name, std::int64_t hundredths) {
    std::string out = " ";
    out += name;
    out += "=\"";
    Writer(out).Number(hundredths);
    out += '"';
    return out;
}

// A primitive off every picture (a window of zero size, a coordinate beyond any range) is left
// out rather than written as a number no reader takes.
bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::isfinite(v) && std::fabs(v) < 1e12; });
}

struct PixelPoint {
    std::int64_t x, y;
    auto operator<=>(const PixelPoint&) const = default;
};

// The lines of one run as paths: a line that goes on from the end of the path being built joins
// it (its one segment turned round when needed), any other starts a new one.
std::vector<std::vector<PixelPoint>> JoinedPaths(
    const std::vector<std::pair<PixelPoint, PixelPoint>>& lines) {
    std::vector<std::vector<PixelPoint>> paths;
    for (const auto& [a, b] : lines) {
        if (!paths.empty()) {
            std::vector<PixelPoint>& path = paths.back();
            if (path.back() == a) {
                path.push_back(b);
                continue;
            }
            if (path.back() == b) {
                path.push_back(a);
                continue;
            }
            if (path.size() == 2 && (path.front() == a || path.front() == b)) {
                std::swap(path.front(), path.back());
                path.push_back(path.back() == a ? b : a);
                continue;
            }
        }
        paths.push_back({a, b});
    }
    return paths;
}

using PixelLine = std::pair<PixelPoint, PixelPoint>;

// The lines of one run as one stroked path of relative steps.
void WriteStrokes(Writer& w, Colour colour, const std::vector<PixelLine>& lines) {
    w.Text("<path stroke=\"" + Hex(colour) + "\" d=\"");
    std::optional<PixelPoint> at;
    for (const std::vector<PixelPoint>& path : JoinedPaths(lines)) {
        w.Command(at ? 'm' : 'M');
        w.Number(at ? path.front().x - at->x : path.front().x);
        w.Number(at ? path.front().y - at->y : path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i) {
            const std::int64_t dx = path[i].x - path[i - 1].x;
            const std::int64_t dy = path[i].y - path[i - 1].y;
            if (dy == 0) {
                w.Command('h');
                w.Number(dx);
            } else if (dx == 0) {
                w.Command('v');
                w.Number(dy);
            } else {
                w.Command('l');
                w.Number(dx);
                w.Number(dy);
            }
        }
        at = path.back();
    }
    w.Text("\"/>\n");
}

// The points of one run (their top-left corners) as one filled path of pixel squares.
void WriteDots(Writer& w, Colour colour, const std::vector<PixelPoint>& dots) {
    w.Text("<path fill=\"" + Hex(colour) + "\" d=\"");
    std::optional<PixelPoint> at;
    for (const PixelPoint& dot : dots) {
        // After "z" the current point is the square's corner again.
        w.Command(at ? 'm' : 'M');
        w.Number(at ? dot.x - at->x : dot.x);
        w.Number(at ? dot.y - at->y : dot.y);
        w.Text("h1v1h-1z");
        at = dot;
    }
    w.Text("\"/>\n");
}

// A run of points and lines of one colour: the lines one path, the points they do not cover
// another.
void WriteRun(Writer& w, Colour colour, const std::vector<PixelLine>& lines,
              std::vector<PixelPoint>& dots) {
    if (!lines.empty()) {
        std::vector<PixelPoint> ends;
        ends.reserve(2 * lines.size());
        for (const auto& [a, b] : lines) {
            ends.push_back(a);
            ends.push_back(b);
        }
        std::sort(ends.begin(), ends.end());
        // A point a line of the run ends on is under the line's square cap.
        std::erase_if(dots, [&](const PixelPoint& dot) {
            return std::binary_search(ends.begin(), ends.end(), PixelPoint{dot.x + 50, dot.y + 50});
        });
        WriteStrokes(w, colour, lines);
    }
    if (!dots.empty()) WriteDots(w, colour, dots);
}

struct PixelRect {
    std::int64_t left, top, right, bottom;  // hundredths of a pixel
};

// Shaded rectangles of one colour and opacity in a row (a region's runs of cells) as one path
// (one alone as a rectangle). They share a path only while none covers part of another: where
// two overlap, separate rectangles shade the overlap twice, one path once. An overlap no wider
// than a hundredth of a pixel (edges that meet, rounded) does not count.
class FillRun {
  public:
    bool Joins(const PixelRect& r, Colour colour, std::int64_t opacity) const {
        if (rects_.empty()) return true;
        if (colour != colour_ || opacity != opacity_ || rects_.size() >= kMost) return false;
        return std::none_of(rects_.begin(), rects_.end(), [&r](const PixelRect& o) {
            return std::min(r.right, o.right) - std::max(r.left, o.left) > 1 &&
                   std::min(r.bottom, o.bottom) - std::max(r.top, o.top) > 1;
        });
    }
    void Add(const PixelRect& r, Colour colour, std::int64_t opacity) {
        rects_.push_back(r);
        colour_ = colour;
        opacity_ = opacity;
    }
    // Writes the run, if any, and empties it.
    void Write(Writer& w) {
        if (rects_.size() == 1) {
            const PixelRect& r = rects_.front();
            w.Text("<rect");
            w.Text(Attribute("x", r.left));
            w.Text(Attribute("y", r.top));
            w.Text(Attribute("width", r.right - r.left));
            w.Text(Attribute("height", r.bottom - r.top));
            w.Text(" fill=\"" + Hex(colour_) + "\"");
            w.Text(Attribute("fill-opacity", opacity_));
            w.Text("/>\n");
        } else if (!rects_.empty()) {
            w.Text("<path fill=\"" + Hex(colour_) + "\"");
            w.Text(Attribute("fill-opacity", opacity_));
            w.Text(" d=\"");
            const PixelRect* at = nullptr;
            for (const PixelRect& r : rects_) {
                // After "z" the current point is the rectangle's corner again.
                w.Command(at != nullptr ? 'm' : 'M');
                w.Number(at != nullptr ? r.left - at->left : r.left);
                w.Number(at != nullptr ? r.top - at->top : r.top);
                w.Command('h');
                w.Number(r.right - r.left);
                w.Command('v');
                w.Number(r.bottom - r.top);
                w.Command('h');
                w.Number(r.left - r.right);
                w.Command('z');
                at = &r;
            }
            w.Text("\"/>\n");
        }
        rects_.clear();
    }

  private:
    // Checking a rectangle against the run costs its length: a run is cut into paths of this many.
    static constexpr std::size_t kMost = 2048;
    std::vector<PixelRect> rects_;
    Colour colour_;
    std::int64_t opacity_ = 0;
};

struct PrintedText {
    double x, y;  // top-left corner, pixels
    Colour colour;
    const SvgFont* font;
    const std::u16string* text;
};

std::string FontAttributes(const SvgFont& font) {
    std::string out = " font-family=\"";
    AppendEscaped(out, font.family);
    out += ",sans-serif\"";
    out += Attribute("font-size", Hundredths(font.pixels));
    return out;
}

// The texts in one group over everything, in the colour and font of the first; another colour or
// font is the text's own. Blanks around a text in the plot font are left out, the text moved past
// the leading ones; blanks inside it are kept, and every blank of a text in another font.
void WriteTexts(Writer& w, std::string& out, const std::vector<PrintedText>& texts) {
    if (texts.empty()) return;
    const Colour colour = texts.front().colour;
    const SvgFont& font = *texts.front().font;
    w.Text("<g" + FontAttributes(font) + " fill=\"" + Hex(colour) + "\" xml:space=\"preserve\">\n");
    for (const PrintedText& printed : texts) {
        const std::u16string_view text = *printed.text;
        const bool measured = *printed.font == kPlotFont;
        const std::size_t first = measured ? text.find_first_not_of(u' ') : 0;
        const std::size_t last = measured ? text.find_last_not_of(u' ') : text.size() - 1;
        if (first == std::u16string_view::npos || text.empty()) continue;
        const double lead = PlotFontWidth(text.substr(0, first));
        w.Text("<text");
        w.Text(Attribute("x", Hundredths(printed.x + lead)));
        w.Text(Attribute("y", Hundredths(printed.y + printed.font->ascent)));
        if (printed.colour != colour) w.Text(" fill=\"" + Hex(printed.colour) + "\"");
        if (*printed.font != font) w.Text(FontAttributes(*printed.font));
        w.Text(">");
        AppendEscaped(out, ToUtf8(XmlCharacters(text.substr(first, last - first + 1))));
        w.Text("</text>\n");
    }
    w.Text("</g>\n");
}

}  // namespace

double PlotFontWidth(std::u16string_view text) {
    double width = 0.0;
    for (const char16_t c : text)
        width += AdvanceOf(c);
    return width / 64.0;
}

std::size_t SvgCanvas::KeyHash::operator()(const Key& key) const {
    std::size_t seed = static_cast<std::size_t>(key.kind);
    for (const double v : {key.x1, key.y1, key.x2, key.y2})
        seed = seed * 1000003u ^ std::hash<double>{}(v == 0.0 ? 0.0 : v);  // -0 and 0 alike
    return seed;
}

SvgCanvas::SvgCanvas(int width, int height, Colour background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      background_(background),
      window_{0.0, 0.0, static_cast<double>(width_), static_cast<double>(height_)} {}

Extent SvgCanvas::OuterTwips() const {
    return {static_cast<double>(width_) * platform::kTwipsPerPixel,
            static_cast<double>(height_) * platform::kTwipsPerPixel};
}

Extent SvgCanvas::InnerPixels() const {
    return {static_cast<double>(width_), static_cast<double>(height_)};
}

double SvgCanvas::PixelX(double x) const {
    return (x - window_.ScaleLeft) * width_ / window_.ScaleWidth;
}

double SvgCanvas::PixelY(double y) const {
    return (y - window_.ScaleTop) * height_ / window_.ScaleHeight;
}

void SvgCanvas::Clear() {
    items_.clear();
    texts_.clear();
    printed_.clear();
    placed_.clear();
}

void SvgCanvas::Add(Kind kind, double x1, double y1, double x2, double y2, Colour colour) {
    if (!Finite({x1, y1, x2, y2})) return;
    const std::size_t index = items_.size();
    items_.push_back({kind, false, colour, x1, y1, x2, y2, 1.0, 0, 0});
    // A point or line in the background colour takes away every earlier one at that place, as on
    // the screen.
    const Key key{x1, y1, x2, y2, kind};
    if (colour == background_) {
        Erase(key);
        if (kind == Kind::Line) Erase({x2, y2, x1, y1, kind});
    } else {
        placed_.emplace(key, index);
    }
}

void SvgCanvas::Erase(const Key& key) {
    auto [first, last] = placed_.equal_range(key);
    for (auto it = first; it != last; ++it)
        items_[it->second].erased = true;
    placed_.erase(first, last);
}

void SvgCanvas::Point(double x, double y, Colour colour) {
    Add(Kind::Point, PixelX(x), PixelY(y), PixelX(x), PixelY(y), colour);
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, Colour colour) {
    Add(Kind::Line, PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), colour);
}

void SvgCanvas::Print(double x, double y, std::u16string_view text) {
    const double px = PixelX(x), py = PixelY(y);
    if (!Finite({px, py})) return;
    // The same text at the same place again (axes drawn over a grid) adds nothing to a picture
    // whose texts all go over the lines.
    if (!printed_.emplace(px, py, textColour_, font_, std::u16string(text)).second) return;
    items_.push_back({Kind::Text, false, textColour_, px, py, px, py, 1.0, texts_.size(), font_});
    texts_.emplace_back(text);
}

void SvgCanvas::SetTextFont(const SvgFont& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    font_ = static_cast<std::size_t>(found - fonts_.begin());
    if (found == fonts_.end()) fonts_.push_back(font);
}

Extent SvgCanvas::CharacterCell() const {
    return {AdvanceOf(u'0') / 64.0 * window_.ScaleWidth / width_,
            kPlotFontHeight * window_.ScaleHeight / height_};
}

double SvgCanvas::TextWidth(std::u16string_view text) const {
    return PlotFontWidth(text) * window_.ScaleWidth / width_;
}

void SvgCanvas::Shade(double x, double y, double width, double height, Colour colour,
                      double opacity) {
    const double x1 = PixelX(x), y1 = PixelY(y), x2 = PixelX(x + width), y2 = PixelY(y + height);
    if (!Finite({x1, y1, x2, y2, opacity})) return;
    items_.push_back(
        {Kind::Fill, false, colour, x1, y1, x2, y2, std::clamp(opacity, 0.0, 1.0), 0, 0});
}

std::string SvgCanvas::Document() const {
    std::string out;
    out.reserve(64 * items_.size() + 512);
    Writer w(out);
    w.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"");
    w.Text(Attribute("width", 100 * std::int64_t{width_}));
    w.Text(Attribute("height", 100 * std::int64_t{height_}));
    w.Text(" viewBox=\"0 0 ");
    w.Number(100 * std::int64_t{width_});
    w.Number(100 * std::int64_t{height_});
    w.Text("\">\n<rect width=\"100%\" height=\"100%\" fill=\"" + Hex(background_) +
           "\"/>\n<g fill=\"none\" stroke-linecap=\"square\" stroke-miterlimit=\"2\">\n");

    // Lines run through pixel centres, so that an axis on a whole pixel is one crisp row; a point
    // is the pixel-sized square around that centre.
    std::vector<PixelLine> lines;
    std::vector<PixelPoint> dots;  // top-left corners
    Colour runColour;
    FillRun fills;
    auto flush = [&] {
        WriteRun(w, runColour, lines, dots);
        lines.clear();
        dots.clear();
    };
    std::vector<PrintedText> texts;
    for (const Item& item : items_) {
        if (item.erased) continue;
        switch (item.kind) {
            case Kind::Text:
                texts.push_back(
                    {item.x1, item.y1, item.colour, &fonts_[item.font], &texts_[item.text]});
                break;
            case Kind::Fill: {
                // Over what came before it, under what comes after it.
                flush();
                const PixelRect r{
                    Hundredths(std::min(item.x1, item.x2)), Hundredths(std::min(item.y1, item.y2)),
                    Hundredths(std::max(item.x1, item.x2)), Hundredths(std::max(item.y1, item.y2))};
                const std::int64_t opacity = Hundredths(item.opacity);
                if (!fills.Joins(r, item.colour, opacity)) fills.Write(w);
                fills.Add(r, item.colour, opacity);
                break;
            }
            case Kind::Point:
            case Kind::Line:
                fills.Write(w);
                if (item.colour != runColour || (lines.empty() && dots.empty())) {
                    flush();
                    runColour = item.colour;
                }
                if (item.kind == Kind::Point) {
                    dots.push_back({Hundredths(item.x1), Hundredths(item.y1)});
                } else {
                    lines.push_back({{Hundredths(item.x1 + 0.5), Hundredths(item.y1 + 0.5)},
                                     {Hundredths(item.x2 + 0.5), Hundredths(item.y2 + 0.5)}});
                }
                break;
        }
    }
    fills.Write(w);
    flush();
    w.Text("</g>\n");
    WriteTexts(w, out, texts);
    w.Text("</svg>\n");
    return out;
}

}  // namespace quorvane::plotter
