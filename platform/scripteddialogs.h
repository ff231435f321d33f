#pragma once

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/dialogs.h"

namespace quorvane::platform {

// The test double: answers from queues and records, in order, every dialog shown. A dialog that
// nobody queued an answer for is reported to `onUnexpected` (by default the process aborts) and
// then answered as cancelled, so a test never blocks on a modal window. An input box without a
// title of its own is reported there too.
class ScriptedDialogs final : public Dialogs {
  public:
    enum class Kind { Message, Question, Input, OpenFile, SaveFile, Colour };
    struct Shown {
        Kind kind;
        QString text;  // the message, question or prompt; the initial path of a file dialog
        QString filter;
        QString title;                    // an input box's
        const QWidget* window = nullptr;  // the window whose dialogs showed it, if any
    };

    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    void QueueInput(const QString& text) { inputs_.push_back(text); }
    void QueueOpenFile(std::optional<QString> path) { openFiles_.push_back(std::move(path)); }
    void QueueSaveFile(std::optional<QString> path) { saveFiles_.push_back(std::move(path)); }
    void QueueColour(std::optional<QColor> colour) { colours_.push_back(colour); }

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // Everything shown so far, then forgotten.
    std::vector<Shown> takeShown();
    bool allAnswersUsed() const;

    std::function<void(const QString& what)> onUnexpected;

    void ShowMessage(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString InputBox(const QString& prompt, const QString& title) override;
    std::optional<QString> OpenFile(const QString& initialPath, const QString& filter) override;
    std::optional<QString> SaveFile(const QString& initialPath, const QString& filter) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    // Answers from the same queues and records the window with each dialog shown.
    std::unique_ptr<Dialogs> For(QWidget* window) override;

  private:
    class ForWindow;
    void Record(Kind kind, const QString& text, const QString& filter = {},
                const QString& title = {});

    template <typename T>
    T Take(std::deque<T>& queue, const QString& what, T cancelled);

    std::deque<bool> answers_;
    std::deque<QString> inputs_;
    std::deque<std::optional<QString>> openFiles_;
    std::deque<std::optional<QString>> saveFiles_;
    std::deque<std::optional<QColor>> colours_;
    std::vector<Shown> shown_;
    const QWidget* window_ = nullptr;
};

}  // namespace quorvane::platform
