#include "io/gb18030.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#if __has_include(<iconv.h>)
#define QUORVANE_HAVE_ICONV 1
#include "tests/support/iconvgb18030.h"
#endif

namespace quorvane::testing {
namespace {

using io::DecodeGb18030;

struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::u16string> text;
};

// The same on every system, iconv or not.
TEST(Gb18030, KnownCodesAndMalformedSequences) {
    const Case cases[] = {
        {"ascii", "sin(A)+1", u"sin(A)+1"},
        {"two-byte hanzi", "\xD6\xD0\xCE\xC4", u"中文"},
        {"euro sign", "\xA2\xE3", u"€"},
        {"two-byte beyond the basic plane", "\xFE\x51", u"\U00020087"},
        {"first four-byte code", std::string("\x81\x30\x81\x30", 4), u"\u0080"},
        {"last four-byte code of the basic plane", "\x84\x31\xA4\x39", u"\uFFFF"},
        {"first supplementary code", std::string("\x90\x30\x81\x30", 4), u"\U00010000"},
        {"last supplementary code", "\xE3\x32\x9A\x35", u"\U0010FFFF"},
        {"beyond U+10FFFF", "\xE3\x32\x9A\x36", std::nullopt},
        {"between the planes", "\x84\x31\xA5\x30", std::nullopt},
        {"lone 0x80", "\x80", std::nullopt},
        {"lone 0xFF", "a\xFF", std::nullopt},
        {"cut two-byte code", "\xD6", std::nullopt},
        {"cut four-byte code", std::string("\x81\x30\x81", 3), std::nullopt},
        {"trail 0x7F", "\xD6\x7F", std::nullopt},
        {"control byte as trail", "\xD6\x0A", std::nullopt},
        {"empty", "", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeGb18030(c.bytes), c.text) << c.name;
}

#ifdef QUORVANE_HAVE_ICONV
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

TEST(Gb18030, EveryTwoByteSequenceAsIconvDecodesIt) {
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            if (trail >= 0x30 && trail <= 0x39) continue;  // the start of a four-byte code
            const std::string bytes = Bytes({lead, trail});
            ASSERT_EQ(DecodeGb18030(bytes), IconvGb18030(bytes))
                << std::hex << lead << ' ' << trail;
        }
    }
}

TEST(Gb18030, EveryFourByteCodeOfTheBasicPlaneAndTheEdgesBeyondAsIconvDecodesThem) {
    auto check = [](int b1, int b2, int b3, int b4) {
        const std::string bytes = Bytes({b1, b2, b3, b4});
        ASSERT_EQ(DecodeGb18030(bytes), IconvGb18030(bytes))
            << std::hex << b1 << ' ' << b2 << ' ' << b3 << ' ' << b4;
    };
    for (int b1 = 0x81; b1 <= 0x85; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    check(b1, b2, b3, b4);
    // The supplementary planes: the first and last rows of each lead byte, and past the end.
    for (int b1 : {0x8F, 0x90, 0x91, 0xA0, 0xE3, 0xE4, 0xFE})
        for (int b2 : {0x30, 0x32, 0x39})
            for (int b3 : {0x81, 0x9A, 0xFE})
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    check(b1, b2, b3, b4);
    // Third and fourth bytes out of their ranges.
    for (int b3 : {0x30, 0x7F, 0x80, 0xFF})
        check(0x81, 0x30, b3, 0x30);
    for (int b4 : {0x2F, 0x3A, 0x81})
        check(0x81, 0x30, 0x81, b4);
}

TEST(Gb18030, MixedTextAsIconvDecodesIt) {
    const std::string text = "\xB5\xA5\xCE\xBB,\x81\x30\x81\x30x\x95\x32\x82\x36\xA1\xA1\r\n";
    EXPECT_EQ(DecodeGb18030(text), IconvGb18030(text));
    ASSERT_TRUE(DecodeGb18030(text).has_value());
}
#endif

}  // namespace
}  // namespace quorvane::testing
