#include "engine/compiled.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/numbertext.h"
#include "engine/operations.h"

namespace quorvane {

namespace compiled {

// What a group is made of, in the order the text has it.
struct Element {
    enum class Kind : unsigned char { Number, Group, Minus, Operator };
    Kind kind;
    double number = 0.0;  // Number
    int index = 0;        // Group: the group; Operator: the token in kOperatorTokens;
                          // Number: its typed length when not written (0 when written)
};
// A run of a flat list.
struct Range {
    int first = 0, count = 0;
};
struct Group {
    bool variable = false;  // "A": the substituted "(number)"
    Range elements;
    Range order;  // the operators' elements, in the order the passes take them
};

// One group's reduction, planned once: the text's shape fixes which numbers each step reads
// (slots), only the markers and the values change from one value of "A" to the next.
struct Step {
    int token = 0;  // in kOperatorTokens
    int left = -1;  // the slots read, -1 for none
    int right = -1;
    int result = 0;             // the operator's slot, which takes the result
    bool resultFirst = false;   // nothing is left before the result
    bool afterPostfix = false;  // a postfix name, ending in a digit, is right before it
    bool angle = false;         // trigonometry: the angle unit is asked
    // The result is written as it is: the absolute value of a written number (every slot's
    // value is, but a literal typed otherwise).
    bool written = false;
};
struct MinusSign {
    int target = 0;  // the slot of what follows it
    bool first = false;
    bool beforeNumber = false;
    bool alone = false;  // "-" and a number are all the group holds
};
struct Slotted {
    int slot = 0;
    double number = 0.0;  // a literal's number
    int group = 0;        // or the group whose value it holds
    int typed = 0;        // the literal's length when not typed as written
};
struct Reduction {
    int group = 0;
    bool variable = false;
    Range literals, groups, minusSigns, steps;
    int last = 0;            // the slot left at the end
    bool rewritten = false;  // a typed number left alone, which the engine writes anew
};

}  // namespace compiled

using compiled::Element;
using compiled::Group;
using compiled::MinusSign;
using compiled::Range;
using compiled::Reduction;
using compiled::Slotted;
using compiled::Step;

namespace {

// Beyond these a text is left to the text engine: the program's working arrays are fixed.
constexpr std::size_t kMostGroups = 64;
// Room for a statistics chunk: 1024 characters of "1+2+...".
constexpr std::size_t kMostElements = 1100;
constexpr std::size_t kMostSlots = 2200;
// Values run side by side when the text is as short as a plotted one (255 characters, at most
// one slot each), so that their working arrays stay small.
constexpr std::size_t kLaneSlots = 256;
// The text engine's limits on bracket positions and closing brackets.
constexpr std::size_t kMaxBracketPosition = 255;
constexpr std::size_t kMaxClosingBrackets = 255;
constexpr std::size_t kMaxExpressionLength = 32767;
constexpr std::size_t kMaxOperandLength = 255;
// A written number with a marker in front is at most 23 characters, a group at least 3: each
// reduced group lengthens the text by at most this much.
constexpr std::size_t kGroupGrowth = 21;
constexpr std::size_t kLongestNumber = 22;

// The index of the binary minus "~" in the vocabulary.
constexpr int kSubtract = [] {
    for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
        if (kOperatorTokens[i].op == Op::Subtract) return static_cast<int>(i);
    }
    return -1;
}();

// For each ASCII character, the names (but the binary minus, which a "-" is read as by its
// place) that start with it, as bits by their index in the vocabulary.
constexpr std::array<std::uint32_t, 128> kTokensStartingWith = [] {
    static_assert(kOperatorTokens.size() <= 32);
    std::array<std::uint32_t, 128> starts{};
    for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
        if (static_cast<int>(i) != kSubtract)
            starts[static_cast<std::size_t>(kOperatorTokens[i].text[0])] |= std::uint32_t{1} << i;
    }
    return starts;
}();

template <typename T>
std::span<const T> Of(const std::vector<T>& list, Range range) {
    return std::span<const T>(list).subspan(static_cast<std::size_t>(range.first),
                                            static_cast<std::size_t>(range.count));
}

class Parser {
  public:
    Parser(std::u16string_view text, std::vector<Group>& groups, std::vector<Element>& elements,
           std::vector<int>& order, std::vector<std::size_t>& positions,
           std::vector<Element>& scratch)
        : text_(text),
          groups_(groups),
          elements_(elements),
          order_(order),
          positions_(positions),
          scratch_(scratch) {}

    bool Parse() {
        groups_.emplace_back();
        positions_.push_back(0);
        return ParseGroup(0, false) && at_ == text_.size();
    }

  private:
    enum class After { Start, Binary, Unary, Prefix, Atom, Postfix };

    int NewGroup(bool variable, std::size_t position) {
        if (groups_.size() >= kMostGroups) return -1;
        groups_.emplace_back();
        groups_.back().variable = variable;
        positions_.push_back(position);
        return static_cast<int>(groups_.size() - 1);
    }

    // Digits with at most one point. A number typed otherwise than the engine writes it
    // ("0.50") keeps its length, which the operand readers count: `typed` is that length, 0 for
    // a written number.
    bool Number(double& value, int& typed) {
        const std::size_t start = at_;
        while (at_ < text_.size() && (IsAsciiDigit(text_[at_]) || text_[at_] == u'.'))
            ++at_;
        const std::u16string_view written = text_.substr(start, at_ - start);
        // A "-" after a number ending in "." is not a subtraction to the engine, and an operand
        // reader takes no more than kMaxOperandLength characters.
        if (written.empty() || written.back() == u'.' || written.size() > kMaxOperandLength)
            return false;
        if (const std::optional<double> plain = WrittenFormValue(written)) {
            typed = 0;
            value = *plain;
            return true;
        }
        typed = static_cast<int>(written.size());
        value = TryParseNumber(written).value_or(-1.0);
        return value >= 0.0;
    }

    int Token() {
        const char16_t c = text_[at_];
        if (c >= kTokensStartingWith.size()) return -1;
        // The candidates in the vocabulary's order, the first that matches winning.
        for (std::uint32_t candidates = kTokensStartingWith[c]; candidates != 0;
             candidates &= candidates - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
            if (text_.substr(at_).starts_with(kOperatorTokens[i].typed)) {
                at_ += kOperatorTokens[i].typed.size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // One group as it is read: where its elements start on the scratch list (the groups inside
    // it gather theirs above them and take them away) and what the last element was.
    struct Reading {
        std::size_t bottom = 0;
        After after = After::Start;
    };

    static bool ExpectsOperand(After after) {
        return after == After::Start || after == After::Binary || after == After::Unary ||
               after == After::Prefix;
    }
    static bool EndsOperand(After after) { return after == After::Atom || after == After::Postfix; }

    bool Add(const Reading& reading, Element element) {
        if (scratch_.size() - reading.bottom >= kMostElements) return false;
        scratch_.push_back(element);
        return true;
    }

    // A group's elements up to its ")" (or the text's end for the whole text), stored once it
    // closes.
    bool ParseGroup(int index, bool nested) {
        Reading reading{scratch_.size()};
        while (at_ < text_.size() && text_[at_] != u')') {
            if (!ParseElement(reading)) return false;
        }
        if (!EndsOperand(reading.after)) return false;
        if (nested != (at_ < text_.size())) return false;
        if (nested) ++at_;
        StoreGroup(index, reading.bottom);
        return true;
    }

    bool ParseElement(Reading& reading) {
        const char16_t c = text_[at_];
        if (c == u'-') return ParseMinus(reading);
        if (c == u'A' || c == u'(' || IsAsciiDigit(c) || c == u'.') return ParseOperand(reading);
        return ParseName(reading);
    }

    // A "-" is a minus sign where an operand is to start, and a subtraction after one.
    bool ParseMinus(Reading& reading) {
        ++at_;
        if (reading.after == After::Start || reading.after == After::Binary) {
            if (!Add(reading, {Element::Kind::Minus})) return false;
            reading.after = After::Unary;
            return true;
        }
        if (!EndsOperand(reading.after)) return false;
        if (!Add(reading, {Element::Kind::Operator, 0.0, kSubtract})) return false;
        reading.after = After::Binary;
        return true;
    }

    // A number, "A" or a bracketed group.
    bool ParseOperand(Reading& reading) {
        if (!ExpectsOperand(reading.after)) return false;
        const char16_t c = text_[at_];
        if (c == u'A' || c == u'(') {
            const int group = NewGroup(c == u'A', at_);
            if (group < 0) return false;
            ++at_;
            if (c == u'(' && !ParseGroup(group, true)) return false;
            if (!Add(reading, {Element::Kind::Group, 0.0, group})) return false;
        } else {
            double value = 0.0;
            int typed = 0;
            if (!Number(value, typed) || !Add(reading, {Element::Kind::Number, value, typed}))
                return false;
        }
        reading.after = After::Atom;
        return true;
    }

    // A name of the vocabulary, where its reader lets it stand.
    bool ParseName(Reading& reading) {
        const int token = Token();
        if (token < 0) return false;
        const OperatorToken& t = kOperatorTokens[static_cast<std::size_t>(token)];
        if (!Follows(t, reading.after)) return false;
        return Add(reading, {Element::Kind::Operator, 0.0, token});
    }

    // Whether the name `t` may follow `after`, which it then becomes.
    static bool Follows(const OperatorToken& t, After& after) {
        switch (t.reader) {
            case Reader::Right:
                if (after != After::Start && after != After::Binary && after != After::Unary)
                    return false;
                after = After::Prefix;
                return true;
            case Reader::Left:
                // "!" after a name ending in a digit would take that digit.
                if (!(after == After::Atom || (after == After::Postfix && t.text != u"!")))
                    return false;
                after = After::Postfix;
                return true;
            case Reader::Both:
                if (!EndsOperand(after)) return false;
                after = After::Binary;
                return true;
        }
        return false;
    }

    // The group's elements, from the top of the scratch list, and the order of its operators.
    void StoreGroup(int index, std::size_t bottom) {
        const std::size_t count = scratch_.size() - bottom;
        const std::span<const Element> elements(scratch_.data() + bottom, count);
        Group& group = groups_[static_cast<std::size_t>(index)];
        group.elements = {static_cast<int>(elements_.size()), static_cast<int>(count)};
        elements_.insert(elements_.end(), elements.begin(), elements.end());
        group.order = OrderByLevel(elements);
        scratch_.resize(bottom);
    }

    // The operators' elements in the order the passes take them: by level, leftmost first
    // within one.
    Range OrderByLevel(std::span<const Element> elements) {
        const auto first = static_cast<int>(order_.size());
        const auto levelOf = [](const Element& element) {
            return static_cast<std::size_t>(
                kOperatorTokens[static_cast<std::size_t>(element.index)].level);
        };
        std::array<std::size_t, 6> place{};  // where each level's names start, counted first
        for (const Element& element : elements) {
            if (element.kind == Element::Kind::Operator) ++place[levelOf(element) + 1];
        }
        for (std::size_t level = 1; level < place.size(); ++level)
            place[level] += place[level - 1];
        order_.resize(order_.size() + place.back());
        for (std::size_t e = 0; e < elements.size(); ++e) {
            if (elements[e].kind != Element::Kind::Operator) continue;
            order_[static_cast<std::size_t>(first) + place[levelOf(elements[e])]++] =
                static_cast<int>(e);
        }
        return {first, static_cast<int>(order_.size()) - first};
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
    std::vector<Group>& groups_;
    std::vector<Element>& elements_;
    std::vector<int>& order_;
    std::vector<std::size_t>& positions_;
    std::vector<Element>& scratch_;
};

// A length register as the text engine leaves it: the written length of a number plus the
// markers read with it, worked out only once the run is over.
struct Length {
    double number = -1.0;  // negative: no number, only `extra`
    int extra = 0;
    int typed = 0;  // a number typed otherwise than written ("0.50"): its length
    int Value() const {
        if (typed > 0) return typed + extra;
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

// The markers "$#" before a number: a typed minus before a negative result, which the passes of
// "^" and the postfix names leave outside.
constexpr char16_t kTypedBeforeNegative = u'%';

// A negative result is written with "#" in front, "$#" after a typed minus; false where the text
// engine writes it otherwise (after a postfix name it is concatenated) or a marker run follows.
bool SignResult(char16_t& marker, bool afterPostfix) {
    if (afterPostfix || (marker != 0 && marker != u'$')) return false;
    marker = marker == u'$' ? kTypedBeforeNegative : u'#';
    return true;
}

// The minus-sign probe the text engine makes where a "-" follows "(" or starts the text: it
// reads the number after it as an operand.
void Probe(Registers& r, double number, int typed = 0) {
    r.operandY = number;
    r.right = {number, 0, typed};
    r.left = {-1.0, 0};
}

// A group's numbers and names (its units) in a list linked both ways, reduced at planning once as
// every value will be: each step takes its operands out and leaves its operator's unit, now a
// number, in their place.
struct Units {
    enum class Kind : unsigned char { Number, Name };
    std::array<Kind, kMostElements> kind;
    std::array<int, kMostElements> slotOf;  // by element: its slot, -1 for a minus sign
    std::array<int, kMostElements> prev, next, elementOf;
    int count = 0;

    bool IsNumber(int u) const {
        return u >= 0 && kind[static_cast<std::size_t>(u)] == Kind::Number;
    }

    // The operator's unit `o` takes the place of the units `from` to `to` as a number; the unit
    // now before it, or -1.
    int Join(int o, int from, int to) {
        const int before = prev[static_cast<std::size_t>(from)];
        const int after = next[static_cast<std::size_t>(to)];
        prev[static_cast<std::size_t>(o)] = before;
        next[static_cast<std::size_t>(o)] = after;
        if (before >= 0) next[static_cast<std::size_t>(before)] = o;
        if (after >= 0) prev[static_cast<std::size_t>(after)] = o;
        kind[static_cast<std::size_t>(o)] = Kind::Number;
        return before;
    }
};

template <typename T>
Range Since(const std::vector<T>& list, std::size_t from) {
    return Range{static_cast<int>(from), static_cast<int>(list.size() - from)};
}

// A prefix function's bracketed argument followed by a postfix name of an earlier pass
// ("ex(x)!") is the text engine's: it applies the function first.
bool PrefixBeforePostfix(std::span<const Element> elements) {
    for (std::size_t e = 0; e + 2 < elements.size(); ++e) {
        if (elements[e].kind != Element::Kind::Operator ||
            elements[e + 1].kind != Element::Kind::Group ||
            elements[e + 2].kind != Element::Kind::Operator)
            continue;
        const OperatorToken& prefix = kOperatorTokens[static_cast<std::size_t>(elements[e].index)];
        const OperatorToken& postfix =
            kOperatorTokens[static_cast<std::size_t>(elements[e + 2].index)];
        if (prefix.reader == Reader::Right && postfix.reader == Reader::Left &&
            postfix.level < prefix.level)
            return true;
    }
    return false;
}

// Plans each group's reduction in the order the text engine reduces them, appending to the
// program's lists: its elements' slots (literals, the groups inside it, every name's result),
// its minus signs, and its steps in the order the passes take them.
class Planner {
  public:
    Planner(const std::vector<Element>& elements, const std::vector<int>& order,
            std::vector<Reduction>& plan, std::vector<Slotted>& literals,
            std::vector<Slotted>& groupSlots, std::vector<MinusSign>& minusSigns,
            std::vector<Step>& steps, std::vector<int>& typed)
        : elements_(elements),
          order_(order),
          plan_(plan),
          literals_(literals),
          groupSlots_(groupSlots),
          minusSigns_(minusSigns),
          steps_(steps),
          typed_(typed) {}

    // False when the group is outside what programs model.
    bool PlanGroup(const Group& group, int g) {
        Reduction reduction;
        reduction.group = g;
        reduction.variable = group.variable;
        if (group.variable) {
            plan_.push_back(reduction);
            return true;
        }
        const std::span<const Element> elements = Of(elements_, group.elements);
        if (PrefixBeforePostfix(elements)) return false;
        const std::size_t literalsFrom = literals_.size(), groupsFrom = groupSlots_.size(),
                          minusFrom = minusSigns_.size(), stepsFrom = steps_.size();
        const int base = slots_;
        Units units;
        if (!SlotElements(elements, units) || !PlanSteps(elements, group.order, base, units))
            return false;
        reduction.literals = Since(literals_, literalsFrom);
        reduction.groups = Since(groupSlots_, groupsFrom);
        reduction.minusSigns = Since(minusSigns_, minusFrom);
        reduction.steps = Since(steps_, stepsFrom);
        reduction.last = steps_.size() == stepsFrom ? base : steps_.back().result;
        // A typed number left alone is rewritten as the engine writes it, which rounds it to 15
        // digits; with a minus sign in front the engine keeps it as typed: left to the engine.
        reduction.rewritten = TypedLiteralLeft(reduction);
        if (reduction.rewritten && MinusSignBefore(reduction, reduction.last)) return false;
        plan_.push_back(reduction);
        return true;
    }

    std::size_t Slots() const { return static_cast<std::size_t>(slots_); }

  private:
    // Every element but a minus sign takes the next slot and becomes a unit; a literal's
    // number and a group's value are loaded into theirs.
    bool SlotElements(std::span<const Element> elements, Units& units) {
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const Element& element = elements[e];
            units.slotOf[e] = -1;
            if (element.kind == Element::Kind::Minus) {
                if (!PlanMinusSign(elements, e)) return false;
                continue;
            }
            if (static_cast<std::size_t>(slots_) >= kMostSlots) return false;
            const int slot = slots_++;
            units.slotOf[e] = slot;
            const auto u = static_cast<std::size_t>(units.count++);
            units.kind[u] =
                element.kind == Element::Kind::Operator ? Units::Kind::Name : Units::Kind::Number;
            units.elementOf[u] = static_cast<int>(e);
            units.prev[u] = static_cast<int>(u) - 1;
            units.next[u] = static_cast<int>(u) + 1;
            typed_.push_back(element.kind == Element::Kind::Number ? element.index : 0);
            if (element.kind == Element::Kind::Number)
                literals_.push_back({slot, element.number, 0, element.index});
            if (element.kind == Element::Kind::Group)
                groupSlots_.push_back({slot, 0.0, element.index});
        }
        if (units.count > 0) units.next[static_cast<std::size_t>(units.count - 1)] = -1;
        return true;
    }

    // What follows a minus sign, never another one, takes the next slot.
    bool PlanMinusSign(std::span<const Element> elements, std::size_t e) {
        if (e + 1 >= elements.size() || elements[e + 1].kind == Element::Kind::Minus) return false;
        MinusSign minus;
        minus.target = slots_;
        minus.first = e == 0;
        minus.beforeNumber = elements[e + 1].kind != Element::Kind::Operator;
        minus.alone = minus.first && minus.beforeNumber && e + 2 == elements.size();
        minusSigns_.push_back(minus);
        return true;
    }

    // The steps in the order of the passes; they must leave one number.
    bool PlanSteps(std::span<const Element> elements, Range order, int base, Units& units) {
        int remaining = units.count;
        for (const int e : Of(order_, order)) {
            Step step;
            if (!PlanStep(elements, static_cast<std::size_t>(e), base, units, step)) return false;
            remaining -= (step.left >= 0 ? 1 : 0) + (step.right >= 0 ? 1 : 0);
            steps_.push_back(step);
        }
        return remaining == 1;
    }

    // The name `e`'s step: the numbers its reader takes on either side, which its result
    // replaces, and what stands before the result.
    bool PlanStep(std::span<const Element> elements, std::size_t e, int base, Units& units,
                  Step& step) const {
        const int o = units.slotOf[e] - base;
        step.token = elements[e].index;
        const OperatorToken& token = kOperatorTokens[static_cast<std::size_t>(step.token)];
        int from = o, to = o;
        if (token.reader != Reader::Right) {
            from = units.prev[static_cast<std::size_t>(o)];
            if (!units.IsNumber(from)) return false;
            step.left = from + base;
        }
        if (token.reader != Reader::Left) {
            to = units.next[static_cast<std::size_t>(o)];
            if (!units.IsNumber(to)) return false;
            step.right = to + base;
        }
        const int before = units.Join(o, from, to);
        step.result = o + base;
        step.resultFirst = before < 0;
        if (before >= 0) {
            // A number right before a result would be read with it.
            if (units.IsNumber(before)) return false;
            // The name before it: a postfix name ends in a digit.
            const Element& name = elements[static_cast<std::size_t>(
                units.elementOf[static_cast<std::size_t>(before)])];
            step.afterPostfix =
                kOperatorTokens[static_cast<std::size_t>(name.index)].reader == Reader::Left;
        }
        step.angle = IsTrigonometric(token.op);
        step.written = token.op == Op::Abs && typed_[static_cast<std::size_t>(step.right)] == 0;
        return true;
    }

    // A literal typed otherwise than written is all that is left at the end.
    bool TypedLiteralLeft(const Reduction& reduction) const {
        const std::span<const Slotted> literals = Of(literals_, reduction.literals);
        return std::any_of(literals.begin(), literals.end(), [&reduction](const Slotted& literal) {
            return literal.typed != 0 && literal.slot == reduction.last;
        });
    }

    bool MinusSignBefore(const Reduction& reduction, int slot) const {
        const std::span<const MinusSign> minusSigns = Of(minusSigns_, reduction.minusSigns);
        return std::any_of(minusSigns.begin(), minusSigns.end(),
                           [slot](const MinusSign& minus) { return minus.target == slot; });
    }

    const std::vector<Element>& elements_;
    const std::vector<int>& order_;
    std::vector<Reduction>& plan_;
    std::vector<Slotted>& literals_;
    std::vector<Slotted>& groupSlots_;
    std::vector<MinusSign>& minusSigns_;
    std::vector<Step>& steps_;
    std::vector<int>& typed_;
    int slots_ = 0;
};

}  // namespace

std::optional<CompiledExpression> Compile(std::u16string_view text) {
    CompiledExpression program;
    if (!program.Assign(text)) return std::nullopt;
    return program;
}

CompiledExpression::CompiledExpression() = default;
CompiledExpression::~CompiledExpression() = default;
CompiledExpression::CompiledExpression(const CompiledExpression&) = default;
CompiledExpression::CompiledExpression(CompiledExpression&&) noexcept = default;
CompiledExpression& CompiledExpression::operator=(const CompiledExpression&) = default;
CompiledExpression& CompiledExpression::operator=(CompiledExpression&&) noexcept = default;

void CompiledExpression::Clear() {
    groups_.clear();
    elements_.clear();
    order_.clear();
    positions_.clear();
    sequence_.clear();
    plan_.clear();
    literals_.clear();
    groupSlots_.clear();
    minusSigns_.clear();
    steps_.clear();
    typed_.clear();
    variables_ = 0;
    slots_ = 0;
}

bool CompiledExpression::AssignSum(std::u16string_view text, std::span<const double> terms,
                                   bool squares, bool totalFirst) {
    Clear();
    if (terms.empty()) return false;
    int square = -1, add = -1;
    for (std::size_t i = 0; i < kOperatorTokens.size(); ++i) {
        if (kOperatorTokens[i].op == Op::Square) square = static_cast<int>(i);
        if (kOperatorTokens[i].op == Op::Add) add = static_cast<int>(i);
    }
    // The elements the parser would give: each term a number (a minus sign before a negative
    // one), "x2" after it for squares, "+" between.
    groups_.emplace_back();
    positions_.push_back(0);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) elements_.push_back({Element::Kind::Operator, 0.0, add});
        if (std::signbit(terms[i])) elements_.push_back({Element::Kind::Minus});
        elements_.push_back({Element::Kind::Number, std::fabs(terms[i]), 0});
        if (squares && !(totalFirst && i == 0))
            elements_.push_back({Element::Kind::Operator, 0.0, square});
    }
    if (elements_.size() > kMostElements) return false;
    Group& group = groups_.front();
    group.elements = {0, static_cast<int>(elements_.size())};
    for (const int level : {2, 4}) {
        for (std::size_t e = 0; e < elements_.size(); ++e) {
            if (elements_[e].kind == Element::Kind::Operator &&
                kOperatorTokens[static_cast<std::size_t>(elements_[e].index)].level == level) {
                order_.push_back(static_cast<int>(e));
            }
        }
    }
    group.order = {0, static_cast<int>(order_.size())};
    sequence_.push_back(0);
    text_.assign(text);
    fixedLength_ = text.size();
    lengthsChecked_ = true;  // no brackets
    if (!Plan() || fixedLength_ + kGroupGrowth * steps_.size() >= kMaxExpressionLength) {
        plan_.clear();
        return false;
    }
    return true;
}

bool CompiledExpression::Assign(std::u16string_view text) {
    Clear();
    const auto fail = [this] {
        plan_.clear();
        return false;
    };
    scratch_.clear();
    if (!Parser(text, groups_, elements_, order_, positions_, scratch_).Parse()) return fail();
    // Every "A" of a parsed text is a group of its own, and every ")" closes one of the others:
    // with the ")" each "A" gets, the closing brackets stay within the engine's limit.
    static_assert(kMostGroups <= kMaxClosingBrackets);
    variables_ = static_cast<std::size_t>(std::count_if(
        groups_.begin(), groups_.end(), [](const Group& group) { return group.variable; }));
    text_.assign(text);
    fixedLength_ = text.size() - variables_;
    // The text engine reduces the group with the last "(" first; the whole text comes last. A
    // group that holds one group alone, "((x))", passes its value on unchanged and reads no
    // operand: its elements name the inner group instead, and it is not reduced.
    std::array<int, kMostGroups> alias;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        const Group& group = groups_[g];
        alias[g] = -1;
        if (g > 0 && !group.variable && group.elements.count == 1) {
            const Element& only = elements_[static_cast<std::size_t>(group.elements.first)];
            if (only.kind == Element::Kind::Group) alias[g] = only.index;
        }
    }
    for (Element& element : elements_) {
        if (element.kind != Element::Kind::Group) continue;
        while (alias[static_cast<std::size_t>(element.index)] >= 0)
            element.index = alias[static_cast<std::size_t>(element.index)];
    }
    for (std::size_t g = 1; g < groups_.size(); ++g) {
        if (alias[g] < 0) sequence_.push_back(static_cast<int>(g));
    }
    std::sort(sequence_.begin(), sequence_.end(), [this](int a, int b) {
        return positions_[static_cast<std::size_t>(a)] > positions_[static_cast<std::size_t>(b)];
    });
    sequence_.push_back(0);
    if (!Plan()) return fail();
    // Each step's result and each group's value lengthens the text by at most kGroupGrowth: a
    // text that could pass the engine's length limit is left to it.
    if (fixedLength_ + variables_ * (kLongestNumber + 2) +
            kGroupGrowth * (groups_.size() + steps_.size()) >=
        kMaxExpressionLength) {
        return fail();
    }
    // Without brackets no position can pass the bracket limit.
    lengthsChecked_ = groups_.size() == 1 || fixedLength_ + variables_ * (kLongestNumber + 2) +
                                                     kGroupGrowth * groups_.size() <
                                                 kMaxBracketPosition;
    return true;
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
    Planner planner(elements_, order_, plan_, literals_, groupSlots_, minusSigns_, steps_, typed_);
    for (const int g : sequence_) {
        if (!planner.PlanGroup(groups_[static_cast<std::size_t>(g)], g)) return false;
    }
    slots_ = planner.Slots();
    return true;
}

namespace {

constexpr double kUnwritten = std::numeric_limits<double>::quiet_NaN();
constexpr Length kUnwrittenLength{-2.0, 0};

// The working state of N values of "A" run side by side, the lanes: each slot is written before
// it is read.
template <std::size_t N, std::size_t kSlots>
struct Lanes {
    std::array<bool, N> alive;
    // Left where an operation fails: the text engine, reading the same operands, fails there too.
    std::array<bool, N> failed;
    std::array<double, N> aMagnitude;
    std::array<bool, N> aNegative;
    std::array<Registers, N> r;
    std::array<double, N> result{};
    std::array<std::array<GroupValue, kMostGroups>, N> values;
    std::array<std::array<double, kSlots>, N> number;
    std::array<std::array<bool, kSlots>, N> negative;    // a result whose minus sign is unmarked
    std::array<std::array<char16_t, kSlots>, N> marker;  // the sign marker before it, or 0
};

// Load the slots: a group's literals and the values of the groups inside it, every step's result
// slot unmarked.
template <std::size_t N, std::size_t kSlots>
void LoadSlots(Lanes<N, kSlots>& lanes, std::size_t k, std::span<const Slotted> literals,
               std::span<const Slotted> groups, std::span<const Step> steps) {
    auto& number = lanes.number;
    auto& marker = lanes.marker;
    for (const Slotted& literal : literals) {
        number[k][static_cast<std::size_t>(literal.slot)] = literal.number;
        marker[k][static_cast<std::size_t>(literal.slot)] = 0;
    }
    for (const Slotted& inner : groups) {
        const GroupValue& v = lanes.values[k][static_cast<std::size_t>(inner.group)];
        number[k][static_cast<std::size_t>(inner.slot)] = v.magnitude;
        marker[k][static_cast<std::size_t>(inner.slot)] = v.negative ? u'#' : 0;
    }
    for (const Step& step : steps)
        marker[k][static_cast<std::size_t>(step.result)] = 0;
}

// Mark the signs, the first marking: a minus sign after an operator marks what follows "$"; one
// that starts the group is probed, and marks "#" a number that is all the group holds.
template <bool kRegisters, std::size_t N, std::size_t kSlots>
void MarkSigns(Lanes<N, kSlots>& lanes, std::size_t k, std::span<const MinusSign> minusSigns,
               const std::vector<int>& typed_) {
    auto& number = lanes.number;
    auto& marker = lanes.marker;
    auto& r = lanes.r;
    for (const MinusSign& minus : minusSigns) {
        const auto t = static_cast<std::size_t>(minus.target);
        // A typed minus before a negative group stays one, unprobed.
        if (marker[k][t] == u'#') {
            marker[k][t] = kTypedBeforeNegative;
            continue;
        }
        if (marker[k][t] != 0) {  // a run of markers
            lanes.alive[k] = false;
            return;
        }
        if (kRegisters && minus.first) {
            if (minus.beforeNumber) {
                Probe(r[k], number[k][t], typed_[t]);
            } else {
                r[k].right = {-1.0, 0};
                r[k].left = {-1.0, 0};
            }
        }
        marker[k][t] = minus.alone ? u'#' : u'$';
    }
}

// How the left reader takes the marker `m` before its number: how many markers it takes with
// it ("#" always, "$" for "*", "/", "+" and "-" alone, where "$#" is a plus), the marker left
// in front of the result, and whether the number is read negated.
struct LeftRead {
    int taken;
    char16_t left;
    bool negated;
};
LeftRead LeftReading(char16_t m, const OperatorToken& token) {
    int taken = m == u'#' || (m == u'$' && token.level > 2) ? 1 : 0;
    char16_t left = taken > 0 ? 0 : m;
    bool negated = taken > 0;
    if (m == kTypedBeforeNegative) {
        taken = token.level > 2 ? 2 : 1;
        left = token.level > 2 ? 0 : u'$';
        negated = taken == 1;
    }
    return {taken, left, negated};
}

// Apply a step in one lane: the previous step's result takes its sign marker, the operands are
// read with the markers their reader takes, and the operation computes; false when the lane
// leaves the program.
template <bool kRegisters, std::size_t N, std::size_t kSlots>
bool ApplyStep(Lanes<N, kSlots>& lanes, std::size_t k, const Step& step, const Step* pending,
               const std::vector<int>& typed_, const AngleQuestion& angleUnit, double& computed,
               char16_t& resultMarker) {
    const OperatorToken& token = kOperatorTokens[static_cast<std::size_t>(step.token)];
    const auto o = static_cast<std::size_t>(step.result);
    Registers& rk = lanes.r[k];
    auto& num = lanes.number[k];
    auto& mark = lanes.marker[k];
    if (pending != nullptr) {
        const auto p = static_cast<std::size_t>(pending->result);
        if (lanes.negative[k][p]) {
            lanes.negative[k][p] = false;
            if (!SignResult(mark[p], pending->afterPostfix)) return false;
        }
    }
    resultMarker = mark[o];
    // An operand the operation does not read stays unset.
    double x = 0.0, y = 0.0;
    if (step.left >= 0) {
        const auto l = static_cast<std::size_t>(step.left);
        const char16_t m = mark[l];
        const auto [taken, left, negated] = LeftReading(m, token);
        x = negated ? -num[l] : num[l];
        if constexpr (kRegisters) {
            rk.operandX = x;
            rk.left = {num[l], taken, typed_[l]};
            rk.right = {-1.0, 0};
        }
        resultMarker = left;
    }
    if (step.right >= 0) {
        const auto rt = static_cast<std::size_t>(step.right);
        const char16_t m = mark[rt];
        const int taken = m == kTypedBeforeNegative ? 2 : (m != 0 ? 1 : 0);
        y = taken == 1 ? -num[rt] : num[rt];
        if constexpr (kRegisters) {
            rk.operandY = y;
            rk.right = {num[rt], taken, typed_[rt]};
            if (step.left < 0) rk.left = {-1.0, 0};
        }
    }
    // A failure ends the text engine's evaluation with its message: the lane is undefined, and
    // only the message is the text engine's to give.
    if (OutsideDomain(token.op, x, y)) {
        lanes.failed[k] = true;
        return false;
    }
    const AngleUnit unit = step.angle && angleUnit ? angleUnit() : AngleUnit::Radians;
    try {
        computed = ApplyOperation(token.op, x, y, unit);
    } catch (const EvaluationAborted&) {
        lanes.failed[k] = true;
        return false;
    }
    if constexpr (kRegisters) rk.resultValue = computed;
    return true;
}

// Keep a step's results, their roundings to 15 digits side by side, so that they overlap.
template <std::size_t N, std::size_t kSlots>
void KeepResults(Lanes<N, kSlots>& lanes, const Step& step, const std::array<double, N>& computed,
                 const std::array<char16_t, N>& resultMarker) {
    const auto o = static_cast<std::size_t>(step.result);
    for (std::size_t k = 0; k < N; ++k) {
        if (!lanes.alive[k]) continue;
        const double written = step.written ? computed[k] : ReadBack(computed[k]);
        if (std::isnan(written)) {
            lanes.alive[k] = false;
            continue;
        }
        lanes.number[k][o] = std::fabs(written);
        lanes.negative[k][o] = written < 0.0;
        lanes.marker[k][o] = resultMarker[k];
    }
}

// Settle a group: what is left in its last slot, with the marker in front as its sign ("$#" is
// a plus), is the group's value, or the whole text's.
template <std::size_t N, std::size_t kSlots>
void SettleGroup(Lanes<N, kSlots>& lanes, const Reduction& reduction, std::span<const Step> steps) {
    const auto g = static_cast<std::size_t>(reduction.group);
    const auto last = static_cast<std::size_t>(reduction.last);
    auto& number = lanes.number;
    auto& marker = lanes.marker;
    for (std::size_t k = 0; k < N; ++k) {
        if (!lanes.alive[k]) continue;
        const double magnitude = reduction.rewritten ? ReadBack(number[k][last]) : number[k][last];
        if (std::isnan(magnitude)) {  // written, it would not read back
            lanes.alive[k] = false;
            continue;
        }
        char16_t sign = marker[k][last];
        if (!steps.empty() && lanes.negative[k][last] &&
            !SignResult(sign, steps.back().afterPostfix)) {
            lanes.alive[k] = false;
            continue;
        }
        const bool groupNegative = sign == u'#' || sign == u'$';
        if (g == 0) {
            lanes.result[k] = groupNegative ? -magnitude : magnitude;
            continue;
        }
        lanes.values[k][g] = {magnitude, groupNegative};
    }
}

// Each lane's value (NaN for a failed one when `failedAsNaN`), and with kRegisters the registers
// it wrote; NaN, or a length below -1, marks a register the run did not write.
template <bool kRegisters, std::size_t N, std::size_t kSlots>
void FinishLanes(const Lanes<N, kSlots>& lanes, bool failedAsNaN, std::optional<double>* value,
                 CompiledExpression::Outcome* out) {
    for (std::size_t k = 0; k < N; ++k) {
        value[k] = lanes.alive[k]                   ? std::optional<double>(lanes.result[k])
                   : failedAsNaN && lanes.failed[k] ? std::optional<double>(kUnwritten)
                                                    : std::nullopt;
        if constexpr (!kRegisters) continue;
        CompiledExpression::Outcome& o = out[k];
        o.modelled = lanes.alive[k];
        if (!lanes.alive[k]) continue;
        o.value = lanes.result[k];
        const Registers& rk = lanes.r[k];
        o.registers = {};
        if (!std::isnan(rk.operandX)) o.registers.OperandX = rk.operandX;
        if (!std::isnan(rk.operandY)) o.registers.OperandY = rk.operandY;
        if (!std::isnan(rk.resultValue)) o.registers.ResultValue = rk.resultValue;
        if (rk.left.number >= -1.0) o.registers.LeftOperandLength = rk.left.Value();
        if (rk.right.number >= -1.0) o.registers.RightOperandLength = rk.right.Value();
    }
}

}  // namespace

// The phases in turn: load "A" into each lane, then for each group of the plan load its slots,
// mark its signs, apply its steps (all lanes one step at a time, so that the processor overlaps
// the lanes' chains of operations) and settle it; last, each lane's outcome.
template <std::size_t N, bool kRegisters, std::size_t kSlots>
void CompiledExpression::Run(const double* a, const AngleQuestion& angleUnit, bool failedAsNaN,
                             std::optional<double>* value, Outcome* out) const {
    Lanes<N, kSlots> lanes;
    for (std::size_t k = 0; k < N; ++k) {
        const double read = ReadBack(a[k]);
        lanes.alive[k] = !std::isnan(read);
        lanes.failed[k] = false;
        lanes.aMagnitude[k] = std::fabs(read);
        lanes.aNegative[k] = read < 0.0;
        if (lanes.alive[k] && !lengthsChecked_) {
            const std::size_t written = WrittenLength(a[k]);
            lanes.alive[k] =
                fixedLength_ + variables_ * (written + 2) + kGroupGrowth * groups_.size() <
                kMaxBracketPosition;
        }
        lanes.r[k] = {kUnwritten, kUnwritten, kUnwritten, kUnwrittenLength, kUnwrittenLength};
    }
    for (const Reduction& reduction : plan_) {
        if (reduction.variable) {
            // "(-x)" keeps its number and marks it, reading it as an operand; "(x)" is kept.
            const auto g = static_cast<std::size_t>(reduction.group);
            for (std::size_t k = 0; k < N; ++k) {
                if (kRegisters && lanes.aNegative[k]) Probe(lanes.r[k], lanes.aMagnitude[k]);
                lanes.values[k][g] = {lanes.aMagnitude[k], lanes.aNegative[k]};
            }
            continue;
        }
        const std::span<const Step> steps = Of(steps_, reduction.steps);
        for (std::size_t k = 0; k < N; ++k) {
            if (!lanes.alive[k]) continue;
            LoadSlots(lanes, k, Of(literals_, reduction.literals),
                      Of(groupSlots_, reduction.groups), steps);
            MarkSigns<kRegisters>(lanes, k, Of(minusSigns_, reduction.minusSigns), typed_);
        }
        const Step* pending = nullptr;  // the last step, whose result's minus sign is marked next
        for (const Step& step : steps) {
            std::array<double, N> computed;
            std::array<char16_t, N> resultMarker;
            for (std::size_t k = 0; k < N; ++k) {
                if (lanes.alive[k] &&
                    !ApplyStep<kRegisters>(lanes, k, step, pending, typed_, angleUnit, computed[k],
                                           resultMarker[k]))
                    lanes.alive[k] = false;
            }
            KeepResults(lanes, step, computed, resultMarker);
            pending = &step;
        }
        SettleGroup(lanes, reduction, steps);
    }
    FinishLanes<kRegisters>(lanes, failedAsNaN, value, out);
}

void CompiledExpression::EvaluateLanes(std::span<const double, kLanes> a,
                                       const AngleQuestion& angleUnit,
                                       std::span<Outcome, kLanes> out) const {
    std::array<std::optional<double>, kLanes> values;
    if (slots_ <= kLaneSlots) {
        Run<kLanes, true, kLaneSlots>(a.data(), angleUnit, false, values.data(), out.data());
        return;
    }
    for (std::size_t k = 0; k < kLanes; ++k)
        Run<1, true, kMostSlots>(&a[k], angleUnit, false, &values[k], &out[k]);
}

void CompiledExpression::RunLanes(std::span<const double, kLanes> a, const AngleQuestion& angleUnit,
                                  bool failedAsNaN,
                                  std::span<std::optional<double>, kLanes> values) const {
    if (slots_ <= kLaneSlots) {
        Run<kLanes, false, kLaneSlots>(a.data(), angleUnit, failedAsNaN, values.data(), nullptr);
        return;
    }
    for (std::size_t k = 0; k < kLanes; ++k)
        Run<1, false, kMostSlots>(&a[k], angleUnit, failedAsNaN, &values[k], nullptr);
}

void CompiledExpression::ValueLanes(std::span<const double, kLanes> a,
                                    const AngleQuestion& angleUnit,
                                    std::span<std::optional<double>, kLanes> values) const {
    RunLanes(a, angleUnit, false, values);
}

void CompiledExpression::SampleLanes(std::span<const double, kLanes> a,
                                     const AngleQuestion& angleUnit,
                                     std::span<std::optional<double>, kLanes> values) const {
    RunLanes(a, angleUnit, true, values);
}

std::optional<double> CompiledExpression::Value(double a, const AngleQuestion& angleUnit) const {
    std::optional<double> value;
    Run<1, false, kMostSlots>(&a, angleUnit, false, &value, nullptr);
    return value;
}

std::optional<double> CompiledExpression::Sample(double a, const AngleQuestion& angleUnit) const {
    std::optional<double> value;
    Run<1, false, kMostSlots>(&a, angleUnit, true, &value, nullptr);
    return value;
}

Evaluation CompiledExpression::EvaluateText(double a, Evaluator& evaluator, bool* modelled) const {
    Outcome outcome;
    std::optional<double> value;
    Run<1, true, kMostSlots>(&a, evaluator.Question(), false, &value, &outcome);
    if (modelled != nullptr) *modelled = outcome.modelled;
    if (!outcome.modelled) return evaluator.Evaluate(Substituted(a));
    Evaluation evaluation;
    evaluation.text = WrittenResult(outcome.value).View();
    evaluation.registers = outcome.registers;
    return evaluation;
}

std::u16string CompiledExpression::ValueText(double a, Evaluator& evaluator, bool* modelled) const {
    const std::optional<double> value = Value(a, evaluator.Question());
    if (modelled != nullptr) *modelled = value.has_value();
    if (!value) return evaluator.EvaluateExpression(Substituted(a));
    return std::u16string(WrittenResult(*value).View());
}

NumberText WrittenResult(double value) {
    NumberText text = FormatNumber(std::fabs(value));
    if (!std::signbit(value)) return text;
    std::copy_backward(text.chars.begin(), text.chars.begin() + text.size,
                       text.chars.begin() + text.size + 1);
    text.chars[0] = u'-';
    ++text.size;
    return text;
}

}  // namespace quorvane
