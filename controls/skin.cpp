#include "controls/skin.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>

namespace quorvane::controls::skin {

namespace {

QImage Canvas(int width, int height, qreal ratio, QColor fill = Qt::transparent) {
    QImage image(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

struct ButtonColours {
    QColor border, top, bottom;
    QColor glow = Qt::transparent;
};

void DrawButtonCell(QPainter& painter, int x, const ButtonColours& c) {
    const QRectF cell(x + 0.5, 0.5, 17, 20);
    QLinearGradient face(0, 0, 0, 21);
    face.setColorAt(0.0, c.top);
    face.setColorAt(1.0, c.bottom);
    QPainterPath path;
    path.addRoundedRect(cell, 3, 3);
    painter.fillPath(path, face);
    if (c.glow != Qt::transparent) {
        painter.setPen(QPen(c.glow, 1.6));
        painter.drawRoundedRect(cell.adjusted(1.2, 1.2, -1.2, -1.2), 2, 2);
    }
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(path);
}

void DrawGlyph(QPainter& painter, int glyph, QPointF origin, QColor colour) {
    painter.save();
    painter.translate(origin);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap));
    switch (glyph) {
        case 0:
            painter.drawLine(QPointF(6.5, 6.5), QPointF(14.5, 14.5));
            painter.drawLine(QPointF(14.5, 6.5), QPointF(6.5, 14.5));
            break;
        case 1:
            painter.setPen(QPen(colour, 1));
            painter.drawRect(QRectF(5.5, 5.5, 10, 9));
            painter.fillRect(QRectF(5.5, 5.5, 10, 2.5), colour);
            break;
        case 2:
            painter.fillRect(QRectF(6, 13, 7, 2.5), colour);
            break;
        default:
            painter.setPen(QPen(colour, 1));
            painter.drawRect(QRectF(8.5, 4.5, 7, 6));
            painter.fillRect(QRectF(8.5, 4.5, 7, 2), colour);
            painter.fillRect(QRectF(4.5, 8.5, 8, 7), QColor(0, 0, 0, 0));
            painter.drawRect(QRectF(4.5, 8.5, 7, 6));
            painter.fillRect(QRectF(4.5, 8.5, 7, 2), colour);
            break;
    }
    painter.restore();
}

QImage DrawButtonStrip(qreal ratio) {
    QImage strip = Canvas(90, 21, ratio);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const ButtonColours looks[5] = {
        {QColor(0, 60, 116), QColor(255, 255, 255), QColor(226, 223, 214)},
        {QColor(0, 60, 116), QColor(209, 204, 193), QColor(242, 241, 238)},
        {QColor(201, 199, 186), QColor(245, 244, 234), QColor(245, 244, 234)},
        {QColor(0, 60, 116), QColor(255, 255, 255), QColor(226, 223, 214), QColor(248, 179, 48)},
        {QColor(0, 60, 116), QColor(255, 255, 255), QColor(226, 223, 214), QColor(105, 130, 238)},
    };
    for (int cell = 0; cell < 5; ++cell)
        DrawButtonCell(painter, cell * 18, looks[cell]);
    return strip;
}

QImage DrawCaptionButtonStrip(int glyph, qreal ratio) {
    QImage strip = Canvas(84, 21, ratio);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool close = glyph == 0;
    const QColor faces[4][2] = {
        {close ? QColor(227, 92, 59) : QColor(60, 129, 243),
         close ? QColor(194, 53, 21) : QColor(22, 86, 216)},
        {close ? QColor(241, 141, 112) : QColor(104, 163, 255),
         close ? QColor(214, 84, 50) : QColor(45, 112, 240)},
        {close ? QColor(168, 40, 14) : QColor(15, 64, 176),
         close ? QColor(201, 80, 52) : QColor(40, 100, 214)},
        {QColor(150, 170, 210), QColor(120, 140, 190)},
    };
    for (int cell = 0; cell < 4; ++cell) {
        const QRectF box(cell * 21 + 0.5, 0.5, 20, 20);
        QLinearGradient face(0, 0, 0, 21);
        face.setColorAt(0.0, faces[cell][0]);
        face.setColorAt(1.0, faces[cell][1]);
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        painter.fillPath(path, face);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPath(path);
        DrawGlyph(painter, glyph, QPointF(cell * 21, 0),
                  cell == 3 ? QColor(210, 218, 235) : QColor(Qt::white));
    }
    return strip;
}

FramePictures DrawFrame(bool active, qreal ratio) {
    const QColor light = active ? QColor(61, 149, 255) : QColor(157, 185, 235);
    const QColor mid = active ? QColor(0, 84, 227) : QColor(122, 150, 223);
    const QColor dark = active ? QColor(0, 61, 182) : QColor(106, 130, 200);

    auto title = [&](bool rounded) {
        QImage image = Canvas(66, 29, ratio, rounded ? QColor(skin::kTransparent) : mid);
        QPainter painter(&image);
        QLinearGradient shade(0, 0, 0, 29);
        shade.setColorAt(0.0, light);
        shade.setColorAt(0.15, mid);
        shade.setColorAt(0.85, mid);
        shade.setColorAt(1.0, dark);
        if (rounded) {
            // Drawn without antialiasing so the cut-out corners are exactly magenta.
            QPainterPath path;
            path.addRoundedRect(QRectF(0, 0, 66, 36), 7, 7);
            painter.setClipPath(path);
        }
        painter.fillRect(QRectF(0, 0, 66, 29), shade);
        return image;
    };
    auto edge = [&](int width, int height, bool vertical) {
        QImage image = Canvas(width, height, ratio, mid);
        QPainter painter(&image);
        QLinearGradient shade =
            vertical ? QLinearGradient(0, 0, width, 0) : QLinearGradient(0, 0, 0, height);
        shade.setColorAt(0.0, mid);
        shade.setColorAt(1.0, dark);
        painter.fillRect(QRectF(0, 0, width, height), shade);
        return image;
    };
    return {edge(5, 31, true), edge(5, 31, true), title(true), title(false), edge(49, 5, false)};
}

// Every control of a window shares the pictures drawn for its ratio (QImage copies share
// their pixels), so a keypad of 47 keys draws its strip once.
template <typename Key, typename Picture, typename Draw>
const Picture& Cached(const Key& key, Draw draw) {
    static std::map<Key, Picture> cache;
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, draw()).first;
    return found->second;
}

}  // namespace

qreal PreferredRatio() {
    const qreal screen = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    return std::max<qreal>(2.0, std::ceil(screen));
}

QImage ButtonStrip(qreal ratio) {
    return Cached<qreal, QImage>(ratio, [ratio] { return DrawButtonStrip(ratio); });
}

QImage CaptionButtonStrip(int glyph, qreal ratio) {
    return Cached<std::pair<int, qreal>, QImage>(
        std::pair{glyph, ratio}, [glyph, ratio] { return DrawCaptionButtonStrip(glyph, ratio); });
}

FramePictures Frame(bool active, qreal ratio) {
    return Cached<std::pair<bool, qreal>, FramePictures>(
        std::pair{active, ratio}, [active, ratio] { return DrawFrame(active, ratio); });
}

QImage DefaultIcon(qreal ratio) {
    QImage icon = Canvas(16, 16, ratio);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(236, 233, 216));
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 2, 2);
    painter.fillRect(QRectF(4, 2, 8, 4), QColor(170, 200, 140));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.fillRect(QRectF(4 + column * 3, 7.5 + row * 2.5, 2, 1.5), QColor(40, 70, 150));
        }
    }
    return icon;
}

}  // namespace quorvane::controls::skin
