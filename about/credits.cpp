#include "about/credits.h"

#include <cstdlib>
#include <initializer_list>

namespace quorvane::about {

std::u16string CreditsText(const CreditFacts& facts) {
    std::u16string text;
    auto line = [&text](std::initializer_list<std::u16string_view> pieces) {
        if (!text.empty()) text += u"\r\n";
        for (std::u16string_view piece : pieces)
            text += piece;
    };
    line({facts.title, u" v", facts.version});
    line({u"----------"});
    line({u"版权所有 (C) 2026 Quorvane 软件工作室"});
    line({});
    line({u"程序设计：Quorvane 工作室"});
    line({u"界面设计：Quorvane 工作室"});
    line({u"测试：Quorvane 的用户们"});
    line({});
    line({u"软件信息:"});
    line({u"网址  ", facts.homePage});
    line({u"信箱地址  ", facts.mailAddress});
    line({});
    line({u"作者信息："});
    line({u"Quorvane 软件工作室"});
    line({u"一群喜欢数学的程序员"});
    line({});
    line({u"发布日期：2026年12月"});
    return text;
}

void CreditsScroller::Start(std::int64_t nowMs) {
    top_ = kStartTop;
    intervalMs_ = kFirstDelayMs;
    nextStepAt_ = nowMs + intervalMs_;
    started_ = true;
}

void CreditsScroller::AdvanceTo(std::int64_t nowMs) {
    if (!started_) return;
    if (nowMs - nextStepAt_ > kMaxCatchUpMs) nextStepAt_ = nowMs;
    while (nextStepAt_ <= nowMs) {
        Step();
        nextStepAt_ += intervalMs_;
    }
}

void CreditsScroller::Step() {
    intervalMs_ = kStepMs;
    top_ -= kStep;
    if (height_ < std::abs(top_)) {
        top_ = kStartTop;
        intervalMs_ = kPauseMs;
    }
}

}  // namespace quorvane::about
