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
    class CharSet;
    // Keeps counts of the tracked characters, for HoldsAnyOf.
    explicit GapText(const CharSet& tracked);

    void Assign(std::u16string_view text);

    std::size_t size() const { return buffer_.size() - GapLength(); }
    char16_t operator[](std::size_t i) const { return buffer_[Physical(i)]; }
    void Set(std::size_t i, char16_t c) {
        char16_t& at = buffer_[Physical(i)];
        Count(at, -1);
        at = c;
        Count(c, 1);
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

    // A set of ASCII characters.
    class CharSet {
      public:
        constexpr CharSet() = default;
        constexpr explicit CharSet(std::u16string_view chars) {
            for (char16_t c : chars)
                Add(c);
        }
        constexpr void Add(char16_t c) {
            if (c < 128) bits_[c / 64] |= std::uint64_t{1} << (c % 64);
        }
        constexpr bool Contains(char16_t c) const {
            return c < 128 && (bits_[c / 64] >> (c % 64) & 1) != 0;
        }
        const std::array<std::uint64_t, 2>& Bits() const { return bits_; }

      private:
        std::array<std::uint64_t, 2> bits_{};
    };

    // Whether the text holds any of the characters (all of them tracked), told from the counts: a
    // scan for something absent is skipped after a few look-ups.
    bool HoldsAnyOf(const CharSet& chars) const;

  private:
    std::size_t GapLength() const { return gapEnd_ - gapStart_; }
    std::size_t Physical(std::size_t i) const { return i < gapStart_ ? i : i + GapLength(); }
    void MoveGap(std::size_t to);
    void Widen(std::size_t room);
    void Count(char16_t c, int by) {
        if (c < tracked_.size() && tracked_[c]) counts_[c] += by;
    }
    void Count(std::u16string_view text, int by) {
        for (char16_t c : text)
            Count(c, by);
    }

    std::u16string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
    std::array<bool, 128> tracked_{};
    std::array<int, 128> counts_{};
};

}  // namespace quorvane
