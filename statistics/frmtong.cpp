#include "statistics/frmtong.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "platform/accessibletext.h"
#include "platform/dialogs.h"
#include "platform/expressionentry.h"
#include "platform/qtext.h"
#include "statistics/statisticsrules.h"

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

// A long list takes a noticeable moment to compute; the pointer says so meanwhile.
class BusyPointer {
  public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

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

frmtong::frmtong(platform::Services& services, Evaluator& evaluator, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      evaluator_(evaluator) {
    setObjectName(QStringLiteral("frmtong"));
    BuildWindow();
}

frmtong::~frmtong() = default;

controls::xpcmdbutton* frmtong::Button(const char* name, const char* caption,
                                       void (frmtong::*click)()) {
    auto* button =
        controls::MakeButton(name, QString::fromUtf8(caption), [this, click] { (this->*click)(); });
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->Caption()) + 24);
    return button;
}

QListWidget* frmtong::List(const char* name, const char* spoken) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(spoken));
    list->setUniformItemSizes(true);  // long lists lay out without measuring every entry
    list->installEventFilter(this);
    return list;
}

void frmtong::BuildWindow() {
    xp_canvas1 = new controls::xp_canvas(this);
    xp_canvas1->SetCaption(QStringLiteral("统计计算"));
    xptopbuttons1 = xp_canvas1->AddCloseButton([this] { close(); });

    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    Text1 = new platform::ExpressionEntry;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("数据输入框"));
    Text1->setMaxLength(kEntryLimit);
    connect(Text1, &QTextEdit::textChanged, this,
            [this] { btnadd->SetEnabled(!Text1->text().isEmpty()); });
    connect(Text1, &platform::ExpressionEntry::returnPressed, this, &frmtong::AddEntry);
    Text1->installEventFilter(this);

    btnadd = Button("btnadd", "加 入", &frmtong::AddEntry);
    btndel = Button("btndel", "删 除", &frmtong::DeleteSelected);
    btnrun = Button("btnrun", "计 算", &frmtong::Compute);
    getdata = Button("getdata", "剪切板提取", &frmtong::TakeRuns);
    wisegetdata = Button("wisegetdata", "智能提取", &frmtong::TakeCells);
    btnadd->SetEnabled(false);
    btndel->SetEnabled(false);

    List1 = List("List1", "数据列表");
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(List1, &QListWidget::itemClicked, this, &frmtong::EntryClicked);
    List2 = List("List2", "计算结果");
    connect(List2, &QListWidget::itemClicked, this, &frmtong::ResultClicked);
    connect(List2, &QListWidget::itemActivated, this, &frmtong::ResultClicked);

    grid->addWidget(Text1, 0, 0, 1, 2);
    grid->addWidget(btnadd, 0, 2);
    grid->addWidget(List1, 1, 0);
    grid->addWidget(List2, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (controls::xpcmdbutton* button : {btndel, btnrun, getdata, wisegetdata})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2);
    skippedNote = new QLabel;
    skippedNote->setObjectName(QStringLiteral("labskipped"));
    platform::ShowsValue(skippedNote, QStringLiteral("提取说明"));
    grid->addWidget(skippedNote, 2, 0, 1, 3);
    skippedNote->hide();  // shown only while it has something to say
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    setMinimumSize(xp_canvas1->HostSizeFor(client->minimumSizeHint()));
    resize(xp_canvas1->HostSizeFor(client->sizeHint().expandedTo(QSize(520, 300))));
    xp_canvas1->SetClient(client);
    Text1->setFocus();
}

bool frmtong::eventFilter(QObject* watched, QEvent* event) {
    // A paste takes the text from the platform's clipboard, within the entry's limit.
    if (watched == Text1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        Text1->insertAtCursor(services_.clipboard.Text());
        return true;
    }
    // Moving through the data list by keys picks the entry as a click does.
    if (watched == List1 && event->type() == QEvent::KeyRelease &&
        IsNavigationKey(static_cast<QKeyEvent*>(event)->key()) && List1->currentItem() != nullptr) {
        EntryClicked(List1->currentItem());
    }
    return QWidget::eventFilter(watched, event);
}

void frmtong::AddEntry() {
    if (!btnadd->isEnabled()) return;
    // The evaluator's messages stand over this window, not over whichever one is active.
    const platform::Dialogs::Over over(services_.dialogs, this);
    std::u16string result = evaluator_.EvaluateExpression(ToU16(Text1->text()));
    if (IsNumberText(result) == kNo) {
        // The evaluator has said why; the text as typed stays, selected, for the next key to
        // replace or the user to mend.
        Text1->selectAll();
        Text1->setFocus();
        return;
    }
    List1->addItem(ToQString(result));
    Text1->clear();
    Text1->setFocus();
}

void frmtong::EntryClicked(QListWidgetItem* item) {
    Text1->setText(item->text());
    btndel->SetEnabled(true);
}

void frmtong::DeleteSelected() {
    if (!btndel->isEnabled()) return;
    for (QListWidgetItem* item : List1->selectedItems())
        delete item;
    btndel->SetEnabled(false);
}

std::vector<std::u16string> frmtong::Entries() const {
    std::vector<std::u16string> entries;
    entries.reserve(static_cast<std::size_t>(List1->count()));
    for (int i = 0; i < List1->count(); ++i)
        entries.push_back(ToU16(List1->item(i)->text()));
    return entries;
}

void frmtong::Compute() {
    if (!btnrun->isEnabled()) return;
    const platform::Dialogs::Over over(services_.dialogs, this);
    const BusyPointer busy;
    List2->clear();
    List2->addItems(ToQStrings(ResultLines(evaluator_, Entries())));
}

void frmtong::ResultClicked(QListWidgetItem* item) {
    Text1->setText(item->text());
    services_.clipboard.SetText(item->text());
}

void frmtong::Append(const std::vector<std::u16string>& numbers) {
    if (numbers.empty()) return;
    List1->addItems(ToQStrings(numbers));
    Text1->clear();
    Text1->setFocus();
}

void frmtong::TakeRuns() {
    const BusyPointer busy;
    Append(ExtractRuns(ToU16(services_.clipboard.Text())));
}

void frmtong::TakeCells() {
    const BusyPointer busy;
    std::size_t skipped = 0;
    Append(ExtractCells(ToU16(services_.clipboard.Text()), &skipped));
    platform::SetShownText(skippedNote,
                           skipped > 0 ? ToQString(SkippedCellsNote(skipped)) : QString());
    skippedNote->setVisible(skipped > 0);
}

}  // namespace quorvane::statistics
