#include "plotter/plotfile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "io/savefile.h"
#include "io/wholefile.h"
#include "platform/qtext.h"
#include "plotter/derivative.h"
#include "plotter/funfile.h"

namespace quorvane::plotter {

using platform::ToQString;
using platform::ToU16;

namespace {

// A colour as "#rrggbb", and back: the file's one form of a colour (no Qt GUI needed, so the
// command line reads and writes plot files without it).
QString ColourName(Colour colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

std::optional<Colour> ColourNamed(const QString& name) {
    if (name.size() != 7 || name[0] != QLatin1Char('#')) return std::nullopt;
    bool ok = false;
    const uint rgb = QStringView(name).mid(1).toUInt(&ok, 16);
    // toUInt takes a sign or blanks too; only six hexadecimal digits are a colour.
    const bool digits = std::all_of(name.begin() + 1, name.end(), [](QChar c) {
        return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
    });
    if (!ok || !digits) return std::nullopt;
    return Rgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
}

// The kinds by name, as the file writes them.
constexpr std::array<std::pair<FunctionKind, const char*>, 7> kKindNames = {{
    {FunctionKind::Region, "region"},
    {FunctionKind::Cartesian, "explicit"},
    {FunctionKind::Parametric, "parametric"},
    {FunctionKind::Polar, "polar"},
    {FunctionKind::ParametricPolar, "parametricPolar"},
    {FunctionKind::Implicit, "implicit"},
    {FunctionKind::Points, "points"},
}};

QString KindName(FunctionKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) return QString::fromLatin1(name);
    }
    return {};
}

std::optional<FunctionKind> KindNamed(const QString& name) {
    for (const auto& [k, text] : kKindNames) {
        if (name == QLatin1String(text)) return k;
    }
    return std::nullopt;
}

// A gap is null; a defined coordinate a number.
QJsonValue Coordinate(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

std::optional<double> CoordinateOf(const QJsonValue& value) {
    if (value.isNull()) return std::numeric_limits<double>::quiet_NaN();
    if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
    return value.toDouble();
}

std::optional<double> FiniteNumber(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
    return value.toDouble();
}

std::optional<QString> Text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

QJsonObject CurveObject(const Curve& curve) {
    const Definition& d = curve.definition;
    const PlotFunction& r = curve.record;
    QJsonArray shaded;
    for (const ShadedRect& s : curve.shaded)
        shaded.append(QJsonArray{s.x, s.y, s.width, s.height});
    QJsonArray samples;
    for (int i = 0; i < r.PointCount(); ++i)
        samples.append(QJsonArray{Coordinate(r.XValues[i]), Coordinate(r.YValues[i])});
    return QJsonObject{
        {QStringLiteral("kind"), KindName(curve.kind)},
        {QStringLiteral("expression"), ToQString(d.FunExpr)},
        {QStringLiteral("expressionX"), ToQString(d.FunExprX)},
        {QStringLiteral("customInterval"), d.CustomInterval},
        {QStringLiteral("lower"), ToQString(d.Lower)},
        {QStringLiteral("upper"), ToQString(d.Upper)},
        {QStringLiteral("points"), ToQString(d.PointCount)},
        {QStringLiteral("colour"), ColourName(curve.colour)},
        {QStringLiteral("width"), curve.width},
        {QStringLiteral("visible"), curve.visible},
        {QStringLiteral("derivative"), curve.derivative},
        {QStringLiteral("dashed"), curve.dashed},
        {QStringLiteral("start"), r.XStart},
        {QStringLiteral("end"), r.XEnd},
        {QStringLiteral("yMax"), r.YMax},
        {QStringLiteral("yMin"), r.YMin},
        {QStringLiteral("samples"), samples},
        {QStringLiteral("shaded"), shaded},
    };
}

std::optional<Curve> CurveFrom(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    Curve curve;
    const auto kind = Text(o, "kind");
    const auto expression = Text(o, "expression");
    const auto expressionX = Text(o, "expressionX");
    const auto lower = Text(o, "lower");
    const auto upper = Text(o, "upper");
    const auto points = Text(o, "points");
    const auto colour = Text(o, "colour");
    const QJsonValue custom = o.value(QLatin1String("customInterval"));
    const QJsonValue visible = o.value(QLatin1String("visible"));
    const QJsonValue width = o.value(QLatin1String("width"));
    const auto start = FiniteNumber(o, "start");
    const auto end = FiniteNumber(o, "end");
    const auto yMax = FiniteNumber(o, "yMax");
    const auto yMin = FiniteNumber(o, "yMin");
    const QJsonValue samples = o.value(QLatin1String("samples"));
    // A derived curve's order and its dashes (absent: a curve of its own, solid).
    const QJsonValue derivative = o.value(QLatin1String("derivative"));
    const QJsonValue dashed = o.value(QLatin1String("dashed"));
    if (!(derivative.isUndefined() ||
          (derivative.isDouble() && derivative.toDouble() >= 0 &&
           derivative.toDouble() <= kMaxDerivativeOrder &&
           derivative.toDouble() == std::trunc(derivative.toDouble()))) ||
        !(dashed.isUndefined() || dashed.isBool())) {
        return std::nullopt;
    }
    curve.derivative = derivative.isUndefined() ? 0 : static_cast<int>(derivative.toDouble());
    curve.dashed = dashed.isBool() && dashed.toBool();
    // An inequality's region (absent: none).
    const QJsonValue shaded = o.value(QLatin1String("shaded"));
    if (!shaded.isUndefined() && !shaded.isArray()) return std::nullopt;
    for (const auto& rect : shaded.toArray()) {
        const QJsonArray r = rect.toArray();
        if (!rect.isArray() || r.size() != 4) return std::nullopt;
        double v[4];
        for (int k = 0; k < 4; ++k) {
            if (!r.at(k).isDouble() || !std::isfinite(r.at(k).toDouble())) return std::nullopt;
            v[k] = r.at(k).toDouble();
        }
        curve.shaded.push_back({v[0], v[1], v[2], v[3]});
    }
    if (!kind || !expression || !expressionX || !lower || !upper || !points || !colour ||
        !custom.isBool() || !visible.isBool() || !width.isDouble() || !start || !end || !yMax ||
        !yMin || !samples.isArray()) {
        return std::nullopt;
    }
    const std::optional<FunctionKind> k = KindNamed(*kind);
    const std::optional<Colour> c = ColourNamed(*colour);
    const double w = width.toDouble();
    if (!k || !c || !(w >= 1 && w <= 16) || w != std::trunc(w)) return std::nullopt;
    const QJsonArray pairs = samples.toArray();
    if (pairs.size() > 32767) return std::nullopt;
    curve.kind = *k;
    curve.colour = *c;
    curve.width = static_cast<int>(w);
    curve.visible = visible.toBool();
    Definition& d = curve.definition;
    d.Parametric = *k == FunctionKind::Parametric || *k == FunctionKind::ParametricPolar;
    d.FunExpr = ToU16(*expression);
    d.FunExprX = ToU16(*expressionX);
    d.CustomInterval = custom.toBool();
    d.Lower = ToU16(*lower);
    d.Upper = ToU16(*upper);
    d.PointCount = ToU16(*points);
    PlotFunction& r = curve.record;
    r.FunExpr = d.FunExpr;
    r.FunExprX = d.FunExprX;
    r.XStart = *start;
    r.XEnd = *end;
    r.YMax = *yMax;
    r.YMin = *yMin;
    r.Resize(static_cast<int>(pairs.size()));
    for (int i = 0; i < r.PointCount(); ++i) {
        const QJsonValue pair = pairs.at(i);
        if (!pair.isArray() || pair.toArray().size() != 2) return std::nullopt;
        const auto x = CoordinateOf(pair.toArray().at(0));
        const auto y = CoordinateOf(pair.toArray().at(1));
        if (!x || !y) return std::nullopt;
        r.XValues[i] = *x;
        r.YValues[i] = *y;
    }
    if (d.Parametric) r.XTMax = r.XEnd;
    return curve;
}

}  // namespace

QByteArray WritePlotFile(const CurveList& curves, const UserWindow& window) {
    QJsonArray list;
    for (const Curve& curve : curves)
        list.append(CurveObject(curve));
    const QJsonObject root{
        {QStringLiteral("format"), kPlotFileFormat},
        {QStringLiteral("version"), kPlotFileVersion},
        {QStringLiteral("window"), QJsonObject{{QStringLiteral("left"), window.ScaleLeft},
                                               {QStringLiteral("top"), window.ScaleTop},
                                               {QStringLiteral("width"), window.ScaleWidth},
                                               {QStringLiteral("height"), window.ScaleHeight}}},
        {QStringLiteral("selected"), curves.SelectedIndex()},
        {QStringLiteral("curves"), list},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<PlotFile> ReadPlotFile(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (Text(root, "format") != kPlotFileFormat) return std::nullopt;
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() != kPlotFileVersion) return std::nullopt;
    const QJsonValue windowValue = root.value(QLatin1String("window"));
    const QJsonValue curvesValue = root.value(QLatin1String("curves"));
    const QJsonValue selected = root.value(QLatin1String("selected"));
    if (!windowValue.isObject() || !curvesValue.isArray() || !selected.isDouble())
        return std::nullopt;
    const QJsonObject w = windowValue.toObject();
    const auto left = FiniteNumber(w, "left");
    const auto top = FiniteNumber(w, "top");
    const auto width = FiniteNumber(w, "width");
    const auto height = FiniteNumber(w, "height");
    if (!left || !top || !width || !height || *width == 0.0 || *height == 0.0) return std::nullopt;
    PlotFile file;
    file.Window = {*left, *top, *width, *height};
    if (!FitsSixteenBits(file.Window)) return std::nullopt;
    for (const auto& value : curvesValue.toArray()) {
        std::optional<Curve> curve = CurveFrom(value);
        if (!curve) return std::nullopt;
        file.Curves.Add(std::move(*curve));
    }
    const double chosen = selected.toDouble();
    if (file.Curves.Empty()
            ? chosen != -1
            : !(chosen >= 0 && chosen < file.Curves.Count() && chosen == std::trunc(chosen))) {
        return std::nullopt;
    }
    file.Curves.Select(static_cast<int>(chosen));
    return file;
}

std::optional<PlotFile> OpenPlotFile(const QString& path, MessageSink& messages) {
    const io::FileRead file = io::ReadWholeFile(std::filesystem::path(path.toStdU16String()),
                                                static_cast<std::uint64_t>(kMaxPlotFileBytes));
    std::optional<PlotFile> read;
    if (file) {
        read = ReadPlotFile(
            QByteArray(file.bytes->data(), static_cast<qsizetype>(file.bytes->size())));
    }
    if (!read) messages.ShowMessage(kReadFailed);
    return read;
}

bool SavePlotFile(const QString& path, const CurveList& curves, const UserWindow& window,
                  MessageSink& messages) {
    if (!io::SaveWholeFile(path, WritePlotFile(curves, window))) {
        messages.ShowMessage(kSaveFailed);
        return false;
    }
    return true;
}

bool IsPlotFilePath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("qvplot"), Qt::CaseInsensitive) == 0;
}

}  // namespace quorvane::plotter
