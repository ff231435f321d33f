#pragma once

// The calculator window: the startup window with its entry, keypad, "=" key, memory, number
// bases, modes, angle unit, clipboard, one-step undo and the toolbar that opens the other tools.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calculator/arithmetic.h"
#include "calculator/keypad.h"
#include "platform/dialogs.h"
#include "platform/services.h"

class QLabel;

namespace quorvane::platform {
class Tools;
struct ToolRow;
}  // namespace quorvane::platform

namespace quorvane::controls {
class ExpressionEntry;
class SkinnedFrame;
class SkinnedPushButton;
class CaptionButtons;
}  // namespace quorvane::controls

namespace quorvane::calculator {

class CalculationLog;
class HintStrip;
class MessageLog;

inline const QString kExpressionCaption = QStringLiteral("  表达式");
inline const QString kNormalCaption = QStringLiteral("   普通");
// Label3's caption for an angle unit: "   角度", "   弧度", "   梯度".
QString AngleCaption(AngleUnit unit);
// Label2's caption for a base: "  十进制", "  八进制", "  二进制", " 十六进制".
QString BaseCaption(Base base);
inline constexpr Base kBases[] = {Base::Decimal, Base::Octal, Base::Binary, Base::Hexadecimal};

// Everything the window is built with.
struct CalculatorWindowContext {
    platform::Services& services;
    Evaluator& evaluator;
    CalculatorRegisters& registers;
    // The process's angle unit, which the evaluator reads: the window sets it and Label3 shows it.
    AngleUnit& angleUnit;
    MessageSink& messages;
    // Shows the tool window of a toolbar key (btnTJ, btnHL, btnfun, btnlarge, btnothers, btnabout).
    std::function<void(const QString& key)> openToolWindow;
    // Where each shown evaluation is written down and Up and Down find earlier expressions.
    CalculationLog* history = nullptr;
    // The evaluator's messages as they pass, repeated in the strip beside a failed result.
    MessageLog* evaluatorMessages = nullptr;
    // The exact form of an expression beside the engine's result (its value and text): "2√2"
    // beside 2.82842712474619; nullopt when it has none. Null: the strip shows none.
    std::function<std::optional<std::u16string>(std::u16string_view expression, AngleUnit unit,
                                                double value, std::u16string_view decimal)>
        exactForm = nullptr;
};

class CalculatorWindow : public QWidget {
    Q_OBJECT

  public:
    explicit CalculatorWindow(CalculatorWindowContext context, QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    Mode CurrentMode() const;
    Base CurrentBase() const;
    AngleUnit CurrentAngleUnit() const { return context_.angleUnit; }

    // The same as a click on the key: nothing happens when it is disabled.
    void ClickKey(int index);
    void ClickEquals();
    // The toolbar's click handler.
    void ToolClick(const QString& key);
    // Text from another window: replaces the entry, or goes in at the cursor (in normal mode
    // it is the next operand either way). Undone as a key-down is.
    void PutIntoEntry(const QString& text);
    void InsertIntoEntry(const QString& text);

    controls::ExpressionEntry* entry() const { return entry_; }
    // The strip under the entry, where an evaluation's hints go.
    HintStrip* hints() const { return hints_; }
    controls::SkinnedPushButton* key(int index) const {
        return keys_[static_cast<std::size_t>(index)];
    }
    controls::SkinnedPushButton* equalsKey() const { return equalsKey_; }
    platform::Tools* tools() const { return tools_; }
    QLabel* modeLabel() const { return modeLabel_; }
    QLabel* baseLabel() const { return baseLabel_; }
    QLabel* angleLabel() const { return angleLabel_; }
    QLabel* memoryLabel() const { return memoryLabel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void BuildWindow();
    QWidget* BuildKeypad();
    bool EntryKeyPress(QKeyEvent* event);
    // After a failed evaluation in expression mode: the result shown ("NULL") and the message.
    void ShowFailure(const std::u16string& result);
    // After an evaluation in expression mode: the hint about text joined without an operator.
    void ShowJoinedText(const std::u16string& typed);
    // After an evaluation in expression mode without joined text: its exact form, if any, and
    // the decimal, in the order chosen with "S⇔D" (F6).
    void ShowExactForm(const std::u16string& typed, const std::u16string& result);
    void ShowForms();
    void SwapForms();
    void RecordEvaluation(const std::u16string& typed, const std::u16string& shown);
    // Up and Down in expression mode: the earlier expressions, then back to the text typed.
    bool RecallKey(int code);

    // The tool table: each tool with its command and the states it shows.
    struct Command;
    static std::span<const Command> Commands();
    friend std::span<const platform::ToolRow> CalculatorTools();

    void NormalModeKey(const KeyRow& key);
    void MemoryKey(KeyAction action);
    // Shows the mode and base on Label1 and Label2 and enables the keys that belong to them.
    void ShowState(KeypadState state);
    void SetMode(Mode mode);
    void SetDecimalBase();
    void ChooseBase(Base base);
    void ChooseAngle(AngleUnit unit);
    void ShowAngle();
    // Shows the checked and enabled states of the tools that follow the mode, base and unit.
    void SyncTools();
    void Undo();
    void Redo();
    void EnableHistory(bool undo, bool redo);
    void OpenToolWindow(const char* key);

    // One action of the window (a key, a click, a tool): however many times it changes the
    // entry, the one-step undo gets the text from before it; the messages it raises, the
    // evaluator's among them, stand over this window.
    class EntryAction {
      public:
        explicit EntryAction(CalculatorWindow& window)
            : window_(window), over_(window.context_.services.dialogs, &window) {
            if (window_.actionDepth_++ == 0) window_.changedInAction_ = false;
        }
        ~EntryAction() { --window_.actionDepth_; }
        EntryAction(const EntryAction&) = delete;
        EntryAction& operator=(const EntryAction&) = delete;

      private:
        CalculatorWindow& window_;
        platform::Dialogs::Over over_;
    };
    void EntryChanged();

    std::u16string EntryText() const;
    void SetEntryText(const std::u16string& text);
    void FocusEntry();

    CalculatorWindowContext context_;
    Arithmetic arithmetic_;

    controls::SkinnedFrame* frame_ = nullptr;
    controls::CaptionButtons* closeButton_ = nullptr;
    controls::CaptionButtons* minimiseButton_ = nullptr;
    platform::Tools* tools_ = nullptr;
    controls::ExpressionEntry* entry_ = nullptr;
    HintStrip* hints_ = nullptr;
    std::array<controls::SkinnedPushButton*, kKeyCount> keys_{};
    controls::SkinnedPushButton* equalsKey_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    QLabel* baseLabel_ = nullptr;
    QLabel* angleLabel_ = nullptr;
    QLabel* memoryLabel_ = nullptr;

    KeypadState state_;
    // Steps back into the history (0: the text being typed, kept in recallDraft_).
    int recallStep_ = 0;
    QString recallDraft_;
    std::u16string shownText_;  // the entry as of its last change
    int actionDepth_ = 0;
    bool changedInAction_ = false;
    bool restoring_ = false;  // undo and redo set the entry without recording it
    // The exact form in the strip and the decimal beside it; which the strip shows first.
    std::u16string exactShown_, decimalShown_;
    bool decimalFirst_ = false;
    QPoint dragFrom_;
    bool dragging_ = false;
};

// The tools of the toolbar (`activebar21`): keys, captions, menus, toolbar bands.
std::span<const platform::ToolRow> CalculatorTools();

}  // namespace quorvane::calculator
