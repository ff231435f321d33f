#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The text of a group while the evaluator reduces it. A long group is reduced one small span at
// a time, mostly from left to right; with a gap kept at the last change, a change moves only the
// characters between it and the one before instead of the whole rest of the text.
class GapText {
  public:
    void Assign(std::u16string_view text);

    std::size_t size() const { return buffer_.size() - GapLength(); }
    char16_t operator[](std::size_t i) const { return buffer_[Physical(i)]; }
    void Set(std::size_t i, char16_t c) {
        buffer_[Physical(i)] = c;
        held_.Add(c);
    }

    // The text before and after the gap: all of it, read in two pieces without moving anything.
    std::u16string_view Head() const { return {buffer_.data(), gapStart_}; }
    std::u16string_view Tail() const {
        return {buffer_.data() + gapEnd_, buffer_.size() - gapEnd_};
    }

    // [from, to) in one piece, moving the gap out of it if need be; valid until the next change.
    std::u16string_view View(std::size_t from, std::size_t to);
    std::u16string_view Whole() { return View(0, size()); }

    void Replace(std::size_t first, std::size_t count, std::u16string_view with);

    // A set of ASCII characters, for asking whether the text may hold any of them.
    class CharSet {
      public:
        constexpr CharSet() = default;
        constexpr explicit CharSet(std::u16string_view chars) { Add(chars); }
        constexpr void Add(char16_t c) {
            if (c < 128) bits_[c / 64] |= std::uint64_t{1} << (c % 64);
        }
        constexpr void Add(std::u16string_view chars) {
            std::uint64_t low = bits_[0];  // locals: no store and load again per character
            std::uint64_t high = bits_[1];
            for (char16_t c : chars) {
                if (c < 64) {
                    low |= std::uint64_t{1} << c;
                } else if (c < 128) {
                    high |= std::uint64_t{1} << (c - 64);
                }
            }
            bits_ = {low, high};
        }
        constexpr bool Meets(const CharSet& other) const {
            return ((bits_[0] & other.bits_[0]) | (bits_[1] & other.bits_[1])) != 0;
        }

      private:
        std::array<std::uint64_t, 2> bits_{};
    };

    // False when none of the characters can be in the text: every character it has held since
    // Assign counts, so a long scan for something absent is skipped after one test.
    bool MayHoldAnyOf(const CharSet& chars) const { return held_.Meets(chars); }

  private:
    std::size_t GapLength() const { return gapEnd_ - gapStart_; }
    std::size_t Physical(std::size_t i) const { return i < gapStart_ ? i : i + GapLength(); }
    void MoveGap(std::size_t to);
    void Widen(std::size_t room);

    std::u16string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
    CharSet held_;
};

}  // namespace quorvane
