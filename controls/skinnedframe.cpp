#include "controls/skinnedframe.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <optional>

#include "controls/captionbuttons.h"
#include "controls/controlsupport.h"
#include "platform/accessibletext.h"
#include "platform/twips.h"

namespace quorvane::controls {

// A strip or grip of the frame: it only takes the mouse (the frame paints everything) and shows
// the pointer shape of its direction.
class FrameEdge final : public QWidget {
  public:
    // An edge or grip with its direction, or the title strip without one.
    FrameEdge(SkinnedFrame* frame, std::optional<SkinnedFrame::Direction> direction,
              const char* name)
        : QWidget(frame), frame_(frame), direction_(direction) {
        setObjectName(QString::fromLatin1(name));
    }

    bool IsTitle() const { return !direction_; }
    SkinnedFrame* frame() const { return frame_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const QPoint global = event->globalPosition().toPoint();
        if (direction_) {
            frame_->EdgePressed(global);
        } else {
            frame_->TitlePressed(global);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!direction_ && (event->buttons() & Qt::LeftButton))
            frame_->TitleDragged(event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (direction_) {
            frame_->EdgeReleased(*direction_, event->globalPosition().toPoint());
        } else {
            frame_->titleHeld_ = false;
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && !direction_) frame_->TitleDoubleClicked();
    }

  private:
    SkinnedFrame* frame_;
    std::optional<SkinnedFrame::Direction> direction_;
};

namespace {

constexpr const char* kAnnouncedAsDialog = "quorvaneAnnouncedAsDialog";

SkinnedFrame* FrameOf(const QWidget* host) {
    return host->findChild<SkinnedFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

// A borderless window with this frame is a window (or a dialog) to assistive technology, named
// by its caption, as a window with the platform's own frame would be.
class SkinnedWindowAccessible final : public QAccessibleWidget {
  public:
    explicit SkinnedWindowAccessible(QWidget* host)
        : QAccessibleWidget(host, QAccessible::Window) {}
    QAccessible::Role role() const override {
        return widget()->property(kAnnouncedAsDialog).toBool() ? QAccessible::Dialog
                                                               : QAccessible::Window;
    }
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            if (const SkinnedFrame* frame = FrameOf(widget())) text = frame->Caption();
        }
        return text;
    }
};

// The frame itself is the border around the content (Qt's title-bar role reads as a text box on
// Linux); its title strip is a label with the caption.
class FrameAccessible final : public QAccessibleWidget {
  public:
    explicit FrameAccessible(SkinnedFrame* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = QStringLiteral("窗口边框");
        return text;
    }
};

bool IsSkinnedHost(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->isWindow() && FrameOf(widget) != nullptr;
}

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* frame = qobject_cast<SkinnedFrame*>(object)) return new FrameAccessible(frame);
    if (IsSkinnedHost(object)) return new SkinnedWindowAccessible(static_cast<QWidget*>(object));
    if (auto* part = dynamic_cast<FrameEdge*>(object); part != nullptr && part->IsTitle()) {
        const SkinnedFrame* frame = part->frame();
        return new platform::ShownTextAccessible(part, QAccessible::StaticText,
                                                 [frame] { return frame->Caption(); });
    }
    return nullptr;
}

}  // namespace

namespace {

constexpr Qt::CursorShape kShapes[8] = {
    Qt::SizeHorCursor,   Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
};

// The resize table, by direction: the factors of dx for left and width, of dy for top and
// height.
constexpr std::array<std::array<int, 4>, 8> kResize{{
    {1, 0, -1, 0},
    {0, 0, 1, 0},
    {0, 1, 0, -1},
    {0, 0, 0, 1},
    {0, 0, 1, 1},
    {1, 0, -1, 1},
    {0, 1, 1, -1},
    {1, 1, -1, -1},
}};

// On screen the transparent corners of the title picture show the frame's own colour; only
// CutOutline treats them as holes.
QImage WithoutTransparentColour(QImage picture, QColor replacement) {
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == skin::kTransparent) line[x] = replacement.rgb();
        }
    }
    return picture;
}

// The title strip in three pieces: 5 columns, the stretched middle, 5 columns.
void DrawTitle(QPainter& painter, const QImage& picture, int width) {
    const qreal r = picture.devicePixelRatio();
    const qreal w = picture.width() / r, h = picture.height() / r;
    const int strip = SkinnedFrame::kTitleHeight;
    painter.drawImage(QRectF(0, 0, 5, strip), picture, QRectF(0, 0, 5 * r, h * r));
    painter.drawImage(QRectF(5, 0, width - 10, strip), picture,
                      QRectF(5 * r, 0, (w - 10) * r, h * r));
    painter.drawImage(QRectF(width - 5, 0, 5, strip), picture,
                      QRectF((w - 5) * r, 0, 5 * r, h * r));
}

}  // namespace

SkinnedFrame::SkinnedFrame(QWidget* host)
    : QWidget(host),
      host_(host),
      caption_(QStringLiteral("xp_canvas")),
      icon_(skin::DefaultIcon(skin::PreferredRatio())),
      ratio_(skin::PreferredRatio()),
      title_(new FrameEdge(this, std::nullopt, "pictop")) {
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)accessible;
    setObjectName(QStringLiteral("xp_canvas1"));
    setFocusPolicy(Qt::NoFocus);
    const char* names[8] = {"picleft",      "picright",     "imgresize(2)", "picbottom",
                            "imgresize(4)", "imgresize(5)", "imgresize(6)", "imgresize(7)"};
    const char* spoken[8] = {"左边框", "右边框", "上边框", "下边框",
                             "右下角", "左下角", "右上角", "左上角"};
    for (int d = 0; d < 8; ++d) {
        parts_[d] = new FrameEdge(this, static_cast<Direction>(d), names[d]);
        parts_[d]->setAccessibleName(QString::fromUtf8(spoken[d]));
    }
    host_->installEventFilter(this);
    // The window may have been announced before it had its frame.
    platform::RenewAccessible(host_, [](QAccessibleInterface* existing) {
        return dynamic_cast<SkinnedWindowAccessible*>(existing) != nullptr;
    });
    for (int d : {TopRight, BottomRight, Top, BottomLeft, TopLeft})
        parts_[d]->raise();
    setGeometry(host_->rect());
    ApplyLook(true);
}

QWidget* SkinnedFrame::titleStrip() const {
    return title_;
}

QWidget* SkinnedFrame::edge(Direction direction) const {
    return parts_[direction];
}

void SkinnedFrame::SetCaption(const QString& caption) {
    caption_ = caption;
    host_->setWindowTitle(caption);
    Layout();
}

void SkinnedFrame::AnnounceAsDialog() {
    host_->setProperty(kAnnouncedAsDialog, true);
}

void SkinnedFrame::SetClient(QWidget* client) {
    client_ = client;
    client_->raise();
    for (QWidget* button : captionButtons_)
        button->raise();
    Layout();
}

void SkinnedFrame::AddCaptionButton(QWidget* button) {
    captionButtons_.push_back(button);
    button->raise();
    Layout();
}

CaptionButtons* SkinnedFrame::AddCloseButtonStopping(std::function<void()> close,
                                                     std::function<bool()> stopRun) {
    auto* button = new CaptionButtons(parentWidget());
    button->setObjectName(QStringLiteral("xptopbuttons1"));
    closeOnEscape_ = close;
    stopRunOnEscape_ = std::move(stopRun);
    connect(button, &CaptionButtons::Click, button, std::move(close));
    AddCaptionButton(button);
    return button;
}

QSize SkinnedFrame::HostSizeFor(QSize client) const {
    return client + QSize(2 * kEdge, kTitleHeight + kEdge);
}

void SkinnedFrame::SetIcon(const QImage& icon) {
    icon_ = icon;
    update();
}

void SkinnedFrame::SetFixedSingle(bool fixed) {
    fixedSingle_ = fixed;
    Layout();
}

bool SkinnedFrame::HostMaximised() const {
    return host_->isMaximized();
}

void SkinnedFrame::Layout() {
    const int w = width(), h = height();
    title_->setGeometry(0, 0, w, kTitleHeight);
    parts_[Left]->setGeometry(0, kTitleHeight, kEdge, h - kTitleHeight - kEdge);
    parts_[Right]->setGeometry(w - kEdge, kTitleHeight, kEdge, h - kTitleHeight - kEdge);
    parts_[Bottom]->setGeometry(0, h - kEdge, w, kEdge);
    parts_[TopRight]->setGeometry(w - kGrip, 0, kGrip, kGrip);
    parts_[BottomRight]->setGeometry(w - kGrip, h - kGrip, kGrip, kGrip);
    parts_[Top]->setGeometry(kGrip, 0, w - 2 * kGrip, kEdge);
    parts_[BottomLeft]->setGeometry(0, h - kGrip, kGrip, kGrip);
    parts_[TopLeft]->setGeometry(0, 0, kGrip, kGrip);

    if (client_ != nullptr) {
        client_->setGeometry(kEdge, kTitleHeight, w - 2 * kEdge, h - kTitleHeight - kEdge);
    }
    int right = w - kEdge;
    for (QWidget* button : captionButtons_) {
        right -= button->width() + 2;
        button->move(right, 4);
    }

    const bool plain = fixedSingle_ || HostMaximised();
    for (int d = 0; d < 8; ++d)
        parts_[d]->setCursor(plain ? Qt::ArrowCursor : kShapes[d]);
    update();
    emit Resize();
}

void SkinnedFrame::ApplyLook(bool active) {
    active_ = active;
    Layout();
}

void SkinnedFrame::SetFocus() {
    host_->activateWindow();
    ApplyLook(true);
}

void SkinnedFrame::TitlePressed(QPoint globalStart) {
    titleHeld_ = !HostMaximised();
    dragStart_ = globalStart;
}

// The move starts only once the pointer has travelled the drag distance with the button held:
// a system move begun on a quick press would miss the release and follow the pointer.
void SkinnedFrame::TitleDragged(QPoint global) {
    if (!titleHeld_ || (global - dragStart_).manhattanLength() < QApplication::startDragDistance())
        return;
    titleHeld_ = false;
    if (QWindow* window = host_->windowHandle()) window->startSystemMove();
}

void SkinnedFrame::TitleDoubleClicked() {
    if (fixedSingle_) return;
    if (HostMaximised()) {
        host_->showNormal();
    } else {
        host_->showMaximized();
    }
}

void SkinnedFrame::EdgePressed(QPoint globalStart) {
    dragStart_ = globalStart;
}

void SkinnedFrame::EdgeReleased(int direction, QPoint globalEnd) {
    if (fixedSingle_ || HostMaximised()) return;
    const int dx = (globalEnd.x() - dragStart_.x()) * platform::kTwipsPerPixel;
    const int dy = (globalEnd.y() - dragStart_.y()) * platform::kTwipsPerPixel;
    const auto& rule = kResize[direction];
    const QRect g = host_->geometry();
    const int left = g.x() * platform::kTwipsPerPixel + rule[0] * dx;
    const int top = g.y() * platform::kTwipsPerPixel + rule[1] * dy;
    const int width = g.width() * platform::kTwipsPerPixel + rule[2] * dx;
    const int height = g.height() * platform::kTwipsPerPixel + rule[3] * dy;
    const QSize minimum = host_->minimumSize().expandedTo(QSize(1, 1));
    if (width < minimum.width() * platform::kTwipsPerPixel ||
        height < minimum.height() * platform::kTwipsPerPixel) {
        return;  // the window system would refuse it
    }
    host_->setGeometry(left / platform::kTwipsPerPixel, top / platform::kTwipsPerPixel,
                       width / platform::kTwipsPerPixel, height / platform::kTwipsPerPixel);
}

void SkinnedFrame::CutOutline(QWidget* window) {
    // Scanned in logical pixels, from the picture as drawn at one pixel per pixel.
    const skin::FramePictures pictures = skin::Frame(active_, 1.0);
    const QImage& top = window->isMaximized() ? pictures.topmax : pictures.top;
    const int w = window->width(), h = window->height();
    QImage surface(w, h, QImage::Format_ARGB32);
    surface.fill(kBackground);
    if (!window->isMaximized()) {
        QPainter painter(&surface);
        painter.drawImage(0, 0, top);
        painter.drawImage(QPoint(w - 5, 0), top, QRect(top.width() - 5, 0, 5, top.height()));
    }
    QRegion outline(0, 0, w, h);
    for (int y = 0; y <= 5 && y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (surface.pixel(x, y) == skin::kTransparent) outline -= QRegion(x, y, 1, 1);
        }
    }
    window->setMask(outline);
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        switch (event->type()) {
            case QEvent::Resize:
                setGeometry(host_->rect());
                break;
            case QEvent::ActivationChange:
                ApplyLook(host_->isActiveWindow());
                break;
            case QEvent::WindowStateChange:
                Layout();
                break;
            case QEvent::KeyPress:
                // Esc that no control of the window took: a running computation stops; else
                // the tool window closes, as its close button does.
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && closeOnEscape_) {
                    if (!stopRunOnEscape_ || !stopRunOnEscape_()) closeOnEscape_();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SkinnedFrame::paintEvent(QPaintEvent*) {
    // The inactive look is drawn the first time a window shows it.
    const skin::FramePictures pictures = skin::Frame(active_, ratio_);
    const int w = width(), h = height();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QImage& top = HostMaximised() ? pictures.topmax : pictures.top;
    const QColor edge = QColor::fromRgb(pictures.left.pixel(0, 0));
    DrawTitle(painter, WithoutTransparentColour(top, edge), w);
    painter.drawImage(QRectF(0, kTitleHeight, kEdge, h - kTitleHeight - kEdge), pictures.left);
    painter.drawImage(QRectF(w - kEdge, kTitleHeight, kEdge, h - kTitleHeight - kEdge),
                      pictures.right);
    painter.drawImage(QRectF(0, h - kEdge, w, kEdge), pictures.bottom);
    painter.drawImage(QRectF(6, 6, 16, 16), icon_);

    QFont font(QStringLiteral("Trebuchet MS"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(true);
    painter.setFont(font);
    const QRect captionArea(kCaptionLeft, kCaptionTop, w - kCaptionLeft - 60, kTitleHeight);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionArea.translated(2, 2), Qt::AlignLeft | Qt::AlignTop, caption_);
    painter.setPen(Qt::white);
    painter.drawText(captionArea, Qt::AlignLeft | Qt::AlignTop, caption_);
}

void SkinnedFrame::resizeEvent(QResizeEvent*) {
    Layout();
}

void SkinnedFrame::mousePressEvent(QMouseEvent* event) {
    RaiseMouse(this, &SkinnedFrame::MouseDown, event);
}

void SkinnedFrame::mouseMoveEvent(QMouseEvent* event) {
    RaiseMouse(this, &SkinnedFrame::MouseMove, event);
}

void SkinnedFrame::mouseReleaseEvent(QMouseEvent* event) {
    RaiseMouse(this, &SkinnedFrame::MouseUp, event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

void SkinnedFrame::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

void SkinnedFrame::keyPressEvent(QKeyEvent* event) {
    RaiseKeyDown(this, event);
}

void SkinnedFrame::keyReleaseEvent(QKeyEvent* event) {
    RaiseKeyUp(this, event);
}

}  // namespace quorvane::controls
