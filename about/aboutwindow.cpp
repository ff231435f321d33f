#include "about/aboutwindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>

#include "controls/captionbuttons.h"
#include "controls/skinnedframe.h"
#include "controls/skinnedpushbutton.h"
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

AboutWindow::AboutWindow(AboutContext context, QWidget* parent)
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

AboutWindow::~AboutWindow() {
    // The base destructor hides the window, which moves the focus off a link; its signal must not
    // reach this window any more.
    for (QObject* child : children())
        child->disconnect(this);
}

QLabel* AboutWindow::AddLabel(const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

LinkLabel* AboutWindow::AddLink(const char* name, const QString& text, QRect geometry,
                                QUrl (*address)()) {
    auto* link = new LinkLabel(text, this);
    link->setObjectName(QString::fromLatin1(name));
    link->setGeometry(geometry);
    connect(link, &LinkLabel::Activated, this,
            [this, address] { context_.services.OpenUrlOrSay(address()); });
    return link;
}

void AboutWindow::BuildWindow() {
    frame_ = new controls::SkinnedFrame(this);
    frame_->setObjectName(QStringLiteral("xp_canvas2"));
    frame_->SetCaption(QStringLiteral("关于..."));
    frame_->SetFixedSingle(true);
    frame_->AnnounceAsDialog();
    connect(frame_, &controls::SkinnedFrame::MouseMove, this, [this] { ShowHover(nullptr); });
    closeButton_ = frame_->AddCloseButton([this] { close(); });

    const QString version = QString::fromLatin1(kShownVersion);
    BuildLabels(version);
    BuildCredits(version);

    okButton_ = new controls::SkinnedPushButton(this);
    okButton_->setObjectName(QStringLiteral("cmOK"));
    okButton_->SetCaption(QStringLiteral("确 定"));
    okButton_->SetState(controls::SkinnedPushButton::DefaultButton);
    okButton_->setAccessibleName(QStringLiteral("确定"));
    okButton_->setGeometry(380, 262, 75, 23);
    connect(okButton_, &controls::SkinnedPushButton::Click, this, &QWidget::close);

    scrollTimer_ = new QTimer(this);
    scrollTimer_->setObjectName(QStringLiteral("Timer2"));
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setTimerType(Qt::PreciseTimer);
    connect(scrollTimer_, &QTimer::timeout, this, &AboutWindow::ScrollStep);

    setFixedSize(470, 300);
    setMouseTracking(true);
    okButton_->setFocus();
}

void AboutWindow::BuildLabels(const QString& version) {
    programIcon_ = AddLabel("Picture1", {}, {20, 42, 48, 48});
    programIcon_->setPixmap(platform::ProgramPicture(48, devicePixelRatioF()));
    programIcon_->setFocusPolicy(Qt::ClickFocus);
    programIcon_->setAccessibleName(QStringLiteral("程序图标"));

    titleLabel_ = AddLabel("lblTitle", platform::kMessageTitle + QStringLiteral(" v") + version,
                           {84, 40, 360, 26});
    QFont titleFont = titleLabel_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleLabel_->setFont(titleFont);
    authorLabel_ =
        AddLabel("Label1", QStringLiteral("作者：Quorvane 软件工作室"), {84, 68, 360, 18});
    nicknameLabel_ = AddLabel("Label4", QStringLiteral("网名：爱算数的工作室"), {84, 88, 360, 18});

    auto webPage = [] { return QUrl(platform::kHomePage); };
    webIcon_ = AddLink("Picture2", {}, {36, 111, 16, 16}, webPage);
    webIcon_->setPixmap(platform::ProgramPicture(16, devicePixelRatioF()));
    webIcon_->setAccessibleName(QStringLiteral("访问网站"));
    webLink_ = AddLink("Label2", QStringLiteral("访问我们软件工作室的网站:") + platform::kHomePage,
                       {56, 110, 400, 18}, webPage);
    webLink_->setAccessibleName(QStringLiteral("访问网站"));
    mailLink_ = AddLink("Label3", QStringLiteral("写信给我 ") + platform::kMailAddress,
                        {56, 132, 400, 18}, platform::MailUrl);
    mailLink_->setAccessibleName(QStringLiteral("写信给我"));
    for (LinkLabel* link : {webLink_, mailLink_}) {
        connect(link, &LinkLabel::Hovered, this,
                [this, link](bool over) { ShowHover(over ? link : nullptr); });
        // The pointer shape and the hover colours cover the text only, whatever the font's size.
        link->adjustSize();
    }
    ShowHover(nullptr);

    freewareNote_ = AddLabel("Check1", QStringLiteral("本软件为免费软件，欢迎复制和传播。"),
                             {56, 252, 300, 18});
}

void AboutWindow::BuildCredits(const QString& version) {
    creditsFrame_ = new QWidget(this);
    creditsFrame_->setObjectName(QStringLiteral("Picture3"));
    creditsFrame_->setGeometry(ToPixels(kCreditsFrame));
    creditsFrame_->setAutoFillBackground(true);
    QPalette frame = creditsFrame_->palette();
    frame.setColor(QPalette::Window, Qt::black);
    creditsFrame_->setPalette(frame);

    credits_ = new QPlainTextEdit(creditsFrame_);
    credits_->setObjectName(QStringLiteral("Text1"));
    credits_->setAccessibleName(QStringLiteral("鸣谢"));
    credits_->setReadOnly(true);
    credits_->setFrameShape(QFrame::NoFrame);
    credits_->setFocusPolicy(Qt::NoFocus);
    credits_->setContextMenuPolicy(Qt::NoContextMenu);
    credits_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits_->setLineWrapMode(QPlainTextEdit::NoWrap);
    credits_->viewport()->setCursor(Qt::ArrowCursor);
    credits_->viewport()->installEventFilter(this);
    QPalette credits = credits_->palette();
    credits.setColor(QPalette::Base, Qt::black);
    credits.setColor(QPalette::Text, QColor(0, 255, 0));
    credits_->setPalette(credits);
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(10.5);
    font.setBold(true);
    credits_->setFont(font);

    const std::u16string title = platform::ToU16(platform::kMessageTitle);
    const std::u16string shown = platform::ToU16(version);
    const std::u16string homePage = platform::ToU16(platform::kHomePage);
    const std::u16string mail = platform::ToU16(platform::kMailAddress);
    // QPlainTextEdit breaks lines at CR LF as at LF alone, so the text goes in as built.
    credits_->setPlainText(ToQString(CreditsText({title, shown, homePage, mail})));
    // Larger fonts than the designed one must not cut the last lines off: the text is at least as
    // high as its lines.
    const int lines = credits_->document()->blockCount();
    const int contentTwips =
        platform::PixelsToTwips(credits_->fontMetrics().lineSpacing() * lines +
                                2 * static_cast<int>(credits_->document()->documentMargin()));
    scroller_ = CreditsScroller(std::max(kTextHeightTwips, contentTwips));
}

void AboutWindow::ShowHover(QLabel* over) {
    for (QLabel* link : {webLink_, mailLink_}) {
        const bool hovered = link == over;
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, hovered ? kHoverColour : kLinkColour);
        link->setPalette(palette);
        QFont font = link->font();
        font.setUnderline(hovered);
        link->setFont(font);
    }
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (credits_ != nullptr && watched == credits_->viewport() &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick)) {
        programIcon_->setFocus(Qt::MouseFocusReason);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            context_.services.dialogs.ShowMessage(kRightPressMessage);
        return true;  // no selection, no caret in the credits
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event) {
    ShowHover(nullptr);
    QWidget::mouseMoveEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    scrollTimer_->stop();
    QWidget::closeEvent(event);
    if (event->isAccepted() && context_.onClosed) context_.onClosed();
}

void AboutWindow::ScrollStep() {
    scroller_.AdvanceTo(context_.clock());
    PlaceCredits();
    ScheduleNextStep();
}

void AboutWindow::PlaceCredits() {
    credits_->setGeometry(0, TwipsToPixels(scroller_.Top()), creditsFrame_->width(),
                          TwipsToPixels(scroller_.Height()));
}

void AboutWindow::ScheduleNextStep() {
    const std::int64_t wait = std::max<std::int64_t>(0, scroller_.NextStepAt() - context_.clock());
    scrollTimer_->start(static_cast<int>(std::min<std::int64_t>(wait, CreditsScroller::kPauseMs)));
}

}  // namespace quorvane::about
