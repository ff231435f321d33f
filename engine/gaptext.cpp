#include "gaptext.h"

#include <algorithm>

namespace quorvane {

namespace {

// Room left for results longer than what they replace, before the buffer has to grow.
constexpr std::size_t kSpare = 64;

}  // namespace

void GapText::Assign(std::u16string_view text) {
    buffer_.resize(text.size() + kSpare);
    std::copy(text.begin(), text.end(), buffer_.begin());
    gapStart_ = text.size();
    gapEnd_ = buffer_.size();
    held_ = CharSet(text);
}

std::u16string_view GapText::View(std::size_t from, std::size_t to) {
    if (from < gapStart_ && gapStart_ < to) {
        MoveGap(gapStart_ - from <= to - gapStart_ ? from : to);
    }
    return {buffer_.data() + Physical(from), to - from};
}

void GapText::Replace(std::size_t first, std::size_t count, std::u16string_view with) {
    MoveGap(first);
    gapEnd_ += count;
    if (GapLength() < with.size()) Widen(with.size());
    gapEnd_ -= with.size();
    held_.Add(with);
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
