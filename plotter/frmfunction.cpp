#include "plotter/frmfunction.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/plotsurface.h"
#include "platform/progressstrip.h"
#include "platform/qtext.h"
#include "platform/twips.h"
#include "plotter/drawingcanvas.h"
#include "plotter/readout.h"
#include "plotter/renderer.h"

namespace quorvane::plotter {

namespace {

using platform::ToQString;

constexpr int kStripHeight = 16;

// A label screen readers read by its text, or by its short name while it is empty.
QLabel* ReadableLabel(QWidget* parent, const char* objectName, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAccessibleName(name);
    label->setAccessibleDescription(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetReadableText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text.isEmpty() ? label->accessibleDescription() : text);
}

bool InNumber(QChar c) {
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('E') || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

}  // namespace

QSize FittingTheScreen(const QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return wanted;
    constexpr QSize kFrame(16, 40);  // the window manager's borders and title bar
    return wanted.boundedTo(screen->availableGeometry().size() - kFrame);
}

// The longest start of the text that fits the width with "…" after it, cut only where no
// number is split ("Ymin=8.7…" would read as another number); the whole text when it fits.
QString ElideOutsideNumbers(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    for (qsizetype cut = text.size() - 1; cut > 0; --cut) {
        if (InNumber(text[cut - 1]) && InNumber(text[cut])) continue;
        const QString start = text.left(cut).trimmed() + ellipsis;
        if (metrics.horizontalAdvance(start) <= width) return start;
    }
    return ellipsis;
}

namespace {

// A label showing as much of its text as fits, the whole text in its tooltip and for screen
// readers.
void SetElidedText(QLabel* label, const QString& text, int width) {
    label->setText(ElideOutsideNumbers(text, label->fontMetrics(), width));
    label->setToolTip(label->text() == text ? QString() : text);
    label->setAccessibleName(text.isEmpty() ? label->accessibleDescription() : text);
}

}  // namespace

frmfunction::frmfunction(PlotWindowContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmfunction"));
    setWindowTitle(kNewPlotCaption);
    setMinimumSize(160, 120);

    Picture1 = new platform::PlotSurface(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("函数图像"));
    connect(Picture1, &platform::PlotSurface::pointerMoved, this,
            [this](float X, float Y, Qt::MouseButtons buttons) { PointerMoved(buttons, X, Y); });

    Picture2 = new platform::ProgressStrip(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAccessibleName(QStringLiteral("进度"));

    labfunname = ReadableLabel(this, "labfunname", QStringLiteral("函数"));
    labfunname->installEventFilter(this);
    labfunname->setCursor(Qt::PointingHandCursor);
    labmaxmin = ReadableLabel(this, "labmaxmin", QStringLiteral("最值"));
    Label1 = ReadableLabel(this, "Label1", QStringLiteral("指针横坐标"));
    Label2 = ReadableLabel(this, "Label2", QStringLiteral("指针纵坐标"));

    // The character cell of the tick labels is the drawing's own font cell.
    stringhw = new QLabel(QStringLiteral("0"), this);
    stringhw->setObjectName(QStringLiteral("stringhw"));
    stringhw->setFont(Picture1->Drawing().Font());
    stringhw->hide();

    canvas_ = std::make_unique<DrawingCanvas>(Picture1->Drawing());
    resize(480, 360);
    LayoutPlotWindow();
}

frmfunction::~frmfunction() = default;

PlotCanvas& frmfunction::canvas() const {
    return *canvas_;
}

Renderer frmfunction::renderer() const {
    return Renderer(*canvas_, context_.state.Colours, context_.messages);
}

void frmfunction::LayoutPlotWindow() {
    const int w = width();
    const int h = height();
    const int labelHeight = labfunname->fontMetrics().height() + 4;
    const int labelTop = h - labelHeight;
    const int band = platform::TwipsToPixels(kReadoutBandTwips);
    Picture1->setGeometry(0, 0, w, std::max(0, labelTop - band));
    Picture2->setGeometry(0, labelTop - kStripHeight, w, kStripHeight);
    Picture2->SetPixelWidth(w);
    PlaceLabels(labelTop, labelHeight);
    // The readouts sit in what the strip leaves of the band.
    const int readoutTop = Picture1->height() + (band - kStripHeight - labelHeight) / 2;
    Label1->setGeometry(6, readoutTop, w / 2 - 6, labelHeight);
    Label2->setGeometry(w / 2, readoutTop, w / 2, labelHeight);
}

void frmfunction::PlaceLabels(int top, int height) {
    constexpr int kGap = 8;
    const int w = width();
    const int margin = 2 * labfunname->margin() + 4;
    const int nameWidth = labfunname->fontMetrics().horizontalAdvance(functionText_) + margin;
    const int extremesWidth = labmaxmin->fontMetrics().horizontalAdvance(extremesText_) + margin;
    // The extremes are what a reader looks for: up to two thirds of the strip are theirs.
    int right = std::min(extremesWidth, std::max(w * 2 / 3, w - nameWidth - kGap));
    if (extremesText_.isEmpty()) right = w / 2;
    const int left = std::max(0, w - right - kGap);
    labfunname->setGeometry(0, top, left, height);
    labmaxmin->setGeometry(w - right, top, right, height);
    SetElidedText(labfunname, functionText_, left - margin);
    SetElidedText(labmaxmin, extremesText_, right - margin);
}

void frmfunction::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutPlotWindow();
    emit Resized(this);
}

void frmfunction::showEvent(QShowEvent* event) {
    if (event != nullptr) QWidget::showEvent(event);
    if (!standardOnShow_) return;
    standardOnShow_ = false;
    LayoutPlotWindow();
    renderer().BuildStandardAxes();
}

void frmfunction::StartWithStandardSystem() {
    standardOnShow_ = true;
    if (isVisible()) showEvent(nullptr);
}

void frmfunction::ShowLabels(const std::u16string& function, const std::u16string& extremes) {
    functionText_ = ToQString(function);
    extremesText_ = ToQString(extremes);
    LayoutPlotWindow();
}

bool frmfunction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labfunname && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        context_.dialogs.ShowMessage(functionText_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmfunction::PointerMoved(Qt::MouseButtons buttons, float X, float Y) {
    ShowReadouts(X, Y);
    if (buttons == Qt::LeftButton) CarryOutPointerModes(X, Y);
}

void frmfunction::ShowReadouts(float X, float Y) {
    const bool radians = !(context_.isDegrees && context_.isDegrees());
    const PointerReadout readout = ReadPointer(X, Y, context_.state.miZJiZuo, radians);
    SetReadableText(Label1, ToQString(readout.first));
    if (readout.second) SetReadableText(Label2, ToQString(*readout.second));
}

void frmfunction::CarryOutPointerModes(float X, float Y) {
    PointerModes& modes = context_.state.Modes;
    const auto apply = [this](const UserWindow& window) {
        Picture1->SetPointer(platform::PlotSurface::Pointer::Arrow);
        ApplyWindow(window);
    };
    if (modes.SetYuanMode) {
        modes.SetYuanMode = false;
        apply(WithOriginAt(canvas_->Window(), X, Y));
    }
    if (modes.SetXMode) {
        if (const auto window =
                WithXUnitAt(canvas_->Window(), X, context_.state.miZXY, canvas_->OuterTwips())) {
            modes.SetXMode = false;
            apply(*window);
        } else {
            context_.dialogs.ShowMessage(ToQString(kUnitTooSmall));
        }
    }
    if (modes.SetYMode) {
        if (const auto window =
                WithYUnitAt(canvas_->Window(), Y, context_.state.miZXY, canvas_->OuterTwips())) {
            modes.SetYMode = false;
            apply(*window);
        } else {
            context_.dialogs.ShowMessage(ToQString(kUnitTooSmall));
        }
    }
}

void frmfunction::ApplyWindow(const UserWindow& window) {
    renderer().ApplyWindow(window);
}

void frmfunction::PlotPoints(const PlotFunction& function, Colour colour) {
    const PlotLabels labels = renderer().PlotPoints(function, context_.state.Kind(), colour);
    ShowLabels(labels.FunName, labels.MaxMin);
}

}  // namespace quorvane::plotter
