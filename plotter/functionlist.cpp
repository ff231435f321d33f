#include "plotter/functionlist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/accessibletext.h"
#include "platform/qtext.h"
#include "plotter/drawingcanvas.h"
#include "plotter/renderer.h"

namespace quorvane::plotter {

QString CurveText(const Curve& curve) {
    return platform::ToQString(CurveLabels(curve).FunName);
}

FunctionList::FunctionList(QWidget* parent) : QDockWidget(QStringLiteral("函数列表"), parent) {
    setObjectName(QStringLiteral("functionDock"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("functionList"));
    rows_->setAccessibleName(QStringLiteral("函数列表"));
    rows_->installEventFilter(this);
    setWidget(rows_);
    connect(rows_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) emit CurveSelected(row);
    });
    connect(rows_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit EditAsked(rows_->row(item)); });
    // Anywhere in the frame while the list shows.
    auto* switchFocus = new QAction(QStringLiteral("函数列表"), this);
    switchFocus->setObjectName(QStringLiteral("functionListFocus"));
    switchFocus->setShortcut(QKeySequence(Qt::Key_F6));
    switchFocus->setShortcutContext(Qt::WindowShortcut);
    connect(switchFocus, &QAction::triggered, this, &FunctionList::SwitchFocus);
    addAction(switchFocus);
}

void FunctionList::SwitchFocus() {
    if (!rows_->hasFocus()) {
        focusBefore_ = QApplication::focusWidget();
        rows_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (focusBefore_ != nullptr) focusBefore_->setFocus(Qt::ShortcutFocusReason);
}

namespace {

QIcon Swatch(Colour colour) {
    QPixmap pixels(16, 10);
    pixels.fill(ToQColor(colour));
    return QIcon(pixels);
}

}  // namespace

void FunctionList::ShowCurves(const CurveList& curves) {
    filling_ = true;
    // A row's own widgets may be what asked for the change: they are updated in place, and the
    // rows are built anew only when curves came or went.
    if (rows_->count() != curves.Count()) {
        rows_->clear();
        for (int i = 0; i < curves.Count(); ++i)
            AddRow(i);
    }
    for (int i = 0; i < curves.Count(); ++i) {
        const Curve& curve = curves.At(i);
        const QString text = CurveText(curve);
        QListWidgetItem* item = rows_->item(i);
        // A screen reader on the row hears whether its curve is drawn.
        item->setData(Qt::AccessibleTextRole,
                      curve.visible ? text : text + QStringLiteral("（已隐藏）"));
        QWidget* row = rows_->itemWidget(item);
        auto* shown = row->findChild<QCheckBox*>(QStringLiteral("curveVisible"));
        const QSignalBlocker quiet(shown);
        shown->setChecked(curve.visible);
        shown->setAccessibleName(QStringLiteral("显示 ") + text);
        auto* swatch = row->findChild<QToolButton*>(QStringLiteral("curveColour"));
        swatch->setIcon(Swatch(curve.colour));
        swatch->setAccessibleName(QStringLiteral("颜色 ") + text);
        platform::SetShownText(row->findChild<QLabel*>(QStringLiteral("curveExpression")), text);
        item->setSizeHint(row->sizeHint());
    }
    rows_->setCurrentRow(curves.SelectedIndex());
    filling_ = false;
    // One function needs no list.
    setVisible(curves.Count() > 1);
}

void FunctionList::AddRow(int index) {
    auto* item = new QListWidgetItem(rows_);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 1, 4, 1);
    auto* shown = new QCheckBox;
    shown->setObjectName(QStringLiteral("curveVisible"));
    connect(shown, &QCheckBox::toggled, this,
            [this, index](bool on) { emit VisibilityAsked(index, on); });
    auto* swatch = new QToolButton;
    swatch->setObjectName(QStringLiteral("curveColour"));
    swatch->setToolTip(QStringLiteral("更改颜色"));
    swatch->setAutoRaise(true);
    connect(swatch, &QToolButton::clicked, this, [this, index] { emit ColourAsked(index); });
    auto* expression = new QLabel;
    expression->setObjectName(QStringLiteral("curveExpression"));
    platform::ShowsValue(expression, QStringLiteral("函数"));
    // A click on the text selects its row; a double click edits it.
    expression->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(shown);
    layout->addWidget(swatch);
    layout->addWidget(expression, 1);
    rows_->setItemWidget(item, row);
}

bool FunctionList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rows_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = rows_->currentRow();
        if (row >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            emit EditAsked(row);
            return true;
        }
        if (row >= 0 && key == Qt::Key_Delete) {
            emit RemoveAsked(row);
            return true;
        }
        if (row >= 0 && key == Qt::Key_Space) {
            auto* shown = rows_->itemWidget(rows_->item(row))
                              ->findChild<QCheckBox*>(QStringLiteral("curveVisible"));
            shown->toggle();
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

}  // namespace quorvane::plotter
