#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace quorvane::calculator {

// The one-line read-only strip under the calculator's entry: what the last evaluation has to say
// beside its result (text joined without an operator, an exact form, …) and, when there is
// something to do about it, one button that does it. The entry keeps showing the engine's result.
// The text is a label a screen reader reads, announced when it changes.
class HintStrip : public QWidget {
    Q_OBJECT

  public:
    explicit HintStrip(QWidget* parent = nullptr);

    // Shows `text`; with an `action`, also a button captioned `caption` that runs it.
    void SetContent(const QString& text, const QString& caption = QString(),
                    std::function<void()> action = {});
    void Clear() { SetContent(QString()); }

    QString text() const;
    QPushButton* button() const { return button_; }

  private:
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
    std::function<void()> action_;
};

}  // namespace quorvane::calculator
