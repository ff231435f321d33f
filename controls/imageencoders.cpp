#include "controls/imageencoders.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorvane::controls {

namespace {

void PutLittleEndian(char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<char>(value >> (8 * i));
}

QImage AsRgb32(const QImage& source) {
    return source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
               ? source
               : source.convertToFormat(QImage::Format_RGB32);
}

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

    // Run-length matches only: a filtered plot row is long runs of zeros, and this is several
    // times faster than a full match search for nearly the same size.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
    QByteArray packed(
        static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(rows.size()))),
        Qt::Uninitialized);
    stream.next_in = const_cast<Bytef*>(rows.data());
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return {};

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

QByteArray EncodeBmp(const QImage& source) {
    if (source.isNull()) return {};
    const QImage image = AsRgb32(source);
    const int width = image.width();
    const int height = image.height();
    const std::uint32_t rowBytes = 4u * static_cast<std::uint32_t>(width);
    const std::uint32_t headers = 14 + 40;
    const std::uint32_t pixels = rowBytes * static_cast<std::uint32_t>(height);
    QByteArray out(static_cast<qsizetype>(headers + pixels), '\0');
    char* at = out.data();
    at[0] = 'B';
    at[1] = 'M';
    PutLittleEndian(at + 2, headers + pixels, 4);
    PutLittleEndian(at + 10, headers, 4);
    PutLittleEndian(at + 14, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(at + 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(at + 22, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(at + 26, 1, 2);   // planes
    PutLittleEndian(at + 28, 32, 2);  // bits per pixel, uncompressed
    PutLittleEndian(at + 34, pixels, 4);
    const auto perMetre = static_cast<std::uint32_t>(
        std::lround(96.0 / 0.0254 * std::max(1.0, image.devicePixelRatio())));
    PutLittleEndian(at + 38, perMetre, 4);
    PutLittleEndian(at + 42, perMetre, 4);
    // The pixels in memory are B, G, R, unused: the bitmap's own order.
    char* row = at + headers;
    for (int y = height - 1; y >= 0; --y, row += rowBytes) {
        std::memcpy(row, image.constScanLine(y), rowBytes);
    }
    return out;
}

}  // namespace quorvane::controls
