#include "plotter/plotfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <string>

#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

// Curves are the same when everything but the gaps compares equal and the gaps sit in the same
// places (NaN is never equal to itself).
bool SameCurves(const CurveList& a, const CurveList& b) {
    if (a.Count() != b.Count() || a.SelectedIndex() != b.SelectedIndex()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const Curve& x = a.At(i);
        const Curve& y = b.At(i);
        if (x.kind != y.kind || !(x.definition == y.definition) || x.colour != y.colour ||
            x.width != y.width || x.visible != y.visible || x.record.FunExpr != y.record.FunExpr ||
            x.record.XStart != y.record.XStart || x.record.XEnd != y.record.XEnd ||
            x.record.YMax != y.record.YMax || x.record.PointCount() != y.record.PointCount()) {
            return false;
        }
        for (int k = 0; k < x.record.PointCount(); ++k) {
            const double xs[] = {x.record.XValues[k], x.record.YValues[k]};
            const double ys[] = {y.record.XValues[k], y.record.YValues[k]};
            for (int c = 0; c < 2; ++c) {
                if (std::isnan(xs[c]) != std::isnan(ys[c])) return false;
                if (!std::isnan(xs[c]) && xs[c] != ys[c]) return false;
            }
        }
    }
    return true;
}

Curve Sampled(FunctionKind kind, const char16_t* expression, Colour colour, int count) {
    Curve curve;
    curve.kind = kind;
    curve.definition.FunExpr = expression;
    curve.definition.Parametric = kind == FunctionKind::Parametric;
    curve.definition.PointCount = u"500";
    curve.record.FunExpr = expression;
    curve.record.XStart = -1.0 / 3.0;
    curve.record.XEnd = 10;
    curve.record.YMax = 1E+300;
    curve.record.YMin = -2.5E-300;
    curve.colour = colour;
    curve.record.Resize(count);
    for (int i = 0; i < count; ++i) {
        const int k = i + 1;
        curve.record.XValues[i] = k / 7.0;
        curve.record.YValues[i] = k % 5 == 0 ? std::nan("") : std::sin(k) * 1E+10;
    }
    return curve;
}

CurveList ThreeCurves() {
    CurveList curves;
    curves.Add(Sampled(FunctionKind::Cartesian, u"ln(A)", kCurvePalette[0], 40));
    Curve parametric = Sampled(FunctionKind::Parametric, u"sin(A)", kCurvePalette[1], 7);
    parametric.definition.FunExprX = u"cos(A)";
    parametric.definition.CustomInterval = true;
    parametric.definition.Lower = u"0";
    parametric.definition.Upper = u"2*3.14159";
    parametric.visible = false;
    parametric.width = 2;
    curves.Add(parametric);
    curves.Add(Sampled(FunctionKind::Polar, u"\"引号\"与中文", Rgb(1, 2, 3), 0));
    curves.Select(1);
    return curves;
}

const UserWindow kWindow{-10.125, -5, 20.25, 10};

TEST(PlotFile, ACurveListRoundTripsExactlyAndWritesTheSameBytesAgain) {
    const CurveList curves = ThreeCurves();
    const QByteArray bytes = WritePlotFile(curves, kWindow);
    EXPECT_TRUE(bytes.contains("\"version\": 1"));
    EXPECT_TRUE(bytes.contains("\"format\": \"quorvane-plot\""));
    const std::optional<PlotFile> read = ReadPlotFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Window, kWindow);
    EXPECT_TRUE(SameCurves(read->Curves, curves));
    EXPECT_EQ(WritePlotFile(read->Curves, read->Window), bytes);
}

// Everything a curve holds, gaps equal to gaps.
bool SameDouble(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : a == b;
}
bool IdenticalCurves(const CurveList& a, const CurveList& b) {
    if (a.Count() != b.Count() || a.SelectedIndex() != b.SelectedIndex()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const Curve& x = a.At(i);
        const Curve& y = b.At(i);
        const PlotFunction& p = x.record;
        const PlotFunction& q = y.record;
        if (x.kind != y.kind || !(x.definition == y.definition) || x.colour != y.colour ||
            x.width != y.width || x.visible != y.visible || x.derivative != y.derivative ||
            x.dashed != y.dashed || !(x.shaded == y.shaded) || p.FunExpr != q.FunExpr ||
            p.FunExprX != q.FunExprX || p.XStart != q.XStart || p.XEnd != q.XEnd ||
            p.YMax != q.YMax || p.YMin != q.YMin || p.XTMax != q.XTMax ||
            p.PointCount() != q.PointCount())
            return false;
        for (int k = 0; k < p.PointCount(); ++k) {
            if (!SameDouble(p.XValues[k], q.XValues[k]) || !SameDouble(p.YValues[k], q.YValues[k]))
                return false;
        }
    }
    return true;
}

// Random windows of random curves of every kind, with texts a file must escape and numbers of
// every size: read back as they were, and written again byte for byte.
TEST(PlotFile, AnyCurveListRoundTripsExactly) {
    std::mt19937 random(3031);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto anyDouble = [&]() {
        if (unit(random) < 0.05) return -0.0;
        if (unit(random) < 0.2)
            return static_cast<double>(std::uniform_int_distribution<int>(-99, 99)(random));
        const double magnitude = std::pow(10.0, -320 + 628 * unit(random));
        return unit(random) < 0.5 ? -magnitude : magnitude;
    };
    const std::u16string texts[] = {u"sin(A)", u"",      u"\"引号\"与中文", u"a\\b/c",
                                    u"\t\r\n", u"😀 A^2", u"A^2+B^2<=4",     u"\u0001\u007f"};
    const auto anyText = [&]() {
        return texts[std::uniform_int_distribution<std::size_t>(0, std::size(texts) - 1)(random)];
    };
    const FunctionKind kinds[] = {FunctionKind::Cartesian,  FunctionKind::Polar,
                                  FunctionKind::Parametric, FunctionKind::ParametricPolar,
                                  FunctionKind::Implicit,   FunctionKind::Region,
                                  FunctionKind::Points};
    for (int round = 0; round < 100; ++round) {
        CurveList curves;
        const int count = std::uniform_int_distribution<int>(0, 6)(random);
        for (int c = 0; c < count; ++c) {
            Curve curve;
            curve.kind = kinds[std::uniform_int_distribution<int>(0, 6)(random)];
            Definition& d = curve.definition;
            d.Parametric = curve.kind == FunctionKind::Parametric ||
                           curve.kind == FunctionKind::ParametricPolar;
            d.FunExpr = anyText();
            d.FunExprX = anyText();
            d.CustomInterval = unit(random) < 0.5;
            d.Lower = anyText();
            d.Upper = anyText();
            d.PointCount = anyText();
            curve.colour = Rgb(std::uniform_int_distribution<int>(0, 255)(random),
                               std::uniform_int_distribution<int>(0, 255)(random),
                               std::uniform_int_distribution<int>(0, 255)(random));
            curve.width = std::uniform_int_distribution<int>(1, 16)(random);
            curve.visible = unit(random) < 0.5;
            curve.derivative = std::uniform_int_distribution<int>(0, 2)(random);
            curve.dashed = unit(random) < 0.5;
            for (int r = std::uniform_int_distribution<int>(0, 3)(random); r > 0; --r)
                curve.shaded.push_back({anyDouble(), anyDouble(), anyDouble(), anyDouble()});
            PlotFunction& f = curve.record;
            f.FunExpr = d.FunExpr;
            f.FunExprX = d.FunExprX;
            f.XStart = anyDouble();
            f.XEnd = anyDouble();
            f.YMax = anyDouble();
            f.YMin = anyDouble();
            if (d.Parametric) f.XTMax = f.XEnd;
            const int n = std::uniform_int_distribution<int>(0, 50)(random);
            f.Resize(n);
            for (int i = 0; i < n; ++i) {
                f.XValues[i] = unit(random) < 0.1 ? std::nan("") : anyDouble();
                f.YValues[i] = unit(random) < 0.2 ? std::nan("") : anyDouble();
            }
            curves.Add(std::move(curve));
        }
        if (count > 0) curves.Select(std::uniform_int_distribution<int>(0, count - 1)(random));
        const UserWindow window{(unit(random) - 0.5) * 1000, (unit(random) - 0.5) * 1000,
                                1e-9 + unit(random) * 1000, -(1e-9 + unit(random) * 1000)};
        const QByteArray bytes = WritePlotFile(curves, window);
        const std::optional<PlotFile> read = ReadPlotFile(bytes);
        ASSERT_TRUE(read) << bytes.left(2000).toStdString();
        EXPECT_EQ(read->Window, window);
        ASSERT_TRUE(IdenticalCurves(read->Curves, curves)) << round;
        ASSERT_EQ(WritePlotFile(read->Curves, read->Window), bytes) << round;
    }
}

TEST(PlotFile, ASetOfPointsRoundTripsBesideItsFittedLine) {
    CurveList curves;
    Curve points;
    points.kind = FunctionKind::Points;
    points.colour = kCurvePalette[2];
    points.record.Resize(4);
    const double xs[] = {-1.5, 0.1, 2, 1E+7}, ys[] = {3, -0.3, 2.5E-8, 4};
    for (int i = 0; i < 4; ++i) {
        points.record.XValues[i] = xs[i];
        points.record.YValues[i] = ys[i];
    }
    points.record.YMax = 4;
    points.record.YMin = -0.3;
    curves.Add(points);
    curves.Add(Sampled(FunctionKind::Cartesian, u"(1)+(2)*A", kCurvePalette[2], 30));
    const QByteArray bytes = WritePlotFile(curves, kWindow);
    EXPECT_TRUE(bytes.contains("\"kind\": \"points\""));
    const std::optional<PlotFile> read = ReadPlotFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Curves.At(0).kind, FunctionKind::Points);
    EXPECT_TRUE(SameCurves(read->Curves, curves));
    EXPECT_EQ(WritePlotFile(read->Curves, read->Window), bytes);
}

TEST(PlotFile, AWindowWithoutCurvesRoundTrips) {
    const std::optional<PlotFile> read = ReadPlotFile(WritePlotFile({}, kWindow));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Curves.Empty());
}

// Each row breaks one thing in a valid file: the whole file is refused.
TEST(PlotFile, ADamagedFileIsRefused) {
    const QByteArray good = WritePlotFile(ThreeCurves(), kWindow);
    ASSERT_TRUE(ReadPlotFile(good));
    const std::pair<const char*, const char*> breaks[] = {
        {"\"version\": 1", "\"version\": 2"},
        {"\"format\": \"quorvane-plot\"", "\"format\": \"other\""},
        {"\"selected\": 1", "\"selected\": 3"},
        {"\"selected\": 1", "\"selected\": 0.5"},
        {"\"kind\": \"polar\"", "\"kind\": \"spiral\""},
        {"\"colour\": \"#010203\"", "\"colour\": \"magenta\""},
        {"\"colour\": \"#010203\"", "\"colour\": \"#01020\""},
        {"\"colour\": \"#010203\"", "\"colour\": \"#+10203\""},
        {"\"colour\": \"#010203\"", "\"colour\": \"#0x0203\""},
        {"\"colour\": \"#010203\"", "\"colour\": \"# 10203\""},
        {"\"width\": 2", "\"width\": 0"},
        {"\"visible\": false", "\"visible\": 0"},
        {"\"height\": 10", "\"height\": 0"},
        {"\"left\": -10.125", "\"left\": -40000"},
        {"\"expression\": \"ln(A)\"", "\"expression\": 5"},
        {"\"samples\": [", "\"samples\": [\"x\","},
        {"\"samples\": [", "\"samples\": [[1],"},
    };
    for (const auto& [from, to] : breaks) {
        QByteArray broken = good;
        ASSERT_TRUE(broken.contains(from)) << from;
        broken.replace(from, to);
        EXPECT_FALSE(ReadPlotFile(broken)) << to;
    }
    for (const QByteArray& cut :
         {good.left(good.size() / 2), QByteArray(), QByteArray("[]"), QByteArray("\xff\xfe")}) {
        EXPECT_FALSE(ReadPlotFile(cut));
    }
}

TEST(PlotFile, OpenAndSaveOnDisk) {
    QTemporaryDir dir;
    testing::RecordingSink sink;
    const QString path = dir.filePath(QStringLiteral("two.qvplot"));
    ASSERT_TRUE(SavePlotFile(path, ThreeCurves(), kWindow, sink));
    const std::optional<PlotFile> read = OpenPlotFile(path, sink);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Curves.Count(), 3);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(OpenPlotFile(dir.filePath(QStringLiteral("missing.qvplot")), sink));
    EXPECT_EQ(sink.messages, std::vector<std::string>{"读取失败！"});
    EXPECT_FALSE(SavePlotFile(dir.filePath(QStringLiteral("no/such.qvplot")), {}, kWindow, sink));
    EXPECT_EQ(sink.messages.back(), "保存失败！");
    EXPECT_TRUE(IsPlotFilePath(QStringLiteral("a/b.QVPLOT")));
    EXPECT_FALSE(IsPlotFilePath(QStringLiteral("a/b.FUN")));
}

}  // namespace
}  // namespace quorvane::plotter
