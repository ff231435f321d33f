#include "bignum/frmlarge.h"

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
#include <thread>
#include <utility>

#include "bignum/digitstrings.h"
#include "bignum/resultbox.h"
#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "platform/dialogs.h"
#include "platform/progressstrip.h"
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

// 510 twips of the window's inner width stay free of the strip.
constexpr int kStripMargin = platform::TwipsToPixels(510);
// During a run the strip follows the run and Esc is looked for this often.
constexpr int kEventIntervalMs = 10;

}  // namespace

frmlarge::frmlarge(platform::Services& services, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      dialogs_(services.dialogs.For(this)),
      messages_(std::make_unique<platform::DialogMessageSink>(*dialogs_)) {
    setObjectName(QStringLiteral("frmlarge"));
    BuildWindow();
    for (const auto& [box, name] : kBoxNames)
        findChild<QWidget*>(QString::fromLatin1(box))->setAccessibleName(QString::fromUtf8(name));
}

frmlarge::~frmlarge() = default;

QLineEdit* frmlarge::Operand(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    // Digit strings have no length limit; QLineEdit would cut them at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->installEventFilter(this);
    return box;
}

ResultBox* frmlarge::Result(const char* name, int lines) {
    auto* box = new ResultBox(services_.clipboard, lines);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// "结果位数：" [box] "位", pushed to the right.
QHBoxLayout* frmlarge::DigitCountRow(QLineEdit*& box, const char* name) {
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

controls::xpcmdbutton* frmlarge::RunButton(const char* name, void (frmlarge::*run)()) {
    auto* button = controls::MakeButton(name, QStringLiteral("="), [this, run] { (this->*run)(); });
    button->setFixedSize(44, 24);
    return button;
}

void frmlarge::BuildWindow() {
    xp_canvas1 = new controls::xp_canvas(this);
    xp_canvas1->SetCaption(QStringLiteral("大数计算"));
    // Esc stops a running computation first, and closes the window when none runs.
    auto stopRun = [this] {
        if (!run_.running()) return false;
        Cancel();
        return true;
    };
    xptopbuttons1 = xp_canvas1->AddCloseButton([this] { run_.CloseRequested(); }, stopRun);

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
        void (frmlarge::*run)();
    };
    const ArithmeticRow rows[] = {
        {Jia1, Jia2, {"Jia1", "Jia2", "Jia3"}, "+", "jiarun", &frmlarge::RunAddition},
        {jian1, jian2, {"jian1", "jian2", "jian3"}, "-", "jianrun", &frmlarge::RunSubtraction},
        {cheng1,
         cheng2,
         {"cheng1", "cheng2", "cheng3"},
         "*",
         "chengrun",
         &frmlarge::RunMultiplication},
        {chu1, chu2, {"chu1", "chu2", "chu3"}, "/", "churun", &frmlarge::RunDivision},
    };
    ResultBox** results[] = {&Jia3, &jian3, &cheng3, &chu3};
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
    chu4 = Result("chu4", 2);
    grid->addWidget(label(QStringLiteral("余数：")), row, 0);
    grid->addWidget(chu4, row++, 1, 1, 5);

    jiecheng1 = Operand("jiecheng1");
    jiecheng1->setMaximumWidth(90);
    auto* factorial = new QHBoxLayout;
    factorial->addWidget(jiecheng1);
    factorial->addWidget(label(QStringLiteral("！")));
    factorial->addLayout(DigitCountRow(jiecheng2, "jiecheng2"));
    grid->addLayout(factorial, row, 0, 1, 5);
    grid->addWidget(RunButton("jiechengrun", &frmlarge::RunFactorial), row++, 5);
    jiecheng3 = Result("jiecheng3", 2);
    grid->addWidget(jiecheng3, row++, 0, 1, 6);

    chengfang1 = Operand("chengfang1");
    chengfang1->setMaximumWidth(90);
    chengfang2 = Operand("chengfang2");
    chengfang2->setMaximumWidth(60);
    grid->addLayout(DigitCountRow(chengfang3, "chengfang3"), row++, 0, 1, 6);
    auto* power = new QHBoxLayout;
    power->addWidget(chengfang1, 0, Qt::AlignBottom);
    power->addWidget(chengfang2, 0, Qt::AlignTop);  // the exponent sits higher, as written
    chengfang4 = Result("chengfang4", 2);
    power->addWidget(chengfang4, 1);
    grid->addLayout(power, row, 0, 1, 5);
    grid->addWidget(RunButton("chengfangrun", &frmlarge::RunPower), row++, 5);

    Picture2 = new platform::ProgressStrip(jiecheng3);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(2, 2, 0, jiecheng3->fontMetrics().lineSpacing() + 2);
    Picture2->hide();

    const QSize size = xp_canvas1->HostSizeFor(client->sizeHint().expandedTo(QSize(560, 0)));
    setMinimumSize(xp_canvas1->HostSizeFor(client->minimumSizeHint()));
    resize(size);
    xp_canvas1->SetClient(client);
}

bool frmlarge::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Jia1 || watched == Jia2) RunAddition();
            if (watched == jian1 || watched == jian2) RunSubtraction();
            if (watched == cheng1 || watched == cheng2) RunMultiplication();
            if (watched == chu1 || watched == chu2) RunDivision();
            if (watched == chengfang1 || watched == chengfang2) RunPower();
            if (watched == jiecheng1) RunFactorial();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmlarge::RunAddition() {
    Jia3->setPlainText(ToQString(AddDigitStrings(TextOf(Jia1), TextOf(Jia2), *messages_)));
}

void frmlarge::RunSubtraction() {
    jian3->setPlainText(ToQString(SubtractDigitStrings(TextOf(jian1), TextOf(jian2), *messages_)));
}

void frmlarge::RunMultiplication() {
    cheng3->setPlainText(
        ToQString(MultiplyDigitStrings(TextOf(cheng1), TextOf(cheng2), *messages_)));
}

void frmlarge::RunDivision() {
    const std::u16string result = DivideDigitStrings(TextOf(chu1), TextOf(chu2), *messages_);
    const std::size_t comma = result.find(u',');
    if (comma == std::u16string::npos) {
        dialogs_->ShowMessage(ToQString(kErrorMark));
        return;
    }
    chu3->setPlainText(ToQString(std::u16string_view(result).substr(0, comma)));
    chu4->setPlainText(ToQString(std::u16string_view(result).substr(comma + 1)));
}

// What a run on its own thread shares with the window. The window may leave a run it stopped to
// finish its current multiplication alone, so the run owns this with the window.
struct frmlarge::RunState {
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

RunResult frmlarge::RunLong(std::function<RunResult(MessageSink&, const StepReport&)> run) {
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
    platform::LongRun busy(xptopbuttons1, [this] { Cancel(); });
    const int room = width() - 2 * controls::xp_canvas::kEdge - kStripMargin;
    auto showProgress = [&] {
        const int total = state->total.load();
        if (total <= 0) return;
        if (Picture2->isHidden()) {
            Picture2->SetPixelWidth(0);
            Picture2->show();
        }
        Picture2->ShowProgress(state->k.load(), total, 0, static_cast<double>(room) / total);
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
    Picture2->hide();
    run_.End();
    return result;
}

void frmlarge::RunPower() {
    const std::optional<int> exponent = PowerExponent(TextOf(chengfang1), TextOf(chengfang2), *messages_);
    if (!exponent) return;
    const RunResult run = RunLong([base = TextOf(chengfang1), exponent = *exponent](
                                      MessageSink& messages, const StepReport& report) {
        return PowerOfBase(base, exponent, messages, report);
    });
    if (run.outcome != RunOutcome::Done) return;
    chengfang4->setPlainText(ToQString(run.result));
    chengfang3->setText(QString::number(run.result.size()));
}

void frmlarge::RunFactorial() {
    auto confirm = [this] { return dialogs_->AskYesNo(ToQString(kLongFactorialQuestion)); };
    const std::optional<int> n = FactorialN(TextOf(jiecheng1), *messages_, confirm);
    if (!n) return;
    const RunResult run = RunLong(
        [n = *n](MessageSink&, const StepReport& report) { return FactorialOf(n, report); });
    if (run.outcome != RunOutcome::Done) return;
    jiecheng3->setPlainText(ToQString(run.result));
    jiecheng2->setText(QString::number(run.result.size()));
}

}  // namespace quorvane::bignum
