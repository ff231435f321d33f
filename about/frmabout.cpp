#include "about/frmabout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>

#include "controls/xp_canvas.h"
#include "controls/xpcmdbutton.h"
#include "controls/xptopbuttons.h"
#include "platform/dialogs.h"
#include "platform/maker.h"
#include "platform/programicon.h"
#include "platform/qtext.h"
#include "platform/twips.h"
#include "quorvane/version.h"

namespace quorvane::about {

namespace {

using platform::ToQString;
using platform::TwipsToPixels;

// The clipping frame of the credits, in twips on the window.
constexpr QRect kCreditsFrame(840, 2400, 5355, 1260);
constexpr int kTextHeightTwips = 10000;

QRect ToPixels(QRect twips) {
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

}  // namespace

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

frmAbout::frmAbout(AboutContext context, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Window),
      context_(std::move(context)),
      scroller_(kTextHeightTwips) {
    if (!context_.clock) context_.clock = SteadyMilliseconds;
    setObjectName(QStringLiteral("frmAbout"));
    BuildWindow();
    // The task bar shows this; the frame's own caption stays "关于...".
    setWindowTitle(QStringLiteral("关于 ") + platform::kMessageTitle);
    scroller_.Start(context_.clock());
    PlaceCredits();
    ScheduleNextStep();
}

frmAbout::~frmAbout() {
    // The base destructor hides the window, which moves the focus off a link; its signal must not
    // reach this window any more.
    for (QObject* child : children())
        child->disconnect(this);
}

QLabel* frmAbout::AddLabel(const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

LinkLabel* frmAbout::AddLink(const char* name, const QString& text, QRect geometry,
                             QUrl (*address)()) {
    auto* link = new LinkLabel(text, this);
    link->setObjectName(QString::fromLatin1(name));
    link->setGeometry(geometry);
    connect(link, &LinkLabel::Activated, this, [this, address] { context_.services.OpenUrlOrSay(address()); });
    return link;
}

void frmAbout::BuildWindow() {
    xp_canvas2 = new controls::xp_canvas(this);
    xp_canvas2->setObjectName(QStringLiteral("xp_canvas2"));
    xp_canvas2->SetCaption(QStringLiteral("关于..."));
    xp_canvas2->SetFixed_Single(true);
    xp_canvas2->AnnounceAsDialog();
    connect(xp_canvas2, &controls::xp_canvas::MouseMove, this, [this] { ShowHover(nullptr); });
    xptopbuttons1 = xp_canvas2->AddCloseButton([this] { close(); });

    const QString version = QString::fromLatin1(kShownVersion);
    BuildLabels(version);
    BuildCredits(version);

    cmOK = new controls::xpcmdbutton(this);
    cmOK->setObjectName(QStringLiteral("cmOK"));
    cmOK->SetCaption(QStringLiteral("确 定"));
    cmOK->SetState(controls::xpcmdbutton::DefaultButton);
    cmOK->setAccessibleName(QStringLiteral("确定"));
    cmOK->setGeometry(380, 262, 75, 23);
    connect(cmOK, &controls::xpcmdbutton::Click, this, &QWidget::close);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, &frmAbout::Timer2_Timer);

    setFixedSize(470, 300);
    setMouseTracking(true);
    cmOK->setFocus();
}

void frmAbout::BuildLabels(const QString& version) {
    Picture1 = AddLabel("Picture1", {}, {20, 42, 48, 48});
    Picture1->setPixmap(platform::ProgramPicture(48, devicePixelRatioF()));
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Picture1->setAccessibleName(QStringLiteral("程序图标"));

    lblTitle = AddLabel("lblTitle", platform::kMessageTitle + QStringLiteral(" v") + version,
                        {84, 40, 360, 26});
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    Label1 = AddLabel("Label1", QStringLiteral("作者：Quorvane 软件工作室"), {84, 68, 360, 18});
    Label4 = AddLabel("Label4", QStringLiteral("网名：爱算数的工作室"), {84, 88, 360, 18});

    auto webPage = [] { return QUrl(platform::kHomePage); };
    Picture2 = AddLink("Picture2", {}, {36, 111, 16, 16}, webPage);
    Picture2->setPixmap(platform::ProgramPicture(16, devicePixelRatioF()));
    Picture2->setAccessibleName(QStringLiteral("访问网站"));
    Label2 = AddLink("Label2", QStringLiteral("访问我们软件工作室的网站:") + platform::kHomePage,
                     {56, 110, 400, 18}, webPage);
    Label2->setAccessibleName(QStringLiteral("访问网站"));
    Label3 = AddLink("Label3", QStringLiteral("写信给我 ") + platform::kMailAddress,
                     {56, 132, 400, 18}, platform::MailUrl);
    Label3->setAccessibleName(QStringLiteral("写信给我"));
    for (LinkLabel* link : {Label2, Label3}) {
        connect(link, &LinkLabel::Hovered, this,
                [this, link](bool over) { ShowHover(over ? link : nullptr); });
        // The pointer shape and the hover colours cover the text only, whatever the font's size.
        link->adjustSize();
    }
    ShowHover(nullptr);

    Check1 = AddLabel("Check1", QStringLiteral("本软件为免费软件，欢迎复制和传播。"),
                      {56, 252, 300, 18});
}

void frmAbout::BuildCredits(const QString& version) {
    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(ToPixels(kCreditsFrame));
    Picture3->setAutoFillBackground(true);
    QPalette frame = Picture3->palette();
    frame.setColor(QPalette::Window, Qt::black);
    Picture3->setPalette(frame);

    Text1 = new QPlainTextEdit(Picture3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("鸣谢"));
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->viewport()->setCursor(Qt::ArrowCursor);
    Text1->viewport()->installEventFilter(this);
    QPalette credits = Text1->palette();
    credits.setColor(QPalette::Base, Qt::black);
    credits.setColor(QPalette::Text, QColor(0, 255, 0));
    Text1->setPalette(credits);
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(10.5);
    font.setBold(true);
    Text1->setFont(font);

    const std::u16string title = platform::ToU16(platform::kMessageTitle);
    const std::u16string shown = platform::ToU16(version);
    const std::u16string homePage = platform::ToU16(platform::kHomePage);
    const std::u16string mail = platform::ToU16(platform::kMailAddress);
    // QPlainTextEdit breaks lines at CR LF as at LF alone, so the text goes in as built.
    Text1->setPlainText(ToQString(CreditsText({title, shown, homePage, mail})));
    // Larger fonts than the designed one must not cut the last lines off: the text is at least as
    // high as its lines.
    const int lines = Text1->document()->blockCount();
    const int contentTwips =
        platform::PixelsToTwips(Text1->fontMetrics().lineSpacing() * lines +
                                2 * static_cast<int>(Text1->document()->documentMargin()));
    scroller_ = CreditsScroller(std::max(kTextHeightTwips, contentTwips));
}

void frmAbout::ShowHover(QLabel* over) {
    for (QLabel* link : {Label2, Label3}) {
        const bool hovered = link == over;
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, hovered ? kHoverColour : kLinkColour);
        link->setPalette(palette);
        QFont font = link->font();
        font.setUnderline(hovered);
        link->setFont(font);
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (Text1 != nullptr && watched == Text1->viewport() &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick)) {
        Picture1->setFocus(Qt::MouseFocusReason);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            context_.services.dialogs.ShowMessage(kRightPressMessage);
        return true;  // no selection, no caret in the credits
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
    ShowHover(nullptr);
    QWidget::mouseMoveEvent(event);
}

void frmAbout::closeEvent(QCloseEvent* event) {
    Timer2->stop();
    QWidget::closeEvent(event);
    if (event->isAccepted() && context_.onClosed) context_.onClosed();
}

void frmAbout::Timer2_Timer() {
    scroller_.AdvanceTo(context_.clock());
    PlaceCredits();
    ScheduleNextStep();
}

void frmAbout::PlaceCredits() {
    Text1->setGeometry(0, TwipsToPixels(scroller_.Top()), Picture3->width(),
                       TwipsToPixels(scroller_.Height()));
}

void frmAbout::ScheduleNextStep() {
    const std::int64_t wait = std::max<std::int64_t>(0, scroller_.NextStepAt() - context_.clock());
    Timer2->start(static_cast<int>(std::min<std::int64_t>(wait, CreditsScroller::kPauseMs)));
}

}  // namespace quorvane::about
