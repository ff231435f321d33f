#pragma once

// The platform layer: the only code that opens dialogs, touches the clipboard, prints or hands a
// URL to the desktop, plus the menu-and-toolbar tools, the retained plot surface and the progress
// strip. Windows get these services at construction; tests give them the scripted doubles.

#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "engine/messagesink.h"
#include "engine/resulttexts.h"

class QWidget;

namespace quorvane::platform {

inline const QString kMessageTitle = QStringLiteral("Quorvane计算器");
// What a failure without a description of its own says.
inline const QString kExpressionError = QStringLiteral("表达式错误！");

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The plain OK message box.
    virtual void ShowMessage(const QString& text) = 0;
    // The one Yes/No question, with the information icon; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The input box: a prompt under a title that names what it asks ("定积分下限"); cancel
    // gives the empty text.
    virtual QString InputBox(const QString& prompt, const QString& title) = 0;
    // Filters in the "名称(*.EXT)|*.EXT|" form; cancel gives no path.
    virtual std::optional<QString> OpenFile(const QString& initialPath, const QString& filter) = 0;
    virtual std::optional<QString> SaveFile(const QString& initialPath, const QString& filter) = 0;
    // Cancel gives no colour.
    virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;
    // The same dialogs shown over `window` and owned by it: each window asks for its own at
    // construction, so its messages appear over it and not over whichever window was active.
    virtual std::unique_ptr<Dialogs> For(QWidget* window) = 0;

    // While an action of `window` runs, the dialogs shown without a window of their own (the
    // engine's messages through the one shared sink among them) stand over it.
    class Over {
      public:
        Over(Dialogs& dialogs, QWidget* window)
            : dialogs_(dialogs), outer_(std::exchange(dialogs.standing_, window)) {}
        ~Over() { dialogs_.standing_ = outer_; }
        Over(const Over&) = delete;
        Over& operator=(const Over&) = delete;

      private:
        Dialogs& dialogs_;
        QWidget* outer_;
    };

  protected:
    // The window of the action under way, if any.
    QWidget* standing() const { return standing_; }

  private:
    QWidget* standing_ = nullptr;
};

// "文本(*.TXT)|*.TXT|函数(*.FUN)|*.FUN|" as Qt writes it: "文本 (*.TXT);;函数 (*.FUN)".
QString ToQtFilter(const QString& filter);

// The real dialogs: application-modal, so no other window's input can start an evaluation while
// one is open.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void ShowMessage(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString InputBox(const QString& prompt, const QString& title) override;
    std::optional<QString> OpenFile(const QString& initialPath, const QString& filter) override;
    std::optional<QString> SaveFile(const QString& initialPath, const QString& filter) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    std::unique_ptr<Dialogs> For(QWidget* window) override;

  private:
    QWidget* Owner() const;

    QWidget* parent_;
};

// Shows the engine's and the digit routines' messages in the message box; a failure without a
// description says "表达式错误！" rather than showing an empty box.
class DialogMessageSink final : public MessageSink {
  public:
    explicit DialogMessageSink(Dialogs& dialogs) : dialogs_(dialogs) {}
    void ShowMessage(std::u16string_view text) override;

  private:
    Dialogs& dialogs_;
};

}  // namespace quorvane::platform
