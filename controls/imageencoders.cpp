#include "controls/imageencoders.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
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

// The colours of the picture in the order they first appear, when there are at most 256 of them
// (a plot of flat colours without anti-aliased edges); nothing otherwise.
std::optional<std::vector<QRgb>> PaletteOf(const QImage& image) {
    // Open addressing in 512 places: at most half full while there can still be a palette.
    constexpr std::size_t kSeenSize = 512;
    constexpr QRgb kFree = 0xFF000000u;  // no RGB value once the alpha byte is masked off
    std::array<QRgb, kSeenSize> seen;
    seen.fill(kFree);
    std::vector<QRgb> palette;
    QRgb last = kFree;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = pixel[x] & 0xFFFFFFu;
            if (p == last) continue;  // runs of one colour are most of a plot
            last = p;
            std::size_t slot = ((p * 2654435761u) >> 23) & (kSeenSize - 1);
            while (seen[slot] != kFree && seen[slot] != p)
                slot = (slot + 1) & (kSeenSize - 1);
            if (seen[slot] == p) continue;
            if (palette.size() == 256) return std::nullopt;
            seen[slot] = p;
            palette.push_back(p);
        }
    }
    return palette;
}

// Each row of palette indices with the filter byte 2 ("up"): a row that repeats the one above
// (the background between grid lines) becomes all zeros.
std::vector<unsigned char> IndexedRows(const QImage& image, const std::vector<QRgb>& palette) {
    std::unordered_map<QRgb, unsigned char> index;
    for (std::size_t i = 0; i < palette.size(); ++i)
        index.emplace(palette[i], static_cast<unsigned char>(i));
    const auto width = static_cast<std::size_t>(image.width());
    const std::size_t stride = 1 + width;
    std::vector<unsigned char> rows(stride * static_cast<std::size_t>(image.height()));
    std::vector<unsigned char> above(width, 0), row(width);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb last = pixel[0] & 0xFFFFFFu;
        unsigned char lastIndex = index.at(last);
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb p = pixel[x] & 0xFFFFFFu;
            if (p != last) {
                last = p;
                lastIndex = index.at(p);
            }
            row[x] = lastIndex;
        }
        unsigned char* out = rows.data() + stride * static_cast<std::size_t>(y);
        *out++ = 2;
        for (std::size_t x = 0; x < width; ++x)
            out[x] = static_cast<unsigned char>(row[x] - above[x]);
        std::swap(above, row);
    }
    return rows;
}

unsigned char Paeth(unsigned char left, unsigned char up, unsigned char upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Each row of RGB bytes with the filter byte 4 ("Paeth"): the difference of each byte from the
// neighbour (left, above or above-left) its surroundings predict. Flat areas and straight edges,
// vertical ones too, become zeros, so the run-length matches below find long runs.
std::vector<unsigned char> RgbRows(const QImage& image) {
    const auto width = static_cast<std::size_t>(image.width());
    const std::size_t stride = 1 + 3 * width;
    std::vector<unsigned char> rows(stride * static_cast<std::size_t>(image.height()));
    const std::vector<QRgb> blank(width, 0);
    const QRgb* above = blank.data();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* out = rows.data() + stride * static_cast<std::size_t>(y);
        *out++ = 4;
        QRgb left = 0, upLeft = 0;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const QRgb p = pixel[x], up = above[x];
            // Where two of the three neighbours are one colour the predictor needs no per-byte
            // choice: left = above-left predicts the pixel above, above = above-left the left one.
            const QRgb predicted = (left & 0xFFFFFFu) == (upLeft & 0xFFFFFFu) ? up
                                   : (up & 0xFFFFFFu) == (upLeft & 0xFFFFFFu)
                                       ? left
                                       : qRgb(Paeth(static_cast<unsigned char>(qRed(left)),
                                                    static_cast<unsigned char>(qRed(up)),
                                                    static_cast<unsigned char>(qRed(upLeft))),
                                              Paeth(static_cast<unsigned char>(qGreen(left)),
                                                    static_cast<unsigned char>(qGreen(up)),
                                                    static_cast<unsigned char>(qGreen(upLeft))),
                                              Paeth(static_cast<unsigned char>(qBlue(left)),
                                                    static_cast<unsigned char>(qBlue(up)),
                                                    static_cast<unsigned char>(qBlue(upLeft))));
            out[0] = static_cast<unsigned char>(qRed(p) - qRed(predicted));
            out[1] = static_cast<unsigned char>(qGreen(p) - qGreen(predicted));
            out[2] = static_cast<unsigned char>(qBlue(p) - qBlue(predicted));
            left = p;
            upLeft = up;
        }
        above = pixel;
    }
    return rows;
}

// Run-length matches only: a filtered plot row is long runs of zeros, and this is several times
// faster than a full match search for nearly the same size.
std::optional<QByteArray> Deflated(const std::vector<unsigned char>& rows) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return std::nullopt;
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
    if (status != Z_STREAM_END) return std::nullopt;
    return packed;
}

}  // namespace

QByteArray EncodePng(const QImage& source) {
    if (source.isNull()) return {};
    const QImage image = AsRgb32(source);
    const std::optional<std::vector<QRgb>> palette = PaletteOf(image);
    const std::optional<QByteArray> packed =
        Deflated(palette ? IndexedRows(image, *palette) : RgbRows(image));
    if (!packed) return {};

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
    // 8 bits, indexed (3) or RGB (2), deflate, standard filters, no interlace.
    header.append(palette ? "\x08\x03\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
    PutChunk(out, "IHDR", header);
    if (palette) {
        QByteArray entries;
        for (const QRgb colour : *palette) {
            entries.append(static_cast<char>(qRed(colour)));
            entries.append(static_cast<char>(qGreen(colour)));
            entries.append(static_cast<char>(qBlue(colour)));
        }
        PutChunk(out, "PLTE", entries);
    }
    // 96 dots per inch times the pixel ratio, in dots per metre.
    const auto perMetre = static_cast<std::uint32_t>(
        std::lround(96.0 / 0.0254 * std::max(1.0, image.devicePixelRatio())));
    QByteArray physical;
    PutBigEndian(physical, perMetre);
    PutBigEndian(physical, perMetre);
    physical.append('\x01');
    PutChunk(out, "pHYs", physical);
    PutChunk(out, "IDAT", *packed);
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
