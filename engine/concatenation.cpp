#include "engine/concatenation.h"

#include "engine/numbertext.h"
#include "engine/operations.h"

namespace quorvane {

namespace {

enum class Piece { Number, Variable, Opening, Closing, Function, OtherName, Other };

// The piece at `at` and where it ends: a number (digits and points, with an exponent "E" that a
// digit or a signed digit follows), "A", a bracket, the longest name of the vocabulary as typed,
// or one other character.
Piece Read(std::u16string_view text, std::size_t at, std::size_t& end) {
    const char16_t c = text[at];
    end = at + 1;
    if (IsAsciiDigit(c) || c == u'.') {
        while (end < text.size() && (IsAsciiDigit(text[end]) || text[end] == u'.'))
            ++end;
        if (end < text.size() && text[end] == u'E') {
            std::size_t digit = end + 1;
            if (digit < text.size() && (text[digit] == u'+' || text[digit] == u'-')) ++digit;
            if (digit < text.size() && IsAsciiDigit(text[digit])) {
                end = digit;
                while (end < text.size() && IsAsciiDigit(text[end]))
                    ++end;
            }
        }
        return Piece::Number;
    }
    if (c == u'A') return Piece::Variable;
    if (c == u'(') return Piece::Opening;
    if (c == u')') return Piece::Closing;
    const OperatorToken* longest = nullptr;
    for (const OperatorToken& token : kOperatorTokens) {
        if (text.substr(at).starts_with(token.typed) &&
            (longest == nullptr || token.typed.size() > longest->typed.size())) {
            longest = &token;
        }
    }
    if (longest == nullptr) return Piece::Other;
    end = at + longest->typed.size();
    return longest->reader == Reader::Right ? Piece::Function : Piece::OtherName;
}

bool IsResult(Piece piece) {
    return piece == Piece::Number || piece == Piece::Closing || piece == Piece::Variable;
}

bool JoinsOn(Piece piece) {
    return piece == Piece::Function || piece == Piece::Opening || piece == Piece::Number ||
           piece == Piece::Variable;
}

}  // namespace

std::vector<std::size_t> ConcatenationPlaces(std::u16string_view text) {
    std::vector<std::size_t> places;
    Piece before = Piece::Other;
    for (std::size_t at = 0, end = 0; at < text.size(); at = end) {
        const Piece piece = Read(text, at, end);
        if (IsResult(before) && JoinsOn(piece)) places.push_back(at);
        before = piece;
    }
    return places;
}

}  // namespace quorvane
