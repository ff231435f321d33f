#include "engine/compiled.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/numbertext.h"
#include "engine/operations.h"

namespace quorvane {

namespace {

// Beyond these a text is left to the text engine: the program's working arrays are fixed.
constexpr std::size_t kMostGroups = 64;
constexpr std::size_t kMostElements = 48;
constexpr std::size_t kMostSlots = 128;
// The text engine's limits on bracket positions and closing brackets.
constexpr std::size_t kMaxBracketPosition = 255;
constexpr std::size_t kMaxClosingBrackets = 255;
// A written number with a marker in front is at most 23 characters, a group at least 3: each
// reduced group lengthens the text by at most this much.
constexpr std::size_t kGroupGrowth = 21;
constexpr std::size_t kLongestNumber = 22;

using Element = CompiledExpression::Element;
using Group = CompiledExpression::Group;

// The index of the binary minus "~" in the vocabulary.
constexpr int kSubtract = [] {
    for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
        if (kOperatorTokens[i].op == Op::Subtract) return static_cast<int>(i);
    }
    return -1;
}();

// A name as typed: the marked minus of "x$1" is a "-" there, and "~" is only ever marked.
bool TypedAt(std::u16string_view text, std::size_t at, std::u16string_view name) {
    if (at + name.size() > text.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char16_t typed = name[k] == u'$' ? u'-' : name[k];
        if (text[at + k] != typed) return false;
    }
    return true;
}

class Parser {
  public:
    explicit Parser(std::u16string_view text) : text_(text) {}

    bool Parse(std::vector<Group>& groups, std::vector<std::size_t>& positions) {
        groups_ = &groups;
        positions_ = &positions;
        groups.emplace_back();
        positions.push_back(0);
        return ParseGroup(0, false) && at_ == text_.size();
    }

  private:
    enum class After { Start, Binary, Unary, Prefix, Atom, Postfix };

    int NewGroup(bool variable, std::size_t position) {
        if (groups_->size() >= kMostGroups) return -1;
        groups_->emplace_back();
        groups_->back().variable = variable;
        positions_->push_back(position);
        return static_cast<int>(groups_->size() - 1);
    }

    // A written number only: another spelling is rewritten by the engine, which changes its
    // length.
    bool Number(double& value) {
        const std::size_t start = at_;
        while (at_ < text_.size() && (IsAsciiDigit(text_[at_]) || text_[at_] == u'.'))
            ++at_;
        const std::u16string_view written = text_.substr(start, at_ - start);
        if (!IsWrittenForm(written) || written[0] == u'-') return false;
        value = TryParseNumber(written).value_or(-1.0);
        return value >= 0.0;
    }

    int Token() {
        for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
            if (static_cast<int>(i) == kSubtract) continue;
            if (TypedAt(text_, at_, kOperatorTokens[i].text)) {
                at_ += kOperatorTokens[i].text.size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    bool ParseGroup(int index, bool nested) {
        std::vector<Element> elements;
        After after = After::Start;
        const auto expectsOperand = [&after] {
            return after == After::Start || after == After::Binary || after == After::Unary ||
                   after == After::Prefix;
        };
        const auto endsOperand = [&after] {
            return after == After::Atom || after == After::Postfix;
        };
        for (;;) {
            if (elements.size() >= kMostElements) return false;
            if (at_ == text_.size() || text_[at_] == u')') {
                if (!endsOperand()) return false;
                if (nested != (at_ < text_.size())) return false;
                if (nested) ++at_;
                break;
            }
            const char16_t c = text_[at_];
            if (c == u'-') {
                ++at_;
                if (after == After::Start || after == After::Binary) {
                    elements.push_back({Element::Kind::Minus});
                    after = After::Unary;
                } else if (endsOperand()) {
                    elements.push_back({Element::Kind::Operator, 0.0, kSubtract});
                    after = After::Binary;
                } else {
                    return false;
                }
            } else if (c == u'A' || c == u'(' || IsAsciiDigit(c) || c == u'.') {
                if (!expectsOperand()) return false;
                if (c == u'A' || c == u'(') {
                    const int group = NewGroup(c == u'A', at_);
                    if (group < 0) return false;
                    ++at_;
                    if (c == u'(' && !ParseGroup(group, true)) return false;
                    elements.push_back({Element::Kind::Group, 0.0, group});
                } else {
                    double value = 0.0;
                    if (!Number(value)) return false;
                    elements.push_back({Element::Kind::Number, value, 0});
                }
                after = After::Atom;
            } else {
                const int token = Token();
                if (token < 0) return false;
                const OperatorToken& t = kOperatorTokens[static_cast<std::size_t>(token)];
                switch (t.reader) {
                    case Reader::Right:
                        if (after != After::Start && after != After::Binary &&
                            after != After::Unary) {
                            return false;
                        }
                        after = After::Prefix;
                        break;
                    case Reader::Left:
                        // "!" after a name ending in a digit would take that digit.
                        if (!(after == After::Atom || (after == After::Postfix && t.text != u"!")))
                            return false;
                        after = After::Postfix;
                        break;
                    case Reader::Both:
                        if (!endsOperand()) return false;
                        after = After::Binary;
                        break;
                }
                elements.push_back({Element::Kind::Operator, 0.0, token});
            }
        }
        Group& group = (*groups_)[static_cast<std::size_t>(index)];
        group.elements = std::move(elements);
        for (std::size_t i = 0; i < group.elements.size(); ++i) {
            if (group.elements[i].kind == Element::Kind::Operator)
                group.order.push_back(static_cast<int>(i));
        }
        // The passes by level, leftmost first within one.
        const auto level = [&group](int element) {
            return kOperatorTokens[static_cast<std::size_t>(
                                       group.elements[static_cast<std::size_t>(element)].index)]
                .level;
        };
        std::stable_sort(group.order.begin(), group.order.end(),
                         [&level](int a, int b) { return level(a) < level(b); });
        return true;
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
    std::vector<Group>* groups_ = nullptr;
    std::vector<std::size_t>* positions_ = nullptr;
};

// A length register as the text engine leaves it: the written length of a number plus the
// markers read with it, worked out only once the run is over.
struct Length {
    double number = -1.0;  // negative: no number, only `extra`
    int extra = 0;
    int Value() const {
        return (number < 0.0 ? 0 : static_cast<int>(WrittenLength(number))) + extra;
    }
};

struct Registers {
    double operandX, operandY, resultValue;
    Length left, right;
};

struct GroupValue {
    double magnitude;
    bool negative;  // carries "#" in front
};

// The minus-sign probe the text engine makes where a "-" follows "(" or starts the text: it
// reads the number after it as an operand.
void Probe(Registers& r, double number) {
    r.operandY = number;
    r.right = {number, 0};
    r.left = {-1.0, 0};
}

}  // namespace

std::optional<CompiledExpression> Compile(std::u16string_view text) {
    CompiledExpression program;
    std::vector<std::size_t> positions;
    if (!Parser(text).Parse(program.groups_, positions)) return std::nullopt;
    std::size_t closing = 0;
    for (const char16_t c : text) {
        if (c == u')') ++closing;
        if (c == u'A') ++program.variables_;
    }
    if (closing + program.variables_ > kMaxClosingBrackets) return std::nullopt;
    program.text_ = text;
    program.fixedLength_ = text.size() - program.variables_;
    // The text engine reduces the group with the last "(" first; the whole text comes last.
    for (std::size_t g = 1; g < program.groups_.size(); ++g)
        program.sequence_.push_back(static_cast<int>(g));
    std::sort(program.sequence_.begin(), program.sequence_.end(), [&positions](int a, int b) {
        return positions[static_cast<std::size_t>(a)] > positions[static_cast<std::size_t>(b)];
    });
    program.sequence_.push_back(0);
    // A group that holds one group alone, "((x))", passes its value on unchanged and reads no
    // operand: its elements name the inner group instead, and it is not reduced.
    std::vector<int> alias(program.groups_.size(), -1);
    for (std::size_t g = 1; g < program.groups_.size(); ++g) {
        const Group& group = program.groups_[g];
        if (!group.variable && group.elements.size() == 1 &&
            group.elements[0].kind == Element::Kind::Group) {
            alias[g] = group.elements[0].index;
        }
    }
    const auto target = [&alias](int g) {
        while (alias[static_cast<std::size_t>(g)] >= 0)
            g = alias[static_cast<std::size_t>(g)];
        return g;
    };
    for (Group& group : program.groups_) {
        for (Element& element : group.elements) {
            if (element.kind == Element::Kind::Group) element.index = target(element.index);
        }
    }
    std::erase_if(program.sequence_,
                  [&alias](int g) { return alias[static_cast<std::size_t>(g)] >= 0; });
    if (!program.Plan()) return std::nullopt;
    program.lengthsChecked_ = program.fixedLength_ + program.variables_ * (kLongestNumber + 2) +
                                  kGroupGrowth * program.groups_.size() <
                              kMaxBracketPosition;
    return program;
}

std::u16string CompiledExpression::Substituted(double a) const {
    std::u16string number(1, u'(');
    number += FormatDouble(a);
    number += u')';
    std::u16string text;
    for (const char16_t c : text_) {
        if (c == u'A') {
            text += number;
        } else {
            text += c;
        }
    }
    return text;
}

bool CompiledExpression::Plan() {
    int slots = 0;
    for (const int g : sequence_) {
        const Group& group = groups_[static_cast<std::size_t>(g)];
        Reduction reduction;
        reduction.group = g;
        reduction.variable = group.variable;
        if (group.variable) {
            plan_.push_back(std::move(reduction));
            continue;
        }
        // The group's numbers and names in a list, reduced here once as every value will be.
        enum class Unit : unsigned char { Number, Name };
        std::vector<Unit> kind;
        std::vector<int> slotOf(group.elements.size(), -1), prev, next;
        const auto slot = [&](std::size_t e) { return slotOf[e]; };
        std::vector<int> unitSlots;
        for (std::size_t e = 0; e < group.elements.size(); ++e) {
            const Element& element = group.elements[e];
            if (element.kind == Element::Kind::Minus) continue;
            if (static_cast<std::size_t>(slots) >= kMostSlots) return false;
            slotOf[e] = slots++;
            kind.push_back(element.kind == Element::Kind::Operator ? Unit::Name : Unit::Number);
            unitSlots.push_back(slotOf[e]);
            if (element.kind == Element::Kind::Number)
                reduction.literals.emplace_back(slotOf[e], element.number);
            if (element.kind == Element::Kind::Group)
                reduction.groups.emplace_back(slotOf[e], element.index);
        }
        // Units by slot, relative to the group's first.
        const int base = unitSlots.empty() ? 0 : unitSlots.front();
        const auto unitCount = static_cast<int>(unitSlots.size());
        for (int u = 0; u < unitCount; ++u) {
            prev.push_back(u - 1);
            next.push_back(u + 1 < unitCount ? u + 1 : -1);
        }
        for (std::size_t e = 0; e < group.elements.size(); ++e) {
            if (group.elements[e].kind != Element::Kind::Minus) continue;
            if (e + 1 >= group.elements.size()) return false;
            MinusSign minus;
            minus.target = slot(e + 1);
            minus.first = e == 0;
            minus.beforeNumber = group.elements[e + 1].kind != Element::Kind::Operator;
            minus.alone = minus.first && minus.beforeNumber && e + 2 == group.elements.size();
            reduction.minusSigns.push_back(minus);
        }
        int remaining = unitCount;
        for (const int e : group.order) {
            const int o = slot(static_cast<std::size_t>(e)) - base;
            Step step;
            step.token = group.elements[static_cast<std::size_t>(e)].index;
            const OperatorToken& token = kOperatorTokens[static_cast<std::size_t>(step.token)];
            int from = o, to = o;
            if (token.reader != Reader::Right) {
                const int l = prev[static_cast<std::size_t>(o)];
                if (l < 0 || kind[static_cast<std::size_t>(l)] != Unit::Number) return false;
                step.left = l + base;
                from = l;
            }
            if (token.reader != Reader::Left) {
                const int r = next[static_cast<std::size_t>(o)];
                if (r < 0 || kind[static_cast<std::size_t>(r)] != Unit::Number) return false;
                step.right = r + base;
                to = r;
            }
            const int before = prev[static_cast<std::size_t>(from)];
            const int after = next[static_cast<std::size_t>(to)];
            prev[static_cast<std::size_t>(o)] = before;
            next[static_cast<std::size_t>(o)] = after;
            if (before >= 0) next[static_cast<std::size_t>(before)] = o;
            if (after >= 0) prev[static_cast<std::size_t>(after)] = o;
            remaining -= (step.left >= 0 ? 1 : 0) + (step.right >= 0 ? 1 : 0);
            kind[static_cast<std::size_t>(o)] = Unit::Number;
            step.result = o + base;
            step.resultFirst = before < 0;
            if (before >= 0) {
                // A number right before a result would be read with it.
                if (kind[static_cast<std::size_t>(before)] == Unit::Number) return false;
                // Which element holds the unit before: its token says whether it ends in a digit.
                for (std::size_t k = 0; k < group.elements.size(); ++k) {
                    if (slotOf[k] == before + base &&
                        group.elements[k].kind == Element::Kind::Operator &&
                        kOperatorTokens[static_cast<std::size_t>(group.elements[k].index)].reader ==
                            Reader::Left) {
                        step.afterPostfix = true;
                    }
                }
            }
            reduction.steps.push_back(step);
        }
        if (remaining != 1) return false;
        reduction.last = reduction.steps.empty() ? base : reduction.steps.back().result;
        plan_.push_back(std::move(reduction));
    }
    return true;
}

std::optional<double> CompiledExpression::Evaluate(double a, const AngleQuestion& angleUnit,
                                                   EvaluatorState& state) const {
    const double read = ReadBack(a);
    if (std::isnan(read)) return std::nullopt;
    const double aMagnitude = std::fabs(read);
    const bool aNegative = read < 0.0;
    if (!lengthsChecked_) {
        const std::size_t written = WrittenLength(a);
        if (fixedLength_ + variables_ * (written + 2) + kGroupGrowth * groups_.size() >=
            kMaxBracketPosition) {
            return std::nullopt;
        }
    }

    Registers r{state.OperandX, state.OperandY, state.ResultValue,
                Length{-1.0, state.LeftOperandLength}, Length{-1.0, state.RightOperandLength}};
    // Each slot is written before it is read.
    std::array<GroupValue, kMostGroups> values;
    std::array<double, kMostSlots> number;
    std::array<bool, kMostSlots> negative;    // a result whose minus sign is not marked yet
    std::array<char16_t, kMostSlots> marker;  // the sign marker right before it, or 0
    double result = 0.0;

    for (const Reduction& reduction : plan_) {
        const auto g = static_cast<std::size_t>(reduction.group);
        if (reduction.variable) {
            // "(-x)" keeps its number and marks it, reading it as an operand; "(x)" is kept.
            if (aNegative) Probe(r, aMagnitude);
            values[g] = {aMagnitude, aNegative};
            continue;
        }
        for (const auto& [slot, value] : reduction.literals) {
            number[static_cast<std::size_t>(slot)] = value;
            marker[static_cast<std::size_t>(slot)] = 0;
        }
        for (const auto& [slot, inner] : reduction.groups) {
            const GroupValue& v = values[static_cast<std::size_t>(inner)];
            number[static_cast<std::size_t>(slot)] = v.magnitude;
            marker[static_cast<std::size_t>(slot)] = v.negative ? u'#' : 0;
        }
        for (const Step& step : reduction.steps)
            marker[static_cast<std::size_t>(step.result)] = 0;
        // The first marking: a minus sign after an operator marks what follows "$"; one that
        // starts the group is probed, and marks "#" a number that is all the group holds.
        for (const MinusSign& minus : reduction.minusSigns) {
            const auto t = static_cast<std::size_t>(minus.target);
            if (marker[t] != 0) return std::nullopt;  // a run of markers
            if (minus.first) {
                if (minus.beforeNumber) {
                    Probe(r, number[t]);
                } else {
                    r.right = {-1.0, 0};
                    r.left = {-1.0, 0};
                }
            }
            marker[t] = minus.alone ? u'#' : u'$';
        }

        const Step* pending = nullptr;  // the last step, whose result's minus sign is marked next
        for (const Step& step : reduction.steps) {
            if (pending != nullptr) {
                const auto p = static_cast<std::size_t>(pending->result);
                if (negative[p]) {
                    negative[p] = false;
                    if (marker[p] == u'$') {
                        marker[p] = 0;  // "$-" is "$$", which cancels
                    } else if (marker[p] != 0 || pending->afterPostfix) {
                        return std::nullopt;
                    } else {
                        if (pending->resultFirst) Probe(r, number[p]);
                        marker[p] = u'$';
                    }
                }
            }
            const OperatorToken& token = kOperatorTokens[static_cast<std::size_t>(step.token)];
            const auto o = static_cast<std::size_t>(step.result);
            char16_t resultMarker = marker[o];
            if (step.left >= 0) {
                const auto l = static_cast<std::size_t>(step.left);
                const char16_t m = marker[l];
                const bool take = m == u'#' || (m == u'$' && token.level > 2);
                r.operandX = take ? -number[l] : number[l];
                r.left = {number[l], take ? 1 : 0};
                r.right = {-1.0, 0};
                resultMarker = take ? 0 : m;
            }
            if (step.right >= 0) {
                const auto rt = static_cast<std::size_t>(step.right);
                const bool marked = marker[rt] != 0;
                r.operandY = marked ? -number[rt] : number[rt];
                r.right = {number[rt], marked ? 1 : 0};
                if (step.left < 0) r.left = {-1.0, 0};
            }
            const AngleUnit unit =
                IsTrigonometric(token.op) && angleUnit ? angleUnit() : AngleUnit::Radians;
            double value = 0.0;
            try {
                value = ApplyOperation(token.op, r.operandX, r.operandY, unit);
            } catch (const EvaluationAborted&) {
                return std::nullopt;
            }
            r.resultValue = value;
            const double written = ReadBack(value);
            if (std::isnan(written)) return std::nullopt;
            number[o] = std::fabs(written);
            negative[o] = written < 0.0;
            marker[o] = resultMarker;
            pending = &step;
        }

        const auto last = static_cast<std::size_t>(reduction.last);
        const double magnitude = number[last];
        const bool unmarkedMinus = !reduction.steps.empty() && negative[last];
        const bool marked = marker[last] != 0;
        if (g == 0) {
            // A marker in front becomes the sign; in front of a negative number the two cancel.
            result = marked != unmarkedMinus ? -magnitude : magnitude;
            break;
        }
        bool groupNegative = marked;
        if (unmarkedMinus) {
            if (!marked) {
                Probe(r, magnitude);
                groupNegative = true;
            } else if (marker[last] == u'$') {
                groupNegative = false;
            } else {
                return std::nullopt;
            }
        }
        values[g] = {magnitude, groupNegative};
    }

    state.OperandX = r.operandX;
    state.OperandY = r.operandY;
    state.ResultValue = r.resultValue;
    state.LeftOperandLength = r.left.Value();
    state.RightOperandLength = r.right.Value();
    return result;
}

std::u16string CompiledExpression::EvaluateText(double a, Evaluator& evaluator) const {
    const std::optional<double> value = Evaluate(a, evaluator.Question(), evaluator.State());
    if (!value) return evaluator.EvaluateExpression(Substituted(a));
    std::u16string text;
    if (std::signbit(*value)) text += u'-';
    text += FormatNumber(std::fabs(*value)).View();
    EvaluatorState& state = evaluator.State();
    state.WorkText = text;
    state.NoBracketsLeft = false;
    return text;
}

}  // namespace quorvane
