#include "platform/scripteddialogs.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvane::platform {

template <typename T>
T ScriptedDialogs::Take(std::deque<T>& queue, const QString& what, T cancelled) {
    if (queue.empty()) {
        const QString report = QStringLiteral("unexpected dialog: ") + what;
        if (onUnexpected) {
            onUnexpected(report);
        } else {
            std::fprintf(stderr, "%s\n", report.toUtf8().constData());
            std::abort();
        }
        return cancelled;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

// Forwards to the one script, noting whose dialog it was.
class ScriptedDialogs::ForWindow final : public Dialogs {
  public:
    ForWindow(ScriptedDialogs& script, const QWidget* window) : script_(script), window_(window) {}

    void ShowMessage(const QString& text) override {
        return As([&] { script_.ShowMessage(text); });
    }
    bool AskYesNo(const QString& text) override {
        return As([&] { return script_.AskYesNo(text); });
    }
    QString InputBox(const QString& prompt, const QString& title) override {
        return As([&] { return script_.InputBox(prompt, title); });
    }
    std::optional<QString> OpenFile(const QString& initialPath, const QString& filter) override {
        return As([&] { return script_.OpenFile(initialPath, filter); });
    }
    std::optional<QString> SaveFile(const QString& initialPath, const QString& filter) override {
        return As([&] { return script_.SaveFile(initialPath, filter); });
    }
    std::optional<QColor> ChooseColor(const QColor& initial) override {
        return As([&] { return script_.ChooseColor(initial); });
    }
    std::unique_ptr<Dialogs> For(QWidget* window) override { return script_.For(window); }

  private:
    template <typename Show>
    auto As(Show show) -> decltype(show()) {
        const QWidget* outer = std::exchange(script_.window_, window_);
        struct Restore {
            ScriptedDialogs& script;
            const QWidget* outer;
            ~Restore() { script.window_ = outer; }
        } restore{script_, outer};
        return show();
    }

    ScriptedDialogs& script_;
    const QWidget* window_;
};

std::unique_ptr<Dialogs> ScriptedDialogs::For(QWidget* window) {
    return std::make_unique<ForWindow>(*this, window);
}

void ScriptedDialogs::Record(Kind kind, const QString& text, const QString& filter,
                             const QString& title) {
    shown_.push_back({kind, text, filter, title, window_ != nullptr ? window_ : standing()});
}

QStringList ScriptedDialogs::messages() const {
    QStringList texts;
    for (const Shown& shown : shown_) {
        if (shown.kind == Kind::Message) texts << shown.text;
    }
    return texts;
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::takeShown() {
    std::vector<Shown> taken;
    taken.swap(shown_);
    return taken;
}

bool ScriptedDialogs::allAnswersUsed() const {
    return answers_.empty() && inputs_.empty() && openFiles_.empty() && saveFiles_.empty() &&
           colours_.empty();
}

void ScriptedDialogs::ShowMessage(const QString& text) {
    Record(Kind::Message, text);
}

bool ScriptedDialogs::AskYesNo(const QString& text) {
    Record(Kind::Question, text);
    return Take(answers_, QStringLiteral("question ") + text, false);
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title) {
    Record(Kind::Input, prompt, {}, title);
    // A screen reader announces the box by its title: it must say what is asked.
    if ((title.isEmpty() || title == kMessageTitle) && onUnexpected)
        onUnexpected(QStringLiteral("input box without a title of its own: ") + prompt);
    return Take(inputs_, QStringLiteral("input box ") + prompt, QString());
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& initialPath,
                                                 const QString& filter) {
    Record(Kind::OpenFile, initialPath, filter);
    return Take(openFiles_, QStringLiteral("open-file dialog"), std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::SaveFile(const QString& initialPath,
                                                 const QString& filter) {
    Record(Kind::SaveFile, initialPath, filter);
    return Take(saveFiles_, QStringLiteral("save-file dialog"), std::optional<QString>());
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor& initial) {
    Record(Kind::Colour, initial.name());
    return Take(colours_, QStringLiteral("colour dialog"), std::optional<QColor>());
}

}  // namespace quorvane::platform
