#pragma once

// The About window's rules without widgets: the version as the window writes it, the credits
// text, and the credits scroller's timing.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::about {

struct CreditFacts {
    std::u16string_view title;    // the program title
    std::u16string_view version;  // as the windows write it ("2.00")
    std::u16string_view homePage;
    std::u16string_view mailAddress;
};

// The credits, lines joined by CR LF: title and version, ten hyphens, the rights line, the role
// credits, the software and author blocks, the release date.
std::u16string CreditsText(const CreditFacts& facts);

// Moves the credits up through their clipping frame: still for 2000 ms after Start, then 18
// twips every 11 ms; once the text has moved past its own height it is put back at top 1275 and
// waits 5000 ms before it moves again. Lengths are twips, times milliseconds on the caller's
// clock.
class CreditsScroller {
  public:
    static constexpr int kStartTop = 1275;
    static constexpr int kStep = 18;
    static constexpr std::int64_t kFirstDelayMs = 2000;
    static constexpr std::int64_t kStepMs = 11;
    static constexpr std::int64_t kPauseMs = 5000;
    // A late clock beyond this (a suspended machine, a stalled loop) does not make the text jump:
    // the steps missed are dropped.
    static constexpr std::int64_t kMaxCatchUpMs = 1000;

    explicit CreditsScroller(int heightTwips) : height_(heightTwips) {}

    void Start(std::int64_t nowMs);
    // Runs every step that is due by `nowMs`.
    void AdvanceTo(std::int64_t nowMs);

    int Top() const { return top_; }
    int Height() const { return height_; }
    std::int64_t NextStepAt() const { return nextStepAt_; }
    bool started() const { return started_; }

  private:
    void Step();

    int height_;
    int top_ = kStartTop;
    std::int64_t intervalMs_ = kFirstDelayMs;
    std::int64_t nextStepAt_ = 0;
    bool started_ = false;
};

}  // namespace quorvane::about
