#pragma once

// The skin pictures of the three controls: a Windows-XP-like blue theme drawn by code at the
// given device pixel ratio, so it stays crisp on hi-DPI screens. Sizes are in logical pixels.

#include <QImage>

namespace quorvane::controls::skin {

// 90 by 21: five 18 by 21 cells (normal, pressed, disabled, hover, default).
QImage ButtonStrip(qreal ratio);

// 84 by 21: four 21 by 21 cells (normal, hover, pressed, disabled) of one glyph: 0 close,
// 1 maximise, 2 minimise, 3 restore.
QImage CaptionButtonStrip(int glyph, qreal ratio);

struct FramePictures {
    QImage left;    // 5 by 31
    QImage right;   // 5 by 31
    QImage top;     // 66 by 29, normal window; magenta outside the rounded top corners
    QImage topmax;  // 66 by 29, maximised window
    QImage bottom;  // 49 by 5
};
FramePictures Frame(bool active, qreal ratio);

// 16 by 16: the default window icon.
QImage DefaultIcon(qreal ratio);

// The ratio the controls draw their pictures at: the screen's, and at least 2 so a move to a
// hi-DPI screen stays sharp.
qreal PreferredRatio();

inline constexpr QRgb kTransparent = 0xFFFF00FF;  // magenta

}  // namespace quorvane::controls::skin
