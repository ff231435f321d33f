#include "platform/scripteddialogs.h"

#include <cstdio>
#include <cstdlib>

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
    shown_.push_back({Kind::Message, text, {}});
}

bool ScriptedDialogs::AskYesNo(const QString& text) {
    shown_.push_back({Kind::Question, text, {}});
    return Take(answers_, QStringLiteral("question ") + text, false);
}

QString ScriptedDialogs::InputBox(const QString& prompt) {
    shown_.push_back({Kind::Input, prompt, {}});
    return Take(inputs_, QStringLiteral("input box ") + prompt, QString());
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& initialPath,
                                                 const QString& filter) {
    shown_.push_back({Kind::OpenFile, initialPath, filter});
    return Take(openFiles_, QStringLiteral("open-file dialog"), std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::SaveFile(const QString& initialPath,
                                                 const QString& filter) {
    shown_.push_back({Kind::SaveFile, initialPath, filter});
    return Take(saveFiles_, QStringLiteral("save-file dialog"), std::optional<QString>());
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor& initial) {
    shown_.push_back({Kind::Colour, initial.name(), {}});
    return Take(colours_, QStringLiteral("colour dialog"), std::optional<QColor>());
}

}  // namespace quorvane::platform
