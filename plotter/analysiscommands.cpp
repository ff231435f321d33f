#include "plotter/analysiscommands.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "analysis/expressionfunction.h"
#include "engine/numbertext.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"
#include "plotter/analysisresults.h"
#include "plotter/canvas.h"
#include "plotter/commandhost.h"
#include "plotter/commandinput.h"
#include "plotter/derivative.h"
#include "plotter/drawingcanvas.h"
#include "plotter/functionlist.h"
#include "plotter/plotoverlay.h"
#include "plotter/plotwindow.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"
#include "plotter/valuetable.h"
#include "plotter/valuetablewindow.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

namespace {

const QString kSecondPrompt =
    QStringLiteral("请输入另一函数 g(A) 的表达式，求它与当前函数图像的交点。");
// Where other curves are listed, a bare number names one of them: a constant g needs brackets.
const QString kSecondByNumber =
    QStringLiteral("输入下列编号则求与窗口中那条曲线的交点；常数函数请加括号，如 (2)。");
const QString kLowerPrompt = QStringLiteral("请输入定积分的下限，可以输入表达式。");
const QString kUpperPrompt = QStringLiteral("请输入定积分的上限，可以输入表达式。");
const std::pair<QString, QString> kTablePrompts[] = {
    {QStringLiteral("请输入数值表的起点，可以输入表达式。不输入则为 %1。"),
     QStringLiteral("数值表起点")},
    {QStringLiteral("请输入数值表的终点，可以输入表达式。不输入则为 %1。"),
     QStringLiteral("数值表终点")},
    {QStringLiteral("请输入数值表的步长，可以输入表达式。不输入则为 %1。"),
     QStringLiteral("数值表步长")},
};

// The selected curve's function: the expression's, or its derivative for a derived curve.
analysis::RealFunction CurveFunction(const PlotWindow* plot, analysis::ExpressionFunction& f) {
    const Curve* curve = plot->curves().Selected();
    return DerivativeOf(f.AsFunction(), curve != nullptr ? curve->derivative : 0);
}

// The selected Cartesian curve of the window, or nothing after the message that says why not.
Curve* AnalysedCurve(PlotWindow* plot, platform::Dialogs& dialogs) {
    Curve* curve = plot != nullptr ? plot->curves().Selected() : nullptr;
    if (curve == nullptr || curve->record.PointCount() < 1) {
        dialogs.ShowMessage(platform::ToQString(kNoFunction));
        return nullptr;
    }
    if (curve->kind != FunctionKind::Cartesian) {
        dialogs.ShowMessage(platform::ToQString(kOnlyCartesian));
        return nullptr;
    }
    return curve;
}

}  // namespace

void AnalysisCommands::ToggleTrace(PlotWindow* /*active*/) {
    context_.state.TraceOn = !context_.state.TraceOn;
    host_.ChecksChanged();
    for (PlotWindow* plot : host_.PlotWindows())
        plot->SetTracing(context_.state.TraceOn);
}

PlotWindow* AnalysisCommands::AnalysedPlot(PlotWindow* plot, bool ask) {
    if (plot == nullptr) return nullptr;
    if (ask && !ChooseAnalysedCurve(plot)) return nullptr;
    const Curve* curve = plot->curves().Selected();
    if (curve == nullptr || curve->record.PointCount() < 1) {
        context_.services.dialogs.ShowMessage(ToQString(kNoFunction));
        return nullptr;
    }
    if (curve->kind != FunctionKind::Cartesian) {
        context_.services.dialogs.ShowMessage(ToQString(kOnlyCartesian));
        return nullptr;
    }
    return plot;
}

bool AnalysisCommands::ChooseAnalysedCurve(PlotWindow* plot) {
    const CurveList& curves = plot->curves();
    // Sets of points are not offered: they have no function to analyse.
    std::vector<int> offered;
    for (int i = 0; i < curves.Count(); ++i) {
        if (curves.At(i).kind != FunctionKind::Points) offered.push_back(i);
    }
    const bool pointsSelected =
        curves.Selected() != nullptr && curves.Selected()->kind == FunctionKind::Points;
    if (offered.size() < 2) {
        if (pointsSelected && !offered.empty()) plot->SelectCurve(offered.front());
        return true;
    }
    if (pointsSelected) plot->SelectCurve(offered.front());
    // Several curves: which one, the selected one when the answer is empty.
    QString prompt = kWhichCurvePrompt.arg(curves.SelectedIndex() + 1);
    for (int i : offered)
        prompt += QStringLiteral("\n%1. ").arg(i + 1) + CurveText(curves.At(i));
    const QString answer =
        context_.services.dialogs.InputBox(prompt, QStringLiteral("选择函数")).trimmed();
    if (answer.isEmpty()) return true;
    bool number = false;
    const int chosen = answer.toInt(&number);
    if (!number || std::find(offered.begin(), offered.end(), chosen - 1) == offered.end()) {
        context_.services.dialogs.ShowMessage(kNoSuchCurve);
        return false;
    }
    plot->SelectCurve(chosen - 1);
    return true;
}

AnalysisResults& AnalysisCommands::Results() {
    if (results_ == nullptr)
        results_ = new AnalysisResults(context_.services.clipboard, &host_.Window());
    return *results_;
}

void AnalysisCommands::ShowFindings(PlotWindow* plot, const char* key, Findings findings) {
    const Curve* curve = plot->curves().Selected();
    const std::u16string of = curve != nullptr ? CurveLabels(*curve).FunName : std::u16string();
    if (findingsOf_ != of) {
        findings_.clear();
        findingsOf_ = of;
    }
    const auto same = [key](const auto& entry) { return entry.first == key; };
    if (auto it = std::find_if(findings_.begin(), findings_.end(), same); it != findings_.end()) {
        it->second = std::move(findings);
    } else {
        findings_.emplace_back(key, std::move(findings));
    }
    QStringList lines, copied;
    std::vector<const Findings*> all;
    for (const auto& [name, found] : findings_) {
        for (std::size_t i = 0; i < found.lines.size(); ++i) {
            lines << ToQString(found.lines[i]);
            copied << ToQString(i < found.copied.size() ? found.copied[i] : found.lines[i]);
        }
        all.push_back(&found);
    }
    PlotMarks marks = MarksOf(all);
    // With several curves the marks take the analysed curve's colour.
    const bool several = curve != nullptr && plot->curves().Count() > 1;
    if (several) marks.colour = curve->colour;
    plot->overlay()->SetMarks(std::move(marks));
    Results().ShowLines(lines, copied, several ? ToQColor(curve->colour) : QColor());
}

void AnalysisCommands::Search(PlotWindow* active, const char* key, const Searcher& search,
                              bool ask) {
    PlotWindow* plot = AnalysedPlot(active, ask);
    if (plot == nullptr) return;
    platform::DialogMessageSink sink(context_.services.dialogs);
    analysis::ExpressionFunction f(plot->SelectedRecord().FunExpr, context_.angleUnit);
    const auto [lo, hi] = AnalysedRange(plot->canvas().Window(), plot->SelectedRecord());
    // Whether a value was too long is known once the search is over.
    std::optional<Findings> found = search(CurveFunction(plot, f), lo, hi, sink);
    found = UnlessTooLong(std::move(found), f.TooLong(), sink);
    if (found) ShowFindings(plot, key, std::move(*found));
}

void AnalysisCommands::FindZerosCommand(PlotWindow* plot) {
    Search(plot, "miAZero", FindZeros);
}

void AnalysisCommands::FindExtremaCommand(PlotWindow* plot) {
    Search(plot, "miAExtrema", FindTurningPoints);
}

void AnalysisCommands::FindAxesCommand(PlotWindow* plot) {
    Search(plot, "miAAxes", FindAxisCrossings);
}

void AnalysisCommands::FindIntersectionsCommand(PlotWindow* active) {
    PlotWindow* plot = AnalysedPlot(active);
    if (plot == nullptr) return;
    // The other curves of the window by their numbers, or an expression typed.
    const CurveList& curves = plot->curves();
    const int self = curves.SelectedIndex();
    QString offered;
    for (int i = 0; i < curves.Count(); ++i) {
        if (i != self && curves.At(i).kind == FunctionKind::Cartesian)
            offered += QStringLiteral("\n%1. ").arg(i + 1) + CurveText(curves.At(i));
    }
    const QString prompt =
        offered.isEmpty() ? kSecondPrompt : kSecondPrompt + kSecondByNumber + offered;
    const QString second =
        context_.services.dialogs.InputBox(prompt, QStringLiteral("另一函数")).trimmed();
    if (second.isEmpty()) return;
    bool number = false;
    const int other = second.toInt(&number) - 1;
    const bool listed = number && other >= 0 && other < curves.Count() && other != self &&
                        curves.At(other).kind == FunctionKind::Cartesian;
    const Curve* otherCurve = listed ? &curves.At(other) : nullptr;
    analysis::ExpressionFunction g(
        otherCurve != nullptr ? otherCurve->definition.FunExpr : ToU16(second), context_.angleUnit);
    const analysis::RealFunction gf =
        DerivativeOf(g.AsFunction(), otherCurve != nullptr ? otherCurve->derivative : 0);
    if (otherCurve == nullptr) AddTypedCurve(plot, ToU16(second));
    Search(
        plot, "miAIntersect",
        [&gf, &g](const analysis::RealFunction& f, double lo, double hi, MessageSink& messages) {
            std::optional<Findings> found = FindCrossings(f, gf, lo, hi, messages);
            return UnlessTooLong(std::move(found), g.TooLong(), messages);
        },
        false);
}

void AnalysisCommands::AddTypedCurve(PlotWindow* plot, const std::u16string& expression) {
    // A typed function joins the window's curves, so its crossings mark a curve that is drawn;
    // the analysed curve stays selected. One the window has already is not added again.
    for (const Curve& curve : plot->curves()) {
        if (curve.kind == FunctionKind::Cartesian && curve.derivative == 0 &&
            curve.definition.FunExpr == expression)
            return;
    }
    const int analysed = plot->curves().SelectedIndex();
    Definition definition;
    definition.FunExpr = expression;
    Curve curve;
    curve.definition = definition;
    NullMessageSink quiet;  // where it fails, the crossing search says so
    Sampler sampler(context_.evaluator, context_.angleUnit, quiet);
    const SampleOutcome outcome =
        sampler.Define(definition, plot->canvas().Window(), false, curve.record, {});
    if (outcome != SampleOutcome::Complete && outcome != SampleOutcome::Gaps) return;
    curve.colour = plot->curves().NextColour(context_.state.Colours.FunctionColour);
    plot->curves().Add(std::move(curve));
    plot->curves().Select(analysed);
    plot->Repaint();
    plot->CurvesChanged();
}

void AnalysisCommands::FindIntegralCommand(PlotWindow* active) {
    PlotWindow* plot = AnalysedPlot(active);
    if (plot == nullptr) return;
    bool ended = false;
    const std::optional<double> lower =
        AskAmount(context_.services.dialogs, context_.evaluator, kLowerPrompt,
                  QStringLiteral("定积分下限"), ended);
    if (ended) return;
    const std::optional<double> upper =
        AskAmount(context_.services.dialogs, context_.evaluator, kUpperPrompt,
                  QStringLiteral("定积分上限"), ended);
    if (ended) return;
    platform::DialogMessageSink sink(context_.services.dialogs);
    if (!lower || !upper) {
        sink.ShowMessage(kBoundsNotNumbers);
        return;
    }
    analysis::ExpressionFunction f(plot->SelectedRecord().FunExpr, context_.angleUnit);
    if (auto found = FindIntegral(CurveFunction(plot, f), *lower, *upper, sink))
        ShowFindings(plot, "miAIntegral", std::move(*found));
}

void AnalysisCommands::ShowValueTable(PlotWindow* active) {
    PlotWindow* plot = AnalysedPlot(active);
    if (plot == nullptr) return;
    const UserWindow w = plot->canvas().Window();
    TableRange range = DefaultTableRange(w.ScaleLeft, w.ScaleLeft + w.ScaleWidth);
    double* items[] = {&range.start, &range.end, &range.step};
    for (int i = 0; i < 3; ++i) {
        bool empty = false;
        const std::optional<double> value =
            AskAmount(context_.services.dialogs, context_.evaluator,
                      kTablePrompts[i].first.arg(ToQString(FormatDouble(*items[i]))),
                      kTablePrompts[i].second, empty);
        if (empty) continue;  // the default stays
        if (!value) {
            context_.services.dialogs.ShowMessage(ToQString(kTableNotNumber));
            return;
        }
        *items[i] = *value;
    }
    platform::DialogMessageSink sink(context_.services.dialogs);
    const std::optional<int> rows = TableRowCount(range, sink);
    if (!rows) return;
    analysis::ExpressionFunction f(plot->SelectedRecord().FunExpr, context_.angleUnit);
    if (table_ == nullptr)
        table_ = new ValueTableWindow(context_.services.clipboard, &host_.Window());
    table_->ShowRows(ToQString(plot->SelectedRecord().FunExpr),
                     ValueTable(range, *rows, CurveFunction(plot, f)));
}

void AnalysisCommands::MarkIntoPicture(PlotWindow* plot) {
    if (plot == nullptr || plot->overlay()->Marks().IsEmpty()) return;
    Renderer renderer = plot->renderer();
    const Curve* curve = plot->curves().Selected();
    if (curve == nullptr) return;
    plotter::MarkIntoPicture(plot->canvas(), renderer, plot->overlay()->Marks(), curve->record,
                             curve->kind, curve->colour);
    plot->overlay()->SetMarks({});  // they are in the picture now
}

void AnalysisCommands::ClearMarks(PlotWindow* plot) {
    findings_.clear();
    if (plot != nullptr) plot->overlay()->SetMarks({});
    if (results_ != nullptr && results_->isVisible()) results_->ShowLines({});
}

void AnalysisCommands::AddDerivative(PlotWindow* plot) {
    if (plot == nullptr) return;
    const Curve* parent = AnalysedCurve(plot, context_.services.dialogs);
    if (parent == nullptr) return;
    if (parent->derivative >= kMaxDerivativeOrder) {
        context_.services.dialogs.ShowMessage(kHighestDerivative);
        return;
    }
    // f′, dashed in the parent's colour; "导函数" on f′ gives f″.
    plot->curves().Add(DerivedCurve(*parent, context_.exactDerivative, context_.evaluator,
                                    context_.angleUnit, plot->canvas().Window()));
    plot->DrawAdded();
    plot->CurvesChanged();
}

void AnalysisCommands::AddTangent(PlotWindow* plot) {
    if (plot == nullptr) return;
    const Curve* curve = AnalysedCurve(plot, context_.services.dialogs);
    if (curve == nullptr) return;
    if (!plot->Tracing() || !plot->Traced() || !plot->Traced()->Defined()) {
        context_.services.dialogs.ShowMessage(kTangentNeedsTrace);
        return;
    }
    const double x0 = plot->Traced()->at.x;
    const std::optional<TangentPoint> at =
        TangentAt(*curve, x0, context_.exactDerivative, context_.angleUnit);
    if (!at) {
        context_.services.dialogs.ShowMessage(kNoTangent);
        return;
    }
    // y = f′(x0)(A − x0) + f(x0), in the engine's syntax.
    plotter::Definition line;
    line.FunExpr = FormatDouble(at->slope) + u"*(A-(" + FormatDouble(x0) + u"))+(" +
                   FormatDouble(at->y) + u")";
    line.PointCount = u"200";
    Curve tangent;
    tangent.definition = line;
    Sampler sampler(context_.evaluator, context_.angleUnit, context_.messages);
    const SampleOutcome outcome =
        sampler.Define(line, plot->canvas().Window(), false, tangent.record, {});
    if (outcome != SampleOutcome::Complete && outcome != SampleOutcome::Gaps) return;
    tangent.colour = context_.state.Colours.DerivedColour;
    plot->curves().Add(std::move(tangent));
    plot->DrawAdded();
    plot->CurvesChanged();
    Results().ShowLines(QStringList{QStringLiteral("切线 Y=") + platform::ToQString(line.FunExpr)});
}

}  // namespace quorvane::plotter
