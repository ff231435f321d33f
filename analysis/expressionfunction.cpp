#include "analysis/expressionfunction.h"

#include <vector>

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

std::optional<std::u16string> EquationAsExpression(std::u16string_view equation) {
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
    std::u16string text = u"(";
    text += left;
    text += u")-(";
    text += right;
    text += u")";
    return text;
}

struct ExpressionFunction::Engine {
    Engine(std::u16string_view expression, AngleQuestion angleUnit)
        : evaluator(messages, std::move(angleUnit)) {
        std::size_t from = 0;
        for (std::size_t at; (at = expression.find(u'A', from)) != std::u16string_view::npos;
             from = at + 1)
            pieces.emplace_back(expression.substr(from, at - from));
        pieces.emplace_back(expression.substr(from));
    }
    DroppedMessages messages;
    Evaluator evaluator;
    std::vector<std::u16string> pieces;  // the expression cut at every "A"
    std::u16string text;
};

ExpressionFunction::ExpressionFunction(std::u16string_view expression, AngleQuestion angleUnit)
    : engine_(std::make_unique<Engine>(expression, std::move(angleUnit))) {}

ExpressionFunction::~ExpressionFunction() = default;

std::optional<double> ExpressionFunction::operator()(double x) {
    const NumberText number = FormatNumber(x);
    std::u16string& text = engine_->text;
    text = engine_->pieces.front();
    for (std::size_t i = 1; i < engine_->pieces.size(); ++i) {
        text += u'(';
        text += number.View();
        text += u')';
        text += engine_->pieces[i];
    }
    if (text.size() > kMaxTextLength) return std::nullopt;
    return ValueOf(engine_->evaluator.EvaluateExpression(text));
}

std::optional<double> EvaluateNumber(std::u16string_view expression,
                                     const AngleQuestion& angleUnit) {
    if (expression.size() > kMaxTextLength) return std::nullopt;
    DroppedMessages messages;
    Evaluator evaluator(messages, angleUnit);
    return ValueOf(evaluator.EvaluateExpression(expression));
}

}  // namespace quorvane::analysis
