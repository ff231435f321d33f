#include "plotter/plotwindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/plotsurface.h"
#include "controls/progressstrip.h"
#include "engine/numbertext.h"
#include "platform/accessibletext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "platform/twips.h"
#include "plotter/derivative.h"
#include "plotter/drawingcanvas.h"
#include "plotter/implicit.h"
#include "plotter/plotoverlay.h"
#include "plotter/readout.h"
#include "plotter/region.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"
#include "plotter/zoom.h"

namespace quorvane::plotter {

namespace {

using platform::ToQString;

constexpr int kStripHeight = 16;

// A label screen readers read by its short name and its text, and announce when it changes.
QLabel* ReadableLabel(QWidget* parent, const char* objectName, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    platform::ShowsValue(label, name);
    return label;
}

void SetReadableText(QLabel* label, const QString& text) {
    platform::SetShownText(label, text);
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
    QString ellipsis(QChar(0x2026));
    for (qsizetype cut = text.size() - 1; cut > 0; --cut) {
        if (InNumber(text[cut - 1]) && InNumber(text[cut])) continue;
        QString start = text.left(cut).trimmed() + ellipsis;
        if (metrics.horizontalAdvance(start) <= width) return start;
    }
    return ellipsis;
}

namespace {

// A label showing as much of its text as fits, the whole text in its tooltip and for screen
// readers.
void SetElidedText(QLabel* label, const QString& text, int width) {
    const QString shown = ElideOutsideNumbers(text, label->fontMetrics(), width);
    platform::SetShownText(label, shown, text);
    label->setToolTip(shown == text ? QString() : text);
}

}  // namespace

PlotWindow::PlotWindow(PlotWindowContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmfunction"));
    setWindowTitle(kNewPlotCaption);
    setMinimumSize(160, 120);

    surface_ = new controls::PlotSurface(this);
    surface_->setObjectName(QStringLiteral("Picture1"));
    surface_->setAccessibleName(QStringLiteral("函数图像"));
    connect(surface_, &controls::PlotSurface::pointerMoved, this,
            [this](float X, float Y, Qt::MouseButtons buttons) { PointerMoved(buttons, X, Y); });

    overlay_ = new PlotOverlay(surface_);
    surface_->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    strip_ = new controls::ProgressStrip(this);
    strip_->setObjectName(QStringLiteral("Picture2"));
    strip_->setAccessibleName(QStringLiteral("进度"));
    strip_->hide();  // shown while a run samples, so a full strip never stands for nothing

    functionLabel_ = ReadableLabel(this, "labfunname", QStringLiteral("函数"));
    functionLabel_->installEventFilter(this);
    functionLabel_->setCursor(Qt::PointingHandCursor);
    extremesLabel_ = ReadableLabel(this, "labmaxmin", QStringLiteral("最值"));
    xReadout_ = ReadableLabel(this, "Label1", QStringLiteral("指针横坐标"));
    yReadout_ = ReadableLabel(this, "Label2", QStringLiteral("指针纵坐标"));
    gapNotice_ = ReadableLabel(this, "gapNotice", QStringLiteral("提示"));
    gapNotice_->setAlignment(Qt::AlignCenter);
    gapNotice_->hide();

    // The character cell of the tick labels is the drawing's own font cell.
    textProbe_ = new QLabel(QStringLiteral("0"), this);
    textProbe_->setObjectName(QStringLiteral("stringhw"));
    textProbe_->setFont(surface_->Drawing().Font());
    textProbe_->hide();

    canvas_ = std::make_unique<DrawingCanvas>(surface_->Drawing());
    resize(480, 360);
    LayoutPlotWindow();
}

PlotWindow::~PlotWindow() = default;

PlotCanvas& PlotWindow::canvas() const {
    return *canvas_;
}

Renderer PlotWindow::renderer() const {
    return Renderer(*canvas_, context_.state.Colours, context_.messages);
}

void PlotWindow::LayoutPlotWindow() {
    const int w = width();
    const int h = height();
    const int labelHeight = functionLabel_->fontMetrics().height() + 4;
    const int labelTop = h - labelHeight;
    const int band = platform::TwipsToPixels(kReadoutBandTwips);
    surface_->setGeometry(0, 0, w, std::max(0, labelTop - band));
    strip_->setGeometry(0, labelTop - kStripHeight, w, kStripHeight);
    strip_->SetPixelWidth(w);
    gapNotice_->setGeometry(strip_->geometry());
    PlaceLabels(labelTop, labelHeight);
    // The readouts sit in what the strip leaves of the band.
    const int readoutTop = surface_->height() + (band - kStripHeight - labelHeight) / 2;
    xReadout_->setGeometry(6, readoutTop, w / 2 - 6, labelHeight);
    yReadout_->setGeometry(w / 2, readoutTop, w / 2, labelHeight);
}

void PlotWindow::PlaceLabels(int top, int height) {
    constexpr int kGap = 8;
    const int w = width();
    const int margin = 2 * functionLabel_->margin() + 4;
    const int nameWidth = functionLabel_->fontMetrics().horizontalAdvance(functionText_) + margin;
    const int extremesWidth =
        extremesLabel_->fontMetrics().horizontalAdvance(extremesText_) + margin;
    // The extremes are what a reader looks for: up to two thirds of the strip are theirs.
    int right = std::min(extremesWidth, std::max(w * 2 / 3, w - nameWidth - kGap));
    if (extremesText_.isEmpty()) right = w / 2;
    const int left = std::max(0, w - right - kGap);
    functionLabel_->setGeometry(0, top, left, height);
    extremesLabel_->setGeometry(w - right, top, right, height);
    SetElidedText(functionLabel_, functionText_, left - margin);
    SetElidedText(extremesLabel_, extremesText_, right - margin);
}

void PlotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Checked before the surface takes its new size, which the drawing then follows.
    const bool replay = CanReplay() && event->oldSize() != event->size();
    LayoutPlotWindow();
    if (replay && isVisible()) Replay();
    emit Resized(this);
}

void PlotWindow::showEvent(QShowEvent* event) {
    if (event != nullptr) QWidget::showEvent(event);
    if (!standardOnShow_) return;
    standardOnShow_ = false;
    LayoutPlotWindow();
    if (renderer().BuildStandardAxes()) Replayable({});
}

void PlotWindow::BuildStandardSystem() {
    canvas_->Clear();
    if (renderer().BuildStandardAxes()) Replayable({});
}

void PlotWindow::Decorate(Decoration decoration) {
    static constexpr Step kSteps[] = {Step::Ticks, Step::Grid, Step::PiGrid, Step::PiMarks};
    const Step step = kSteps[static_cast<int>(decoration)];
    const bool kept = CanReplay();
    Draw(step);
    if (!kept) return;
    std::vector<Step> steps = steps_;
    steps.push_back(step);
    Replayable(std::move(steps));
}

void PlotWindow::Draw(Step step) {
    Renderer drawing = renderer();
    switch (step) {
        case Step::Curves:
            DrawCurvesNow();
            return;
        case Step::Ticks:
            drawing.DrawTicks();
            return;
        case Step::Grid:
            drawing.DrawGrid();
            return;
        case Step::PiGrid:
            drawing.DrawPiGrid();
            return;
        case Step::PiMarks:
            drawing.DrawPiMarks();
            return;
    }
}

void PlotWindow::Replayable(std::vector<Step> steps) {
    steps_ = std::move(steps);
    const controls::PlotDrawing& drawing = surface_->Drawing();
    replayable_.emplace(drawing.Generation(), drawing.Size());
}

bool PlotWindow::CanReplay() const {
    const controls::PlotDrawing& drawing = std::as_const(*surface_).Drawing();
    return replayable_ && replayable_->first == drawing.Generation() &&
           replayable_->second == drawing.Size();
}

void PlotWindow::Replay() {
    const std::vector<Step> steps = steps_;
    if (canvas_->InnerPixels().IsEmpty()) return;
    renderer().ApplyWindow(canvas_->Window());
    for (const Step step : steps)
        Draw(step);
    Replayable(steps);
}

void PlotWindow::StartWithStandardSystem() {
    standardOnShow_ = true;
    if (isVisible()) showEvent(nullptr);
}

void PlotWindow::ShowLabels(const std::u16string& function, const std::u16string& extremes) {
    functionText_ = ToQString(function);
    extremesText_ = ToQString(extremes);
    LayoutPlotWindow();
}

bool PlotWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Wheel)
        return Wheel(static_cast<QWheelEvent*>(event));
    if (watched == functionLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        context_.dialogs.ShowMessage(functionText_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlotWindow::PointerMoved(Qt::MouseButtons buttons, float X, float Y) {
    if (buttons == Qt::MiddleButton) {
        Pan(X, Y);
        return;
    }
    panHold_.reset();
    const PointerModes& modes = context_.state.Modes;
    if (!modes.SettingOrigin && !modes.SettingXUnit && !modes.SettingYUnit &&
        DragLegend(buttons, X, Y))
        return;
    if (tracing_) {
        TraceTo(X, Y);
    } else {
        ShowReadouts(X, Y);
    }
    if (buttons == Qt::LeftButton) CarryOutPointerModes(X, Y);
}

void PlotWindow::SetTracing(bool on) {
    tracing_ = on;
    if (!on) ShowTraced(std::nullopt);
}

analysis::ExpressionFunction* PlotWindow::TraceValue() {
    const std::u16string& expression = SelectedRecord().FunExpr;
    if (traceValue_ == nullptr || traceExpression_ != expression) {
        traceValue_ =
            std::make_unique<analysis::ExpressionFunction>(expression, context_.angleUnit);
        traceExpression_ = expression;
    }
    return traceValue_.get();
}

void PlotWindow::TraceTo(float X, float Y) {
    const PlotFunction& function = SelectedRecord();
    std::optional<TracePoint> point;
    const Curve* curve = curves_.Selected();
    if (curve == nullptr) {
        // Nothing to trace: the readouts follow the pointer.
    } else if (curve->kind == FunctionKind::Cartesian) {
        // The x a pointer readout shows (7 digits), so that the point is (x, f(x)) as written.
        const double x = TryParseNumber(FormatSingle(X)).value_or(X);
        if (function.PointCount() > 0)
            point =
                TraceAtX(function, DerivativeOf(TraceValue()->AsFunction(), curve->derivative), x);
    } else {
        const QPointF pixel = surface_->ToPixel(QPointF(X, Y));
        point = NearestSample(function, canvas_->Window(), canvas_->InnerPixels(),
                              {pixel.x(), pixel.y()});
    }
    if (point) {
        ShowTraced(point);
    } else {
        ShowTraced(std::nullopt);
        ShowReadouts(X, Y);
    }
}

void PlotWindow::ShowTraced(const std::optional<TracePoint>& point) {
    traced_ = point;
    // Where the function is undefined there is no marker; the readouts say so.
    overlay_->SetMarker(point && point->Defined() ? std::optional<Point>(point->at) : std::nullopt);
    if (!point) return;
    const AngleUnit unit = context_.angleUnit ? context_.angleUnit() : AngleUnit::Radians;
    const PointerReadout readout =
        ReadPoint(point->at.x, point->at.y, context_.state.PolarCoordinates, unit);
    SetReadableText(xReadout_, ToQString(readout.first));
    if (readout.second) SetReadableText(yReadout_, ToQString(*readout.second));
}

void PlotWindow::StepTrace(int by) {
    if (!tracing_) return;
    const int from = traced_ ? traced_->sample : -by;
    ShowTraced(SampleAt(SelectedRecord(), from + by));
}

void PlotWindow::ZoomAboutMiddle(double factor) {
    const UserWindow w = canvas_->Window();
    emit WindowChangeAsked(this, ZoomedAbout(w, w.ScaleLeft + w.ScaleWidth / 2,
                                             w.ScaleTop + w.ScaleHeight / 2, factor));
}

void PlotWindow::Pan(float X, float Y) {
    if (!panHold_) {
        panHold_ = QPointF(X, Y);
        return;
    }
    const double dX = X - panHold_->x();
    const double dY = Y - panHold_->y();
    if (dX == 0.0 && dY == 0.0) return;
    emit WindowChangeAsked(this, PannedBy(canvas_->Window(), dX, dY));
}

bool PlotWindow::Wheel(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Some platforms turn a wheel with Shift held into a horizontal one.
    const int turned = delta.y() != 0 ? delta.y() : delta.x();
    if (turned == 0) return false;
    const Qt::KeyboardModifiers keys = event->modifiers();
    const ZoomAxes axes = !(keys & Qt::ControlModifier) ? ZoomAxes::Both
                          : (keys & Qt::ShiftModifier)  ? ZoomAxes::YOnly
                                                        : ZoomAxes::XOnly;
    const QPointF at = surface_->FromPixel(event->position());
    emit WindowChangeAsked(
        this, ZoomedAbout(canvas_->Window(), at.x(), at.y(), WheelFactor(turned / 120.0), axes));
    event->accept();
    return true;
}

void PlotWindow::keyPressEvent(QKeyEvent* event) {
    // "+" and "-" zoom about the window's middle (main keyboard and keypad alike).
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) {
        ZoomAboutMiddle(event->key() == Qt::Key_Plus ? 1 / kZoomStep : kZoomStep);
        return;
    }
    const int steps = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    const int turn = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (tracing_ && turn != 0 && curves_.Count() > 1) {
        // Up and down take the trace to the previous or next shown curve, at the same x.
        const std::optional<TracePoint> was = traced_;
        const int count = curves_.Count();
        int next = curves_.SelectedIndex();
        for (int tried = 0; tried < count; ++tried) {
            next = (next + turn + count) % count;
            if (curves_.At(next).visible) break;
        }
        SelectCurve(next);
        if (was) {
            const double y = std::isfinite(was->at.y) ? was->at.y : 0.0;
            TraceTo(static_cast<float>(was->at.x), static_cast<float>(-y));
        }
        return;
    }
    if (tracing_ && event->key() == Qt::Key_Escape) {
        emit TraceEndAsked();
        return;
    }
    if (tracing_ && steps != 0) {
        // Shift steps ten samples at a time.
        StepTrace(event->modifiers() & Qt::ShiftModifier ? 10 * steps : steps);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlotWindow::ShowReadouts(float X, float Y) {
    const AngleUnit unit = context_.angleUnit ? context_.angleUnit() : AngleUnit::Radians;
    const PointerReadout readout = ReadPointer(X, Y, context_.state.PolarCoordinates, unit);
    SetReadableText(xReadout_, ToQString(readout.first));
    if (readout.second) SetReadableText(yReadout_, ToQString(*readout.second));
}

void PlotWindow::CarryOutPointerModes(float X, float Y) {
    PointerModes& modes = context_.state.Modes;
    const auto apply = [this](const UserWindow& window) {
        surface_->SetPointer(controls::PlotSurface::Pointer::Arrow);
        ApplyWindow(window);
    };
    if (modes.SettingOrigin) {
        modes.SettingOrigin = false;
        apply(WithOriginAt(canvas_->Window(), X, Y));
    }
    if (modes.SettingXUnit) {
        if (const auto window = WithXUnitAt(canvas_->Window(), X, context_.state.EqualUnits,
                                            canvas_->OuterTwips())) {
            modes.SettingXUnit = false;
            apply(*window);
        } else {
            context_.dialogs.ShowMessage(ToQString(kUnitTooSmall));
        }
    }
    if (modes.SettingYUnit) {
        if (const auto window = WithYUnitAt(canvas_->Window(), Y, context_.state.EqualUnits,
                                            canvas_->OuterTwips())) {
            modes.SettingYUnit = false;
            apply(*window);
        } else {
            context_.dialogs.ShowMessage(ToQString(kUnitTooSmall));
        }
    }
}

void PlotWindow::ApplyWindow(const UserWindow& window) {
    renderer().ApplyWindow(window);
    Replayable({});
}

void PlotWindow::PlotPoints(const PlotFunction& function, Colour colour, FunctionKind kind,
                            bool dashed) {
    // Marks of another function's analysis would point at nothing on this graph.
    if (function.FunExpr != markedExpression_) {
        markedExpression_ = function.FunExpr;
        if (!overlay_->Marks().IsEmpty()) {
            overlay_->SetMarks({});
            emit MarksCleared();
        }
    }
    const PlotLabels labels = renderer().PlotPoints(function, kind, colour, dashed);
    ShowLabels(labels.FunName, labels.MaxMin);
    // Said once on the strip, in place of a message box per undefined sample.
    // An implicit curve's gaps only separate its segments.
    const bool gaps = kind != FunctionKind::Implicit && HasGaps(function);
    SetReadableText(gapNotice_, gaps ? ToQString(kPartlyUndefined) : QString());
    gapNotice_->setVisible(gaps);
    gapNotice_->raise();
}

const PlotFunction& PlotWindow::SelectedRecord() const {
    static const PlotFunction kNone;
    const Curve* curve = curves_.Selected();
    return curve != nullptr ? curve->record : kNone;
}

void PlotWindow::DrawCurves() {
    const bool kept = CanReplay();
    // A region's shade drawn over itself would darken: a picture that holds its curves already
    // is drawn again with them once.
    const bool shaded = std::any_of(curves_.begin(), curves_.end(), [](const Curve& curve) {
        return curve.visible && !curve.shaded.empty();
    });
    if (kept && shaded && std::find(steps_.begin(), steps_.end(), Step::Curves) != steps_.end()) {
        Replay();
        return;
    }
    DrawCurvesNow();
    if (!kept) return;
    std::vector<Step> steps = steps_;
    steps.push_back(Step::Curves);
    Replayable(std::move(steps));
}

void PlotWindow::DrawCurvesNow() {
    const Curve* selected = curves_.Selected();
    Renderer drawing = renderer();
    // Regions first, under every line.
    for (const Curve& curve : curves_) {
        if (curve.visible) drawing.ShadeRegion(curve.shaded, curve.colour);
    }
    for (const Curve& curve : curves_) {
        if (curve.visible && &curve != selected)
            drawing.PlotPoints(curve.record, curve.kind, curve.colour, curve.dashed);
    }
    if (selected == nullptr) {
        legendBox_.reset();
        ShowLabels({}, {});
        return;
    }
    if (selected->visible) {
        PlotPoints(selected->record, selected->colour, selected->kind, selected->dashed);
    }
    ShowSelectedLabels();
    DrawLegendOver();
}

void PlotWindow::DrawAdded() {
    const Curve* added = curves_.Selected();
    if (added == nullptr) return;
    if (context_.state.ShowLegend && !LegendEntries(curves_).empty()) {
        Repaint();
    } else {
        const bool kept = CanReplay();
        renderer().ShadeRegion(added->shaded, added->colour);
        PlotPoints(added->record, added->colour, added->kind, added->dashed);
        ShowSelectedLabels();
        if (kept) {
            std::vector<Step> steps = steps_;
            steps.push_back(Step::Curves);
            Replayable(std::move(steps));
        }
    }
}

void PlotWindow::DrawLegendOver() {
    legendBox_.reset();
    const std::vector<LegendEntry> entries = LegendEntries(curves_);
    if (!context_.state.ShowLegend || entries.empty() || canvas_->InnerPixels().IsEmpty()) return;
    legendBox_ =
        PlaceLegend(curves_, entries, canvas_->Window(), canvas_->CharacterCell(), legendAt_);
    DrawLegend(*canvas_, entries, *legendBox_, context_.state.Colours.TickColour);
}

bool PlotWindow::DragLegend(Qt::MouseButtons buttons, float X, float Y) {
    if (buttons != Qt::LeftButton) {
        legendHold_.reset();
        return false;
    }
    const UserWindow w = canvas_->Window();
    if (!legendHold_) {
        if (!legendBox_ || !legendBox_->Contains(X, Y)) return false;
        legendHold_ = Point{X - legendBox_->left, Y - legendBox_->top};
        return true;
    }
    legendAt_ = Point{(X - legendHold_->x - w.ScaleLeft) / w.ScaleWidth,
                      (Y - legendHold_->y - w.ScaleTop) / w.ScaleHeight};
    Repaint();
    return true;
}

void PlotWindow::EraseCurves() {
    Renderer drawing = renderer();
    for (const Curve& curve : curves_) {
        if (!curve.visible) continue;
        // A region's shade is painted over as its lines are.
        for (const ShadedRect& r : curve.shaded)
            canvas_->Shade(r.x, r.y, r.width, r.height, canvas_->Background(), 1.0);
        drawing.PlotPoints(curve.record, curve.kind, canvas_->Background(), curve.dashed);
    }
}

void PlotWindow::Repaint() {
    Renderer drawing = renderer();
    drawing.ApplyWindow(canvas_->Window());
    DrawCurvesNow();
    Replayable({Step::Curves});
}

void PlotWindow::Resample(Evaluator& evaluator) {
    const UserWindow window = canvas_->Window();
    // A window where a curve is defined nowhere keeps the samples it had, without a message.
    NullMessageSink quiet;
    Sampler sampler(evaluator, context_.angleUnit, quiet);
    for (Curve& curve : curves_) {
        if (!curve.visible || !curve.FollowsWindow()) continue;
        if (curve.kind == FunctionKind::Region) {
            if (std::optional<Region> region = TraceRegion(
                    curve.definition.FunExpr, window, canvas_->InnerPixels(), context_.angleUnit)) {
                curve.shaded = std::move(region->shaded);
                curve.record = std::move(region->boundary);
            }
            continue;
        }
        if (curve.kind == FunctionKind::Implicit) {
            if (std::optional<PlotFunction> traced = TraceImplicit(
                    curve.definition.FunExpr, window, canvas_->InnerPixels(), context_.angleUnit))
                curve.record = std::move(*traced);
            continue;
        }
        const double left = window.ScaleLeft;
        const double right = window.ScaleLeft + window.ScaleWidth;
        if (curve.record.XStart == left && curve.record.XEnd == right) continue;
        Definition definition = curve.definition;
        definition.PointCount = FormatDouble(std::max<int>(2, curve.record.PointCount()));
        PlotFunction record = curve.record;
        const SampleOutcome outcome = sampler.Define(definition, window, false, record, {});
        if (outcome == SampleOutcome::Undefined || outcome == SampleOutcome::Refused) continue;
        if (curve.derivative > 0) {
            // A derived curve: the derivative at the new samples' x.
            analysis::ExpressionFunction f(definition.FunExpr, context_.angleUnit);
            SampleDerivative(f.AsFunction(), curve.derivative, record);
        }
        curve.record = std::move(record);
    }
}

void PlotWindow::ShowSelectedLabels() {
    const Curve* curve = curves_.Selected();
    if (curve == nullptr) {
        ShowLabels({}, {});
        return;
    }
    const PlotLabels labels = CurveLabels(*curve);
    ShowLabels(labels.FunName, labels.MaxMin);
    const bool gaps = CurveHasGaps(*curve);
    SetReadableText(gapNotice_, gaps ? ToQString(kPartlyUndefined) : QString());
    gapNotice_->setVisible(gaps);
}

void PlotWindow::SelectCurve(int index) {
    if (index == curves_.SelectedIndex()) return;
    curves_.Select(index);
    ShowSelectedLabels();
    if (tracing_) ShowTraced(std::nullopt);
    emit CurveListChanged(this);
}

void PlotWindow::CurvesChanged() {
    ShowSelectedLabels();
    if (tracing_ && traced_) ShowTraced(std::nullopt);
    emit CurveListChanged(this);
}

}  // namespace quorvane::plotter
