#pragma once

#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvane::controls {

// The Button and Shift arguments of the controls' mouse and key events: Button 1 left, 2 right,
// 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt.
inline int ButtonCode(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

inline int ShiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// The button that changed for press and release, the buttons held for a move.
inline int EventButton(const QMouseEvent* event) {
    return ButtonCode(event->type() == QEvent::MouseMove ? event->buttons() : event->button());
}

// Raises a control's MouseDown, MouseMove or MouseUp with the arguments of a Qt event.
template <typename Control, typename Signal>
void RaiseMouse(Control* control, Signal signal, const QMouseEvent* event) {
    const QPointF p = event->position();
    emit(control->*signal)(EventButton(event), ShiftCode(event->modifiers()),
                           static_cast<float>(p.x()), static_cast<float>(p.y()));
}

// Raises KeyDown, then KeyPress for a key that types a character.
template <typename Control>
void RaiseKeyDown(Control* control, const QKeyEvent* event) {
    int key = event->key();
    int shift = ShiftCode(event->modifiers());
    emit control->KeyDown(key, shift);
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        emit control->KeyPress(ascii);
    }
}

template <typename Control>
void RaiseKeyUp(Control* control, const QKeyEvent* event) {
    int key = event->key();
    int shift = ShiftCode(event->modifiers());
    emit control->KeyUp(key, shift);
}

// Draws one cell of a strip of equal cells, nine-sliced with a border of `border` pixels so the
// corners keep their size when the target is larger than the cell.
void DrawNineSlice(class QPainter& painter, const QImage& strip, int cell, QSize cellSize,
                   QRect target, int border);

}  // namespace quorvane::controls
