#pragma once

// What the user is told after a failure, one row per case: the command line's tests run each
// row through quorvane-cli and the windows' tests through the window, against the same
// messages, so the terminal and the window cannot come to say different things.

#include <string>
#include <vector>

namespace quorvane::testing {

// An expression evaluated: `quorvane-cli eval`, the calculator's "=".
struct EvaluationMessages {
    const char* name;
    std::string expression;
    std::vector<std::string> messages;
};

inline const std::vector<EvaluationMessages> kEvaluationMessages = {
    {"TrailingOperator", "5*", {"表达式错误！"}},
    {"EmptyGroup", "()", {"表达式错误！"}},
    {"MissingOperand", "5+", {"表达式错误！"}},
    {"UnpairedBracket", "(1+2", {"表达式错误，括号必须成对出现！"}},
    {"DivisionByZero", "1/0", {"除数为零"}},
    {"Fine", "1+2", {}},
};

// One value converted: `quorvane-cli convert CATEGORY FROM TO VALUE`, the converter's 换算.
struct ConversionMessages {
    const char* name;
    std::string category, from, to, value;
    std::vector<std::string> messages;
};

inline const std::vector<ConversionMessages> kConversionMessages = {
    {"BelowAbsoluteZero", "温度", "摄氏度", "华氏", "-300", {"低于绝对零度！"}},
    {"KelvinBelowZero", "温度", "开尔文温度", "摄氏度", "-1", {"低于绝对零度！"}},
    {"DivisionByZeroOnce", "长度", "米", "厘米", "1/0", {"除数为零"}},
    {"NotAnExpression", "长度", "米", "厘米", "5*", {"表达式错误！"}},
    {"TemperatureNotAnExpression", "温度", "摄氏度", "华氏", "5*", {"表达式错误！"}},
    {"TemperatureLetters", "温度", "摄氏度", "开尔文温度", "abc", {"表达式错误！"}},
    {"TemperatureEmpty", "温度", "摄氏度", "开尔文温度", "", {"类型不匹配"}},
    {"Fine", "温度", "摄氏度", "开尔文温度", "100", {}},
};

// The messages as the command line writes them: one line each.
inline std::string MessageLines(const std::vector<std::string>& messages) {
    std::string lines;
    for (const std::string& message : messages)
        lines += message + '\n';
    return lines;
}

}  // namespace quorvane::testing
