#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include "platform/qtext.h"

namespace quorvane::platform {

// Without a window of its own, a dialog shows over the window whose action raised it; only
// outside any window's action is it the active window (which a skinned window need not be).
QWidget* QtDialogs::Owner() const {
    if (parent_ != nullptr) return parent_;
    if (standing() != nullptr) return standing();
    return QApplication::activeWindow();
}

QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype bracket = name.indexOf(QLatin1Char('('));
        if (bracket >= 0) name = name.left(bracket).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name,
                                                 parts[i + 1].split(QLatin1Char(';')).join(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// A short message would make the box narrower than its title, which the window manager then
// cuts; a spacer under the text keeps the box as wide as the title and its frame buttons.
void FitTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    constexpr int kFrameButtons = 140;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kFrameButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, Owner());
    box.setWindowModality(Qt::ApplicationModal);
    FitTitle(box);
    box.exec();
}

bool QtDialogs::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Information, kMessageTitle, text,
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    FitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::InputBox(const QString& prompt, const QString& title) {
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(title.isEmpty() ? kMessageTitle : title);
    dialog.setLabelText(prompt);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

std::optional<QString> QtDialogs::OpenFile(const QString& initialPath, const QString& filter) {
    const QString path =
        QFileDialog::getOpenFileName(Owner(), QString(), initialPath, ToQtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::SaveFile(const QString& initialPath, const QString& filter) {
    QString chosenFilter;
    QString path = QFileDialog::getSaveFileName(Owner(), QString(), initialPath, ToQtFilter(filter),
                                                &chosenFilter);
    if (path.isEmpty()) return std::nullopt;
    // A name typed without an extension gets the one of the chosen filter ("名称 (*.png …)").
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch pattern = firstPattern.match(chosenFilter);
    if (QFileInfo(path).suffix().isEmpty() && pattern.hasMatch())
        path += QLatin1Char('.') + pattern.captured(1);
    return path;
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, Owner());
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::unique_ptr<Dialogs> QtDialogs::For(QWidget* window) {
    return std::make_unique<QtDialogs>(window);
}

void DialogMessageSink::ShowMessage(std::u16string_view text) {
    dialogs_.ShowMessage(text.empty() ? kExpressionError : ToQString(text));
}

}  // namespace quorvane::platform
