#pragma once

// The "分析结果" window of the plotter frame: one line per point of interest or integral, each
// copied to the clipboard by a click (or Enter), as the statistics results are.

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

    void ShowLines(const QStringList& lines);
    QStringList Lines() const;
    QListWidget* list() const { return list_; }

  private:
    platform::Clipboard& clipboard_;
    QListWidget* list_ = nullptr;
};

}  // namespace quorvane::plotter
