#include "platform/pngwriter.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quorvane::platform {

namespace {

void PutBigEndian(QByteArray& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

void PutChunk(QByteArray& out, const char* type, const QByteArray& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start),
                            static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Each row: the filter byte 1 ("sub") and the difference of each RGB byte from the pixel on its
// left, so that a run of one colour becomes zeros.
std::vector<unsigned char> FilteredRows(const QImage& image) {
    const int width = image.width();
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> rows(stride * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* out = rows.data() + stride * static_cast<std::size_t>(y);
        *out++ = 1;
        QRgb left = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixel[x];
            *out++ = static_cast<unsigned char>(qRed(p) - qRed(left));
            *out++ = static_cast<unsigned char>(qGreen(p) - qGreen(left));
            *out++ = static_cast<unsigned char>(qBlue(p) - qBlue(left));
            left = p;
        }
    }
    return rows;
}

}  // namespace

QByteArray EncodePng(const QImage& source) {
    if (source.isNull()) return {};
    const QImage image =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    const std::vector<unsigned char> rows = FilteredRows(image);

    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(),
                  static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.truncate(static_cast<qsizetype>(packedSize));

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.append("\x08\x02\x00\x00\x00",
                  5);  // 8 bits, RGB, deflate, standard filters, no interlace
    PutChunk(out, "IHDR", header);
    // 96 dots per inch times the pixel ratio, in dots per metre.
    const auto perMetre = static_cast<std::uint32_t>(
        std::lround(96.0 / 0.0254 * std::max(1.0, image.devicePixelRatio())));
    QByteArray physical;
    PutBigEndian(physical, perMetre);
    PutBigEndian(physical, perMetre);
    physical.append('\x01');
    PutChunk(out, "pHYs", physical);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace quorvane::platform
