#pragma once

// The function list beside the plot surface: a dock of the frame with one row per curve of the
// active plot window (a check box to show or hide it, its colour swatch, which a click changes,
// and its expression). Enter or a double click edits the row's curve, Space shows or hides it,
// Delete removes it; the frame does what the rows ask. F6 takes the keyboard from the plot window
// to the list and back (Tab stays inside a plot window).

#include <QDockWidget>
#include <QPointer>

#include "plotter/curvelist.h"

class QListWidget;

namespace quorvane::plotter {

// The text of a curve in the list and the legend: "Y= A^2", "X= cos(A)  Y=sin(A)".
QString CurveText(const Curve& curve);

class FunctionList : public QDockWidget {
    Q_OBJECT

  public:
    explicit FunctionList(QWidget* parent = nullptr);

    // One row per curve, the selected one current.
    void ShowCurves(const CurveList& curves);
    QListWidget* rows() const { return rows_; }

  signals:
    void CurveSelected(int index);
    void VisibilityAsked(int index, bool visible);
    void ColourAsked(int index);
    void EditAsked(int index);
    void RemoveAsked(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddRow(int index);

    // F6: to the list, or back to where the keyboard was before.
    void SwitchFocus();

    QListWidget* rows_ = nullptr;
    bool filling_ = false;  // rows being rebuilt: no signals from them
    QPointer<QWidget> focusBefore_;
};

}  // namespace quorvane::plotter
