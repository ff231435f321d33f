#pragma once

// Random expression texts in the engine's syntax: every prefix function, postfix and binary
// operator, nested, over constants and A, many of them undefined somewhere (outside a domain,
// at a pole, overflowing). For property tests that compare two ways of evaluating one text.

#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "engine/utf.h"

namespace quorvane::testing {

// At most `variables` A's (each is put in as a number text of up to 22 characters, and a text
// with A put in must stay within the engine's 255), nested `depth` deep.
inline std::u16string RandomExpression(std::mt19937& random, int depth = 3, int variables = 4) {
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    static const char16_t* const prefixes[] = {
        u"sin",    u"cos",    u"tan",    u"ctg",    u"ln",     u"log", u"abs",
        u"arcsin", u"arccos", u"arctan", u"arcctg", u"arclog", u"ex",  u"-"};
    static const char16_t* const postfixes[] = {u"x2", u"x-1", u"x1/2", u"!"};
    static const char16_t* const binaries[] = {u"+", u"-", u"*", u"/", u"^", u"x1/y"};
    static const char16_t* const constants[] = {u"2",  u"0.5", u"3",    u"1", u"0",
                                                u"10", u"1.5", u"(-2)", u"90"};
    const auto one = [&pick](const auto& list) {
        return list[pick(static_cast<int>(std::size(list)))];
    };
    int left = variables;
    std::function<std::u16string(int)> expression = [&](int level) -> std::u16string {
        const int choice = level <= 0 || pick(5) == 0 ? pick(2) : 2 + pick(3);
        if (choice == 0 && left > 0) {
            --left;
            return u"A";
        }
        if (choice <= 1) return one(constants);
        if (choice == 2) return Joined({one(prefixes), u"(", expression(level - 1), u")"});
        if (choice == 3) return Joined({u"(", expression(level - 1), u")", one(postfixes)});
        return Joined(
            {u"(", expression(level - 1), u")", one(binaries), u"(", expression(level - 1), u")"});
    };
    return expression(depth);
}

}  // namespace quorvane::testing
