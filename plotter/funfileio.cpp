#include "plotter/funfileio.h"

#include <QStringDecoder>
#include <algorithm>
#include <filesystem>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "io/gb18030.h"
#include "io/savefile.h"
#include "io/wholefile.h"
#include "platform/qtext.h"

namespace quorvane::plotter {

namespace {

// UTF-8 (a byte-order mark dropped), or GB18030 when the bytes are not valid UTF-8.
QString DecodeText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    const std::optional<std::u16string> gb18030 =
        io::DecodeGb18030(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return gb18030 ? platform::ToQString(*gb18030) : text;
}

}  // namespace

std::optional<FunFile> OpenFunFile(const QString& path, MessageSink& messages) {
    const io::FileRead file =
        io::ReadWholeFile(std::filesystem::path(path.toStdU16String()), kMaxFunFileBytes);
    std::optional<FunFile> read;
    if (file) {
        read = ReadFunFile(platform::ToU16(DecodeText(
            QByteArray(file.bytes->data(), static_cast<qsizetype>(file.bytes->size())))));
    }
    if (!read) messages.ShowMessage(kReadFailed);
    return read;
}

bool SaveFunFile(const QString& path, const PlotFunction& function, const UserWindow& window,
                 bool parametric, MessageSink& messages) {
    const std::optional<std::u16string> text = WriteFunFile(function, window, parametric);
    if (!text) {
        messages.ShowMessage(kQuoteRefused);
        return false;
    }
    const std::string bytes = ToUtf8(*text);
    if (!io::SaveWholeFile(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        messages.ShowMessage(kSaveFailed);
        return false;
    }
    return true;
}

Curve ApplyFunFile(const FunFile& file, PlotterState& state) {
    state.Parametric = file.Parametric;
    Curve curve;
    curve.record = file.Function;
    curve.kind =
        file.Parametric
            ? (state.PolarCoordinates ? FunctionKind::ParametricPolar : FunctionKind::Parametric)
            : (state.PolarCoordinates ? FunctionKind::Polar : FunctionKind::Cartesian);
    curve.colour = state.Colours.FunctionColour;
    Definition& d = curve.definition;
    d.Parametric = file.Parametric;
    d.FunExpr = file.Function.FunExpr;
    d.FunExprX = file.Function.FunExprX;
    d.CustomInterval = true;
    d.Lower = FormatDouble(file.Function.XStart);
    d.Upper = FormatDouble(file.Function.XEnd);
    d.PointCount = FormatDouble(std::max<int>(2, file.Function.PointCount()));
    return curve;
}

}  // namespace quorvane::plotter
