// `quorvane-cli plot`: "define and draw" (or an opened function file) onto an offscreen drawing,
// saved as PNG, BMP or PDF (the painted pictures' module: Qt GUI's offscreen platform, no
// display, no widgets), or as an SVG document written directly. This module itself needs Qt Core
// alone, so an SVG loads no Qt GUI and starts no platform.
#include <sys/stat.h>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "analysis/expressionfunction.h"
#if QUORVANE_EXACT_FORMS
#include "algebra/exactformmodule.h"
#endif
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/paintedpicture.h"
#include "cli/plotentry.h"
#include "cli/streamsink.h"
#include "engine/evaluator.h"
#include "engine/numbertext.h"
#include "engine/utf.h"
#include "io/module.h"
#include "io/savefile.h"
#include "io/wholefile.h"
#include "plotter/derivative.h"
#include "plotter/funfileio.h"
#include "plotter/implicit.h"
#include "plotter/legend.h"
#include "plotter/marks.h"
#include "plotter/plotfile.h"
#include "plotter/pointsofinterest.h"
#include "plotter/region.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"
#include "plotter/substitution.h"
#include "plotter/svgcanvas.h"
#include "plotter/valuetable.h"

namespace quorvane::cli {

namespace {

struct PlotOptions {
    bool degrees = false;
    bool gradians = false;
    bool polar = false;
    bool grid = false;
    bool piGrid = false;
    bool piMarks = false;
    plotter::Definition definition;
    std::optional<plotter::UserWindow> window;
    QSize size{800, 600};
    double ratio = 1.0;
    std::string open;
    std::string save;
    std::string output;
    bool hasExpression = false;
    std::vector<std::u16string> expressions;  // each one a curve, in the palette's colours
    bool legend = false;
    int curve = 1;       // the curve the questions and a .FUN save are about
    int derivative = 0;  // each expression's derivative of this order is a curve too
    std::vector<std::u16string> implicits;  // F(A,B)=0, B the vertical coordinate
    std::vector<std::u16string> regions;    // inequalities in A and B
    bool from = false;
    bool to = false;
    // The questions about the graph, answered over its visible range.
    bool roots = false;
    bool extrema = false;
    bool mark = false;
    std::optional<std::string> intersect;
    std::optional<std::string> integral;  // "LO,HI"
    std::optional<std::string> table;     // "START,END,STEP"
    bool Analyses() const { return roots || extrema || intersect || integral || table; }
};

std::optional<double> Number(const std::string& text) {
    return TryParseNumber(FromUtf8(text));
}

std::optional<QSize> SizeOf(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, h);
    if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != end ||
        w < 1 || h < 1 || w > 16384 || h > 16384) {
        return std::nullopt;
    }
    return QSize(w, h);
}

std::optional<plotter::UserWindow> WindowOf(const std::string& text) {
    double v[4];
    std::stringstream items(text);
    std::string item;
    int n = 0;
    while (std::getline(items, item, ',')) {
        const std::optional<double> value = Number(item);
        if (n == 4 || !value) return std::nullopt;
        v[n++] = *value;
    }
    if (n != 4 || v[2] == 0.0 || v[3] == 0.0) return std::nullopt;
    return plotter::UserWindow{v[0], v[1], v[2], v[3]};
}

bool HasPictureSuffix(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg") ||
           suffix == QLatin1String("bmp") || suffix == QLatin1String("pdf");
}

// Whether `path` is where standard output goes: the picture is then the output, alone.
bool IsStandardOutput(const std::string& path) {
    struct stat target {
    }, out{};
    return ::stat(path.c_str(), &target) == 0 && ::fstat(1, &out) == 0 &&
           target.st_dev == out.st_dev && target.st_ino == out.st_ino;
}

using ValueOption = bool (*)(PlotOptions&, const std::string&, std::ostream&);

// The items of "a,b,c".
std::size_t ItemCount(const std::string& text) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
}

bool Fail(std::ostream& err, const char* text) {
    err << "quorvane-cli plot: " << text << '\n';
    return false;
}

const std::map<std::string, bool PlotOptions::*> kSwitches = {
    {"--degrees", &PlotOptions::degrees}, {"--gradians", &PlotOptions::gradians},
    {"--polar", &PlotOptions::polar},     {"--grid", &PlotOptions::grid},
    {"--pigrid", &PlotOptions::piGrid},   {"--pimarks", &PlotOptions::piMarks},
    {"--roots", &PlotOptions::roots},     {"--extrema", &PlotOptions::extrema},
    {"--mark", &PlotOptions::mark},       {"--legend", &PlotOptions::legend},
};

const std::map<std::string, ValueOption> kValueOptions = {
    {"--points",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.definition.PointCount = FromUtf8(v);
         return true;
     }},
    {"--from",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.definition.Lower = FromUtf8(v);
         o.from = true;
         return true;
     }},
    {"--to",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.definition.Upper = FromUtf8(v);
         o.to = true;
         return true;
     }},
    {"--param",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.definition.Parametric = true;
         o.definition.FunExprX = FromUtf8(v);
         return true;
     }},
    {"--size",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         const std::optional<QSize> size = SizeOf(v);
         if (!size) return Fail(err, "--size takes WIDTHxHEIGHT in pixels, each 1 to 16384");
         o.size = *size;
         return true;
     }},
    {"--ratio",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         const std::optional<double> ratio = Number(v);
         if (!ratio || *ratio < 0.25 || *ratio > 8) {
             return Fail(err, "--ratio takes a number from 0.25 to 8");
         }
         o.ratio = *ratio;
         return true;
     }},
    {"--window",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         o.window = WindowOf(v);
         if (!o.window) {
             return Fail(err, "--window takes LEFT,TOP,WIDTH,HEIGHT (width and height not 0)");
         }
         return true;
     }},
    {"--intersect",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.intersect = v;
         return true;
     }},
    {"--integral",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         if (ItemCount(v) != 2) return Fail(err, "--integral takes LO,HI");
         o.integral = v;
         return true;
     }},
    {"--table",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         if (ItemCount(v) != 3) return Fail(err, "--table takes START,END,STEP");
         o.table = v;
         return true;
     }},
    {"--implicit",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.implicits.push_back(FromUtf8(v));
         return true;
     }},
    {"--region",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.regions.push_back(FromUtf8(v));
         return true;
     }},
    {"--derivative",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         const std::optional<double> n = Number(v);
         if (!n || (*n != 1 && *n != 2)) return Fail(err, "--derivative takes 1 or 2");
         o.derivative = static_cast<int>(*n);
         return true;
     }},
    {"--curve",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         const std::optional<double> k = Number(v);
         if (!k || *k != static_cast<int>(*k) || *k < 1 || *k > 1000)
             return Fail(err, "--curve takes the number of a curve, 1 for the first");
         o.curve = static_cast<int>(*k);
         return true;
     }},
    {"--open",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.open = v;
         return true;
     }},
    {"--save",
     [](PlotOptions& o, const std::string& v, std::ostream&) {
         o.save = v;
         return true;
     }},
    {"-o",
     [](PlotOptions& o, const std::string& v, std::ostream& err) {
         // A device or pipe (/dev/stdout) has no suffix to name a format: it takes PNG.
         if (!HasPictureSuffix(v) && !io::IsWrittenInPlace(v) && !IsStandardOutput(v)) {
             return Fail(err, "-o takes a file ending in .png, .svg, .pdf or .bmp, or a device");
         }
         o.output = v;
         return true;
     }},
};

// Nothing after a usage error (said on `err`). An argument that is no option is an expression, and
// options may follow the expressions (`plot -o out.svg "sin(A)" "cos(A)" --legend`); after "--"
// every argument is an expression, so "-A^2" needs no "--" but "--x" does.
std::optional<PlotOptions> Parse(const std::vector<std::string>& args, std::ostream& err) {
    PlotOptions o;
    bool onlyExpressions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!onlyExpressions) {
            if (a == "--") {
                onlyExpressions = true;
                continue;
            }
            if (const auto flag = kSwitches.find(a); flag != kSwitches.end()) {
                o.*(flag->second) = true;
                continue;
            }
            if (const auto option = kValueOptions.find(a); option != kValueOptions.end()) {
                if (i + 1 >= args.size()) {
                    err << "quorvane-cli plot: " << a << " needs a value\n";
                    return std::nullopt;
                }
                if (!option->second(o, args[++i], err)) return std::nullopt;
                continue;
            }
            if (a.rfind("--", 0) == 0) {
                err << "quorvane-cli plot: unknown option " << a << '\n';
                return std::nullopt;
            }
        }
        o.expressions.push_back(FromUtf8(a));
    }
    if (o.definition.Parametric && o.expressions.size() > 1) {
        Fail(err, "--param goes with one expression");
        return std::nullopt;
    }
    o.hasExpression = !o.expressions.empty();
    if (o.from != o.to) {
        Fail(err, "--from and --to go together");
        return std::nullopt;
    }
    o.definition.CustomInterval = o.from;
    // At most 2^28 device pixels (a gigabyte of picture).
    if (o.size.width() * o.ratio * o.size.height() * o.ratio > 268435456.0) {
        Fail(err, "the picture would be too large: lower --size or --ratio");
        return std::nullopt;
    }
    if (o.output.empty() ||
        (o.open.empty() && !o.hasExpression && o.implicits.empty() && o.regions.empty())) {
        err << kPlotHelp.usage;
        return std::nullopt;
    }
    return o;
}

bool IsSvgPath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).suffix().toLower() == QLatin1String("svg");
}

// Where the plot is drawn, and the file it is saved as.
class Picture {
  public:
    virtual ~Picture() = default;
    virtual plotter::PlotCanvas& Canvas() = 0;
    // False when the file could not be written.
    virtual bool Save(const PlotOptions& o) const = 0;
};

// An SVG document is written as text: no platform, no font system.
class SvgPicture final : public Picture {
  public:
    explicit SvgPicture(QSize size) : canvas_(size.width(), size.height()) {}
    plotter::PlotCanvas& Canvas() override { return canvas_; }
    bool Save(const PlotOptions& o) const override {
        const std::string document = canvas_.Document();
        return io::SaveWholeFile(
            QString::fromStdString(o.output),
            QByteArray(document.data(), static_cast<qsizetype>(document.size())));
    }

  private:
    plotter::SvgCanvas canvas_;
};

// PNG, BMP and PDF: the painted pictures' module draws them.
class PaintedPictureFile final : public Picture {
  public:
    explicit PaintedPictureFile(std::unique_ptr<PaintedPicture> painted)
        : painted_(std::move(painted)) {}
    plotter::PlotCanvas& Canvas() override { return painted_->Canvas(); }
    bool Save(const PlotOptions& o) const override {
        return painted_->Save(QString::fromStdString(o.output), HasPictureSuffix(o.output), o.size,
                              o.ratio);
    }

  private:
    std::unique_ptr<PaintedPicture> painted_;
};

// Nothing, said on `err`, when the painted pictures' module is missing or damaged.
std::unique_ptr<Picture> PictureFor(const PlotOptions& o, std::ostream& err) {
    if (IsSvgPath(o.output)) return std::make_unique<SvgPicture>(o.size);
    const std::filesystem::path module = io::FindModule(kPaintModuleName);
    if (module.empty()) {
        err << "找不到绘图模块 " << kPaintModuleName << "，无法绘图。\n";
        return nullptr;
    }
    const auto entry =
        reinterpret_cast<QuorvanePaintEntry>(io::LoadModuleEntry(module, kPaintEntryName));
    if (entry == nullptr) {
        err << "绘图模块 " << module.string() << " 已损坏，无法绘图。\n";
        return nullptr;
    }
    return std::make_unique<PaintedPictureFile>(
        std::unique_ptr<PaintedPicture>(entry(o.size.width(), o.size.height())));
}

// Every failure shows a message, so any message makes the run a failure.
class CountingSink final : public MessageSink {
  public:
    explicit CountingSink(std::ostream& stream) : lines_(stream) {}
    void ShowMessage(std::u16string_view text) override {
        ++count;
        lines_.ShowMessage(text);
    }
    int count = 0;

  private:
    StreamSink lines_;
};

// Keeps the first message of the evaluations it is handed to.
class FirstMessage final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view text) override {
        if (!text_) text_ = std::u16string(text);
    }
    const std::optional<std::u16string>& Text() const { return text_; }

  private:
    std::optional<std::u16string> text_;
};

// Why an equation or inequality in A and B traced nothing over the window: where its difference
// of sides has a value at some point of a grid over the window, nothing there satisfies it
// (`nowhere`); where it has none at any, the engine's message at the first, as a function defined
// nowhere says (a malformed text says "表达式错误！", not that no point was found).
std::u16string WhyNothingTraced(std::u16string_view difference, const plotter::UserWindow& w,
                                const AngleQuestion& angleUnit, std::u16string_view nowhere) {
    constexpr int kSteps = 16;
    FirstMessage first;
    Evaluator evaluator(first, angleUnit);
    for (int j = 0; j <= kSteps; ++j) {
        // B grows upwards: the window's top edge is B = -ScaleTop.
        const double b = -(w.ScaleTop + w.ScaleHeight * j / kSteps);
        const std::u16string row = plotter::WithB(difference, b);
        for (int i = 0; i <= kSteps; ++i) {
            const double a = w.ScaleLeft + w.ScaleWidth * i / kSteps;
            std::u16string value;
            try {
                value = evaluator.EvaluateExpression(plotter::Substitution(row).With(a));
            } catch (const NumberFailure&) {
                continue;  // too long with this A put in: no value here
            }
            if (IsNumberText(value) == u"Yes") return std::u16string(nowhere);
        }
    }
    // No message at all is the engine's plain expression error.
    return first.Text().value_or(std::u16string());
}

// The points of interest and the value table the options ask for, printed as the analysis
// window and the table list them; with --mark the points are drawn into the picture. False after
// a failure's message.
bool AnswerQuestions(const PlotOptions& o, const plotter::Curve& curve, plotter::PlotCanvas& canvas,
                     plotter::Renderer& renderer, const AngleQuestion& angleUnit, MessageSink& sink,
                     std::ostream& out) {
    const plotter::PlotFunction& function = curve.record;
    if (function.PointCount() < 1) {
        sink.ShowMessage(plotter::kNoFunction);
        return false;
    }
    if (curve.kind != plotter::FunctionKind::Cartesian) {
        sink.ShowMessage(plotter::kOnlyCartesian);
        return false;
    }
    analysis::ExpressionFunction f(curve.definition.FunExpr, angleUnit);
    // A derived curve's questions are about the derivative.
    const analysis::RealFunction fn = plotter::DerivativeOf(f.AsFunction(), curve.derivative);
    const auto [lo, hi] = plotter::AnalysedRange(canvas.Window(), function);
    std::vector<plotter::Findings> all;
    bool ok = true;
    const auto keep = [&](std::optional<plotter::Findings> found) {
        if (found) {
            all.push_back(std::move(*found));
        } else {
            ok = false;
        }
    };
    // Whether a value was too long is known once the search is over.
    if (o.roots) {
        std::optional<plotter::Findings> found = plotter::FindZeros(fn, lo, hi, sink);
        keep(plotter::UnlessTooLong(std::move(found), f.TooLong(), sink));
    }
    if (o.extrema) {
        std::optional<plotter::Findings> found = plotter::FindTurningPoints(fn, lo, hi, sink);
        keep(plotter::UnlessTooLong(std::move(found), f.TooLong(), sink));
    }
    if (o.intersect) {
        analysis::ExpressionFunction g(FromUtf8(*o.intersect), angleUnit);
        std::optional<plotter::Findings> found =
            plotter::FindCrossings(fn, g.AsFunction(), lo, hi, sink);
        keep(plotter::UnlessTooLong(std::move(found), f.TooLong() || g.TooLong(), sink));
    }
    if (o.integral) {
        if (const auto bounds = plotter::NumberItems(FromUtf8(*o.integral), angleUnit)) {
            keep(plotter::FindIntegral(fn, (*bounds)[0], (*bounds)[1], sink));
        } else {
            sink.ShowMessage(plotter::kBoundsNotNumbers);
            ok = false;
        }
    }
    std::vector<const plotter::Findings*> marked;
    for (const plotter::Findings& found : all) {
        for (const std::u16string& line : found.lines)
            out << ToUtf8(line) << '\n';
        marked.push_back(&found);
    }
    if (o.table) {
        const auto items = plotter::NumberItems(FromUtf8(*o.table), angleUnit);
        if (!items) {
            sink.ShowMessage(plotter::kTableNotNumber);
            return false;
        }
        const plotter::TableRange range{(*items)[0], (*items)[1], (*items)[2]};
        const std::optional<int> rows = plotter::TableRowCount(range, sink);
        if (!rows) return false;
        out << "x\tf(x)\n";
        for (const plotter::TableRow& row : plotter::ValueTable(range, *rows, fn))
            out << FormatDoubleUtf8(row.x) << '\t' << ToUtf8(row.yText) << '\n';
    }
    if (o.mark) {
        plotter::MarkIntoPicture(canvas, renderer, plotter::MarksOf(marked), function, curve.kind,
                                 curve.colour);
    }
    return ok;
}

}  // namespace

int RunPlotInModule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<PlotOptions> parsed = Parse(args, err);
    if (!parsed) return 2;
    const PlotOptions& o = *parsed;
    const std::unique_ptr<Picture> picture = PictureFor(o, err);
    if (!picture) return 1;

    CountingSink sink(err);
    const AngleUnit unit = o.gradians  ? AngleUnit::Gradians
                           : o.degrees ? AngleUnit::Degrees
                                       : AngleUnit::Radians;
    const AngleQuestion angleUnit = [unit] { return unit; };
    Evaluator evaluator(sink, angleUnit);
    plotter::PlotterState state;
    state.PolarCoordinates = o.polar;
    state.Parametric = o.definition.Parametric;
    plotter::CurveList curves;
#if QUORVANE_EXACT_FORMS
    // GiNaC loads only when a derivative is asked for.
    algebra::ExactFormModule exactForms;
    const plotter::DerivativeText exactDerivative = [&exactForms](std::u16string_view text,
                                                                  AngleUnit angles, int order) {
        return exactForms.Derivative(text, angles, order);
    };
#else
    const plotter::DerivativeText exactDerivative = nullptr;
#endif

    plotter::PlotCanvas& canvas = picture->Canvas();
    plotter::Renderer renderer(canvas, state.Colours, sink);
    bool ok = renderer.BuildStandardAxes();

    if (!o.open.empty()) {
        const QString path = QString::fromStdString(o.open);
        if (plotter::IsPlotFilePath(path)) {
            std::optional<plotter::PlotFile> file = plotter::OpenPlotFile(path, sink);
            if (!file) return 1;
            curves = std::move(file->Curves);
            renderer.ApplyWindow(file->Window);
        } else {
            const std::optional<plotter::FunFile> file = plotter::OpenFunFile(path, sink);
            if (!file) return 1;
            curves.Add(plotter::ApplyFunFile(*file, state));
            renderer.ApplyWindow(file->Window);
        }
    }
    if (o.window) renderer.ApplyWindow(*o.window);
    if (o.grid) renderer.DrawGrid();
    if (o.piGrid) renderer.DrawPiGrid();
    if (o.piMarks) renderer.DrawPiMarks();
    const plotter::FunctionKind kind =
        o.definition.Parametric
            ? (o.polar ? plotter::FunctionKind::ParametricPolar : plotter::FunctionKind::Parametric)
            : (o.polar ? plotter::FunctionKind::Polar : plotter::FunctionKind::Cartesian);
    for (const std::u16string& expression : o.expressions) {
        plotter::Sampler sampler(evaluator, angleUnit, sink);
        plotter::Curve curve;
        curve.kind = kind;
        curve.definition = o.definition;
        curve.definition.FunExpr = expression;
        const plotter::SampleOutcome outcome =
            sampler.Define(curve.definition, canvas.Window(), o.polar, curve.record, {});
        if (outcome == plotter::SampleOutcome::Refused ||
            outcome == plotter::SampleOutcome::Undefined)
            return 1;
        ok = ok && outcome != plotter::SampleOutcome::Partial;
        curve.colour = curves.NextColour(state.Colours.FunctionColour);
        curves.Add(std::move(curve));
    }
    // Each expression's derivative, dashed in its colour, after the curves.
    if (o.derivative > 0) {
        const int parents = curves.Count();
        for (int i = parents - static_cast<int>(o.expressions.size()); i < parents; ++i) {
            plotter::Curve parent = curves.At(i);
            if (parent.kind != plotter::FunctionKind::Cartesian) continue;
            parent.derivative = o.derivative - 1;
            curves.Add(plotter::DerivedCurve(parent, exactDerivative, evaluator, angleUnit,
                                             canvas.Window()));
        }
    }
    for (const std::u16string& equation : o.implicits) {
        std::optional<plotter::PlotFunction> traced =
            plotter::TraceImplicit(equation, canvas.Window(), canvas.InnerPixels(), angleUnit);
        if (!traced) {
            sink.ShowMessage(WhyNothingTraced(plotter::ImplicitDifference(equation),
                                              canvas.Window(), angleUnit,
                                              plotter::kImplicitNowhere));
            return 1;
        }
        plotter::Curve curve;
        curve.kind = plotter::FunctionKind::Implicit;
        curve.definition.FunExpr = equation;
        curve.record = std::move(*traced);
        curve.colour = curves.NextColour(state.Colours.FunctionColour);
        curves.Add(std::move(curve));
    }
    for (const std::u16string& inequality : o.regions) {
        const std::optional<plotter::Inequality> relation = plotter::ParseInequality(inequality);
        if (!relation) {
            sink.ShowMessage(plotter::kNotAnInequality);
            return 1;
        }
        std::optional<plotter::Region> region =
            plotter::TraceRegion(inequality, canvas.Window(), canvas.InnerPixels(), angleUnit);
        if (!region) {
            sink.ShowMessage(WhyNothingTraced(relation->difference, canvas.Window(), angleUnit,
                                              plotter::kRegionNowhere));
            return 1;
        }
        plotter::Curve curve;
        curve.kind = plotter::FunctionKind::Region;
        curve.definition.FunExpr = inequality;
        curve.dashed = relation->Strict();
        curve.shaded = std::move(region->shaded);
        curve.record = std::move(region->boundary);
        curve.colour = curves.NextColour(state.Colours.FunctionColour);
        curves.Add(std::move(curve));
    }
    if (o.curve > std::max(1, curves.Count())) {
        err << "quorvane-cli plot: --curve " << o.curve << " names no curve\n";
        return 1;
    }
    if (!curves.Empty()) curves.Select(o.curve - 1);
    // Where a function is undefined its curve has a gap: said once, and not a failure.
    if (std::any_of(curves.begin(), curves.end(),
                    [](const plotter::Curve& c) { return plotter::CurveHasGaps(c); }))
        err << ToUtf8(plotter::kPartlyUndefined) << '\n';
    // A picture written to standard output is the output alone: the texts are left out then.
    std::ostringstream leftOut;
    std::ostream& texts = IsStandardOutput(o.output) ? leftOut : out;
    for (const plotter::Curve& curve : curves) {
        if (curve.visible) renderer.ShadeRegion(curve.shaded, curve.colour);
    }
    for (const plotter::Curve& curve : curves) {
        if (curve.visible)
            renderer.PlotPoints(curve.record, curve.kind, curve.colour, curve.dashed);
        const plotter::PlotLabels labels = plotter::CurveLabels(curve);
        texts << ToUtf8(labels.FunName) << '\n' << ToUtf8(labels.MaxMin) << '\n';
    }
    if (curves.Empty()) {
        const plotter::PlotLabels labels =
            renderer.PlotPoints({}, kind, state.Colours.FunctionColour);
        texts << ToUtf8(labels.FunName) << '\n' << ToUtf8(labels.MaxMin) << '\n';
    }
    if (o.legend) {
        const std::vector<plotter::LegendEntry> entries = plotter::LegendEntries(curves);
        plotter::DrawLegend(
            canvas, entries,
            plotter::PlaceLegend(curves, entries, canvas.Window(), canvas.CharacterCell()),
            state.Colours.TickColour);
    }
    if (o.Analyses() || o.mark) {
        const plotter::Curve none;
        ok = AnswerQuestions(o, curves.Empty() ? none : *curves.Selected(), canvas, renderer,
                             angleUnit, sink, texts) &&
             ok;
    }
    out.flush();

    if (!o.save.empty()) {
        const QString path = QString::fromStdString(o.save);
        if (plotter::IsPlotFilePath(path)) {
            ok = plotter::SavePlotFile(path, curves, canvas.Window(), sink) && ok;
        } else if (const plotter::Curve* curve = curves.Selected();
                   curve != nullptr && !plotter::FunFileHolds(*curve)) {
            sink.ShowMessage(plotter::kFunFileCannotHold);
            ok = false;
        } else {
            ok = plotter::SaveFunFile(
                     path, curve != nullptr ? curve->record : plotter::PlotFunction{},
                     canvas.Window(),
                     curve != nullptr ? curve->definition.Parametric : state.Parametric, sink) &&
                 ok;
        }
    }
    if (!picture->Save(o)) {
        sink.ShowMessage(plotter::kSaveFailed);
        ok = false;
    }
    return ok && sink.count == 0 ? 0 : 1;
}

}  // namespace quorvane::cli

// What quorvane-cli calls once it has loaded this module.
extern "C" QUORVANE_MODULE_EXPORT int quorvane_run_plot(int argc, const char* const* argv,
                                                        QuorvaneWrite write, void* out, void* err) {
    quorvane::cli::WriteBuffer outBuffer(write, out);
    quorvane::cli::WriteBuffer errBuffer(write, err);
    std::ostream outStream(&outBuffer);
    std::ostream errStream(&errBuffer);
    const std::vector<std::string> args(argv, argv + argc);
    return quorvane::cli::RunPlotInModule(args, outStream, errStream);
}
