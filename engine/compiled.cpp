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
        return (number < 0.0 ? 0 : static_cast<int>(FormatNumber(number).size)) + extra;
    }
};

struct Registers {
    double operandX, operandY, resultValue;
    Length left, right;
};

// One group's text while the program reduces it: numbers (magnitudes, written as FormatNumber
// writes them), sign markers and operators, linked both ways.
struct Items {
    enum class Kind : unsigned char { Number, Marker, Operator, Minus };
    static constexpr std::size_t kCapacity = 2 * kMostElements + 2;
    std::array<Kind, kCapacity> kind;
    std::array<double, kCapacity> number;
    std::array<bool, kCapacity> negative;  // a result whose minus sign is not marked yet
    std::array<char16_t, kCapacity> marker;
    std::array<int, kCapacity> token;
    std::array<int, kCapacity> prev, next;
    int first = -1, last = -1, count = 0;

    int Append(Kind k) {
        const int i = count++;
        kind[static_cast<std::size_t>(i)] = k;
        negative[static_cast<std::size_t>(i)] = false;
        prev[static_cast<std::size_t>(i)] = last;
        next[static_cast<std::size_t>(i)] = -1;
        if (last >= 0) next[static_cast<std::size_t>(last)] = i;
        if (first < 0) first = i;
        last = i;
        return i;
    }
    int InsertMarkerBefore(int at, char16_t c) {
        const int i = count++;
        kind[static_cast<std::size_t>(i)] = Kind::Marker;
        marker[static_cast<std::size_t>(i)] = c;
        const int before = prev[static_cast<std::size_t>(at)];
        prev[static_cast<std::size_t>(i)] = before;
        next[static_cast<std::size_t>(i)] = at;
        prev[static_cast<std::size_t>(at)] = i;
        if (before >= 0) {
            next[static_cast<std::size_t>(before)] = i;
        } else {
            first = i;
        }
        return i;
    }
    // Replaces the run from `from` to `to` with the item `keep` (one of them).
    void Collapse(int from, int to, int keep) {
        const int before = prev[static_cast<std::size_t>(from)];
        const int after = next[static_cast<std::size_t>(to)];
        prev[static_cast<std::size_t>(keep)] = before;
        next[static_cast<std::size_t>(keep)] = after;
        if (before >= 0) {
            next[static_cast<std::size_t>(before)] = keep;
        } else {
            first = keep;
        }
        if (after >= 0) {
            prev[static_cast<std::size_t>(after)] = keep;
        } else {
            last = keep;
        }
    }
    void Remove(int i) {
        const int before = prev[static_cast<std::size_t>(i)];
        const int after = next[static_cast<std::size_t>(i)];
        if (before >= 0) {
            next[static_cast<std::size_t>(before)] = after;
        } else {
            first = after;
        }
        if (after >= 0) {
            prev[static_cast<std::size_t>(after)] = before;
        } else {
            last = before;
        }
    }
    bool Is(int i, Kind k) const { return i >= 0 && kind[static_cast<std::size_t>(i)] == k; }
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

std::optional<double> CompiledExpression::Evaluate(double a, const AngleQuestion& angleUnit,
                                                   EvaluatorState& state) const {
    using Kind = Items::Kind;
    const std::optional<double> read = ReadBack(a);
    if (!read) return std::nullopt;
    const double aMagnitude = std::fabs(*read);
    const bool aNegative = *read < 0.0;
    if (!lengthsChecked_) {
        const std::size_t written = FormatNumber(a).size;
        if (fixedLength_ + variables_ * (written + 2) + kGroupGrowth * groups_.size() >=
            kMaxBracketPosition) {
            return std::nullopt;
        }
    }

    Registers r{state.OperandX, state.OperandY, state.ResultValue,
                Length{-1.0, state.LeftOperandLength}, Length{-1.0, state.RightOperandLength}};
    std::array<GroupValue, kMostGroups> values{};
    std::array<int, kMostElements> itemOf{};
    Items items;
    double result = 0.0;

    for (const int g : sequence_) {
        const Group& group = groups_[static_cast<std::size_t>(g)];
        if (group.variable) {
            // "(-x)" keeps its number and marks it, reading it as an operand; "(x)" is kept.
            if (aNegative) Probe(r, aMagnitude);
            values[static_cast<std::size_t>(g)] = {aMagnitude, aNegative};
            continue;
        }
        items.first = items.last = -1;
        items.count = 0;
        for (std::size_t e = 0; e < group.elements.size(); ++e) {
            const Element& element = group.elements[e];
            int item = -1;
            switch (element.kind) {
                case Element::Kind::Number:
                    item = items.Append(Kind::Number);
                    items.number[static_cast<std::size_t>(item)] = element.number;
                    break;
                case Element::Kind::Group: {
                    const GroupValue& v = values[static_cast<std::size_t>(element.index)];
                    if (v.negative) {
                        const int marker = items.Append(Kind::Marker);
                        items.marker[static_cast<std::size_t>(marker)] = u'#';
                    }
                    item = items.Append(Kind::Number);
                    items.number[static_cast<std::size_t>(item)] = v.magnitude;
                    break;
                }
                case Element::Kind::Minus:
                    item = items.Append(Kind::Minus);
                    break;
                case Element::Kind::Operator:
                    item = items.Append(Kind::Operator);
                    items.token[static_cast<std::size_t>(item)] = element.index;
                    break;
            }
            itemOf[e] = item;
        }
        // The first marking: a minus sign after an operator marks the operand "$"; one that
        // starts the group is probed, and marks "#" a number that is all the group holds.
        for (int i = items.first; i >= 0; i = items.next[static_cast<std::size_t>(i)]) {
            if (!items.Is(i, Kind::Minus)) continue;
            const int after = items.next[static_cast<std::size_t>(i)];
            if (items.Is(after, Kind::Marker)) return std::nullopt;  // a run of markers
            char16_t marker = u'$';
            if (i == items.first) {
                if (items.Is(after, Kind::Number)) {
                    Probe(r, items.number[static_cast<std::size_t>(after)]);
                    if (items.next[static_cast<std::size_t>(after)] < 0) marker = u'#';
                } else {
                    r.right = {-1.0, 0};
                    r.left = {-1.0, 0};
                }
            }
            items.kind[static_cast<std::size_t>(i)] = Kind::Marker;
            items.marker[static_cast<std::size_t>(i)] = marker;
        }

        int pending = -1;  // the last result, whose minus sign the next step marks
        for (const int e : group.order) {
            if (pending >= 0 && items.negative[static_cast<std::size_t>(pending)]) {
                const int before = items.prev[static_cast<std::size_t>(pending)];
                items.negative[static_cast<std::size_t>(pending)] = false;
                if (before < 0) {
                    Probe(r, items.number[static_cast<std::size_t>(pending)]);
                    items.InsertMarkerBefore(pending, u'$');
                } else if (items.Is(before, Kind::Marker)) {
                    // "$-" is "$$", which cancels; "#$" is left to the text engine.
                    if (items.marker[static_cast<std::size_t>(before)] != u'$') return std::nullopt;
                    items.Remove(before);
                } else {
                    const OperatorToken& t = kOperatorTokens[static_cast<std::size_t>(
                        items.token[static_cast<std::size_t>(before)])];
                    if (t.reader == Reader::Left) return std::nullopt;  // ends in a digit
                    items.InsertMarkerBefore(pending, u'$');
                }
            }

            const int o = itemOf[static_cast<std::size_t>(e)];
            const OperatorToken& token =
                kOperatorTokens[static_cast<std::size_t>(items.token[static_cast<std::size_t>(o)])];
            int from = o;
            int to = o;
            if (token.reader != Reader::Right) {
                const int left = items.prev[static_cast<std::size_t>(o)];
                if (!items.Is(left, Kind::Number)) return std::nullopt;
                const double number = items.number[static_cast<std::size_t>(left)];
                const int marker = items.prev[static_cast<std::size_t>(left)];
                const bool take =
                    items.Is(marker, Kind::Marker) &&
                    (items.marker[static_cast<std::size_t>(marker)] == u'#' || token.level > 2);
                r.operandX = take ? -number : number;
                r.left = {number, take ? 1 : 0};
                r.right = {-1.0, 0};
                from = take ? marker : left;
            }
            if (token.reader != Reader::Left) {
                int right = items.next[static_cast<std::size_t>(o)];
                int markers = 0;
                while (items.Is(right, Kind::Marker)) {
                    ++markers;
                    right = items.next[static_cast<std::size_t>(right)];
                }
                if (markers > 1 || !items.Is(right, Kind::Number)) return std::nullopt;
                const double number = items.number[static_cast<std::size_t>(right)];
                r.operandY = markers > 0 ? -number : number;
                r.right = {number, markers};
                if (token.reader == Reader::Right) r.left = {-1.0, 0};
                to = right;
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
            const std::optional<double> written = ReadBack(value);
            if (!written) return std::nullopt;
            items.kind[static_cast<std::size_t>(o)] = Kind::Number;
            items.number[static_cast<std::size_t>(o)] = std::fabs(*written);
            items.negative[static_cast<std::size_t>(o)] = *written < 0.0;
            items.Collapse(from, to, o);
            pending = o;
        }

        // What is left is a number, with a marker in front or not.
        int number = items.last;
        const int marker = items.first == number ? -1 : items.first;
        if (!items.Is(number, Kind::Number) ||
            (marker >= 0 && (!items.Is(marker, Kind::Marker) ||
                             items.next[static_cast<std::size_t>(marker)] != number))) {
            return std::nullopt;
        }
        const double magnitude = items.number[static_cast<std::size_t>(number)];
        const bool unmarkedMinus = items.negative[static_cast<std::size_t>(number)];
        const bool marked = marker >= 0;
        if (g == 0) {
            // A marker in front becomes the sign; in front of a negative number the two cancel.
            result = marked != unmarkedMinus ? -magnitude : magnitude;
            break;
        }
        bool negative = marked;
        if (unmarkedMinus) {
            if (!marked) {
                Probe(r, magnitude);
                negative = true;
            } else if (items.marker[static_cast<std::size_t>(marker)] == u'$') {
                negative = false;
            } else {
                return std::nullopt;
            }
        }
        values[static_cast<std::size_t>(g)] = {magnitude, negative};
        (void)number;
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
