#include "analysis/expressionfunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/compiled.h"
#include "engine/numbertext.h"

namespace quorvane::analysis {

namespace {

// The longest text the plotter hands the engine; a longer substituted text is a failed sample.
constexpr std::size_t kMaxTextLength = 255;

class DroppedMessages final : public MessageSink {
  public:
    void ShowMessage(std::u16string_view) override {}
};

std::optional<double> ValueOf(const std::u16string& result) {
    return TryParseNumber(result);
}

}  // namespace

std::optional<std::u16string> EquationAsExpression(std::u16string_view typed) {
    // An input method's full-width "＝" is the equals sign too.
    std::u16string text(typed);
    std::replace(text.begin(), text.end(), u'＝', u'=');
    const std::u16string_view equation = text;
    const std::size_t at = equation.find(u'=');
    if (at == std::u16string_view::npos) {
        if (equation.find_first_not_of(u" \t") == std::u16string_view::npos) return std::nullopt;
        return std::u16string(equation);
    }
    const std::u16string_view left = equation.substr(0, at), right = equation.substr(at + 1);
    if (right.find(u'=') != std::u16string_view::npos) return std::nullopt;
    if (left.find_first_not_of(u" \t") == std::u16string_view::npos ||
        right.find_first_not_of(u" \t") == std::u16string_view::npos)
        return std::nullopt;
    std::u16string difference = u"(";
    difference += left;
    difference += u")-(";
    difference += right;
    difference += u")";
    return difference;
}

struct ExpressionFunction::Engine {
    Engine(std::u16string_view expression, AngleQuestion angleUnit)
        : question(angleUnit),
          evaluator(messages, std::move(angleUnit)),
          program(Compile(expression)) {
        std::size_t from = 0;
        for (std::size_t at; (at = expression.find(u'A', from)) != std::u16string_view::npos;
             from = at + 1)
            pieces.emplace_back(expression.substr(from, at - from));
        pieces.emplace_back(expression.substr(from));
        for (const std::u16string& piece : pieces)
            fixedLength += piece.size();
        // Whether every substituted text stays within the limit, whatever the number.
        withinLimit =
            fixedLength + (pieces.size() - 1) * (kMaxNumberTextLength + 2) <= kMaxTextLength;
    }
    DroppedMessages messages;
    AngleQuestion question;
    Evaluator evaluator;
    // The expression compiled once; a value it leaves to the text engine goes there.
    std::optional<CompiledExpression> program;
    std::vector<std::u16string> pieces;  // the expression cut at every "A"
    std::size_t fixedLength = 0;
    bool withinLimit = false;
    bool tooLong = false;
    std::u16string text;
    // The last values computed, by the number each x reads back as.
    struct Recent {
        double x = std::numeric_limits<double>::quiet_NaN();
        double read = std::numeric_limits<double>::quiet_NaN();
        std::optional<double> value;
    };
    std::array<Recent, 4> recent;
    std::size_t nextRecent = 0;
};

ExpressionFunction::ExpressionFunction(std::u16string_view expression, AngleQuestion angleUnit)
    : engine_(std::make_unique<Engine>(expression, std::move(angleUnit))) {}

ExpressionFunction::~ExpressionFunction() = default;

std::optional<double> ExpressionFunction::operator()(double x) {
    Engine& engine = *engine_;
    // The value depends on x only through its 15-digit text; a root finder's last steps land
    // in the same text again and again, and are answered from the last few.
    const double near = 2e-14 * std::fabs(x);
    double read = std::numeric_limits<double>::quiet_NaN();
    // A grid's next sample is far from its last: one comparison, no search.
    const Engine::Recent& last =
        engine.recent[(engine.nextRecent + engine.recent.size() - 1) % engine.recent.size()];
    if (std::fabs(x - last.x) <= 1e6 * near) {
        for (Engine::Recent& recent : engine.recent) {
            if (!(std::fabs(x - recent.x) <= near)) continue;
            // Read back only here, where it can matter: not for every sample of a grid.
            if (std::isnan(read)) read = ReadBack(x);
            if (std::isnan(recent.read)) recent.read = ReadBack(recent.x);
            if (recent.read == read) return recent.value;
        }
    }
    const std::optional<double> value = Compute(x);
    engine.recent[engine.nextRecent] = {x, read, value};
    engine.nextRecent = (engine.nextRecent + 1) % engine.recent.size();
    return value;
}

bool ExpressionFunction::TooLong() const {
    return engine_->tooLong;
}

std::optional<double> ExpressionFunction::Compute(double x) {
    Engine& engine = *engine_;
    if (!engine.withinLimit) {
        const NumberText number = FormatNumber(x);
        if (engine.fixedLength + (engine.pieces.size() - 1) * (number.size + 2) > kMaxTextLength) {
            engine.tooLong = true;
            return std::nullopt;
        }
    }
    if (engine.program) {
        try {
            // A value the program knows undefined fails in the text engine too.
            if (const std::optional<double> value = engine.program->Sample(x, engine.question))
                return std::isnan(*value) ? std::nullopt : value;
        } catch (const NumberFailure&) {
            return std::nullopt;
        }
    }
    const NumberText number = FormatNumber(x);
    std::u16string& text = engine.text;
    text = engine.pieces.front();
    for (std::size_t i = 1; i < engine.pieces.size(); ++i) {
        text += u'(';
        text += number.View();
        text += u')';
        text += engine.pieces[i];
    }
    return ValueOf(engine.evaluator.EvaluateExpression(text));
}

std::optional<double> EvaluateNumber(std::u16string_view expression,
                                     const AngleQuestion& angleUnit) {
    if (expression.size() > kMaxTextLength) return std::nullopt;
    DroppedMessages messages;
    Evaluator evaluator(messages, angleUnit);
    return ValueOf(evaluator.EvaluateExpression(expression));
}

}  // namespace quorvane::analysis
