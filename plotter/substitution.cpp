#include "plotter/substitution.h"

#include "engine/numbertext.h"
#include "plotter/sampler.h"

namespace quorvane::plotter {

Substitution::Substitution(std::u16string_view expression) {
    if (expression.size() > kMaxExpressionLength) throw NumberFailure{Failure::Overflow};
    std::size_t from = 0;
    for (std::size_t at; (at = expression.find(u'A', from)) != std::u16string_view::npos;
         from = at + 1) {
        pieces_.emplace_back(expression.substr(from, at - from));
    }
    pieces_.emplace_back(expression.substr(from));
    for (const std::u16string& piece : pieces_)
        fixedLength_ += piece.size();
}

std::u16string Substitution::With(double x) const {
    std::u16string number(1, u'(');
    number += FormatDouble(x);
    number += u')';
    const std::size_t length = fixedLength_ + (pieces_.size() - 1) * number.size();
    if (length > kMaxExpressionLength) throw NumberFailure{Failure::Overflow};
    std::u16string text;
    text.reserve(length);
    text += pieces_.front();
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        text += number;
        text += pieces_[i];
    }
    return text;
}

}  // namespace quorvane::plotter
