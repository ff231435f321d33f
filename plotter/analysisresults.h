#pragma once

// The "分析结果" window of the plotter frame: one line per point of interest or integral; a click
// (or Enter) copies its numbers alone to the clipboard, as the solver's lines do.

#include <QColor>
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace quorvane::platform {
class Clipboard;
}

namespace quorvane::plotter {

// A dialog that stays open beside the plot windows (not modal); Esc closes it.
class AnalysisResults : public QDialog {
    Q_OBJECT

  public:
    AnalysisResults(platform::Clipboard& clipboard, QWidget* parent);

    // Each line with what a click on it copies (the line itself where `copied` has none), in
    // `colour` where one is given (the analysed curve's, when a window has several).
    void ShowLines(const QStringList& lines, const QStringList& copied = {},
                   const QColor& colour = QColor());
    QStringList Lines() const;
    QListWidget* list() const { return list_; }

  private:
    platform::Clipboard& clipboard_;
    QListWidget* list_ = nullptr;
};

}  // namespace quorvane::plotter
