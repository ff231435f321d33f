#pragma once

// The "分析结果" window of the plotter frame: one line per point of interest or integral, each
// copied to the clipboard by a click (or Enter), as the statistics results are.

#include <QStringList>
#include <QWidget>

class QListWidget;

namespace quorvane::platform {
class Clipboard;
}

namespace quorvane::plotter {

class frmanalysis : public QWidget {
    Q_OBJECT

  public:
    frmanalysis(platform::Clipboard& clipboard, QWidget* parent);

    void ShowLines(const QStringList& lines);
    QStringList Lines() const;
    QListWidget* list() const { return list_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes

  private:
    platform::Clipboard& clipboard_;
    QListWidget* list_ = nullptr;
};

}  // namespace quorvane::plotter
