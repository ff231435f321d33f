#include "statistics/pairspanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>
#include <set>

#include "controls/skinnedpushbutton.h"
#include "engine/numbertext.h"
#include "engine/resulttexts.h"
#include "platform/accessibletext.h"
#include "platform/busypointer.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "statistics/statisticsrules.h"

namespace quorvane::statistics {

namespace {

// The x with a hat: the hat is a combining mark (no precomposed form exists) that the window's
// fonts do not draw, so the screen shows a caret after the x; screen readers get the real sign.
const QString kXHatShown = QStringLiteral("x^");
const QString kXHatRead = QStringLiteral("x̂");

using platform::ToQString;
using platform::ToU16;

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Enter in a cell being typed commits it and goes on to the next cell, x to y, y to the next
// row's x, as a calculator's data editor does.
class MovingOnDelegate final : public QStyledItemDelegate {
  public:
    MovingOnDelegate(std::function<void()> moveOn, QObject* parent)
        : QStyledItemDelegate(parent), moveOn_(std::move(moveOn)) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor != nullptr && event->type() == QEvent::KeyPress &&
            IsEnter(static_cast<QKeyEvent*>(event))) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            moveOn_();
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    std::function<void()> moveOn_;
};

QString CellText(const QTreeWidget* table, int row, int column) {
    const QTreeWidgetItem* item = table->topLevelItem(row);
    return item != nullptr ? item->text(column).trimmed() : QString();
}

QTreeWidgetItem* MakeRow(const QString& x, const QString& y) {
    auto* item = new QTreeWidgetItem(QStringList{x, y});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

}  // namespace

PairsPanel::PairsPanel(platform::Services& services, Evaluator& evaluator,
                       ShowPairsInPlotter showInPlotter, QWidget* parent)
    : QWidget(parent),
      services_(services),
      evaluator_(evaluator),
      showInPlotter_(std::move(showInPlotter)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 6, 4, 4);

    table_ = new QTreeWidget;
    table_->setObjectName(QStringLiteral("tblpairs"));
    table_->setAccessibleName(QStringLiteral("x y 数据表"));
    table_->setColumnCount(2);
    table_->setHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    table_->setRootIsDecorated(false);
    table_->header()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setItemDelegate(new MovingOnDelegate([this] { MoveOn(); }, table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->installEventFilter(this);
    connect(table_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { RowEdited(table_->indexOfTopLevelItem(item)); });
    // The first empty row comes when the tab is first shown.
    parked_ = true;

    model_ = new QComboBox;
    model_->setObjectName(QStringLiteral("cbomodel"));
    model_->setAccessibleName(QStringLiteral("回归模型"));
    for (const ModelInfo& info : kModels)
        model_->addItem(ToQString(info.name) + QLatin1Char(' ') + ToQString(info.formula));
    connect(model_, &QComboBox::currentIndexChanged, this, [this] {
        fit_.reset();
        results_->clear();
    });
    auto* modelLabel = new QLabel(QStringLiteral("回归模型："));
    modelLabel->setBuddy(model_);

    auto* computeButton =
        controls::MakeButton("btnfit", QStringLiteral("计 算"), [this] { Compute(); });
    auto* pasteButton =
        controls::MakeButton("btnpastepairs", QStringLiteral("粘贴两列"), [this] { PasteRows(); });
    auto* deleteButton = controls::MakeButton("btndelpairs", QStringLiteral("删除行"),
                                              [this] { DeleteSelectedRows(); });
    auto* plotButton = controls::FitToCaption(controls::MakeButton(
        "btnshowpoints", QStringLiteral("在函数图像中显示"), [this] { ShowInPlotter(); }));
    plotButton->setAccessibleName(QStringLiteral("在函数图像中显示"));
    plotButton->setEnabled(showInPlotter_ != nullptr);

    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("lstfit"));
    results_->setAccessibleName(QStringLiteral("回归结果"));

    skippedNote_ = new QLabel;
    skippedNote_->setObjectName(QStringLiteral("labpairskipped"));
    platform::ShowsValue(skippedNote_, QStringLiteral("提取说明"));
    skippedNote_->hide();

    xBox_ = new QLineEdit;
    xBox_->setObjectName(QStringLiteral("txtpredictx"));
    xBox_->setAccessibleName(QStringLiteral("预测用的 x"));
    yBox_ = new QLineEdit;
    yBox_->setObjectName(QStringLiteral("txtpredicty"));
    yBox_->setAccessibleName(QStringLiteral("预测用的 y"));
    connect(xBox_, &QLineEdit::returnPressed, this, &PairsPanel::PredictFromX);
    connect(yBox_, &QLineEdit::returnPressed, this, &PairsPanel::PredictFromY);
    auto* yHatButton =
        controls::MakeButton("btnyhat", QStringLiteral("求 ŷ"), [this] { PredictFromX(); });
    yHatButton->setAccessibleName(QStringLiteral("求 y 的预测值"));
    auto* xHatButton = controls::MakeButton("btnxhat", QStringLiteral("求 ") + kXHatShown,
                                            [this] { PredictFromY(); });
    xHatButton->setAccessibleName(QStringLiteral("求 x 的预测值"));
    yHat_ = new QLabel;
    yHat_->setObjectName(QStringLiteral("labyhat"));
    platform::ShowsValue(yHat_, QStringLiteral("y 的预测值"));
    xHat_ = new QLabel;
    xHat_->setObjectName(QStringLiteral("labxhat"));
    platform::ShowsValue(xHat_, QStringLiteral("x 的预测值"));

    auto* top = new QHBoxLayout;
    top->addWidget(modelLabel);
    top->addWidget(model_, 1);
    top->addWidget(computeButton);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(table_, 1, 0);
    grid->addWidget(results_, 1, 1);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(pasteButton);
    tableButtons->addWidget(deleteButton);
    tableButtons->addWidget(plotButton);
    tableButtons->addStretch();
    grid->addLayout(tableButtons, 2, 0);
    grid->addWidget(skippedNote_, 3, 0, 1, 2);
    auto* predict = new QGridLayout;
    predict->addWidget(new QLabel(QStringLiteral("x：")), 0, 0);
    predict->addWidget(xBox_, 0, 1);
    predict->addWidget(yHatButton, 0, 2);
    predict->addWidget(yHat_, 0, 3);
    predict->addWidget(new QLabel(QStringLiteral("y：")), 1, 0);
    predict->addWidget(yBox_, 1, 1);
    predict->addWidget(xHatButton, 1, 2);
    predict->addWidget(xHat_, 1, 3);
    predict->setColumnStretch(3, 1);
    grid->addLayout(predict, 4, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void PairsPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (parked_) return;
    parkedRows_.clear();
    for (int row = 0; row < table_->topLevelItemCount(); ++row)
        parkedRows_.emplace_back(CellText(table_, row, 0), CellText(table_, row, 1));
    const QSignalBlocker quiet(table_);
    table_->clear();
    parked_ = true;
}

void PairsPanel::showEvent(QShowEvent* event) {
    if (parked_) {
        const QSignalBlocker quiet(table_);
        for (const auto& [x, y] : parkedRows_)
            table_->addTopLevelItem(MakeRow(x, y));
        parked_ = false;
        if (table_->topLevelItemCount() == 0) AddEmptyRow();
        table_->setCurrentItem(table_->topLevelItem(0), 0);
    }
    QWidget::showEvent(event);
}

void PairsPanel::AddEmptyRow() {
    const QSignalBlocker quiet(table_);
    table_->addTopLevelItem(MakeRow({}, {}));
}

void PairsPanel::MoveOn() {
    QTreeWidgetItem* item = table_->currentItem();
    if (item == nullptr) return;
    const int column = table_->currentColumn();
    const int row = table_->indexOfTopLevelItem(item);
    if (column == 0) {
        table_->setCurrentItem(item, 1);
    } else {
        if (row + 1 >= table_->topLevelItemCount()) AddEmptyRow();
        table_->setCurrentItem(table_->topLevelItem(row + 1), 0);
    }
    table_->editItem(table_->currentItem(), table_->currentColumn());
}

void PairsPanel::RowEdited(int row) {
    fit_.reset();
    // The last row typed into makes room for the next.
    if (row == table_->topLevelItemCount() - 1 &&
        (!CellText(table_, row, 0).isEmpty() || !CellText(table_, row, 1).isEmpty()))
        AddEmptyRow();
}

bool PairsPanel::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is typed into its editor has the keys; these are the table's own.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            PasteRows();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            DeleteSelectedRows();
            return true;
        }
        if (IsEnter(key) && table_->currentItem() != nullptr) {
            table_->editItem(table_->currentItem(), table_->currentColumn());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PairsPanel::DeleteSelectedRows() {
    std::set<int> rows;
    for (QTreeWidgetItem* item : table_->selectedItems())
        rows.insert(table_->indexOfTopLevelItem(item));
    if (rows.empty() && table_->currentItem() != nullptr)
        rows.insert(table_->indexOfTopLevelItem(table_->currentItem()));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        delete table_->takeTopLevelItem(*row);
    const int last = table_->topLevelItemCount() - 1;
    if (last < 0 || !CellText(table_, last, 0).isEmpty() || !CellText(table_, last, 1).isEmpty())
        AddEmptyRow();
    fit_.reset();
}

void PairsPanel::PasteRows() {
    const platform::BusyPointer busy;
    std::size_t skipped = 0;
    const std::vector<Pair> pairs = ExtractPairs(ToU16(services_.clipboard.Text()), &skipped);
    ShowSkipped(skipped);
    if (pairs.empty()) return;
    // The pasted rows replace the empty row kept at the end.
    const QSignalBlocker quiet(table_);
    const int last = table_->topLevelItemCount() - 1;
    if (last >= 0 && CellText(table_, last, 0).isEmpty() && CellText(table_, last, 1).isEmpty())
        delete table_->takeTopLevelItem(last);
    QList<QTreeWidgetItem*> rows;
    for (const Pair& pair : pairs)
        rows.append(MakeRow(ToQString(pair.xText), ToQString(pair.yText)));
    table_->addTopLevelItems(rows);
    AddEmptyRow();
    fit_.reset();
}

std::vector<Pair> PairsPanel::TablePairs(std::size_t& skipped) const {
    std::vector<Pair> pairs;
    skipped = 0;
    for (int row = 0; row < table_->topLevelItemCount(); ++row) {
        const QString x = CellText(table_, row, 0), y = CellText(table_, row, 1);
        if (x.isEmpty() && y.isEmpty()) continue;
        const std::optional<std::u16string> xNumber = CellNumber(ToU16(x));
        const std::optional<std::u16string> yNumber = CellNumber(ToU16(y));
        std::optional<Pair> pair;
        if (xNumber && yNumber) pair = MakePair(*xNumber, *yNumber);
        if (pair) {
            pairs.push_back(std::move(*pair));
        } else {
            ++skipped;
        }
    }
    return pairs;
}

void PairsPanel::ShowSkipped(std::size_t skipped) {
    platform::SetShownText(skippedNote_,
                           skipped > 0 ? ToQString(SkippedRowsNote(skipped)) : QString());
    skippedNote_->setVisible(skipped > 0);
}

void PairsPanel::Compute() {
    const platform::BusyPointer busy;
    std::size_t skipped = 0;
    const std::vector<Pair> pairs = TablePairs(skipped);
    ShowSkipped(skipped);
    results_->clear();
    fit_.reset();
    const FitResult result = FitModel(kModels[model_->currentIndex()].model, pairs);
    if (!result.fit) {
        const platform::Dialogs::Over over(services_.dialogs, this);
        services_.dialogs.ShowMessage(ToQString(result.message));
        return;
    }
    fit_ = result.fit;
    for (const ResultRow& row : FitRows(*fit_))
        results_->addItem(ToQString(row.name) + QStringLiteral(" = ") + ToQString(row.value));
}

std::optional<std::u16string> PairsPanel::Operand(QLineEdit* box) {
    const platform::Dialogs::Over over(services_.dialogs, this);
    std::u16string result = evaluator_.EvaluateExpression(ToU16(box->text()));
    if (IsNumberText(result) != kYes) {
        box->selectAll();
        box->setFocus();
        return std::nullopt;
    }
    return result;
}

void PairsPanel::PredictFromX() {
    if (!fit_) Compute();
    if (!fit_) return;
    const std::optional<std::u16string> x = Operand(xBox_);
    if (!x) return;
    const std::optional<double> y = PredictY(*fit_, *x);
    platform::SetShownText(yHat_, QStringLiteral("ŷ = ") +
                                      ToQString(y ? FormatDouble(*y) : std::u16string(kErrorMark)));
}

void PairsPanel::PredictFromY() {
    if (!fit_) Compute();
    if (!fit_) return;
    const std::optional<std::u16string> y = Operand(yBox_);
    if (!y) return;
    const Inverted x = PredictX(*fit_, *y);
    QStringList values;
    for (double value : x.values)
        values.append(ToQString(FormatDouble(value)));
    const QString shown =
        QStringLiteral(" = ") +
        (values.isEmpty() ? ToQString(kErrorMark) : values.join(QStringLiteral("，")));
    platform::SetShownText(xHat_, kXHatShown + shown, kXHatRead + shown);
    if (values.isEmpty()) {
        const platform::Dialogs::Over over(services_.dialogs, this);
        services_.dialogs.ShowMessage(ToQString(x.message));
    }
}

void PairsPanel::ShowInPlotter() {
    if (!showInPlotter_) return;
    if (!fit_) Compute();
    if (!fit_) return;
    const std::u16string fitted = FittedExpression(*fit_);
    if (fitted.empty()) return;
    std::size_t skipped = 0;
    std::vector<std::pair<double, double>> points;
    for (const Pair& pair : TablePairs(skipped))
        points.emplace_back(pair.xValue, pair.yValue);
    showInPlotter_(points, fitted);
}

}  // namespace quorvane::statistics
