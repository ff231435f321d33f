#include "plotter/plotfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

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
