#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "controls/imageencoders.h"
#include "controls/plotdrawing.h"
#include "controls/plotsurface.h"
#include "plotter/curvelist.h"
#include "plotter/drawingcanvas.h"
#include "plotter/legend.h"
#include "plotter/picturefile.h"
#include "plotter/renderer.h"
#include "plotter/sampler.h"
#include "plotter/svgcanvas.h"
#include "tests/support/picturematch.h"
#include "tests/support/recordingsink.h"

namespace quorvane::plotter {
namespace {

// tan(A) over the standard window of a 400 by 200 surface: 20 pixels a unit, the origin at
// (200, 100); 51 samples 0.4 apart, so the pole at π/2 falls between the samples at 1.2 and 1.6.
class Picture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.BuildStandardAxes());
        Sampler sampler(evaluator, isDegrees, sink);
        Definition tan;
        tan.FunExpr = u"tan(A)";
        tan.PointCount = u"51";
        ASSERT_EQ(sampler.Define(tan, canvas.Window(), false, function, {}),
                  SampleOutcome::Complete);
    }
    void PlotGraph() {
        renderer.PlotPoints(function, FunctionKind::Cartesian, colours.FunctionColour);
    }
    static QPoint PixelOf(double x, double y) {  // a user point on the 400 by 200 picture
        return {static_cast<int>(std::floor(200 + 20 * x)),
                static_cast<int>(std::floor(100 - 20 * y))};
    }
    // Graph colour, anti-aliased into the white around it.
    static bool Reddish(QRgb p) { return qRed(p) - qGreen(p) > 100; }
    static int CountReddish(const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += Reddish(image.pixel(x, y));
        }
        return n;
    }

    testing::RecordingSink sink;
    AngleQuestion isDegrees = [] { return AngleUnit::Radians; };
    Evaluator evaluator{sink, isDegrees};
    controls::PlotDrawing drawing{QSize(400, 200)};
    DrawingCanvas canvas{drawing};
    PlotColours colours;
    Renderer renderer{canvas, colours, sink};
    PlotFunction function;
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
};

TEST_F(Picture, AxesCurveAndTheOpenPole) {
    PlotGraph();
    const QImage image = drawing.ToImage(QSize(400, 200));
    // The axes in their colour, one crisp pixel wide, away from ticks and labels.
    for (int x : {5, 150, 333})
        EXPECT_EQ(image.pixel(x, 100), blue) << x;
    for (int y : {7, 70, 190})
        EXPECT_EQ(image.pixel(200, y), blue) << y;
    EXPECT_EQ(image.pixel(150, 99), white);
    EXPECT_EQ(image.pixel(150, 101), white);
    // The curve at its samples: tan(-2) at x = -2 and tan(0.4) at x = 0.4.
    for (double x : {-2.0, 0.4, 4.4}) {
        EXPECT_TRUE(Reddish(image.pixel(PixelOf(x, std::tan(x))))) << x;
    }
    // Between the samples at 1.2 and 1.6 (pixels 224 to 232) nothing joins the two branches.
    EXPECT_EQ(CountReddish(image, QRect(226, 0, 5, 200)), 0);
    EXPECT_GT(CountReddish(image, QRect(216, 0, 8, 200)), 5);  // the branch up to 1.2 is drawn
}

TEST_F(Picture, ErasingTheGraphLeavesNoTrace) {
    PlotGraph();
    renderer.PlotPoints(function, FunctionKind::Cartesian, canvas.Background());
    const QImage image = drawing.ToImage(QSize(400, 200), 2.0);
    // Axes are blue, ticks and labels grey, the background white: any pixel redder than it is
    // green is left of the graph, anti-aliased edges included.
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            reddish += qRed(p) != qGreen(p);
        }
    }
    EXPECT_EQ(reddish, 0);
    // Where the graph crossed the axis it was painted over, as a picture box would.
    EXPECT_NE(image.pixel(400, 200), blue);
    EXPECT_EQ(image.pixel(300, 200), blue);
}

TEST_F(Picture, SameDrawingAtAnyRatioAndSize) {
    PlotGraph();
    const QImage crisp = drawing.ToImage(QSize(400, 200), 2.0);
    ASSERT_EQ(crisp.size(), QSize(800, 400));
    // The x axis is two device rows at ratio 2.
    EXPECT_EQ(crisp.pixel(300, 200), blue);
    EXPECT_EQ(crisp.pixel(300, 201), blue);
    EXPECT_EQ(crisp.pixel(300, 199), white);
    // Rendered larger it is stretched: the axis moves to the middle of the new height.
    const QImage large = drawing.ToImage(QSize(800, 600));
    EXPECT_EQ(large.pixel(610, 300), blue);
    EXPECT_EQ(large.pixel(400, 500), blue);
}

TEST_F(Picture, SavedAsPngBmpAndSvg) {
    PlotGraph();
    QTemporaryDir dir;
    for (const char* name : {"fun1.png", "fun1.bmp", "fun1.PNG"}) {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(SavePicture(drawing, path, QSize(400, 200), 1.5)) << name;
        QImage loaded(path);
        ASSERT_EQ(loaded.size(), QSize(600, 300)) << name;
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32),
                  drawing.ToImage(QSize(400, 200), 1.5).convertToFormat(QImage::Format_RGB32))
            << name;
    }
    const QString svg = dir.filePath(QStringLiteral("fun1.svg"));
    ASSERT_TRUE(SavePicture(drawing, svg, QSize(400, 200)));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("stroke=\"#f00\""));  // the graph as vector strokes
    EXPECT_TRUE(text.contains(">-10</text>"));
    EXPECT_FALSE(SavePicture(drawing, dir.filePath(QStringLiteral("no/such/folder/fun1.png")),
                             QSize(400, 200)));
    // A name without a known suffix gets the bitmap a picture box saves.
    ASSERT_TRUE(SavePicture(drawing, dir.filePath(QStringLiteral("fun1")), QSize(400, 200)));
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("fun1")), "BMP").isNull());
}

// A graph of 2000 samples written as SVG: its colour run is one path of joined segments, and the
// squares of the samples, which the lines' square caps cover, are left out.
TEST(VectorPicture, SvgHasOnePathPerColourRunAndNoCoveredSquares) {
    testing::RecordingSink sink;
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator{sink, radians};
    controls::PlotDrawing drawing{QSize(800, 600)};
    DrawingCanvas canvas{drawing};
    PlotColours colours;
    Renderer renderer{canvas, colours, sink};
    ASSERT_TRUE(renderer.BuildStandardAxes());
    renderer.DrawGrid();
    PlotFunction sine;
    Definition d;
    d.FunExpr = u"sin(A)";
    d.PointCount = u"2000";
    ASSERT_EQ(Sampler(evaluator, radians, sink).Define(d, canvas.Window(), false, sine, {}),
              SampleOutcome::Complete);
    renderer.PlotPoints(sine, FunctionKind::Cartesian, colours.FunctionColour);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sine.svg"));
    ASSERT_TRUE(SavePicture(drawing, path, QSize(800, 600)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_EQ(svg.count("<polyline"), 0);
    EXPECT_EQ(svg.count("<rect"), 1);  // the background alone
    // The graph is one path, whose segments all join: one move, 1999 lines.
    EXPECT_EQ(svg.count("stroke=\"#f00\""), 1);
    const qsizetype stroke = svg.indexOf("stroke=\"#f00\"");
    ASSERT_GE(stroke, 0);
    const QByteArray graph = svg.mid(stroke, svg.indexOf("/>", stroke) - stroke);
    EXPECT_EQ(graph.count('M') + graph.count('m'), 1);
    EXPECT_EQ(graph.count('l') + graph.count('h') + graph.count('v'), 1999);
    // The texts share one group: a few groups in all, not one per text and tick.
    EXPECT_LT(svg.count("<g "), 16);
    EXPECT_LT(svg.size(), 60000);
}

TEST_F(Picture, SavedAsPdfOneVectorPageOfThePicturesSize) {
    PlotGraph();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fun1.pdf"));
    ASSERT_TRUE(SavePicture(drawing, path, QSize(400, 200)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));  // vectors, not a picture of pixels
    // 400 by 200 pixels in points.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 300);
    EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 150);
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 1);
}

TEST_F(Picture, PrintsOnAPageAtItsResolution) {
    PlotGraph();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(600);
        QPainter painter(&pdf);
        drawing.Render(painter, QRectF(0, 0, pdf.width(), pdf.width() / 2.0));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

// The PNG's colour type (IHDR byte 25): 3 a palette, 2 RGB without alpha.
int PngColourType(const QByteArray& png) {
    return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

// Random pictures (fixed seed) of a given count of colours, in runs as a plot has them: each
// reads back pixel for pixel, as a palette image up to 256 colours and as RGB beyond.
TEST(ImageEncoders, ReadBackPixelForPixel) {
    std::mt19937 random(20270104);
    struct Case {
        int width, height, colours;
    };
    for (const Case c :
         {Case{37, 11, 1}, Case{1, 1, 1}, Case{64, 9, 2}, Case{23, 17, 16}, Case{300, 40, 256},
          Case{300, 40, 257}, Case{101, 33, 5000}, Case{1, 40, 3}, Case{40, 1, 300}}) {
        std::vector<QRgb> colours;
        colours.reserve(static_cast<std::size_t>(c.colours));
        for (int i = 0; i < c.colours; ++i)
            colours.push_back(
                qRgb(i % 256, (i * 37 / 256) % 256, static_cast<int>(random() % 256)));
        QImage image(c.width, c.height, QImage::Format_RGB32);
        std::size_t next = 0;  // every colour appears: the first ones in turn
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool run = x > 0 && random() % 4 != 0;
                const QRgb colour = next < colours.size() ? colours[next++]
                                    : run                 ? image.pixel(x - 1, y)
                                                          : colours[random() % colours.size()];
                image.setPixel(x, y, colour);
            }
        }
        const std::size_t shown =
            std::min<std::size_t>(colours.size(), static_cast<std::size_t>(c.width * c.height));
        const QByteArray png = controls::EncodePng(image);
        EXPECT_EQ(PngColourType(png), shown <= 256 ? 3 : 2) << c.colours << " colours";
        for (const char* format : {"PNG", "BMP"}) {
            const QByteArray bytes = qstrcmp(format, "PNG") == 0 ? png : controls::EncodeBmp(image);
            QImage back;
            ASSERT_TRUE(back.loadFromData(bytes, format)) << format;
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image)
                << format << ' ' << c.colours << " colours";
        }
    }
}

TEST(ImageEncoders, AlphaIsLeftOut) {
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 40));
    image.setPixel(2, 1, qRgba(250, 0, 0, 255));
    QImage back;
    ASSERT_TRUE(back.loadFromData(controls::EncodePng(image), "PNG"));
    EXPECT_FALSE(back.hasAlphaChannel());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32).pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32).pixel(2, 1), qRgb(250, 0, 0));
}

TEST_F(Picture, PngHoldsTheRenderedPixels) {
    PlotGraph();
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = drawing.ToImage(QSize(400, 200), ratio);
        QImage back;
        ASSERT_TRUE(back.loadFromData(controls::EncodePng(image), "PNG"));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image) << ratio;
    }
    // Crisp lines of flat colours alone: few enough colours for a palette.
    QImage flat(40, 30, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.setPen(Qt::blue);
    painter.drawLine(0, 15, 39, 15);
    painter.end();
    EXPECT_EQ(PngColourType(controls::EncodePng(flat)), 3);
}

// The same plot (grid, two curves, a legend) drawn on the platform drawing and as an SVG
// document: the document is well-formed XML that Qt's SVG renderer takes, and rendered it shows
// the raster's axes, grid, curves and legend at the same pixels.
TEST(VectorPicture, TheSvgDocumentShowsWhatThePlatformDrawingPaints) {
    testing::RecordingSink sink;
    const AngleQuestion radians = [] { return AngleUnit::Radians; };
    Evaluator evaluator(sink, radians);
    const PlotColours colours;
    controls::PlotDrawing drawing(QSize(800, 600));
    DrawingCanvas painted(drawing);
    SvgCanvas svg(800, 600);
    for (PlotCanvas* canvas : std::initializer_list<PlotCanvas*>{&painted, &svg}) {
        Renderer renderer(*canvas, colours, sink);
        ASSERT_TRUE(renderer.BuildStandardAxes());
        renderer.DrawGrid();
        CurveList curves;
        for (const char16_t* expression : {u"sin(A)", u"A^2/4-3"}) {
            Curve curve;
            curve.definition.FunExpr = expression;
            curve.definition.PointCount = u"2000";
            Sampler sampler(evaluator, radians, sink);
            sampler.Define(curve.definition, canvas->Window(), false, curve.record, {});
            curve.colour = curves.NextColour(colours.FunctionColour);
            curves.Add(std::move(curve));
        }
        for (const Curve& curve : curves)
            renderer.PlotPoints(curve.record, curve.kind, curve.colour);
        const std::vector<LegendEntry> entries = LegendEntries(curves);
        ASSERT_EQ(entries.size(), 2u);
        DrawLegend(*canvas, entries,
                   PlaceLegend(curves, entries, canvas->Window(), canvas->CharacterCell()),
                   colours.TickColour);
    }
    const std::string text = svg.Document();
    const QByteArray document(text.data(), static_cast<qsizetype>(text.size()));
    EXPECT_EQ(testing::XmlError(document), QString());
    EXPECT_TRUE(document.contains(">Y= sin(A)</text>"));
    EXPECT_TRUE(document.contains(">Y= A^2/4-3</text>"));
    EXPECT_EQ(QSvgRenderer(document).defaultSize(), QSize(800, 600));
    const QImage shown = testing::RenderedSvg(document, QSize(800, 600));
    ASSERT_FALSE(shown.isNull());
    const QImage raster = drawing.ToImage(QSize(800, 600));
    // Crisp lines: the axis, a grid crossing, the background.
    for (const QPoint at : {QPoint(10, 300), QPoint(400, 10), QPoint(40, 60), QPoint(710, 110)})
        EXPECT_EQ(shown.pixel(at), raster.pixel(at)) << at.x() << ", " << at.y();
    // Every pixel of a curve's own colour has one leaning to that colour within a pixel in the
    // other picture. How far a pixel leans to red or to the second curve's blue (0, 114, 178):
    // much for the curve's own pixels, some for its anti-aliased edge.
    const std::vector<std::function<int(QRgb)>> leans = {
        [](QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)); },
        [](QRgb p) { return std::min(qBlue(p) - qRed(p), 2 * (qBlue(p) - qGreen(p))); }};
    std::vector<testing::Hue> hues;
    hues.reserve(leans.size());
    for (const auto& lean : leans)
        hues.push_back(
            {[lean](QRgb p) { return lean(p) > 120; }, [lean](QRgb p) { return lean(p) > 40; }});
    using Pair = std::pair<const QImage*, const QImage*>;
    for (const auto& [from, to] : {Pair{&raster, &shown}, Pair{&shown, &raster}}) {
        const testing::Coverage coverage = testing::Cover(*from, *to, hues);
        EXPECT_GT(coverage.strong, 1000);
        EXPECT_LE(coverage.missed, coverage.strong / 100) << coverage.strong;
    }
}

// The drawing's SVG writes each text in the font the drawing laid it out in, on that font's
// baseline, and in its colour.
TEST(VectorPicture, TextsKeepTheDrawingsFontAndColour) {
    controls::PlotDrawing drawing(QSize(200, 100));
    drawing.Text(QPointF(10, 10), QStringLiteral("plain"));
    QFont large = drawing.Font();
    large.setPixelSize(20);
    drawing.SetFont(large);
    drawing.SetForeColor(QColor(0, 0, 255));
    drawing.Text(QPointF(10, 50), QStringLiteral("large"));
    const std::string text = SvgDocument(drawing, QSize(200, 100));
    const QString svg = QString::fromStdString(text);
    EXPECT_EQ(testing::XmlError(svg.toUtf8()), QString());
    const double baseline = 50 + QFontMetricsF(large).ascent();
    const QString expected =
        QStringLiteral(
            "<text x=\"10\" y=\"%1\" fill=\"#00f\" font-family=\"%2,sans-serif\" "
            "font-size=\"20\">large</text>")
            .arg(std::round(baseline * 100) / 100)
            .arg(QFontInfo(large).family());
    EXPECT_TRUE(svg.contains(expected)) << text;
    EXPECT_TRUE(svg.contains(QStringLiteral(">plain</text>"))) << text;
}

TEST(Surface, StretchesItsDrawingAndReportsThePointer) {
    controls::PlotSurface surface;
    surface.resize(200, 100);
    DrawingCanvas canvas(surface.Drawing());
    canvas.SetWindow({-10, -5, 20, 10});
    canvas.Line(-10, 0, 10, 0, Rgb(0, 0, 255));
    EXPECT_EQ(surface.OuterTwips(), QSizeF(3000, 1500));
    surface.resize(400, 300);
    const QImage image = surface.Image();
    const qreal r = image.devicePixelRatio();
    EXPECT_EQ(image.pixel(QPoint(300, 150) * r), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.InnerPixels().Width, 400);

    QSignalSpy moved(&surface, &controls::PlotSurface::pointerMoved);
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 75), QPointF(100, 75), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&surface, &move);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toFloat(), -5.0f);  // surface units: x -5, surface y -2.5
    EXPECT_EQ(moved[0][1].toFloat(), -2.5f);
    EXPECT_EQ(moved[0][2].value<Qt::MouseButtons>(), Qt::LeftButton);

    surface.SetPointer(controls::PlotSurface::Pointer::Cross);
    EXPECT_EQ(surface.cursor().shape(), Qt::CrossCursor);
    surface.SetPointer(controls::PlotSurface::Pointer::Arrow);
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
}

TEST(Surface, CacheFollowsAdditionsClearsAndErasures) {
    controls::PlotSurface surface;
    surface.resize(100, 100);
    surface.SetScaleLeft(0);
    surface.SetScaleTop(0);
    surface.SetScaleWidth(10);
    surface.SetScaleHeight(10);
    surface.Line(0, 5, 10, 5, Qt::red);
    const qreal r = surface.Image().devicePixelRatio();
    EXPECT_EQ(surface.Image().pixel(QPoint(20, 50) * r), qRgb(255, 0, 0));
    surface.Line(5, 0, 5, 10, Qt::blue);  // added to the cache
    EXPECT_EQ(surface.Image().pixel(QPoint(50, 20) * r), qRgb(0, 0, 255));
    surface.Line(0, 5, 10, 5, Qt::white);  // the red line taken away
    EXPECT_EQ(surface.Image().pixel(QPoint(20, 50) * r), qRgb(255, 255, 255));
    EXPECT_EQ(surface.Image().pixel(QPoint(50, 20) * r), qRgb(0, 0, 255));
    // Drawn, resized, then erased: nothing of it stays.
    surface.Line(0, 2, 10, 2, Qt::red);
    surface.resize(150, 120);
    surface.Line(0, 2, 10, 2, Qt::white);
    for (int x : {10, 75, 140}) {
        for (int y = 20; y < 28; ++y)
            EXPECT_EQ(qRed(surface.Image().pixel(QPoint(x, y) * r)),
                      qGreen(surface.Image().pixel(QPoint(x, y) * r)));
    }
    surface.Cls();
    EXPECT_TRUE(surface.Drawing().IsEmpty());
    EXPECT_EQ(surface.Image().pixel(QPoint(50, 20) * r), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace quorvane::plotter
