#pragma once

// The yardstick for sampling: a small recursive-descent parser that substitutes "(x)" into the
// text and parses it again for every sample, as a plain C++ plotter that keeps the text would.
// Knows + - * / ^, unary minus, brackets, numbers and sin, cos, ln, abs.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quorvane::bench {

class ReparsingPeer {
  public:
    // The expression with every "A" replaced by "(" + x + ")", parsed and computed.
    static double At(std::string_view expression, double x) {
        char number[32];
        std::snprintf(number, sizeof number, "(%.15g)", x);
        std::string text;
        text.reserve(expression.size() + 64);
        for (char c : expression) {
            if (c == 'A') {
                text += number;
            } else {
                text += c;
            }
        }
        ReparsingPeer parser(text);
        return parser.Sum();
    }

  private:
    explicit ReparsingPeer(std::string_view text) : text_(text) {}

    double Sum() {
        double value = Product();
        while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            const char op = text_[pos_++];
            const double right = Product();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }
    double Product() {
        double value = Power();
        while (pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/')) {
            const char op = text_[pos_++];
            const double right = Power();
            value = op == '*' ? value * right : value / right;
        }
        return value;
    }
    double Power() {
        double value = Unary();
        while (pos_ < text_.size() && text_[pos_] == '^') {
            ++pos_;
            value = std::pow(value, Unary());
        }
        return value;
    }
    double Unary() {
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
            return -Unary();
        }
        return Primary();
    }
    double Primary() {
        if (text_[pos_] == '(') {
            ++pos_;
            const double value = Sum();
            ++pos_;  // ')'
            return value;
        }
        if (std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
            const std::size_t start = pos_;
            while (std::isalpha(static_cast<unsigned char>(text_[pos_])))
                ++pos_;
            const std::string_view name = text_.substr(start, pos_ - start);
            const double argument = Primary();
            if (name == "sin") return std::sin(argument);
            if (name == "cos") return std::cos(argument);
            if (name == "ln") return std::log(argument);
            return std::fabs(argument);
        }
        const char* begin = text_.data() + pos_;
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        pos_ += static_cast<std::size_t>(end - begin);
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace quorvane::bench
