#include "bignum/bignumberwindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include "bignum/digitstrings.h"
#include "bignum/resultbox.h"
#include "controls/captionbuttons.h"
#include "controls/progressstrip.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "platform/twips.h"

namespace quorvane::bignum {

namespace {

using platform::ToQString;

std::u16string TextOf(const QLineEdit* box) {
    return platform::ToU16(box->text());
}

// What screen readers call each box.
constexpr std::pair<const char*, const char*> kBoxNames[] = {
    {"Jia1", "被加数"},       {"Jia2", "加数"},       {"Jia3", "和"},
    {"jian1", "被减数"},      {"jian2", "减数"},      {"jian3", "差"},
    {"cheng1", "被乘数"},     {"cheng2", "乘数"},     {"cheng3", "积"},
    {"chu1", "被除数"},       {"chu2", "除数"},       {"chu3", "商"},
    {"chu4", "余数"},         {"jiecheng1", "阶乘n"}, {"jiecheng2", "阶乘位数"},
    {"jiecheng3", "阶乘"},    {"chengfang1", "底数"}, {"chengfang2", "指数"},
    {"chengfang3", "幂位数"}, {"chengfang4", "幂"},
};

// Each "=" says which operation it runs, so a screen reader tells the six apart.
constexpr std::pair<const char*, const char*> kButtonNames[] = {
    {"jiarun", "加法 等于"}, {"jianrun", "减法 等于"},     {"chengrun", "乘法 等于"},
    {"churun", "除法 等于"}, {"jiechengrun", "阶乘 等于"}, {"chengfangrun", "乘方 等于"},
};

// 510 twips of the window's inner width stay free of the strip.
constexpr int kStripMargin = platform::TwipsToPixels(510);
// During a run the strip follows the run and Esc is looked for this often.
constexpr int kEventIntervalMs = 10;

}  // namespace

BigNumberWindow::BigNumberWindow(platform::Services& services, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      dialogs_(services.dialogs.For(this)),
      messages_(std::make_unique<platform::DialogMessageSink>(*dialogs_)) {
    setObjectName(QStringLiteral("frmlarge"));
    BuildWindow();
    using Names = std::span<const std::pair<const char*, const char*>>;
    for (const Names names : {Names(kBoxNames), Names(kButtonNames)}) {
        for (const auto& [control, name] : names)
            findChild<QWidget*>(QString::fromLatin1(control))
                ->setAccessibleName(QString::fromUtf8(name));
    }
}

BigNumberWindow::~BigNumberWindow() = default;

QLineEdit* BigNumberWindow::Operand(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    // Digit strings have no length limit; QLineEdit would cut them at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->installEventFilter(this);
    return box;
}

ResultBox* BigNumberWindow::Result(const char* name, int lines) {
    auto* box = new ResultBox(services_.clipboard, lines);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// "结果位数：" [box] "位", pushed to the right.
QHBoxLayout* BigNumberWindow::DigitCountRow(QLineEdit*& box, const char* name) {
    box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaximumWidth(90);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("结果位数：")));
    row->addWidget(box);
    row->addWidget(new QLabel(QStringLiteral("位")));
    return row;
}

controls::SkinnedPushButton* BigNumberWindow::RunButton(const char* name,
                                                        void (BigNumberWindow::*run)()) {
    auto* button = controls::MakeButton(name, QStringLiteral("="), [this, run] { (this->*run)(); });
    button->setFixedSize(44, 24);
    return button;
}

void BigNumberWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->SetCaption(QStringLiteral("大数计算"));
    closeButton_ = frame_->AddCloseButton([this] { run_.CloseRequested(); }, run_);

    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto label = [](const QString& text) { return new QLabel(text); };
    int row = 0;
    // The four rows of two operands: boxes with the operator between, the result below.
    struct ArithmeticRow {
        QLineEdit*& first;
        QLineEdit*& second;
        const char* names[3];
        const char* sign;
        const char* button;
        void (BigNumberWindow::*run)();
    };
    const ArithmeticRow rows[] = {
        {augendBox_,
         addendBox_,
         {"Jia1", "Jia2", "Jia3"},
         "+",
         "jiarun",
         &BigNumberWindow::RunAddition},
        {minuendBox_,
         subtrahendBox_,
         {"jian1", "jian2", "jian3"},
         "-",
         "jianrun",
         &BigNumberWindow::RunSubtraction},
        {multiplicandBox_,
         multiplierBox_,
         {"cheng1", "cheng2", "cheng3"},
         "*",
         "chengrun",
         &BigNumberWindow::RunMultiplication},
        {dividendBox_,
         divisorBox_,
         {"chu1", "chu2", "chu3"},
         "/",
         "churun",
         &BigNumberWindow::RunDivision},
    };
    ResultBox** results[] = {&sumBox_, &differenceBox_, &productBox_, &quotientBox_};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ArithmeticRow& r = rows[i];
        r.first = Operand(r.names[0]);
        r.second = Operand(r.names[1]);
        grid->addWidget(r.first, row, 0, 1, 2);
        grid->addWidget(label(QString::fromLatin1(r.sign)), row, 2, Qt::AlignCenter);
        grid->addWidget(r.second, row, 3, 1, 2);
        grid->addWidget(RunButton(r.button, r.run), row, 5);
        ++row;
        *results[i] = Result(r.names[2], i < 2 ? 1 : 2);
        grid->addWidget(*results[i], row++, 0, 1, 6);
    }
    remainderBox_ = Result("chu4", 2);
    grid->addWidget(label(QStringLiteral("余数：")), row, 0);
    grid->addWidget(remainderBox_, row++, 1, 1, 5);

    factorialNBox_ = Operand("jiecheng1");
    factorialNBox_->setMaximumWidth(90);
    auto* factorial = new QHBoxLayout;
    factorial->addWidget(factorialNBox_);
    factorial->addWidget(label(QStringLiteral("！")));
    factorial->addLayout(DigitCountRow(factorialDigitsBox_, "jiecheng2"));
    grid->addLayout(factorial, row, 0, 1, 5);
    grid->addWidget(RunButton("jiechengrun", &BigNumberWindow::RunFactorial), row++, 5);
    factorialBox_ = Result("jiecheng3", 2);
    grid->addWidget(factorialBox_, row++, 0, 1, 6);

    powerBaseBox_ = Operand("chengfang1");
    powerBaseBox_->setMaximumWidth(90);
    exponentBox_ = Operand("chengfang2");
    exponentBox_->setMaximumWidth(60);
    grid->addLayout(DigitCountRow(powerDigitsBox_, "chengfang3"), row++, 0, 1, 6);
    auto* power = new QHBoxLayout;
    power->addWidget(powerBaseBox_, 0, Qt::AlignBottom);
    power->addWidget(exponentBox_, 0, Qt::AlignTop);  // the exponent sits higher, as written
    powerBox_ = Result("chengfang4", 2);
    power->addWidget(powerBox_, 1);
    grid->addLayout(power, row, 0, 1, 5);
    grid->addWidget(RunButton("chengfangrun", &BigNumberWindow::RunPower), row++, 5);

    progressStrip_ = new controls::ProgressStrip(factorialBox_);
    progressStrip_->setObjectName(QStringLiteral("Picture2"));
    progressStrip_->setGeometry(2, 2, 0, factorialBox_->fontMetrics().lineSpacing() + 2);
    progressStrip_->hide();

    const QSize size = frame_->HostSizeFor(client->sizeHint().expandedTo(QSize(560, 0)));
    setMinimumSize(frame_->HostSizeFor(client->minimumSizeHint()));
    resize(size);
    frame_->SetClient(client);
}

bool BigNumberWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == augendBox_ || watched == addendBox_) RunAddition();
            if (watched == minuendBox_ || watched == subtrahendBox_) RunSubtraction();
            if (watched == multiplicandBox_ || watched == multiplierBox_) RunMultiplication();
            if (watched == dividendBox_ || watched == divisorBox_) RunDivision();
            if (watched == powerBaseBox_ || watched == exponentBox_) RunPower();
            if (watched == factorialNBox_) RunFactorial();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BigNumberWindow::RunAddition() {
    sumBox_->setPlainText(
        ToQString(AddDigitStrings(TextOf(augendBox_), TextOf(addendBox_), *messages_)));
}

void BigNumberWindow::RunSubtraction() {
    differenceBox_->setPlainText(
        ToQString(SubtractDigitStrings(TextOf(minuendBox_), TextOf(subtrahendBox_), *messages_)));
}

void BigNumberWindow::RunMultiplication() {
    productBox_->setPlainText(ToQString(
        MultiplyDigitStrings(TextOf(multiplicandBox_), TextOf(multiplierBox_), *messages_)));
}

void BigNumberWindow::RunDivision() {
    const std::u16string result =
        DivideDigitStrings(TextOf(dividendBox_), TextOf(divisorBox_), *messages_);
    const std::size_t comma = result.find(u',');
    if (comma == std::u16string::npos) {
        dialogs_->ShowMessage(ToQString(kErrorMark));
        return;
    }
    quotientBox_->setPlainText(ToQString(std::u16string_view(result).substr(0, comma)));
    remainderBox_->setPlainText(ToQString(std::u16string_view(result).substr(comma + 1)));
}

// What a run on its own thread shares with the window. The window may leave a run it stopped to
// finish its current multiplication alone, so the run owns this with the window.
struct BigNumberWindow::RunState {
    class HeldMessages final : public MessageSink {
      public:
        void ShowMessage(std::u16string_view text) override { texts.emplace_back(text); }
        std::vector<std::u16string> texts;
    };

    std::atomic<int> k{0};
    std::atomic<int> total{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;  // with the mutex
    RunResult result;
    HeldMessages messages;
};

RunResult BigNumberWindow::RunLong(std::function<RunResult(MessageSink&, const StepReport&)> run) {
    run_.Begin();
    auto state = std::make_shared<RunState>();
    // GMP's single multiplications and conversions of huge numbers take seconds; on a thread of
    // their own they leave this one free to notice Esc at once.
    std::thread worker([state, run = std::move(run)] {
        RunResult result = run(state->messages, [&state](int k, int total) {
            state->total.store(total);
            state->k.store(k);
            return !state->stop.load();
        });
        const std::lock_guard lock(state->mutex);
        state->result = std::move(result);
        state->done = true;
        state->finished.notify_all();
    });

    // Only Esc and the close button get through, so a run stays what the user started.
    platform::LongRun busy(closeButton_, [this] { Cancel(); });
    const int room = width() - 2 * controls::SkinnedFrame::kEdge - kStripMargin;
    auto showProgress = [&] {
        const int total = state->total.load();
        if (total <= 0) return;
        if (progressStrip_->isHidden()) {
            progressStrip_->SetPixelWidth(0);
            progressStrip_->show();
        }
        progressStrip_->ShowProgress(state->k.load(), total, 0, static_cast<double>(room) / total);
    };
    bool done = false;
    while (!done) {
        busy.BetweenSteps();
        if (run_.stopped()) break;
        {
            std::unique_lock lock(state->mutex);
            done = state->finished.wait_for(lock, std::chrono::milliseconds(kEventIntervalMs),
                                            [&] { return state->done; });
        }
        showProgress();
    }
    RunResult result{RunOutcome::Cancelled, {}};
    if (done) {
        worker.join();
        result = std::move(state->result);
        for (const std::u16string& text : state->messages.texts)
            messages_->ShowMessage(text);
    } else {
        // Stopped: the run ends at its next step, on its own.
        state->stop.store(true);
        worker.detach();
    }
    progressStrip_->hide();
    run_.End();
    return result;
}

void BigNumberWindow::RunPower() {
    const std::optional<int> exponent =
        PowerExponent(TextOf(powerBaseBox_), TextOf(exponentBox_), *messages_);
    if (!exponent) return;
    const RunResult run = RunLong([base = TextOf(powerBaseBox_), exponent = *exponent](
                                      MessageSink& messages, const StepReport& report) {
        return PowerOfBase(base, exponent, messages, report);
    });
    if (run.outcome != RunOutcome::Done) return;
    powerBox_->setPlainText(ToQString(run.result));
    powerDigitsBox_->setText(QString::number(run.result.size()));
}

void BigNumberWindow::RunFactorial() {
    auto confirm = [this] { return dialogs_->AskYesNo(ToQString(kLongFactorialQuestion)); };
    const std::optional<int> n = FactorialN(TextOf(factorialNBox_), *messages_, confirm);
    if (!n) return;
    const RunResult run = RunLong(
        [n = *n](MessageSink&, const StepReport& report) { return FactorialOf(n, report); });
    if (run.outcome != RunOutcome::Done) return;
    factorialBox_->setPlainText(ToQString(run.result));
    factorialDigitsBox_->setText(QString::number(run.result.size()));
}

}  // namespace quorvane::bignum
