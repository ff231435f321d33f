#pragma once

// A retained picture-box drawing as a list of primitives (points, lines, texts) in the user
// coordinates of the scale they were drawn in, so that one drawing renders at any size and pixel
// ratio: the screen's raster cache, PNG and BMP at a chosen size, PDF as vectors, the printer at
// its own resolution, and any other writer that takes its primitives in pixels (Replay). A drawing
// on a resized surface keeps matching its coordinates: its points and lines are placed by the scale
// at the new size, one pixel wide as ever, and its texts keep their size; rendered larger or
// smaller than the surface, the whole picture scales. Needs Qt GUI only (no widgets): it runs
// without a display.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/userscale.h"

class QPainter;
class QIODevice;

namespace quorvane::controls {

class PlotDrawing {
  public:
    // `pixelSize`: the surface in device-independent pixels, what the user scale spans.
    explicit PlotDrawing(QSize pixelSize = QSize(1, 1));

    QSize PixelSize() const { return pixelSize_; }
    // What was drawn keeps its place relative to the surface: it is stretched.
    void SetPixelSize(QSize size);
    // Until a scale is set, the scale is the pixel size itself: (0, 0), width by height.
    UserScale Scale() const;
    void SetScale(const UserScale& scale);
    void ResetScale() { pixelScale_ = true; }

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& colour);  // also clears, as a picture box does
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& colour) { foreColor_ = colour; }
    QFont Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }

    // User point <-> surface pixel at the current scale and size.
    QPointF ToPixel(QPointF user) const;
    QPointF FromPixel(QPointF pixel) const;
    // The cell of one character of the font, in user units of the current scale.
    QSizeF CharacterCell() const;
    // How wide the text prints in the font, in user units of the current scale.
    double TextWidth(const QString& text) const;

    void Clear();
    // A point or line in the back colour paints over what is there, and takes away every earlier
    // point or line drawn at exactly that place, so nothing of them stays (anti-aliased edges
    // included).
    void Point(QPointF at, const QColor& colour);
    void Line(QPointF from, QPointF to, const QColor& colour);
    // The text in the fore colour with its top-left corner at `at`; returns the user x just past
    // it.
    double Text(QPointF at, const QString& text);
    // The rectangle between two corners, filled in `colour` with its alpha (a shaded region).
    void Fill(QPointF corner, QPointF opposite, const QColor& colour);

    bool IsEmpty() const { return items_.empty(); }
    // Count of primitives so far; RenderFrom paints those from `first` on (the screen's cache
    // paints only what was added since it was last brought up to date).
    std::size_t Size() const { return items_.size(); }
    // Rises on every change that is not a plain addition (clear, an erasure, a new size):
    // a cache made at an older generation must be painted again whole.
    std::uint64_t Generation() const { return generation_; }
    // Called after every change (the screen schedules a repaint).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // Paints the whole drawing stretched into `target` (the painter's logical units), background
    // included; lines one logical pixel wide and anti-aliased.
    void Render(QPainter& painter, const QRectF& target) const;
    void RenderFrom(QPainter& painter, const QRectF& target, std::size_t first) const;

    enum class Kind : std::uint8_t { Point, Line, Text, Fill };
    // One primitive as it is painted into a picture of `size` pixels: a point is the pixel
    // square whose top-left corner is `from`; a line joins the centres of the pixels whose
    // corners are `from` and `to`; a text has its top-left corner at `from`, in `font`; a fill
    // is the rectangle between `from` and `to` in `colour` with its alpha. Only a fill's colour
    // has an alpha.
    struct Placed {
        Kind kind;
        QPointF from, to;
        QRgb colour;
        const QString* text;  // a text's
        const QFont* font;    // a text's
    };
    // What is left of the drawing (erased primitives are not), from the `first` primitive on, in
    // the order it is painted, placed in a picture of `size` pixels.
    void Replay(QSizeF size, const std::function<void(const Placed&)>& visit,
                std::size_t first = 0) const;

    // The drawing at `size` device-independent pixels and pixel ratio `ratio`.
    QImage ToImage(QSize size, qreal ratio = 1.0) const;
    // One page of `size` pixels (1/96 inch each), as vectors; false when the file could not be
    // written. (The file formats by suffix are chosen in the plotter's SavePicture, whose SVG
    // writer takes the drawing from Replay.)
    bool SavePdf(const QString& path, QSize size) const;

  private:
    struct Layer {
        UserScale scale;
        QSize pixelSize;
        QFont font;
        std::uint32_t
            place;  // layers of one scale share it: their points lie alike whatever the size
    };
    struct Item {
        Kind kind;
        bool erased;
        std::uint32_t layer;
        QRgb colour;
        double x1, y1, x2, y2;
        std::uint32_t text;  // index into texts_ for Kind::Text
    };
    struct Key {
        double x1, y1, x2, y2;
        std::uint32_t place;
        Kind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::uint32_t CurrentLayer();
    void Add(Kind kind, QPointF a, QPointF b, const QColor& colour, std::uint32_t text = 0);
    void Erase(const Key& key);
    void Changed(bool reset);

    QSize pixelSize_;
    UserScale scale_;
    bool pixelScale_ = true;
    QColor backColor_ = Qt::white;
    QColor foreColor_ = Qt::black;
    QFont font_;
    std::vector<Layer> layers_;
    std::vector<Item> items_;
    std::vector<QString> texts_;
    std::unordered_multimap<Key, std::size_t, KeyHash> placed_;
    std::uint64_t generation_ = 0;
    std::function<void()> listener_;
};

// Writes the image in `format` ("BMP", "PNG") as SaveWholeFile does: a new file that replaces
// `path` only when complete, or a device or pipe written in place; false when it could not be
// written.
bool SaveImageFile(const QImage& image, const QString& path, const char* format);

}  // namespace quorvane::controls
