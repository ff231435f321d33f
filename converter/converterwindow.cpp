#include "converter/converterwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "controls/accessibletable.h"
#include "controls/captionbuttons.h"
#include "controls/expressionentry.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "io/savefile.h"
#include "platform/accessibletext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "platform/twips.h"

namespace quorvane::converter {

namespace {

using platform::ToQString;
using platform::ToU16;
using platform::TwipsToPixels;

std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(ToU16(path));
}

// Places a control by its twips on the window; the client area starts inside the frame.
void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixels(left) - controls::SkinnedFrame::kEdge,
                        TwipsToPixels(top) - controls::SkinnedFrame::kTitleHeight,
                        TwipsToPixels(width), TwipsToPixels(height));
}

QLabel* Caption(QWidget* parent, const QString& text, const QString& name, int left, int top,
                int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    Place(label, left, top, width, height);
    return label;
}

}  // namespace

CoverFiles DefaultCoverFiles(const QString& programDirectory) {
    return {QString::fromStdU16String(UserTablePath().u16string()),
            QString::fromStdU16String(
                ShippedFile(ToPath(programDirectory), kTableFileName).u16string())};
}

ConverterWindow::ConverterWindow(platform::Services& services, Evaluator& evaluator,
                                 CoverFiles files, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      dialogs_(services.dialogs.For(this)),
      evaluator_(evaluator),
      files_(std::move(files)) {
    setObjectName(QStringLiteral("frmcover"));
    BuildWindow();
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("单位、汇率"));
    frame_->SetFixedSingle(true);
    closeButton_ = frame_->AddCloseButton([this] { close(); });

    auto* client = new QWidget(this);
    Caption(client, QStringLiteral("类型："), QStringLiteral("Label1"), 240, 600, 1335, 255);
    categoryBox_ = new QComboBox(client);
    categoryBox_->setObjectName(QStringLiteral("Comstyle"));
    categoryBox_->setAccessibleName(QStringLiteral("类型"));
    Place(categoryBox_, 1680, 600, 3975, 300);
    controls::KeepClosedListUnseen(categoryBox_);
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, &ConverterWindow::SelectCategory);

    fromList_ = new QListWidget(client);
    fromList_->setObjectName(QStringLiteral("comfrom"));
    fromList_->setAccessibleName(QStringLiteral("原单位"));
    Place(fromList_, 240, 1080, 2415, 3660);
    toList_ = new QListWidget(client);
    toList_->setObjectName(QStringLiteral("comto"));
    toList_->setAccessibleName(QStringLiteral("目标单位"));
    Place(toList_, 3240, 1080, 2415, 3660);
    for (QListWidget* list : {fromList_, toList_})
        connect(list, &QListWidget::currentRowChanged, this, &ConverterWindow::SelectUnit);
    QLabel* arrow =
        Caption(client, QStringLiteral("->"), QStringLiteral("Label2"), 2880, 2760, 375, 255);
    arrow->setStyleSheet(QStringLiteral("color: #ff0000;"));
    arrow->setAccessibleName(QStringLiteral("转换为"));

    Caption(client, QStringLiteral("转换比："), QStringLiteral("Label6"), 240, 4920, 855, 255);
    ruleBox_ = new QLineEdit(client);
    ruleBox_->setObjectName(QStringLiteral("labbi"));
    ruleBox_->setAccessibleName(QStringLiteral("转换比"));
    ruleBox_->setEnabled(false);
    Place(ruleBox_, 240, 5160, 5415, 270);

    valueEntry_ = new controls::ExpressionEntry(client);
    valueEntry_->setObjectName(QStringLiteral("txtstring"));
    valueEntry_->setAccessibleName(QStringLiteral("要转换的值"));
    Place(valueEntry_, 240, 5520, 5415, 495);
    valueEntry_->installEventFilter(this);
    connect(valueEntry_, &controls::ExpressionEntry::returnPressed, this,
            &ConverterWindow::Convert);

    Caption(client, QStringLiteral("值："), QStringLiteral("Label4"), 240, 6240, 375, 255);
    auto button = [this, client](const char* name, const QString& caption, const QString& spoken,
                                 void (ConverterWindow::*action)()) {
        auto* b = controls::MakeButton(
            name, caption, [this, action] { (this->*action)(); }, client);
        b->setAccessibleName(spoken);
        return b;
    };
    newUnitButton_ = button("newHV", QStringLiteral("新 建"), QStringLiteral("新建单位"),
                            &ConverterWindow::AddUnit);
    Place(newUnitButton_, 3840, 6240, 855, 375);
    convertButton_ = button("RainButton5", QStringLiteral("计 算"), QStringLiteral("计算"),
                            &ConverterWindow::Convert);
    Place(convertButton_, 4920, 6240, 735, 375);

    resultLabel_ = new QLabel(client);
    resultLabel_->setObjectName(QStringLiteral("labvalue"));
    platform::ShowsValue(resultLabel_, QStringLiteral("值"));
    resultLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    resultLabel_->setToolTip(QStringLiteral("单击鼠标即可保存到剪切板"));
    resultLabel_->setFocusPolicy(Qt::TabFocus);  // Space or Enter copies it from the keyboard
    resultLabel_->installEventFilter(this);
    Place(resultLabel_, 240, 6720, 5415, 375);

    setTabOrder(categoryBox_, fromList_);
    setTabOrder(fromList_, toList_);
    setTabOrder(toList_, valueEntry_);
    setTabOrder(valueEntry_, convertButton_);
    setTabOrder(convertButton_, newUnitButton_);
    setTabOrder(newUnitButton_, resultLabel_);

    setFixedSize(TwipsToPixels(5895), TwipsToPixels(7215));
    frame_->SetClient(client);
}

void ConverterWindow::ShowMessage(std::u16string_view text) {
    dialogs_->ShowMessage(ToQString(text));
}

void ConverterWindow::setVisible(bool visible) {
    if (visible && !loaded_ && !Load()) return;
    QWidget::setVisible(visible);
}

bool ConverterWindow::Load() {
    std::optional<LoadedTable> table = LoadTables(ToPath(files_.shipped), ToPath(files_.userCopy));
    if (!table) {
        loaded_ = false;
        ShowMessage(kTableFailedMessage);
        hide();
        return false;
    }
    table_ = std::move(table->table);
    additions_ = std::move(table->additions);
    loaded_ = true;
    {
        const QSignalBlocker blocker(categoryBox_);
        categoryBox_->clear();
        for (const std::u16string& name : CategoryNames(table_))
            categoryBox_->addItem(ToQString(name));
        categoryBox_->setCurrentIndex(0);
    }
    SelectCategory();
    return true;
}

bool ConverterWindow::Save() {
    if (!loaded_) return false;  // a table that did not load whole is never written back
    // Only the user's own units: the shipped table is read afresh beneath them each time.
    const std::string bytes = WriteCoverTable(additions_);
    const bool saved =
        !files_.userCopy.isEmpty() && QDir().mkpath(QFileInfo(files_.userCopy).absolutePath()) &&
        io::SaveWholeFile(files_.userCopy,
                          QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!saved) {
        loaded_ = false;  // the file keeps the previous table; the next opening reads it
        ShowMessage(kTableFailedMessage);
        hide();
    }
    return saved;
}

void ConverterWindow::SelectCategory() {
    const int p = categoryBox_->currentIndex();
    {
        const QSignalBlocker from(fromList_);
        const QSignalBlocker to(toList_);
        fromList_->clear();
        toList_->clear();
        QStringList names;
        if (p >= 0) {
            for (const std::u16string& name : UnitNames(table_, static_cast<std::size_t>(p)))
                names << ToQString(name);
        }
        fromList_->addItems(names);
        toList_->addItems(names);
        fromList_->setCurrentRow(0);
        toList_->setCurrentRow(0);
    }
    SelectUnit();
}

void ConverterWindow::SelectUnit() {
    const int from = fromList_->currentRow();
    const int to = toList_->currentRow();
    const int p = categoryBox_->currentIndex();
    if (from < 0 || to < 0 || p < 0) {
        rule_.reset();
        ruleBox_->clear();
        return;
    }
    rule_ = RuleFor(table_, static_cast<std::size_t>(p), static_cast<std::size_t>(from),
                    static_cast<std::size_t>(to));
    ruleBox_->setText(ToQString(rule_->Caption()));
    if (!valueEntry_->text().isEmpty()) Convert();
}

void ConverterWindow::Convert() {
    if (!convertButton_->isEnabled() || !rule_) return;
    // The evaluator's messages stand over this window, not over whichever one is active.
    const platform::Dialogs::Over over(services_.dialogs, this);
    const Conversion result = rule_->Convert(evaluator_, ToU16(valueEntry_->text()));
    const QString input = ToQString(result.input);
    if (input != valueEntry_->text()) valueEntry_->setText(input);
    platform::SetShownText(resultLabel_, ToQString(result.value));
    if (!result.failure) return;
    if (!result.message.empty()) ShowMessage(result.message);
    // The text as typed stays, selected, so the next key replaces it.
    valueEntry_->selectAll();
    valueEntry_->setFocus(Qt::OtherFocusReason);
}

bool ConverterWindow::AskRate(const QString& category, const QString& name, std::u16string& rate) {
    const QString firstUnit = toList_->count() > 0 ? toList_->item(0)->text() : QString();
    const QString prompt = ToQString(RatePrompt(ToU16(category), ToU16(firstUnit), ToU16(name)));
    for (;;) {
        const QString answer = dialogs_->InputBox(prompt, QStringLiteral("新单位换算率"));
        if (answer.isEmpty()) return false;
        std::u16string value = evaluator_.EvaluateExpression(ToU16(answer));
        if (IsNumberText(value) == kYes) {
            if (std::optional<std::u16string> stored = StoredRate(ToU16(category), value)) {
                rate = std::move(*stored);
                return true;
            }
        }
        ShowMessage(kNotANumberMessage);
    }
}

void ConverterWindow::AddUnit() {
    if (!newUnitButton_->isEnabled() || !loaded_) return;
    const platform::Dialogs::Over over(services_.dialogs, this);
    const int p = categoryBox_->currentIndex();
    // Temperature is refused before any question, so no answer is asked for in vain.
    if (p == 0) {
        ShowMessage(kTemperatureRefusal);
        return;
    }
    if (p > 0 && table_.categories[p - 1].units.size() >= kMaxCount) {
        ShowMessage(kCategoryFullMessage);
        return;
    }
    const QString category = categoryBox_->currentText();
    QString name;
    for (;;) {
        name = dialogs_->InputBox(ToQString(NamePrompt(ToU16(category))),
                                  QStringLiteral("新单位名称"));
        if (name.isEmpty()) return;
        if (IsStorableName(ToU16(name))) break;
        ShowMessage(kBadNameMessage);
    }
    std::u16string rate;
    if (!AskRate(category, name, rate)) return;
    AddUserUnit(additions_, table_.categories[p - 1].name, {ToU16(name), rate});
    converter::AddUnit(table_, static_cast<std::size_t>(p - 1), ToU16(name), std::move(rate));
    // Written at once, so closing the window never has anything left to write.
    if (!Save() || !Load()) return;
    // Back to the category the unit went into, the new unit selected as the one to convert to.
    categoryBox_->setCurrentIndex(p);
    toList_->setCurrentRow(toList_->count() - 1);
}

void ConverterWindow::CopyValue() {
    services_.clipboard.SetText(resultLabel_->text());
}

bool ConverterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == valueEntry_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another application or a popup taking the focus is not the user leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            std::u16string text = ToU16(valueEntry_->text());
            if (IsNumberText(text) == kNo) valueEntry_->clear();
        }
    }
    if (watched == resultLabel_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            resultLabel_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            CopyValue();
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                CopyValue();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorvane::converter
