#include "gaptext.h"

#include <algorithm>
#include <bit>

namespace quorvane {

namespace {

// Room left for results longer than what they replace, before the buffer has to grow.
constexpr std::size_t kSpare = 64;

}  // namespace

GapText::GapText(const CharSet& tracked) {
    for (std::size_t c = 0; c < tracked_.size(); ++c)
        tracked_[c] = tracked.Contains(static_cast<char16_t>(c));
}

void GapText::Assign(std::u16string_view text) {
    buffer_.resize(text.size() + kSpare);
    std::copy(text.begin(), text.end(), buffer_.begin());
    gapStart_ = text.size();
    gapEnd_ = buffer_.size();
    counts_.fill(0);
    Count(text, 1);
}

bool GapText::HoldsAnyOf(const CharSet& chars) const {
    for (std::size_t word = 0; word < 2; ++word) {
        for (std::uint64_t bits = chars.Bits()[word]; bits != 0; bits &= bits - 1) {
            if (counts_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))] > 0) {
                return true;
            }
        }
    }
    return false;
}

std::u16string_view GapText::View(std::size_t from, std::size_t to) {
    if (from < gapStart_ && gapStart_ < to) {
        MoveGap(gapStart_ - from <= to - gapStart_ ? from : to);
    }
    return {buffer_.data() + Physical(from), to - from};
}

void GapText::Replace(std::size_t first, std::size_t count, std::u16string_view with) {
    MoveGap(first);
    Count({buffer_.data() + gapEnd_, count}, -1);
    gapEnd_ += count;
    if (GapLength() < with.size()) Widen(with.size());
    gapEnd_ -= with.size();
    Count(with, 1);
    std::copy(with.begin(), with.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
}

void GapText::MoveGap(std::size_t to) {
    char16_t* data = buffer_.data();
    if (to < gapStart_) {
        const std::size_t count = gapStart_ - to;
        std::copy_backward(data + to, data + gapStart_, data + gapEnd_);
        gapStart_ -= count;
        gapEnd_ -= count;
    } else if (to > gapStart_) {
        const std::size_t count = to - gapStart_;
        std::copy(data + gapEnd_, data + gapEnd_ + count, data + gapStart_);
        gapStart_ += count;
        gapEnd_ += count;
    }
}

void GapText::Widen(std::size_t room) {
    const std::size_t tail = buffer_.size() - gapEnd_;
    const std::size_t grown = std::max(buffer_.size() * 2, buffer_.size() + room + kSpare);
    buffer_.resize(grown);
    char16_t* data = buffer_.data();
    std::copy_backward(data + gapEnd_, data + gapEnd_ + tail, data + grown);
    gapEnd_ = grown - tail;
}

}  // namespace quorvane
