#pragma once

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
    void Set(std::size_t i, char16_t c) { buffer_[Physical(i)] = c; }

    // The text before and after the gap: all of it, read in two pieces without moving anything.
    std::u16string_view Head() const { return {buffer_.data(), gapStart_}; }
    std::u16string_view Tail() const {
        return {buffer_.data() + gapEnd_, buffer_.size() - gapEnd_};
    }

    // [from, to) in one piece, moving the gap out of it if need be; valid until the next change.
    std::u16string_view View(std::size_t from, std::size_t to);
    std::u16string_view Whole() { return View(0, size()); }

    void Replace(std::size_t first, std::size_t count, std::u16string_view with);

  private:
    std::size_t GapLength() const { return gapEnd_ - gapStart_; }
    std::size_t Physical(std::size_t i) const { return i < gapStart_ ? i : i + GapLength(); }
    void MoveGap(std::size_t to);
    void Widen(std::size_t room);

    std::u16string buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace quorvane
