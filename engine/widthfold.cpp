#include "engine/widthfold.h"

namespace quorvane {

namespace {

// The full-width block mirrors ASCII at this distance.
constexpr char16_t kFullWidthOffset = 0xFEE0;

bool FoldsAcrossTheBlock(char16_t ascii) {
    return (ascii >= u'0' && ascii <= u'9') || (ascii >= u'A' && ascii <= u'Z') ||
           (ascii >= u'a' && ascii <= u'z') ||
           std::u16string_view(u"()+-*/^.=!").find(ascii) != std::u16string_view::npos;
}

}  // namespace

char16_t FoldWidth(char16_t c) {
    switch (c) {
        case u'×':
            return u'*';
        case u'÷':
            return u'/';
        case u'。':
            return u'.';
        default:
            break;
    }
    if (c >= u'！' && c <= u'～') {
        const auto ascii = static_cast<char16_t>(c - kFullWidthOffset);
        if (FoldsAcrossTheBlock(ascii)) return ascii;
    }
    return c;
}

std::u16string FoldWidth(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = FoldWidth(c);
    return folded;
}

}  // namespace quorvane
