#include "statistics/statisticswindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/accessibletable.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "platform/accessibletext.h"
#include "platform/busypointer.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "statistics/pairspanel.h"
#include "statistics/statisticsrules.h"
#include "statistics/summary.h"
#if QUORVANE_STATISTICS_DISTRIBUTIONS
#include "statistics/distributionpanel.h"
#endif

namespace quorvane::statistics {

namespace {

using platform::ToQString;
using platform::ToU16;

QStringList ToQStrings(const std::vector<std::u16string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts)
        list.append(ToQString(text));
    return list;
}

bool IsNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

StatisticsWindow::StatisticsWindow(platform::Services& services, Evaluator& evaluator,
                                   ShowPairsInPlotter showInPlotter, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      evaluator_(evaluator) {
    setObjectName(QStringLiteral("frmtong"));
    BuildWindow(std::move(showInPlotter));
}

StatisticsWindow::~StatisticsWindow() = default;

controls::SkinnedPushButton* StatisticsWindow::Button(const char* name, const char* caption,
                                                      void (StatisticsWindow::*click)()) {
    auto* button =
        controls::MakeButton(name, QString::fromUtf8(caption), [this, click] { (this->*click)(); });
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->Caption()) + 24);
    return button;
}

QListWidget* StatisticsWindow::List(const char* name, const char* spoken) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(spoken));
    list->setUniformItemSizes(true);  // long lists lay out without measuring every entry
    list->installEventFilter(this);
    return list;
}

void StatisticsWindow::BuildWindow(ShowPairsInPlotter showInPlotter) {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("统计计算"));
    closeButton_ = frame_->AddCloseButton([this] { close(); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabstatistics"));
    tabs_->setAccessibleName(QStringLiteral("统计类型"));
    tabs_->addTab(BuildOneVariable(), QStringLiteral("单变量"));
    tabs_->addTab(new PairsPanel(services_, evaluator_, std::move(showInPlotter)),
                  QStringLiteral("双变量"));
#if QUORVANE_STATISTICS_DISTRIBUTIONS
    tabs_->addTab(new DistributionPanel(services_, evaluator_), QStringLiteral("概率分布"));
#endif

    for (QComboBox* box : tabs_->findChildren<QComboBox*>())
        controls::KeepClosedListUnseen(box);

    setMinimumSize(frame_->HostSizeFor(tabs_->minimumSizeHint()));
    resize(frame_->HostSizeFor(tabs_->sizeHint().expandedTo(QSize(560, 380))));
    frame_->SetClient(tabs_);
    entry_->setFocus();
}

QWidget* StatisticsWindow::BuildOneVariable() {
    auto* client = new QWidget;
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    entry_ = new controls::ExpressionEntry;
    entry_->setObjectName(QStringLiteral("Text1"));
    entry_->setAccessibleName(QStringLiteral("数据输入框"));
    entry_->setMaxLength(kEntryLimit);
    connect(entry_, &QTextEdit::textChanged, this,
            [this] { addButton_->SetEnabled(!entry_->text().isEmpty()); });
    connect(entry_, &controls::ExpressionEntry::returnPressed, this, &StatisticsWindow::AddEntry);
    entry_->installEventFilter(this);

    addButton_ = Button("btnadd", "加 入", &StatisticsWindow::AddEntry);
    deleteButton_ = Button("btndel", "删 除", &StatisticsWindow::DeleteSelected);
    computeButton_ = Button("btnrun", "计 算", &StatisticsWindow::Compute);
    takeRunsButton_ = Button("getdata", "剪切板提取", &StatisticsWindow::TakeRuns);
    takeCellsButton_ = Button("wisegetdata", "智能提取", &StatisticsWindow::TakeCells);
    addButton_->SetEnabled(false);
    deleteButton_->SetEnabled(false);

    entries_ = List("List1", "数据列表");
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(entries_, &QListWidget::itemClicked, this, &StatisticsWindow::EntryClicked);
    results_ = List("List2", "计算结果");
    connect(results_, &QListWidget::itemClicked, this, &StatisticsWindow::ResultClicked);
    connect(results_, &QListWidget::itemActivated, this, &StatisticsWindow::ResultClicked);
    moreResults_ = List("List3", "更多结果");
    connect(moreResults_, &QListWidget::itemClicked, this, &StatisticsWindow::ResultClicked);
    connect(moreResults_, &QListWidget::itemActivated, this, &StatisticsWindow::ResultClicked);
    auto* resultColumn = new QVBoxLayout;
    resultColumn->addWidget(results_, 7);
    resultColumn->addWidget(moreResults_, 7);

    grid->addWidget(entry_, 0, 0, 1, 2);
    grid->addWidget(addButton_, 0, 2);
    grid->addWidget(entries_, 1, 0);
    grid->addLayout(resultColumn, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (controls::SkinnedPushButton* button :
         {deleteButton_, computeButton_, takeRunsButton_, takeCellsButton_})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2);
    skippedNote_ = new QLabel;
    skippedNote_->setObjectName(QStringLiteral("labskipped"));
    platform::ShowsValue(skippedNote_, QStringLiteral("提取说明"));
    grid->addWidget(skippedNote_, 2, 0, 1, 3);
    skippedNote_->hide();  // shown only while it has something to say
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);
    return client;
}

bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
    // A paste takes the text from the platform's clipboard, within the entry's limit.
    if (watched == entry_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        entry_->insertAtCursor(services_.clipboard.Text());
        return true;
    }
    // Moving through the data list by keys picks the entry as a click does.
    if (watched == entries_ && event->type() == QEvent::KeyRelease &&
        IsNavigationKey(static_cast<QKeyEvent*>(event)->key()) &&
        entries_->currentItem() != nullptr) {
        EntryClicked(entries_->currentItem());
    }
    return QWidget::eventFilter(watched, event);
}

void StatisticsWindow::AddEntry() {
    if (!addButton_->isEnabled()) return;
    // The evaluator's messages stand over this window, not over whichever one is active.
    const platform::Dialogs::Over over(services_.dialogs, this);
    std::u16string result = evaluator_.EvaluateExpression(ToU16(entry_->text()));
    if (IsNumberText(result) == kNo) {
        // The evaluator has said why; the text as typed stays, selected, for the next key to
        // replace or the user to mend.
        entry_->selectAll();
        entry_->setFocus();
        return;
    }
    entries_->addItem(ToQString(result));
    entry_->clear();
    entry_->setFocus();
}

void StatisticsWindow::EntryClicked(QListWidgetItem* item) {
    entry_->setText(item->text());
    deleteButton_->SetEnabled(true);
}

void StatisticsWindow::DeleteSelected() {
    if (!deleteButton_->isEnabled()) return;
    for (QListWidgetItem* item : entries_->selectedItems())
        delete item;
    deleteButton_->SetEnabled(false);
}

std::vector<std::u16string> StatisticsWindow::Entries() const {
    std::vector<std::u16string> entries;
    entries.reserve(static_cast<std::size_t>(entries_->count()));
    for (int i = 0; i < entries_->count(); ++i)
        entries.push_back(ToU16(entries_->item(i)->text()));
    return entries;
}

void StatisticsWindow::Compute() {
    if (!computeButton_->isEnabled()) return;
    const platform::Dialogs::Over over(services_.dialogs, this);
    const platform::BusyPointer busy;
    results_->clear();
    moreResults_->clear();
    const std::vector<std::u16string> entries = Entries();
    results_->addItems(ToQStrings(ResultLines(evaluator_, entries)));
    moreResults_->addItems(ToQStrings(OrderLines(entries)));
}

void StatisticsWindow::ResultClicked(QListWidgetItem* item) {
    entry_->setText(item->text());
    services_.clipboard.SetText(item->text());
}

void StatisticsWindow::Append(const std::vector<std::u16string>& numbers) {
    if (numbers.empty()) return;
    entries_->addItems(ToQStrings(numbers));
    entry_->clear();
    entry_->setFocus();
}

void StatisticsWindow::TakeRuns() {
    const platform::BusyPointer busy;
    Append(ExtractRuns(ToU16(services_.clipboard.Text())));
}

void StatisticsWindow::TakeCells() {
    const platform::BusyPointer busy;
    std::size_t skipped = 0;
    Append(ExtractCells(ToU16(services_.clipboard.Text()), &skipped));
    platform::SetShownText(skippedNote_,
                           skipped > 0 ? ToQString(SkippedCellsNote(skipped)) : QString());
    skippedNote_->setVisible(skipped > 0);
}

}  // namespace quorvane::statistics
