#include "controls/plotdrawing.h"

#include "controls/imageencoders.h"
#include "io/savefile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace quorvane::controls {

namespace {

std::size_t Mix(std::size_t seed, double value) {
    std::uint64_t bits = 0;
    if (value != 0.0) std::memcpy(&bits, &value, sizeof bits);  // -0 and 0 hash alike
    return seed ^
           (std::hash<std::uint64_t>{}(bits) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// Where a user point of a layer falls in a picture, in its pixels from the top-left corner.
struct Mapping {
    double left, top, sx, sy;
    QPointF operator()(double x, double y) const { return {(x - left) * sx, (y - top) * sy}; }
};

using Placed = PlotDrawing::Placed;

// Lines run through pixel centres, so that an axis on a whole pixel is one crisp row; a point is
// the pixel-sized square around that centre.
constexpr QPointF kCentre(0.5, 0.5);

bool Before(const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
}

// A run's lines as one path: those that meet end to end (a graph's segments join each sample to
// the one before) are one subpath.
QPainterPath JoinedPath(const std::vector<QLineF>& lines) {
    QPainterPath path;
    QPointF start, last;  // of the subpath being built
    int points = 0;
    for (const QLineF& line : lines) {
        if (points >= 2 && last == line.p2()) {
            path.lineTo(line.p1());
            last = line.p1();
        } else if (points >= 2 && last == line.p1()) {
            path.lineTo(line.p2());
            last = line.p2();
        } else if (points == 2 && (start == line.p1() || start == line.p2())) {
            // The subpath's one segment, turned round to go on with this one.
            const QPointF shared = start;
            const QPointF other = last;
            const QPointF next = start == line.p1() ? line.p2() : line.p1();
            path.setElementPositionAt(path.elementCount() - 2, other.x(), other.y());
            path.setElementPositionAt(path.elementCount() - 1, shared.x(), shared.y());
            path.lineTo(next);
            start = other;
            last = next;
            ++points;
        } else {
            path.moveTo(line.p1());
            path.lineTo(line.p2());
            start = line.p1();
            last = line.p2();
            points = 2;
        }
    }
    return path;
}

// Leaves out each dot a line of the run ends on: the line's square cap covers it.
void DropCoveredDots(std::vector<QRectF>& dots, const std::vector<QLineF>& lines) {
    std::vector<QPointF> ends;
    ends.reserve(2 * lines.size());
    for (const QLineF& line : lines) {
        ends.push_back(line.p1());
        ends.push_back(line.p2());
    }
    std::sort(ends.begin(), ends.end(), Before);
    std::erase_if(dots, [&](const QRectF& dot) {
        const QPointF at = dot.topLeft() + kCentre;
        const auto found = std::lower_bound(ends.begin(), ends.end(), at, Before);
        return found != ends.end() && *found == at;
    });
}

// One replay's primitives painted in runs. Points and lines of one colour in a row are painted
// together: their order among themselves does not show, and one call per run keeps the painter
// (and a vector file) from switching state at every primitive. On a vector device (PDF) the
// run's lines are one path, and a point a line of the run ends on is left out; on pixels each
// point stays the crisp square it always was. Texts are kept for after the rest.
class PrimitiveRuns {
  public:
    explicit PrimitiveRuns(QPainter& painter) : painter_(painter), vector_(IsVector(painter)) {}

    void Add(const Placed& item) {
        // A handler a kind, in the order of PlotDrawing::Kind.
        static constexpr std::array<void (PrimitiveRuns::*)(const Placed&), 4> kHandlers{
            &PrimitiveRuns::AddPoint, &PrimitiveRuns::AddLine, &PrimitiveRuns::AddText,
            &PrimitiveRuns::AddFill};
        (this->*kHandlers[static_cast<std::size_t>(item.kind)])(item);
    }

    // Paints the run so far.
    void Flush() {
        const QColor colour = QColor::fromRgb(runColour_);
        if (!lines_.empty() && !vector_) {
            painter_.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap));
            painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        } else if (!lines_.empty()) {
            painter_.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPath(JoinedPath(lines_));
            DropCoveredDots(dots_, lines_);
        }
        if (!dots_.empty()) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(colour);
            painter_.drawRects(dots_.data(), static_cast<int>(dots_.size()));
            painter_.setBrush(Qt::NoBrush);
        }
        lines_.clear();
        dots_.clear();
    }

    const std::vector<Placed>& Texts() const { return texts_; }

  private:
    static bool IsVector(QPainter& painter) {
        const QPaintEngine* engine = painter.paintEngine();
        return engine != nullptr &&
               (engine->type() == QPaintEngine::SVG || engine->type() == QPaintEngine::Pdf);
    }

    // A point or line of `colour`: a new run when the colour changes.
    void Continue(QRgb colour) {
        if (colour == runColour_) return;
        Flush();
        runColour_ = colour;
    }

    void AddPoint(const Placed& item) {
        Continue(item.colour);
        dots_.emplace_back(item.from.x(), item.from.y(), 1.0, 1.0);
    }

    void AddLine(const Placed& item) {
        Continue(item.colour);
        lines_.emplace_back(item.from + kCentre, item.to + kCentre);
    }

    void AddText(const Placed& item) { texts_.push_back(item); }

    void AddFill(const Placed& item) {
        // Under what comes after it, over what came before.
        Flush();
        runColour_ = 0;
        painter_.fillRect(QRectF(item.from, item.to).normalized(), QColor::fromRgba(item.colour));
    }

    QPainter& painter_;
    const bool vector_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> dots_;
    std::vector<Placed> texts_;
    QRgb runColour_ = 0;
};

// The texts, scaled by (sx, sy) about their corners.
void PaintTexts(QPainter& painter, const std::vector<Placed>& texts, double sx, double sy) {
    std::optional<QFont> font;
    std::optional<QRgb> colour;
    for (const Placed& item : texts) {
        // A text keeps its size when the surface is resized (only its place follows the
        // scale); it grows and shrinks with a rendering larger or smaller than the surface.
        // The state is set only where it changes: each change starts a new group in a vector
        // file.
        if (font != *item.font) {
            font = *item.font;
            painter.setFont(*item.font);
        }
        if (colour != item.colour) {
            colour = item.colour;
            painter.setPen(QColor::fromRgb(item.colour));
        }
        const double ascent = QFontMetricsF(*item.font).ascent();
        if (sx == 1.0 && sy == 1.0) {
            painter.drawText(item.from + QPointF(0.0, ascent), *item.text);
            continue;
        }
        const QTransform saved = painter.transform();
        painter.translate(item.from);
        painter.scale(sx, sy);
        painter.drawText(QPointF(0.0, ascent), *item.text);
        painter.setTransform(saved);
    }
}

}  // namespace

std::size_t PlotDrawing::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::size_t{key.place} * 31u + static_cast<std::size_t>(key.kind);
    for (double v : {key.x1, key.y1, key.x2, key.y2})
        seed = Mix(seed, v);
    return seed;
}

PlotDrawing::PlotDrawing(QSize pixelSize) : pixelSize_(pixelSize) {}

UserScale PlotDrawing::Scale() const {
    if (!pixelScale_) return scale_;
    return {0.0, 0.0, static_cast<double>(std::max(1, pixelSize_.width())),
            static_cast<double>(std::max(1, pixelSize_.height()))};
}

void PlotDrawing::SetScale(const UserScale& scale) {
    scale_ = scale;
    pixelScale_ = false;
}

void PlotDrawing::SetPixelSize(QSize size) {
    if (size == pixelSize_) return;
    pixelSize_ = size;
    Changed(true);
}

void PlotDrawing::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    Clear();
}

QPointF PlotDrawing::ToPixel(QPointF user) const {
    const UserScale s = Scale();
    return {(user.x() - s.ScaleLeft) * pixelSize_.width() / s.ScaleWidth,
            (user.y() - s.ScaleTop) * pixelSize_.height() / s.ScaleHeight};
}

QPointF PlotDrawing::FromPixel(QPointF pixel) const {
    const UserScale s = Scale();
    return {s.ScaleLeft + pixel.x() * s.ScaleWidth / std::max(1, pixelSize_.width()),
            s.ScaleTop + pixel.y() * s.ScaleHeight / std::max(1, pixelSize_.height())};
}

QSizeF PlotDrawing::CharacterCell() const {
    const QFontMetricsF metrics(font_);
    const UserScale s = Scale();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * s.ScaleWidth /
                std::max(1, pixelSize_.width()),
            metrics.height() * s.ScaleHeight / std::max(1, pixelSize_.height())};
}

double PlotDrawing::TextWidth(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text) * Scale().ScaleWidth /
           std::max(1, pixelSize_.width());
}

void PlotDrawing::Clear() {
    items_.clear();
    texts_.clear();
    layers_.clear();
    placed_.clear();
    Changed(true);
}

std::uint32_t PlotDrawing::CurrentLayer() {
    const UserScale scale = Scale();
    auto same = [&](const Layer& layer) {
        return layer.scale == scale && layer.pixelSize == pixelSize_ && layer.font == font_;
    };
    if (!layers_.empty() && same(layers_.back()))
        return static_cast<std::uint32_t>(layers_.size() - 1);
    const auto found = std::find_if(layers_.begin(), layers_.end(), same);
    if (found != layers_.end()) return static_cast<std::uint32_t>(found - layers_.begin());
    // Points of one scale lie at the same place on the surface, whatever its size when drawn, so
    // erasing finds what was drawn before a resize.
    const auto sameScale = std::find_if(layers_.begin(), layers_.end(),
                                        [&](const Layer& layer) { return layer.scale == scale; });
    const std::uint32_t place =
        sameScale != layers_.end() ? sameScale->place : static_cast<std::uint32_t>(layers_.size());
    layers_.push_back({scale, pixelSize_, font_, place});
    return static_cast<std::uint32_t>(layers_.size() - 1);
}

void PlotDrawing::Add(Kind kind, QPointF a, QPointF b, const QColor& colour, std::uint32_t text) {
    const std::uint32_t layer = CurrentLayer();
    const std::size_t index = items_.size();
    items_.push_back({kind, false, layer, kind == Kind::Fill ? colour.rgba() : colour.rgb(), a.x(),
                      a.y(), b.x(), b.y(), text});
    if (kind == Kind::Text || kind == Kind::Fill) {
        Changed(false);
        return;
    }
    const std::uint32_t place = layers_[layer].place;
    const Key key{a.x(), a.y(), b.x(), b.y(), place, kind};
    if (colour.rgb() == backColor_.rgb()) {
        Erase(key);
        if (kind == Kind::Line) Erase({b.x(), b.y(), a.x(), a.y(), place, kind});
    } else {
        placed_.emplace(key, index);
    }
    Changed(false);
}

void PlotDrawing::Erase(const Key& key) {
    auto [first, last] = placed_.equal_range(key);
    if (first == last) return;
    for (auto it = first; it != last; ++it)
        items_[it->second].erased = true;
    placed_.erase(first, last);
    ++generation_;
}

void PlotDrawing::Changed(bool reset) {
    if (reset) ++generation_;
    if (listener_) listener_();
}

void PlotDrawing::Point(QPointF at, const QColor& colour) {
    Add(Kind::Point, at, at, colour);
}

void PlotDrawing::Line(QPointF from, QPointF to, const QColor& colour) {
    Add(Kind::Line, from, to, colour);
}

void PlotDrawing::Fill(QPointF corner, QPointF opposite, const QColor& colour) {
    Add(Kind::Fill, corner, opposite, colour);
}

double PlotDrawing::Text(QPointF at, const QString& text) {
    Add(Kind::Text, at, at, foreColor_, static_cast<std::uint32_t>(texts_.size()));
    texts_.push_back(text);
    const UserScale s = Scale();
    return at.x() + QFontMetricsF(font_).horizontalAdvance(text) * s.ScaleWidth /
                        std::max(1, pixelSize_.width());
}

void PlotDrawing::Render(QPainter& painter, const QRectF& target) const {
    painter.fillRect(target, backColor_);
    RenderFrom(painter, target, 0);
}

void PlotDrawing::Replay(QSizeF size, const std::function<void(const Placed&)>& visit,
                         std::size_t first) const {
    std::vector<Mapping> mappings;
    mappings.reserve(layers_.size());
    for (const Layer& layer : layers_) {
        mappings.push_back({layer.scale.ScaleLeft, layer.scale.ScaleTop,
                            size.width() / layer.scale.ScaleWidth,
                            size.height() / layer.scale.ScaleHeight});
    }
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.erased) continue;
        const Mapping& map = mappings[item.layer];
        const bool text = item.kind == Kind::Text;
        visit({item.kind, map(item.x1, item.y1), map(item.x2, item.y2), item.colour,
               text ? &texts_[item.text] : nullptr, text ? &layers_[item.layer].font : nullptr});
    }
}

void PlotDrawing::RenderFrom(QPainter& painter, const QRectF& target, std::size_t first) const {
    if (first >= items_.size()) return;
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(target.topLeft());
    PrimitiveRuns runs(painter);
    Replay(
        target.size(), [&runs](const Placed& item) { runs.Add(item); }, first);
    runs.Flush();
    // The texts go over the lines: labels sit beside their marks, and painted together they
    // need no change of the painter's state between them.
    const double sx = pixelSize_.width() > 0 ? target.width() / pixelSize_.width() : 1.0;
    const double sy = pixelSize_.height() > 0 ? target.height() / pixelSize_.height() : 1.0;
    PaintTexts(painter, runs.Texts(), sx, sy);
    painter.restore();
}

QImage PlotDrawing::ToImage(QSize size, qreal ratio) const {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Render(painter, QRectF(0, 0, size.width(), size.height()));
    return image;
}

bool PlotDrawing::SavePdf(const QString& path, QSize size) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One page the picture's size, a pixel being 1/96 inch, as on the screen.
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(QSizeF(size.width() * 0.75, size.height() * 0.75),
                                     QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setCreator(QStringLiteral("Quorvane"));
        QPainter painter(&writer);
        if (!painter.isActive()) return false;
        Render(painter, QRectF(0, 0, size.width(), size.height()));
    }
    return io::SaveWholeFile(path, buffer.data());
}

bool SaveImageFile(const QImage& image, const QString& path, const char* format) {
    const QByteArray bytes = qstrcmp(format, "PNG") == 0   ? EncodePng(image)
                             : qstrcmp(format, "BMP") == 0 ? EncodeBmp(image)
                                                           : QByteArray();
    if (bytes.isEmpty()) {
        return io::SaveWholeFile(path, [&](QIODevice& file) {
            QImageWriter writer(&file, format);
            return writer.write(image);
        });
    }
    return io::SaveWholeFile(path, bytes);
}

}  // namespace quorvane::controls
