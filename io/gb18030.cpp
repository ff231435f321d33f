#include "io/gb18030.h"

#include <algorithm>
#include <cstdint>

#include "io/gb18030table.h"

namespace quorvane::io {

namespace {

using gb18030::kFourByteBmpCount;

constexpr std::uint32_t kFirstBeyondBmp = (0x90 - 0x81) * 12600;  // 0x90 30 81 30 is U+10000

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

bool IsDigit(unsigned char b) {
    return b >= 0x30 && b <= 0x39;
}

void Append(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

char32_t TwoByte(unsigned char lead, unsigned char trail) {
    const std::size_t index =
        (lead - 0x81u) * 190u + (trail < 0x7F ? trail - 0x40u : trail - 0x41u);
    const char16_t c = gb18030::kTwoByte[index];
    if (c != 0) return c;
    const auto* beyond =
        std::find_if(std::begin(gb18030::kTwoByteBeyond), std::end(gb18030::kTwoByteBeyond),
                     [index](const gb18030::TwoByteBeyond& b) { return b.index == index; });
    return beyond == std::end(gb18030::kTwoByteBeyond) ? 0 : beyond->codePoint;
}

// 0 for a code the mapping leaves out.
char32_t FourByte(std::uint32_t linear) {
    if (linear < kFourByteBmpCount) {
        const auto* run = std::upper_bound(
            std::begin(gb18030::kFourByteRuns), std::end(gb18030::kFourByteRuns), linear,
            [](std::uint32_t value, const gb18030::FourByteRun& r) { return value < r.first; });
        --run;  // the first run starts at 0
        return run->codePoint == 0 ? 0 : char32_t(run->codePoint + (linear - run->first));
    }
    if (linear < kFirstBeyondBmp) return 0;
    const char32_t c = 0x10000 + (linear - kFirstBeyondBmp);
    return c <= 0x10FFFF ? c : 0;
}

}  // namespace

std::optional<std::u16string> DecodeGb18030(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    const auto at = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b1 = at(i);
        if (b1 < 0x80) {
            text.push_back(b1);
            ++i;
            continue;
        }
        if (!IsLead(b1) || i + 1 >= bytes.size()) return std::nullopt;
        const unsigned char b2 = at(i + 1);
        char32_t c = 0;
        if (IsDigit(b2)) {
            if (i + 3 >= bytes.size() || !IsLead(at(i + 2)) || !IsDigit(at(i + 3)))
                return std::nullopt;
            const std::uint32_t linear =
                (((b1 - 0x81u) * 10 + (b2 - 0x30u)) * 126 + (at(i + 2) - 0x81u)) * 10 +
                (at(i + 3) - 0x30u);
            c = FourByte(linear);
            i += 4;
        } else {
            if (b2 < 0x40 || b2 == 0x7F || b2 == 0xFF) return std::nullopt;
            c = TwoByte(b1, b2);
            i += 2;
        }
        if (c == 0) return std::nullopt;
        Append(text, c);
    }
    return text;
}

}  // namespace quorvane::io
