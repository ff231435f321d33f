#include "calculator/calculatorwindow.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "calculator/calculationlog.h"
#include "calculator/hintstrip.h"
#include "calculator/session.h"
#include "calculator/toolkeys.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "engine/concatenation.h"
#include "engine/numbertext.h"
#include "engine/widthfold.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "platform/tools.h"

namespace quorvane::calculator {

namespace {

using platform::ToQString;
using platform::ToU16;

QLabel* Indicator(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(72);
    return label;
}

}  // namespace

namespace {

struct BaseNames {
    Base base;
    const char* caption;
};
constexpr BaseNames kBaseNames[] = {
    {Base::Decimal, "  十进制"},
    {Base::Octal, "  八进制"},
    {Base::Binary, "  二进制"},
    {Base::Hexadecimal, " 十六进制"},
};

const BaseNames& NamesOf(Base base) {
    for (const BaseNames& names : kBaseNames) {
        if (names.base == base) return names;
    }
    return kBaseNames[0];
}

}  // namespace

QString BaseCaption(Base base) {
    return QString::fromUtf8(NamesOf(base).caption);
}

QString AngleCaption(AngleUnit unit) {
    switch (unit) {
        case AngleUnit::Degrees:
            return QStringLiteral("   角度");
        case AngleUnit::Gradians:
            return QStringLiteral("   梯度");
        case AngleUnit::Radians:
            break;
    }
    return QStringLiteral("   弧度");
}

CalculatorWindow::CalculatorWindow(CalculatorWindowContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      context_(std::move(context)),
      arithmetic_(context_.evaluator, context_.registers, context_.messages) {
    setObjectName(QStringLiteral("Form1"));
    BuildWindow();
    // Start: expression mode, decimal, the application's unit (radians); the base and history
    // tools disabled.
    EnableHistory(false, false);
    ShowAngle();
    ShowState(state_);
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("Quorvane-计算器"));
    connect(frame_, &controls::SkinnedFrame::Click, this, &CalculatorWindow::FocusEntry);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 2, 8, 8);
    layout->setSpacing(6);

    tools_ = new platform::Tools(this, CalculatorTools());
    tools_->setObjectName(QStringLiteral("activebar21"));
    connect(tools_, &platform::Tools::toolClick, this, &CalculatorWindow::ToolClick);
    layout->setMenuBar(tools_->menuBar());
    // Two rows of bands keep the window about as wide as its keypad.
    for (const auto& row : {std::vector<const char*>{"标准", "工具"}, {"状态"}}) {
        auto* bands = new QHBoxLayout;
        bands->setSpacing(2);
        for (const char* band : row) {
            if (QToolBar* bar = tools_->band(QString::fromUtf8(band))) bands->addWidget(bar);
        }
        bands->addStretch();
        layout->addLayout(bands);
    }

    entry_ = new controls::ExpressionEntry(client);
    entry_->setObjectName(QStringLiteral("Text1"));
    entry_->setAccessibleName(QStringLiteral("表达式"));
    entry_->setToolTip(QStringLiteral("注意在表达式计算状态下不可省略任何乘号"));
    QFont entryFont = entry_->font();
    entryFont.setPointSize(14);
    entry_->setFont(entryFont);
    entry_->installEventFilter(this);
    entry_->setHistoryActions(tools_->tool(QString::fromLatin1(tool::kUndo)),
                              tools_->tool(QString::fromLatin1(tool::kRedo)));
    connect(entry_, &QTextEdit::textChanged, this, &CalculatorWindow::EntryChanged);
    layout->addWidget(entry_);

    auto* indicators = new QHBoxLayout;
    modeLabel_ = Indicator(QStringLiteral("Label1"), kExpressionCaption, client);
    baseLabel_ = Indicator(QStringLiteral("Label2"), BaseCaption(Base::Decimal), client);
    angleLabel_ = Indicator(QStringLiteral("Label3"), AngleCaption(context_.angleUnit), client);
    memoryLabel_ = Indicator(QStringLiteral("Label5"), QString(), client);
    memoryLabel_->setMinimumWidth(28);
    memoryLabel_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {modeLabel_, baseLabel_, angleLabel_, memoryLabel_})
        indicators->addWidget(label);
    indicators->addStretch();
    layout->addLayout(indicators);
    layout->addWidget(BuildKeypad(), 1);
    // Under the entry, but made after the keypad: Tab reaches its button after "=".
    hints_ = new HintStrip(client);
    layout->insertWidget(layout->indexOf(entry_) + 1, hints_);

    closeButton_ = new controls::CaptionButtons(this);
    closeButton_->setObjectName(QStringLiteral("xptopbuttons1"));
    connect(closeButton_, &controls::CaptionButtons::Click, this, [] {
        QApplication::closeAllWindows();  // the whole program ends, every tool window with it
        QCoreApplication::quit();
    });
    minimiseButton_ = new controls::CaptionButtons(this);
    minimiseButton_->setObjectName(QStringLiteral("xptopbuttons2"));
    minimiseButton_->SetValue(controls::CaptionButtons::Minimise);
    connect(minimiseButton_, &controls::CaptionButtons::Click, this, &QWidget::showMinimized);

    frame_->AddCaptionButton(closeButton_);
    frame_->AddCaptionButton(minimiseButton_);
    const QSize size = frame_->HostSizeFor(client->minimumSizeHint());
    setMinimumSize(size);
    resize(size);
    frame_->SetClient(client);
}

QWidget* CalculatorWindow::BuildKeypad() {
    auto* pad = new QWidget;
    pad->setObjectName(QStringLiteral("HLBPanel1"));
    pad->setAccessibleName(QStringLiteral("键盘"));
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    auto place = [pad, grid](const QString& name, const QString& caption, const QString& spoken,
                             int row, int column) {
        auto* button = new controls::SkinnedPushButton(pad);
        button->setObjectName(name);
        button->SetCaption(caption);
        button->setAccessibleName(spoken);
        button->setMinimumSize(52, 28);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(button, row, column);
        return button;
    };
    // The keys are made in the order they are laid out, row by row, so Tab walks them so from
    // the entry on, not in the key table's order.
    std::vector<const KeyRow*> laidOut;
    for (const KeyRow& keyRow : Keypad())
        laidOut.push_back(&keyRow);
    std::sort(laidOut.begin(), laidOut.end(), [](const KeyRow* a, const KeyRow* b) {
        return std::pair(a->row, a->column) < std::pair(b->row, b->column);
    });
    auto makeEquals = [&] {
        equalsKey_ = place(QStringLiteral("resultbutton"), QStringLiteral("="),
                           QStringLiteral("等于"), kResultRow, kResultColumn);
        equalsKey_->SetState(controls::SkinnedPushButton::DefaultButton);
        connect(equalsKey_, &controls::SkinnedPushButton::Click, this,
                &CalculatorWindow::ClickEquals);
    };
    for (const KeyRow* keyRow : laidOut) {
        if (equalsKey_ == nullptr &&
            std::pair(kResultRow, kResultColumn) < std::pair(keyRow->row, keyRow->column))
            makeEquals();
        const int index = keyRow->index;
        auto* button = place(QStringLiteral("HLBPanel1(%1)").arg(index), ToQString(keyRow->caption),
                             ToQString(keyRow->accessibleName), keyRow->row, keyRow->column);
        connect(button, &controls::SkinnedPushButton::Click, this,
                [this, index] { ClickKey(index); });
        keys_[static_cast<std::size_t>(index)] = button;
    }
    if (equalsKey_ == nullptr) makeEquals();
    keys_[kClearKey]->label()->setStyleSheet(QStringLiteral("color: #c00000;"));
    return pad;
}

Mode CalculatorWindow::CurrentMode() const {
    return state_.mode;
}

Base CalculatorWindow::CurrentBase() const {
    return state_.base;
}

void CalculatorWindow::ShowState(KeypadState state) {
    state_ = state;
    entry_->setColouring(state.mode == Mode::Expression);
    // A screen reader names the entry after what it holds in this mode.
    entry_->setAccessibleName(state.mode == Mode::Normal ? QStringLiteral("数值")
                                                         : QStringLiteral("表达式"));
    modeLabel_->setText(state.mode == Mode::Normal ? kNormalCaption : kExpressionCaption);
    baseLabel_->setText(BaseCaption(state.base));
    for (const KeyRow& row : Keypad())
        key(row.index)->SetEnabled(KeyEnabled(row, state));
    SyncTools();
}

// Every change of the entry, whoever makes it (a typed or clicked key, a shortcut, the menu, the
// editor's own cut and paste), records the text before it for the one-step undo.
void CalculatorWindow::EntryChanged() {
    std::u16string now = EntryText();
    if (now == shownText_) return;  // only the colours changed
    const bool record = !restoring_ && !(actionDepth_ > 0 && changedInAction_);
    if (record) {
        context_.registers.UndoText = shownText_;
        EnableHistory(true, false);
    }
    if (actionDepth_ > 0) changedInAction_ = true;
    shownText_ = std::move(now);
    // A hint is about the evaluation whose result the entry shows.
    if (hints_ != nullptr) hints_->Clear();
}

std::u16string CalculatorWindow::EntryText() const {
    return ToU16(entry_->text());
}

void CalculatorWindow::SetEntryText(const std::u16string& text) {
    entry_->setText(ToQString(text));
}

void CalculatorWindow::FocusEntry() {
    entry_->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::ClickKey(int index) {
    if (!key(index)->isEnabled()) return;
    const EntryAction action(*this);
    const KeyRow& keyRow = Key(index);
    switch (keyRow.action) {
        case KeyAction::MemoryClear:
        case KeyAction::MemoryRecall:
        case KeyAction::MemoryStore:
        case KeyAction::MemoryAdd:
            MemoryKey(keyRow.action);
            break;
        case KeyAction::Clear:
            SetEntryText(CurrentMode() == Mode::Normal ? u"0," : u"");
            break;
        default:
            if (CurrentMode() == Mode::Normal) {
                NormalModeKey(keyRow);
            } else {
                entry_->insertAtCursor(ToQString(keyRow.inserted));
            }
            break;
    }
    FocusEntry();
}

void CalculatorWindow::NormalModeKey(const KeyRow& keyRow) {
    std::u16string entry = EntryText();
    switch (keyRow.action) {
        case KeyAction::Digit:
        case KeyAction::Pi:
            // A shown result or finished operand is replaced by the next number.
            if (HasResultMark(entry)) entry_->setText(QString());
            entry_->insertAtCursor(ToQString(keyRow.inserted));
            return;
        case KeyAction::Operator: {
            const std::u16string typed = entry;
            arithmetic_.OperatorKey(entry, CurrentBase(), keyRow.op);
            // "2 + 3 +" completes 2+3: written down as "=" would have.
            if (arithmetic_.LastOperation()) {
                SetEntryText(entry);
                RecordEvaluation(typed, entry);
                return;
            }
            break;
        }
        case KeyAction::Function:
            if (arithmetic_.ApplyFunction(entry, CurrentBase(), *keyRow.function,
                                          keyRow.inserted)) {
                SetEntryText(entry);
                SetDecimalBase();
                return;
            }
            break;
        default:
            return;  // brackets do nothing in normal mode
    }
    SetEntryText(entry);
}

void CalculatorWindow::MemoryKey(KeyAction action) {
    const Mode mode = CurrentMode();
    std::u16string entry = EntryText();
    switch (action) {
        case KeyAction::MemoryClear:
            context_.registers.MemoryValue = 0.0;
            memoryLabel_->clear();
            return;
        case KeyAction::MemoryRecall:
            if (mode == Mode::Normal) {
                SetEntryText(arithmetic_.MemoryText(CurrentBase()) + u",");
            } else {
                entry_->insertAtCursor(ToQString(arithmetic_.MemoryText()));
            }
            return;
        default:
            break;
    }
    const bool stored = action == KeyAction::MemoryStore
                            ? arithmetic_.MemoryStore(entry, mode, CurrentBase())
                            : arithmetic_.MemoryAdd(entry, mode, CurrentBase());
    if (!stored) return;
    memoryLabel_->setText(QStringLiteral("M"));
    SetEntryText(entry);
}

void CalculatorWindow::ClickEquals() {
    const EntryAction action(*this);
    std::u16string entry = EntryText();
    const std::u16string typed = entry;
    exactShown_.clear();
    if (context_.evaluatorMessages != nullptr) context_.evaluatorMessages->Forget();
    arithmetic_.Equals(entry, CurrentMode(), CurrentBase());
    const bool expression = CurrentMode() == Mode::Expression;
    if (expression && !typed.empty() && IsNumberText(entry) != kYes) {
        // A failed expression stays, selected, so the next key replaces it and the next edit
        // corrects it; the strip says what the result was and why.
        RecordEvaluation(typed, entry);
        ShowFailure(entry);
        FocusEntry();
        entry_->selectAll();
        return;
    }
    SetEntryText(entry);
    if (expression) {
        ShowJoinedText(typed);
        ShowExactForm(typed, entry);
    }
    // The history keeps the exact form shown with the result.
    RecordEvaluation(typed, entry);
    FocusEntry();
}

void CalculatorWindow::ShowExactForm(const std::u16string& typed, const std::u16string& result) {
    exactShown_.clear();
    // Joined text has none; the strip keeps its hint.
    if (context_.exactForm == nullptr || !hints_->text().isEmpty()) return;
    const std::optional<double> value = TryParseNumber(result);
    if (!value) return;
    const std::optional<std::u16string> form =
        context_.exactForm(typed, CurrentAngleUnit(), *value, result);
    if (!form) return;
    exactShown_ = *form;
    decimalShown_ = result;
    ShowForms();
}

void CalculatorWindow::ShowForms() {
    const QString exact = QStringLiteral("= ") + ToQString(exactShown_);
    const QString decimal = QStringLiteral("≈ ") + ToQString(decimalShown_);
    // "复制" takes the form shown first.
    hints_->SetContent(decimalFirst_ ? decimal + QStringLiteral("    ") + exact
                                     : exact + QStringLiteral("    ") + decimal,
                       QStringLiteral("复制"), [this] {
                           context_.services.clipboard.SetText(
                               ToQString(decimalFirst_ ? decimalShown_ : exactShown_));
                       });
}

void CalculatorWindow::SwapForms() {
    decimalFirst_ = !decimalFirst_;
    // The strip shows the last evaluation's forms while the entry still holds its result.
    if (!exactShown_.empty() && EntryText() == decimalShown_) ShowForms();
}

void CalculatorWindow::ShowFailure(const std::u16string& result) {
    // Every failure reads the same: the result shown, then why. An empty result ("tan90" in
    // degrees, an unpaired bracket) is named, so the strip never starts with the message alone.
    QString text = result.empty() ? QStringLiteral("无结果") : ToQString(result);
    const MessageLog* log = context_.evaluatorMessages;
    if (log != nullptr && log->shown()) {
        const QString message =
            log->last().empty() ? platform::kExpressionError : ToQString(log->last());
        text += QStringLiteral("：") + message;
    }
    hints_->SetContent(text);
}

void CalculatorWindow::ShowJoinedText(const std::u16string& typed) {
    const std::vector<std::size_t> places = ConcatenationPlaces(typed);
    if (places.empty()) return;
    hints_->SetContent(ToQString(kConcatenationHint), QStringLiteral("插入乘号"),
                       [this, typed, places] {
                           std::u16string fixed = typed;
                           // From the last, so the earlier places stay where they are.
                           for (auto place = places.rbegin(); place != places.rend(); ++place)
                               fixed.insert(*place, 1, u'*');
                           SetEntryText(fixed);
                           ClickEquals();
                       });
}

void CalculatorWindow::RecordEvaluation(const std::u16string& typed, const std::u16string& shown) {
    recallStep_ = 0;
    if (context_.history == nullptr) return;
    const Base base = CurrentBase();
    if (CurrentMode() == Mode::Expression) {
        if (!typed.empty())
            context_.history->Append(ToQString(typed), ToQString(shown), Mode::Expression, base,
                                     ToQString(exactShown_));
        return;
    }
    const std::optional<EvaluatedOperation>& operation = arithmetic_.LastOperation();
    if (!operation || operation->op.empty()) return;  // "=" with no operator computes nothing
    // A failed conversion of a history line is no failure of the calculation.
    NullMessageSink silent;
    auto inBase = [&](const std::u16string& decimal) {
        return base == Base::Decimal ? decimal : DecimalToBase(decimal, base, silent);
    };
    const std::u16string result = HasResultMark(shown) ? shown.substr(0, shown.size() - 1) : shown;
    context_.history->Append(
        ToQString(inBase(operation->left) + operation->op + inBase(operation->right)),
        ToQString(result), Mode::Normal, base);
}

void CalculatorWindow::PutIntoEntry(const QString& text) {
    context_.registers.UndoText = EntryText();
    EnableHistory(true, false);
    entry_->setText(text);
}

void CalculatorWindow::InsertIntoEntry(const QString& text) {
    if (CurrentMode() == Mode::Normal) return PutIntoEntry(text);
    context_.registers.UndoText = EntryText();
    EnableHistory(true, false);
    entry_->insertAtCursor(text);
}

bool CalculatorWindow::RecallKey(int code) {
    if (context_.history == nullptr || CurrentMode() != Mode::Expression) return false;
    if (code == Qt::Key_Up) {
        const std::optional<QString> earlier = context_.history->EarlierExpression(recallStep_);
        if (!earlier) return recallStep_ > 0;  // the oldest stays; no history, no recall
        if (recallStep_ == 0) recallDraft_ = entry_->text();
        ++recallStep_;
        entry_->setText(*earlier);
        return true;
    }
    if (recallStep_ == 0) return false;
    --recallStep_;
    const std::optional<QString> later =
        recallStep_ == 0 ? std::nullopt : context_.history->EarlierExpression(recallStep_ - 1);
    entry_->setText(later.value_or(recallDraft_));
    return true;
}

// A function's result is decimal: the base changes without converting the entry.
void CalculatorWindow::SetDecimalBase() {
    ShowState({state_.mode, Base::Decimal});
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        return EntryKeyPress(static_cast<QKeyEvent*>(event));
    }
    // An input method commits "＝" as text: it evaluates, as typing "=" does.
    if (watched == entry_ && event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->preeditString().isEmpty() &&
            FoldWidth(ToU16(input->commitString())) == std::u16string_view(u"=")) {
            ClickEquals();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CalculatorWindow::EntryKeyPress(QKeyEvent* event) {
    const EntryAction action(*this);
    // The entry's own copy, paste, undo and redo keys run the tools instead, so the one-step
    // history stays the only one; they are not key-downs of the entry.
    const QKeySequence pressed(event->keyCombination());
    for (const char* history : {tool::kCopy, tool::kPaste, tool::kUndo, tool::kRedo}) {
        const QString key = QString::fromLatin1(history);
        if (tools_->tool(key)->shortcut() == pressed) {
            tools_->click(key);
            return true;
        }
    }

    // A modifier held down on its own is no edit; it would overwrite the step that Ctrl+Z is
    // about to undo.
    const int code = event->key();
    if (code == Qt::Key_Control || code == Qt::Key_Shift || code == Qt::Key_Alt ||
        code == Qt::Key_Meta || code == Qt::Key_AltGr) {
        return false;
    }

    // Every key-down first records the entry for the one-step undo.
    context_.registers.UndoText = EntryText();
    EnableHistory(true, false);

    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                               Qt::AltModifier | Qt::MetaModifier));
    if (plain && (code == Qt::Key_Up || code == Qt::Key_Down)) {
        if (RecallKey(code)) return true;
    } else {
        recallStep_ = 0;  // an edit makes the recalled text the one being typed
    }

    const bool normal = CurrentMode() == Mode::Normal;
    if (normal && code == Qt::Key_Delete) {
        ClickKey(kClearKey);
        return true;
    }
    // A full-width character typed through an input method counts as its ASCII one.
    const QString typed = platform::ToQString(FoldWidth(platform::ToU16(event->text())));
    // No expression holds "=", so typing it evaluates, as Enter does.
    if (code == Qt::Key_Return || code == Qt::Key_Enter || typed == QLatin1String("=")) {
        ClickEquals();
        return true;
    }
    if (!normal) return false;
    if (code == Qt::Key_Backspace) {
        // The last character goes, wherever the cursor is.
        std::u16string entry = EntryText();
        if (!entry.empty()) entry.pop_back();
        SetEntryText(entry);
        FocusEntry();
        return true;
    }
    if (typed.isEmpty() || !typed[0].isPrint()) return false;  // moving and selecting still work
    if (const std::optional<int> index = KeyForTypedCharacter(typed[0].unicode())) ClickKey(*index);
    return true;
}

void CalculatorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusEntry();
    QWidget::changeEvent(event);
}

// The window has no system title bar: dragging its background moves it.
void CalculatorWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->globalPosition().toPoint();
}

void CalculatorWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint now = event->globalPosition().toPoint();
    move(pos() + (now - dragFrom_));
    dragFrom_ = now;
}

void CalculatorWindow::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

}  // namespace quorvane::calculator
