#include "evaluator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numbertext.h"
#include "operations.h"

namespace quorvane {

namespace {

// Widths of the working state.
constexpr std::size_t kMaxExpressionLength = 32767;
constexpr std::size_t kMaxOperandLength = 255;
constexpr std::size_t kMaxBracketPosition = 255;
constexpr int kMaxClosingBrackets = 255;

// The level passed to the right-operand reader when it only probes what follows a leading minus
// sign: an empty operand there is no failure.
constexpr int kMinusSignProbeLevel = 5;

// How far before and after a step's result the next marking and a token straddling the change
// can reach: the longest token and a marker run.
constexpr std::size_t kStableMargin = 8;

constexpr std::u16string_view kBracketMessage = u"表达式错误，括号必须成对出现！";
constexpr std::u16string_view kExpressionMessage = u"表达式错误！";
constexpr std::u16string_view kEmptyValue = u"";

bool IsMarker(char16_t c) {
    return c == u'#' || c == u'$';
}

using operations::Fail;
using operations::FailWithMessage;

constexpr const std::array<OperatorToken, 23>& kTokens = kOperatorTokens;

}  // namespace

namespace {

// The number test without the rewriting: what IsNumberText answers for a copy of the text.
std::optional<double> NumberIn(std::u16string_view text) {
    if (text.empty() || text.back() == u',') return std::nullopt;
    return TryParseNumber(text);
}

}  // namespace

std::u16string_view IsNumberText(std::u16string& value) {
    if (value.size() == 1) return IsAsciiDigit(value[0]) ? kYes : kNo;
    const std::optional<double> number = NumberIn(value);
    if (!number) return kNo;
    value.assign(FormatNumber(*number).View());
    return kYes;
}

namespace {

// For each pass and ASCII character, whether a token of the pass can start with it: most
// positions are skipped with one look-up.
constexpr std::array<std::array<bool, 128>, 5> kTokenStarts = [] {
    std::array<std::array<bool, 128>, 5> starts{};
    for (const OperatorToken& token : kTokens) {
        starts[static_cast<std::size_t>(token.level)][static_cast<std::size_t>(token.text[0])] =
            true;
    }
    return starts;
}();

// Where each pass's tokens lie in kTokens, which lists them pass by pass.
struct TokenRange {
    std::size_t first = 0, last = 0;
};
constexpr std::array<TokenRange, 5> kPassTokens = [] {
    std::array<TokenRange, 5> ranges{};
    for (std::size_t i = kTokens.size(); i-- > 0;) {
        TokenRange& range = ranges[static_cast<std::size_t>(kTokens[i].level)];
        if (range.last == 0) range.last = i + 1;
        range.first = i;
    }
    return ranges;
}();

// The same as sets, to skip a pass none of whose tokens is in the text.
constexpr std::array<GapText::CharSet, 5> kTokenStartSets = [] {
    std::array<GapText::CharSet, 5> sets{};
    for (const OperatorToken& token : kTokens)
        sets[static_cast<std::size_t>(token.level)].Add(token.text[0]);
    return sets;
}();

constexpr GapText::CharSet kMinus(u"-");
constexpr GapText::CharSet kMarkers(u"#$");
// What the passes ask the text about: the characters tokens start with, minus signs, markers.
constexpr GapText::CharSet kAskedAbout = [] {
    GapText::CharSet chars(u"-#$");
    for (const OperatorToken& token : kTokens)
        chars.Add(token.text[0]);
    return chars;
}();

}  // namespace

Evaluator::Evaluator(MessageSink& messages, AngleQuestion angleUnit)
    : messages_(messages), angleUnit_(std::move(angleUnit)), text_(kAskedAbout) {}

void RegisterWrites::ApplyTo(EvaluatorRegisters& registers) const {
    if (OperandX) registers.OperandX = *OperandX;
    if (OperandY) registers.OperandY = *OperandY;
    if (ResultValue) registers.ResultValue = *ResultValue;
    if (LeftOperandLength) registers.LeftOperandLength = *LeftOperandLength;
    if (RightOperandLength) registers.RightOperandLength = *RightOperandLength;
}

Evaluation Evaluator::Evaluate(std::u16string_view text) {
    writes_ = {};
    try {
        std::u16string result = Reduce(text);
        SettleOperandY();
        return {std::move(result), writes_};
    } catch (const EvaluationAborted& aborted) {
        SettleOperandY();
        messages_.ShowMessage(aborted.message);
        return {std::u16string(aborted.value), writes_};
    }
}

// A written number converts without failing.
void Evaluator::SettleOperandY() {
    if (pendingOperandY_.size == 0) return;
    writes_.OperandY = ParseNumber(pendingOperandY_.View());
    pendingOperandY_.size = 0;
}

namespace {

// The counts only fall afterwards, one pair per group, so the text is checked once.
void CheckBrackets(std::u16string_view text) {
    int opening = 0;
    int closing = 0;
    for (const char16_t c : text) {
        if (c == u'(') {
            ++opening;
        } else if (c == u')' && ++closing > kMaxClosingBrackets) {
            Fail(Failure::Overflow);
        }
    }
    if (opening != closing) FailWithMessage(kBracketMessage, kEmptyValue);
}

}  // namespace

std::u16string Evaluator::Reduce(std::u16string_view text) {
    std::u16string& work = state_.WorkText;
    work.assign(text);
    CheckBrackets(work);
    // A reduced group holds no bracket and no "(" follows its ")": the next last "(" lies before
    // the last one.
    std::size_t searchFrom = std::u16string::npos;
    for (;;) {
        const std::size_t lastOpening = work.rfind(u'(', searchFrom);
        if (lastOpening == std::u16string::npos) break;
        searchFrom = lastOpening == 0 ? 0 : lastOpening - 1;
        if (lastOpening >= kMaxBracketPosition) Fail(Failure::Overflow);
        const std::size_t matching = work.find(u')', lastOpening);
        if (matching == std::u16string::npos) Fail(Failure::InvalidArgument);
        if (matching >= kMaxBracketPosition) Fail(Failure::Overflow);
        // "()" ends through the arithmetic-error path with nothing pending, so its message box
        // is empty, as users of the calculator know it.
        if (matching == lastOpening + 1) FailWithMessage(u"", kNull);
        // A bracketed argument is the function's: where a neighbouring name would take the
        // function's name or argument first, the function is applied first.
        const std::size_t applied = FunctionAppliedFirst(lastOpening, matching);
        std::size_t valueLength = 0;
        if (KeepSingleNumber(lastOpening + 1, matching)) {
            // Drops the brackets: the number moves one place, the rest of the text two.
            const auto begin = work.begin();
            std::copy(begin + static_cast<std::ptrdiff_t>(lastOpening) + 1,
                      begin + static_cast<std::ptrdiff_t>(matching),
                      begin + static_cast<std::ptrdiff_t>(lastOpening));
            std::copy(begin + static_cast<std::ptrdiff_t>(matching) + 1, work.end(),
                      begin + static_cast<std::ptrdiff_t>(matching) - 1);
            work.resize(work.size() - 2);
            valueLength = matching - lastOpening - 1;
        } else {
            text_.Assign(
                std::u16string_view(work).substr(lastOpening + 1, matching - lastOpening - 1));
            ReduceGroup();
            SettleGroupSign();
            valueLength = text_.size();
            work.replace(lastOpening, matching - lastOpening + 1, text_.Whole());
        }
        if (applied > 0) {
            const std::size_t from = lastOpening - applied;
            text_.Assign(std::u16string_view(work).substr(from, applied + valueLength));
            ReduceGroup();
            SettleGroupSign();
            work.replace(from, applied + valueLength, text_.Whole());
        }
        if (lastOpening == 0) break;
    }

    text_.Assign(work);
    ReduceGroup();
    work.assign(text_.Whole());
    // A marker left in front becomes the sign; in front of a negative number the two signs
    // cancel.
    if (!work.empty() && (IsMarker(work[0]) || work[0] == u'~')) {
        if (work.size() > 1 && (work[1] == u'-' || work[1] == u'#')) {
            work.erase(0, 2);
        } else {
            work[0] = u'-';
        }
    }
    return work;
}

// The plotter and the converter put brackets around every number they substitute, so a group is
// often one number alone: "5", "-5", or "#5" from an inner group. Reduced step by step it stays as
// it is ("-5" becoming "#5", its minus sign probed as an operand reader would read it); this
// does the same in place, leaving the same operand behind.
bool Evaluator::KeepSingleNumber(std::size_t first, std::size_t last) {
    std::u16string& work = state_.WorkText;
    const char16_t lead = work[first];
    const std::size_t start = lead == u'-' || lead == u'#' ? first + 1 : first;
    const std::u16string_view number = std::u16string_view(work).substr(start, last - start);
    if (number.empty() || number[0] == u'-' || !IsWrittenForm(number)) return false;
    if (lead == u'-') {
        // Mostly the number is read again as an operand, which sets OperandY anyway; a written
        // number fits the text.
        std::copy(number.begin(), number.end(), pendingOperandY_.chars.begin());
        pendingOperandY_.size = number.size();
        writes_.LeftOperandLength = 0;
        writes_.RightOperandLength = static_cast<int>(number.size());
        work[first] = u'#';
    }
    state_.ExprLength = static_cast<int>(last - first) + 1;
    return true;
}

// A negative group result is a negative number, whichever marker it still carries; a typed
// minus before a negative result ("$#") leaves it positive.
void Evaluator::SettleGroupSign() {
    MarkMinusSignsIn(0, text_.size());
    if (LeadingSigns() == 2) {
        text_.Replace(0, 2, u"");
    } else if (text_.size() > 0 && (text_[0] == u'$' || text_[0] == u'~')) {
        text_.Set(0, u'#');
    }
}

std::size_t Evaluator::LeadingSigns() const {
    if (text_.size() >= 2 && text_[0] == u'$' && text_[1] == u'#') return 2;
    return text_.size() > 0 && IsMarker(text_[0]) ? 1 : 0;
}

// The length of the prefix function's name right before the group's "(" when its result is an
// operand another name would reach for first: a postfix name of an earlier pass right after the
// ")" (as "!" after "ex(...)"), or a name of its pass or an earlier one right before it that reads
// a right operand (as "^" before "ex(...)"); else 0.
std::size_t Evaluator::FunctionAppliedFirst(std::size_t opening, std::size_t closing) const {
    const std::u16string_view work = state_.WorkText;
    const std::u16string_view before = work.substr(0, opening);
    const std::u16string_view after = work.substr(closing + 1);
    const OperatorToken* prefix = nullptr;
    for (const OperatorToken& token : kTokens) {
        if (token.reader == Reader::Right && before.ends_with(token.text) &&
            (prefix == nullptr || token.text.size() > prefix->text.size())) {
            prefix = &token;
        }
    }
    if (prefix == nullptr) return 0;
    const std::u16string_view name = prefix->text;
    const std::u16string_view left = before.substr(0, before.size() - name.size());
    for (const OperatorToken& token : kTokens) {
        if (token.reader == Reader::Left && token.level < prefix->level &&
            after.starts_with(token.text)) {
            return name.size();
        }
        if (token.reader != Reader::Left && token.level <= prefix->level &&
            left.ends_with(token.text)) {
            return name.size();
        }
    }
    return 0;
}

// Reduces the group in text_ until the end test holds.
void Evaluator::ReduceGroup() {
    Progress progress;
    for (;;) {
        if (fullScan_) progress = Progress{};
        const std::optional<Span> changed = ReduceOnce(progress);
        if (!changed) break;  // no token left: ReduceOnce found the number
        if (RulesOutNumber(*changed)) continue;
        if (const std::optional<std::u16string_view> number = NumberFrom(0)) {
            // IsNumberText on the text: a number is left in canonical form.
            if (!IsWrittenForm(*number)) {
                text_.Assign(FormatNumber(TryParseNumber(*number).value()).View());
            }
            break;
        }
        if (const std::size_t signs = LeadingSigns(); signs > 0 && NumberFrom(signs)) break;
    }
}

// The text from `start` on when IsNumberText would answer "Yes" for it (it converts). Most texts
// fail the shape within a few characters, long before the end of a long group, and most numbers
// are written as FormatDouble writes them, which needs no conversion to tell.
std::optional<std::u16string_view> Evaluator::NumberFrom(std::size_t start) {
    // A text as short as a number is seen whole at little cost, and is mostly a result as
    // written: that tells it without the shape read.
    if (text_.size() - start <= kMaxNumberTextLength) {
        const std::u16string_view number = text_.View(start, text_.size());
        if (IsWrittenForm(number)) return number;
    }
    std::u16string_view head = text_.Head();
    std::u16string_view tail = text_.Tail();
    const std::size_t skipHead = std::min(start, head.size());
    head.remove_prefix(skipHead);
    tail.remove_prefix(start - skipHead);
    NumberShapeReader shape;
    if (!shape.Read(head) || !shape.Read(tail) || !shape.Complete()) return std::nullopt;
    const std::u16string_view number = text_.View(start, text_.size());
    if (!IsWrittenForm(number) && !TryParseNumber(number)) return std::nullopt;
    return number;
}

// A number holds no operator, bracket or marker, and a sign only at its start or after its "E":
// one of them right next to the step's result rules out both end tests without reading the text
// from its start. The first character does not count, as it may be the marker in front of a
// number.
bool Evaluator::RulesOutNumber(Span span) const {
    const std::size_t after = span.first + span.resultLength;
    if (after < text_.size()) {
        const char16_t next = text_[after];
        if (!CanBeInNumber(next)) return true;
        // A result ends in a digit.
        if (next == u'+' || next == u'-') return true;
    }
    if (span.first < 2) return false;
    const char16_t before = text_[span.first - 1];
    if (!CanBeInNumber(before)) return true;
    const char16_t twoBefore = text_[span.first - 2];
    return (before == u'+' || before == u'-') && (IsAsciiDigit(twoBefore) || twoBefore == u'.');
}

std::optional<Evaluator::Span> Evaluator::ReduceOnce(Progress& progress) {
    if (text_.size() > kMaxExpressionLength) Fail(Failure::Overflow);
    MarkMinusSignsIn(progress.changedFrom, std::min(progress.changedTo, text_.size()));
    state_.ExprLength = static_cast<int>(text_.size());

    std::size_t index = 0;
    int level = 0;
    if (const OperatorToken* token = FindToken(index, level, progress)) {
        const std::size_t before = text_.size();
        const Span span = Perform(*token, index);
        progress.Changed(span, before, text_.size());
        return span;
    }
    // No token left: the text must be a number, or a marker and a number ("~" in front is a
    // token). That is also what the end tests would find next, so they are settled here: a
    // number alone is left in canonical form, a marked one as it is.
    std::size_t signs = LeadingSigns();
    if (signs == 0 && text_.size() > 0 && text_[0] == u'~') signs = 1;
    const bool marked = signs > 0;
    const std::optional<std::u16string_view> number = NumberFrom(signs);
    if (!number) FailWithMessage(kExpressionMessage, kNull);
    if (!marked && !IsWrittenForm(*number)) {
        text_.Assign(FormatNumber(TryParseNumber(*number).value()).View());
    }
    return std::nullopt;
}

// Only the text around a step's result can hold new tokens or unmarked minus signs: the longest
// token and a marker run reach kStableMargin characters to either side.
void Evaluator::Progress::Changed(Span span, std::size_t oldLength, std::size_t newLength) {
    const std::size_t windowStart = span.first > kStableMargin ? span.first - kStableMargin : 0;
    const std::size_t windowEnd =
        std::min(newLength, span.first + span.resultLength + kStableMargin);
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(newLength) - static_cast<std::ptrdiff_t>(oldLength);
    for (Clean& level : clean) {
        std::size_t suffix = std::u16string::npos;  // nothing known after the window
        if (level.prefixEnd >= oldLength) {
            suffix = windowEnd;  // the level was nowhere: now it can only be in the window
        } else if (level.suffixStart < oldLength) {
            const std::size_t known = std::max(level.suffixStart, span.last);
            suffix = std::max(windowEnd,
                              static_cast<std::size_t>(static_cast<std::ptrdiff_t>(known) + shift));
        }
        level.prefixEnd = std::min(level.prefixEnd, windowStart);
        level.suffixStart = std::max(level.prefixEnd, suffix);
    }
    changedFrom = windowStart;
    changedTo = windowEnd;
}

namespace {

// The first position in [from, to) whose character can start a token of the pass, read from the
// two pieces of the text as they lie, so the search moves nothing.
std::size_t FirstTokenStart(const GapText& text, std::size_t from, std::size_t to,
                            const std::array<bool, 128>& starts) {
    auto startsToken = [&starts](char16_t c) { return c < starts.size() && starts[c]; };
    const std::u16string_view head = text.Head();
    const std::u16string_view tail = text.Tail();
    for (std::size_t i = from; i < std::min(to, head.size()); ++i) {
        if (startsToken(head[i])) return i;
    }
    for (std::size_t i = std::max(from, head.size()); i < to; ++i) {
        if (startsToken(tail[i - head.size()])) return i;
    }
    return to;
}

bool TokenAt(const GapText& text, std::size_t index, std::u16string_view token) {
    if (index + token.size() > text.size()) return false;
    for (std::size_t k = 1; k < token.size(); ++k) {
        if (text[index + k] != token[k]) return false;
    }
    return true;
}

}  // namespace

const OperatorToken* Evaluator::FindToken(std::size_t& index, int& level, Progress& progress) {
    const std::size_t size = text_.size();
    for (level = 1; level <= 4; ++level) {
        Progress::Clean& known = progress.clean[static_cast<std::size_t>(level)];
        // Token starts only before suffixStart; the tokens themselves may reach past it.
        const std::size_t from = known.prefixEnd;
        const std::size_t to = std::min(known.suffixStart, size);
        if (from < to && text_.HoldsAnyOf(kTokenStartSets[static_cast<std::size_t>(level)])) {
            const std::array<bool, 128>& starts = kTokenStarts[static_cast<std::size_t>(level)];
            const TokenRange tokens = kPassTokens[static_cast<std::size_t>(level)];
            for (std::size_t i = FirstTokenStart(text_, from, to, starts); i < to;
                 i = FirstTokenStart(text_, i + 1, to, starts)) {
                const char16_t first = text_[i];
                for (std::size_t t = tokens.first; t < tokens.last; ++t) {
                    const OperatorToken& token = kTokens[t];
                    if (token.text[0] != first || !TokenAt(text_, i, token.text)) continue;
                    if (token.op == Op::Add && i > 0 && text_[i - 1] == u'E') continue;
                    index = i;
                    known.prefixEnd = index;
                    return &token;
                }
            }
        }
        known.prefixEnd = known.suffixStart = size;  // none of this level anywhere
    }
    return nullptr;
}

Evaluator::Span Evaluator::Perform(const OperatorToken& token, std::size_t index) {
    const int position = static_cast<int>(index) + 1;
    const int length = static_cast<int>(token.text.size());
    std::size_t first = index;
    std::size_t last = index + token.text.size();  // one past the span
    switch (token.reader) {
        case Reader::Both:
            first -= ReadLeftOperand(position, token.level);
            last += ReadRightOperand(position, length, token.level, false);
            break;
        case Reader::Right:
            last += ReadRightOperand(position, length, token.level, true);
            writes_.LeftOperandLength = 0;
            break;
        case Reader::Left:
            first -= ReadLeftOperand(position, token.level);
            break;
    }
    const double value = Compute(token);
    writes_.ResultValue = value;
    NumberText result = FormatNumber(value);
    // A result is a number whose sign is part of it, which "#" keeps from being read as a typed
    // minus; after a digit, "!", "E" or "x" its text is concatenated as it always was.
    if (result.chars[0] == u'-') {
        const char16_t before = first == 0 ? u'(' : text_[first - 1];
        if (!(IsAsciiDigit(before) || before == u'!' || before == u'E' || before == u'x'))
            result.chars[0] = u'#';
    }
    text_.Replace(first, last - first, result.View());
    return {first, last, result.size};
}

double Evaluator::Compute(const OperatorToken& token) {
    SettleOperandY();
    if (IsTrigonometric(token.op)) unit_ = angleUnit_ ? angleUnit_() : AngleUnit::Radians;
    // An operation reads only the operands its reader took.
    return ApplyOperation(token.op, writes_.OperandX.value_or(0.0), writes_.OperandY.value_or(0.0),
                          unit_);
}

std::u16string Evaluator::MarkMinusSigns(std::u16string_view text) {
    writes_ = {};
    text_.Assign(text);
    MarkMinusSignsIn(0, text_.size());
    return std::u16string(text_.Whole());
}

// The text is read as if wrapped in "(" and ")": a "-" at the start follows a "(", and the end
// of the text is a ")". Outside [start, end) every minus sign is marked already.
void Evaluator::MarkMinusSignsIn(std::size_t start, std::size_t end) {
    state_.ExprLength = static_cast<int>(text_.size()) + 1;  // room for the closing ")"
    for (std::size_t i = NextMinus(start, end); i < end; i = NextMinus(i + 1, end)) {
        const char16_t before = i == 0 ? u'(' : text_[i - 1];
        // A factorial ends an operand as a digit does: "3!-1" subtracts.
        if (IsAsciiDigit(before) || before == u'!') {
            text_.Set(i, u'~');
        } else if (before == u'(' && !(i + 1 < text_.size() && text_[i + 1] == u'#')) {
            // Probed, but before a negative result ("#") a typed minus stays one: "-(-2)^2" is -4.
            const std::size_t length =
                ReadRightOperand(static_cast<int>(i) + 1, 1, kMinusSignProbeLevel, true);
            writes_.LeftOperandLength = 0;
            const std::size_t after = i + 1 + length;
            text_.Set(i, after >= text_.size() || text_[after] == u')' ? u'#' : u'$');
            end = std::max(end, after);  // the probe wrote minus signs up to there
        } else if (before != u'E') {
            text_.Set(i, u'$');
        }
    }
    CancelMarkerRuns(start > 2 ? start - 2 : 0, end);
}

std::size_t Evaluator::NextMinus(std::size_t from, std::size_t end) {
    if (from >= end || !text_.HoldsAnyOf(kMinus)) return end;
    const std::size_t found = text_.View(from, end).find(u'-');
    return found == std::u16string_view::npos ? end : from + found;
}

std::size_t Evaluator::NextMarker(std::size_t from, std::size_t end) {
    if (from >= end || !text_.HoldsAnyOf(kMarkers)) return end;
    const std::u16string_view region = text_.View(from, end);
    return from + static_cast<std::size_t>(std::find_if(region.begin(), region.end(),
                                                        [](char16_t c) { return IsMarker(c); }) -
                                           region.begin());
}

void Evaluator::CancelMarkerRuns(std::size_t start, std::size_t end) {
    auto markerAt = [this](std::size_t i) { return i < text_.size() && IsMarker(text_[i]); };
    auto dollarAt = [this](std::size_t i) { return i < text_.size() && text_[i] == u'$'; };
    for (std::size_t i = NextMarker(start, std::min(end, text_.size()));
         i < text_.size() && i < end; i = NextMarker(i, std::min(end, text_.size()))) {
        const char16_t c = text_[i];
        // "#" runs on over either marker, "$" over "$" alone: three leave their first, two cancel.
        const auto inRun = [&](std::size_t at) { return c == u'#' ? markerAt(at) : dollarAt(at); };
        if (inRun(i + 1)) {
            const bool three = inRun(i + 2);
            text_.Replace(i, three ? 3 : 2, three ? std::u16string_view(&c, 1) : u"");
        } else {
            ++i;
        }
    }
}

// The readers of the public interface work on the caller's text as the steps do on theirs.
void Evaluator::StartStep(std::u16string_view text) {
    writes_ = {};
    text_.Assign(text);
    state_.ExprLength = static_cast<int>(text.size());
}

RegisterWrites Evaluator::TakeLeftOperand(std::u16string& text, int position, int /*tokenLength*/,
                                          int level) {
    StartStep(text);
    ReadLeftOperand(position, level);
    text.assign(text_.Whole());
    return writes_;
}

RegisterWrites Evaluator::TakeRightOperand(std::u16string& text, int position, int tokenLength,
                                           int level) {
    StartStep(text);
    ReadRightOperand(position, tokenLength, level, true);
    writes_.LeftOperandLength = 0;
    text.assign(text_.Whole());
    return writes_;
}

RegisterWrites Evaluator::TakeBothOperands(std::u16string& text, int position, int tokenLength,
                                           int level) {
    StartStep(text);
    ReadLeftOperand(position, level);
    ReadRightOperand(position, tokenLength, level, false);
    text.assign(text_.Whole());
    return writes_;
}

// The readers look at no more text than an operand can take (kMaxOperandLength), in one piece.
std::size_t Evaluator::ReadLeftOperand(int position, int level) {
    const auto end = static_cast<std::size_t>(position - 1);
    const std::size_t from = end > kMaxOperandLength + 2 ? end - kMaxOperandLength - 2 : 0;
    const std::u16string_view text = text_.View(from, end);
    std::size_t start = text.size();  // in text
    while (start > 0) {
        const char16_t c = text[start - 1];
        if (IsAsciiDigit(c) || c == u'.' || c == u'E' ||
            ((c == u'+' || c == u'-') && start >= 2 && text[start - 2] == u'E')) {
            --start;
            continue;
        }
        if (c == u'#' || (c == u'$' && level > 2)) {
            text_.Set(from + start - 1, u'-');
            --start;
            // For "*", "/", "+" and "-" a typed minus before a negative result is its sign too.
            if (c == u'#' && level > 2 && start > 0 && text[start - 1] == u'$') {
                text_.Set(from + start - 1, u'-');
                --start;
            }
        }
        break;
    }
    const std::size_t length = text.size() - start;
    if (length > kMaxOperandLength) Fail(Failure::Overflow);
    writes_.LeftOperandLength = static_cast<int>(length);
    std::u16string_view operand = text.substr(start);
    if (operand.starts_with(u"--")) operand.remove_prefix(2);
    try {
        writes_.OperandX = ParseNumber(operand);
    } catch (const NumberFailure& failure) {
        Fail(failure.failure);
    }
    writes_.RightOperandLength = 0;
    return length;
}

// A prefix function's reader (and the minus-sign probe) adds "错误！" to its failure messages.
std::size_t Evaluator::ReadRightOperand(int position, int tokenLength, int level,
                                        bool prefixReader) {
    if (position + tokenLength > state_.ExprLength) {
        FailWithMessage(prefixReader ? kErrorMark : kEmptyValue, kNull);
    }
    const std::size_t start =
        static_cast<std::size_t>(position) - 1 + static_cast<std::size_t>(tokenLength);
    // From the character before (an exponent sign looks back at its "E").
    const std::u16string_view text =
        text_.View(start - 1, std::min(text_.size(), start + kMaxOperandLength + 1));
    std::size_t end = 1;  // in text
    for (; end < text.size(); ++end) {
        const char16_t c = text[end];
        if (IsMarker(c)) {
            text_.Set(start - 1 + end, u'-');
        } else if (!(IsAsciiDigit(c) || c == u'.' || c == u'E' ||
                     ((c == u'+' || c == u'-') && text[end - 1] == u'E'))) {
            break;
        }
    }
    const std::size_t length = end - 1;
    if (length > kMaxOperandLength) Fail(Failure::Overflow);
    writes_.RightOperandLength = static_cast<int>(length);
    if (level == kMinusSignProbeLevel && length == 0) return length;

    std::u16string_view operand = text.substr(1, length);
    // A minus in front of a negative number makes it positive.
    if (operand.starts_with(u"--")) operand.remove_prefix(2);
    try {
        writes_.OperandY = ParseNumber(operand);
        pendingOperandY_.size = 0;
    } catch (const NumberFailure& failure) {
        Fail(failure.failure, prefixReader);
    }
    return length;
}

}  // namespace quorvane
