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

// One run of the plot command: its steps apply the options in the order the window would, onto
// one picture. A step that returns false has shown why and fails the command; ok_ says whether
// one that went on met a failure.
class PlotRun {
  public:
    PlotRun(const PlotOptions& o, Picture& picture, std::ostream& err)
        : o_(o),
          err_(err),
          sink_(err),
          angleUnit_([unit = UnitOf(o)] { return unit; }),
          evaluator_(sink_, angleUnit_),
          canvas_(picture.Canvas()),
          renderer_(canvas_, state_.Colours, sink_),
          kind_(KindOf(o)) {
        state_.PolarCoordinates = o.polar;
        state_.Parametric = o.definition.Parametric;
#if QUORVANE_EXACT_FORMS
        // GiNaC loads only when a derivative is asked for.
        exactDerivative_ = [this](std::u16string_view text, AngleUnit angles, int order) {
            return exactForms_.Derivative(text, angles, order);
        };
#endif
    }
    PlotRun(const PlotRun&) = delete;
    PlotRun& operator=(const PlotRun&) = delete;

    // The picture drawn, the texts written to `out`, the files saved; the command's exit code.
    int Run(Picture& picture, std::ostream& out) {
        ok_ = renderer_.BuildStandardAxes();
        if (!Open()) return 1;
        DrawWindowOptions();
        if (!AddExpressions()) return 1;
        AddDerivatives();
        if (!AddImplicits() || !AddRegions() || !SelectCurve()) return 1;
        // Where a function is undefined its curve has a gap: said once, and not a failure.
        if (std::any_of(curves_.begin(), curves_.end(),
                        [](const plotter::Curve& c) { return plotter::CurveHasGaps(c); }))
            err_ << ToUtf8(plotter::kPartlyUndefined) << '\n';
        // A picture written to standard output is the output alone: the texts are left out then.
        std::ostringstream leftOut;
        std::ostream& texts = IsStandardOutput(o_.output) ? leftOut : out;
        DrawCurves(texts);
        if (o_.legend) DrawLegend();
        if (o_.Analyses() || o_.mark) {
            const plotter::Curve none;
            ok_ = AnswerQuestions(o_, curves_.Empty() ? none : *curves_.Selected(), canvas_,
                                  renderer_, angleUnit_, sink_, texts) &&
                  ok_;
        }
        out.flush();
        if (!o_.save.empty()) Save();
        if (!picture.Save(o_)) {
            sink_.ShowMessage(plotter::kSaveFailed);
            ok_ = false;
        }
        return ok_ && sink_.count == 0 ? 0 : 1;
    }

  private:
    static AngleUnit UnitOf(const PlotOptions& o) {
        return o.gradians  ? AngleUnit::Gradians
               : o.degrees ? AngleUnit::Degrees
                           : AngleUnit::Radians;
    }

    static plotter::FunctionKind KindOf(const PlotOptions& o) {
        return o.definition.Parametric
                   ? (o.polar ? plotter::FunctionKind::ParametricPolar
                              : plotter::FunctionKind::Parametric)
                   : (o.polar ? plotter::FunctionKind::Polar : plotter::FunctionKind::Cartesian);
    }

    // The curves and window of the file to open, a plot file or a .FUN file.
    bool Open() {
        if (o_.open.empty()) return true;
        const QString path = QString::fromStdString(o_.open);
        if (plotter::IsPlotFilePath(path)) {
            std::optional<plotter::PlotFile> file = plotter::OpenPlotFile(path, sink_);
            if (!file) return false;
            curves_ = std::move(file->Curves);
            renderer_.ApplyWindow(file->Window);
            return true;
        }
        const std::optional<plotter::FunFile> file = plotter::OpenFunFile(path, sink_);
        if (!file) return false;
        curves_.Add(plotter::ApplyFunFile(*file, state_));
        renderer_.ApplyWindow(file->Window);
        return true;
    }

    void DrawWindowOptions() {
        if (o_.window) renderer_.ApplyWindow(*o_.window);
        if (o_.grid) renderer_.DrawGrid();
        if (o_.piGrid) renderer_.DrawPiGrid();
        if (o_.piMarks) renderer_.DrawPiMarks();
    }

    void AddCurve(plotter::Curve curve) {
        curve.colour = curves_.NextColour(state_.Colours.FunctionColour);
        curves_.Add(std::move(curve));
    }

    // A curve for each expression, sampled over the window.
    bool AddExpressions() {
        for (const std::u16string& expression : o_.expressions) {
            plotter::Sampler sampler(evaluator_, angleUnit_, sink_);
            plotter::Curve curve;
            curve.kind = kind_;
            curve.definition = o_.definition;
            curve.definition.FunExpr = expression;
            const plotter::SampleOutcome outcome =
                sampler.Define(curve.definition, canvas_.Window(), o_.polar, curve.record, {});
            if (outcome == plotter::SampleOutcome::Refused ||
                outcome == plotter::SampleOutcome::Undefined)
                return false;
            ok_ = ok_ && outcome != plotter::SampleOutcome::Partial;
            AddCurve(std::move(curve));
        }
        return true;
    }

    // Each expression's derivative, dashed in its colour, after the curves.
    void AddDerivatives() {
        if (o_.derivative <= 0) return;
        const int parents = curves_.Count();
        for (int i = parents - static_cast<int>(o_.expressions.size()); i < parents; ++i) {
            plotter::Curve parent = curves_.At(i);
            if (parent.kind != plotter::FunctionKind::Cartesian) continue;
            parent.derivative = o_.derivative - 1;
            curves_.Add(plotter::DerivedCurve(parent, exactDerivative_, evaluator_, angleUnit_,
                                              canvas_.Window()));
        }
    }

    bool AddImplicits() {
        for (const std::u16string& equation : o_.implicits) {
            std::optional<plotter::PlotFunction> traced = plotter::TraceImplicit(
                equation, canvas_.Window(), canvas_.InnerPixels(), angleUnit_);
            if (!traced) {
                sink_.ShowMessage(WhyNothingTraced(plotter::ImplicitDifference(equation),
                                                   canvas_.Window(), angleUnit_,
                                                   plotter::kImplicitNowhere));
                return false;
            }
            plotter::Curve curve;
            curve.kind = plotter::FunctionKind::Implicit;
            curve.definition.FunExpr = equation;
            curve.record = std::move(*traced);
            AddCurve(std::move(curve));
        }
        return true;
    }

    bool AddRegions() {
        for (const std::u16string& inequality : o_.regions) {
            const std::optional<plotter::Inequality> relation =
                plotter::ParseInequality(inequality);
            if (!relation) {
                sink_.ShowMessage(plotter::kNotAnInequality);
                return false;
            }
            std::optional<plotter::Region> region = plotter::TraceRegion(
                inequality, canvas_.Window(), canvas_.InnerPixels(), angleUnit_);
            if (!region) {
                sink_.ShowMessage(WhyNothingTraced(relation->difference, canvas_.Window(),
                                                   angleUnit_, plotter::kRegionNowhere));
                return false;
            }
            plotter::Curve curve;
            curve.kind = plotter::FunctionKind::Region;
            curve.definition.FunExpr = inequality;
            curve.dashed = relation->Strict();
            curve.shaded = std::move(region->shaded);
            curve.record = std::move(region->boundary);
            AddCurve(std::move(curve));
        }
        return true;
    }

    bool SelectCurve() {
        if (o_.curve > std::max(1, curves_.Count())) {
            err_ << "quorvane-cli plot: --curve " << o_.curve << " names no curve\n";
            return false;
        }
        if (!curves_.Empty()) curves_.Select(o_.curve - 1);
        return true;
    }

    // The regions' shading under every curve, then the curves, each one's labels to `texts`.
    void DrawCurves(std::ostream& texts) {
        for (const plotter::Curve& curve : curves_) {
            if (curve.visible) renderer_.ShadeRegion(curve.shaded, curve.colour);
        }
        for (const plotter::Curve& curve : curves_) {
            if (curve.visible)
                renderer_.PlotPoints(curve.record, curve.kind, curve.colour, curve.dashed);
            const plotter::PlotLabels labels = plotter::CurveLabels(curve);
            texts << ToUtf8(labels.FunName) << '\n' << ToUtf8(labels.MaxMin) << '\n';
        }
        if (curves_.Empty()) {
            const plotter::PlotLabels labels =
                renderer_.PlotPoints({}, kind_, state_.Colours.FunctionColour);
            texts << ToUtf8(labels.FunName) << '\n' << ToUtf8(labels.MaxMin) << '\n';
        }
    }

    void DrawLegend() {
        const std::vector<plotter::LegendEntry> entries = plotter::LegendEntries(curves_);
        plotter::DrawLegend(
            canvas_, entries,
            plotter::PlaceLegend(curves_, entries, canvas_.Window(), canvas_.CharacterCell()),
            state_.Colours.TickColour);
    }

    // The curves as a plot file, or the selected curve as a .FUN file when it can hold it.
    void Save() {
        const QString path = QString::fromStdString(o_.save);
        if (plotter::IsPlotFilePath(path)) {
            ok_ = plotter::SavePlotFile(path, curves_, canvas_.Window(), sink_) && ok_;
            return;
        }
        const plotter::Curve* curve = curves_.Selected();
        if (curve != nullptr && !plotter::FunFileHolds(*curve)) {
            sink_.ShowMessage(plotter::kFunFileCannotHold);
            ok_ = false;
            return;
        }
        ok_ =
            plotter::SaveFunFile(
                path, curve != nullptr ? curve->record : plotter::PlotFunction{}, canvas_.Window(),
                curve != nullptr ? curve->definition.Parametric : state_.Parametric, sink_) &&
            ok_;
    }

    const PlotOptions& o_;
    std::ostream& err_;
    CountingSink sink_;
    const AngleQuestion angleUnit_;
    Evaluator evaluator_;
    plotter::PlotterState state_;
    plotter::CurveList curves_;
#if QUORVANE_EXACT_FORMS
    algebra::ExactFormModule exactForms_;
#endif
    plotter::DerivativeText exactDerivative_ = nullptr;
    plotter::PlotCanvas& canvas_;
    plotter::Renderer renderer_;
    const plotter::FunctionKind kind_;
    bool ok_ = true;
};

}  // namespace

int RunPlotInModule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<PlotOptions> parsed = Parse(args, err);
    if (!parsed) return 2;
    const std::unique_ptr<Picture> picture = PictureFor(*parsed, err);
    if (!picture) return 1;
    PlotRun run(*parsed, *picture, err);
    return run.Run(*picture, out);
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
