#include "bignum/frmlarge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "bignum/digitstrings.h"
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

// 510 twips of the window's inner width stay free of the strip.
constexpr int kStripMargin = platform::TwipsToPixels(510);
// The strip repaints at once; other events are looked at this often during a run.
constexpr int kEventIntervalMs = 40;

}  // namespace

// While a power or factorial runs, only Esc and the close button get through, and both stop it.
class frmlarge::BusyFilter final : public QObject {
  public:
    explicit BusyFilter(frmlarge* window) : window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) window_->Cancel();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Enter:
            case QEvent::Leave:
                return watched != window_->xptopbuttons1;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Close:
                return true;
            default:
                return false;
        }
    }

  private:
    frmlarge* window_;
};

frmlarge::frmlarge(platform::Services& services, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      services_(services),
      messages_(std::make_unique<platform::DialogMessageSink>(services.dialogs)) {
    setObjectName(QStringLiteral("frmlarge"));
    BuildWindow();
}

frmlarge::~frmlarge() = default;

QLineEdit* frmlarge::Operand(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->installEventFilter(this);
    return box;
}

QPlainTextEdit* frmlarge::Result(const char* name, int lines) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Long numbers wrap anywhere; the wrapping is only on screen, a copy has no line breaks.
    box->setWordWrapMode(QTextOption::WrapAnywhere);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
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
    auto* button = new controls::xpcmdbutton;
    button->setObjectName(QString::fromLatin1(name));
    button->SetCaption(QStringLiteral("="));
    button->setFixedSize(44, 24);
    connect(button, &controls::xpcmdbutton::Click, this, run);
    return button;
}

void frmlarge::BuildWindow() {
    xp_canvas1 = new controls::xp_canvas(this);
    xp_canvas1->SetCaption(QStringLiteral("大数计算"));
    xptopbuttons1 = new controls::xptopbuttons(this);
    xptopbuttons1->setObjectName(QStringLiteral("xptopbuttons1"));
    connect(xptopbuttons1, &controls::xptopbuttons::Click, this, [this] {
        if (running_) {
            cancelled_ = closeAfterRun_ = true;
        } else {
            close();
        }
    });
    xp_canvas1->AddCaptionButton(xptopbuttons1);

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
    QPlainTextEdit** results[] = {&Jia3, &jian3, &cheng3, &chu3};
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

void frmlarge::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && running_) Cancel();
    QWidget::keyPressEvent(event);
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
        services_.dialogs.ShowMessage(ToQString(kErrorMark));
        return;
    }
    chu3->setPlainText(ToQString(std::u16string_view(result).substr(0, comma)));
    chu4->setPlainText(ToQString(std::u16string_view(result).substr(comma + 1)));
}

RunResult frmlarge::RunLong(const std::function<RunResult(const StepReport&)>& run) {
    running_ = true;
    cancelled_ = closeAfterRun_ = false;
    BusyFilter busy(this);
    QElapsedTimer sinceEvents;  // invalid at first: the first step looks at events at once
    const int room = width() - 2 * controls::xp_canvas::kEdge - kStripMargin;
    const RunResult result = run([&](int k, int total) {
        if (Picture2->isHidden()) {
            Picture2->SetPixelWidth(0);
            Picture2->show();
        }
        Picture2->ShowProgress(k, total, 0, static_cast<double>(room) / total);
        // Only between steps, so the messages and the question of a run stay usable.
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kEventIntervalMs) {
            qApp->installEventFilter(&busy);
            QCoreApplication::processEvents();
            qApp->removeEventFilter(&busy);
            sinceEvents.restart();
        }
        return !cancelled_;
    });
    Picture2->hide();
    running_ = false;
    if (closeAfterRun_) close();
    return result;
}

void frmlarge::RunPower() {
    const std::u16string base = TextOf(chengfang1);
    const std::u16string exponent = TextOf(chengfang2);
    const RunResult run = RunLong([&](const StepReport& report) {
        return PowerOfDigitStrings(base, exponent, *messages_, report);
    });
    if (run.outcome != RunOutcome::Done) return;
    chengfang4->setPlainText(ToQString(run.result));
    chengfang3->setText(QString::number(run.result.size()));
}

void frmlarge::RunFactorial() {
    const std::u16string n = TextOf(jiecheng1);
    auto confirm = [this] { return services_.dialogs.AskYesNo(ToQString(kLongFactorialQuestion)); };
    const RunResult run = RunLong([&](const StepReport& report) {
        return FactorialOfDigitStrings(n, *messages_, confirm, report);
    });
    if (run.outcome != RunOutcome::Done) return;
    jiecheng3->setPlainText(ToQString(run.result));
    jiecheng2->setText(QString::number(run.result.size()));
}

}  // namespace quorvane::bignum
