#include "platform/accessibletext.h"

#include <QAccessible>
#include <QLabel>
#include <algorithm>

namespace quorvane::platform {

namespace {

constexpr const char* kShowsValue = "quorvaneShowsValue";
constexpr const char* kWholeText = "quorvaneWholeText";  // what an elided label stands for

QString WholeText(const QLabel* label) {
    const QVariant whole = label->property(kWholeText);
    return whole.isValid() ? whole.toString() : label->text();
}

QAccessibleInterface* AccessibleValueLabel(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr || !label->property(kShowsValue).toBool()) return nullptr;
    return new ShownTextAccessible(label, QAccessible::StaticText,
                                   [label] { return WholeText(label); });
}

void InstallValueLabels() {
    static const bool installed = (QAccessible::installFactory(AccessibleValueLabel), true);
    Q_UNUSED(installed);
}

}  // namespace

ShownTextAccessible::ShownTextAccessible(QWidget* control, QAccessible::Role role,
                                         std::function<QString()> shown)
    : QAccessibleWidget(control, role), shown_(std::move(shown)) {}

QString ShownTextAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return shown_();
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = shown_();
    return text;
}

void* ShownTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ShownTextAccessible::text(int startOffset, int endOffset) const {
    const QString shown = shown_();
    if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int ShownTextAccessible::characterCount() const {
    return static_cast<int>(shown_().size());
}

void ShownTextAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ShownTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void RenewAccessible(QObject* object, const std::function<bool(QAccessibleInterface*)>& current) {
    // Without assistive technology nothing has been made yet, and asking would make one.
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(object);
    if (existing != nullptr && !current(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

void ShowsValue(QLabel* label, const QString& name) {
    InstallValueLabels();
    label->setProperty(kShowsValue, true);
    RenewAccessible(label, [](QAccessibleInterface* existing) {
        return dynamic_cast<ShownTextAccessible*>(existing) != nullptr;
    });
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(name);
}

void SetShownText(QLabel* label, const QString& text) {
    const QString before = WholeText(label);
    label->setProperty(kWholeText, QVariant());
    label->setText(text);
    AnnounceTextChange(label, before, text);
}

void SetShownText(QLabel* label, const QString& shown, const QString& whole) {
    const QString before = WholeText(label);
    label->setProperty(kWholeText, whole);
    label->setText(shown);
    AnnounceTextChange(label, before, whole);
}

void AnnounceTextChange(QObject* control, const QString& before, const QString& after) {
    if (before == after) return;
    QAccessibleTextUpdateEvent text(control, 0, before, after);
    QAccessible::updateAccessibility(&text);
    QAccessibleValueChangeEvent value(control, after);
    QAccessible::updateAccessibility(&value);
}

}  // namespace quorvane::platform
