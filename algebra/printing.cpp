#include "algebra/printing.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "algebra/notation.h"
#include "algebra/radicals.h"

namespace quorvane::algebra {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

enum class Style { Plain, Rich, Engine };

// How tightly a printed piece holds together, for the brackets around it.
enum class Level { Sum, Product, Power, Atom };

struct Piece {
    std::u16string text;
    Level level = Level::Atom;
    bool negative = false;  // starts with its minus sign
    bool root = false;      // a root of a number, "√2", after which a plain product writes "*"
};

class NoEngineForm {};

std::u16string Widened(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Narrow(const numeric& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A decimal's significant digits and the decimal exponent of the first.
struct Digits {
    std::string all;
    long scale = 0;
};

// The digits of `body` (digits with a "." or none) times 10^exponent; empty when all are zeros.
Digits SignificantDigits(const std::string& body, long exponent) {
    Digits d;
    long pointAt = static_cast<long>(body.find('.'));
    if (pointAt < 0) pointAt = static_cast<long>(body.size());
    for (const char c : body) {
        if (c != '.') d.all += c;
    }
    const std::size_t firstNonZero = d.all.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return {};
    d.scale = pointAt - 1 - static_cast<long>(firstNonZero) + exponent;
    d.all.erase(0, firstNonZero);
    return d;
}

// Rounded half up to `digits` significant digits, a carry past the first moving the scale, and
// the trailing zeros dropped.
void RoundTo(Digits& d, int digits) {
    std::string& all = d.all;
    if (static_cast<int>(all.size()) > digits) {
        const bool up = all[static_cast<std::size_t>(digits)] >= '5';
        all.resize(static_cast<std::size_t>(digits));
        if (up) {
            int i = digits - 1;
            for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i)
                all[static_cast<std::size_t>(i)] = '0';
            if (i < 0) {
                all.insert(all.begin(), '1');
                all.pop_back();
                ++d.scale;
            } else {
                ++all[static_cast<std::size_t>(i)];
            }
        }
    }
    while (all.size() > 1 && all.back() == '0')
        all.pop_back();
}

// The plain form: "0.00ddd", "ddd00" or "dd.ddd".
std::string PlainForm(const Digits& d) {
    const std::string& all = d.all;
    const long scale = d.scale;
    if (scale < 0) return "0." + std::string(static_cast<std::size_t>(-scale - 1), '0') + all;
    if (static_cast<long>(all.size()) <= scale + 1)
        return all + std::string(static_cast<std::size_t>(scale + 1) - all.size(), '0');
    return all.substr(0, static_cast<std::size_t>(scale + 1)) + "." +
           all.substr(static_cast<std::size_t>(scale + 1));
}

// "d.ddd" and the exponent as the style writes it.
std::string ExponentForm(const Digits& d, Style style) {
    const long scale = d.scale;
    std::string text = d.all.substr(0, 1);
    if (d.all.size() > 1) {
        text += '.';
        text.append(d.all, 1);
    }
    // Appended piece by piece: GCC 12 warns of an overlap in operator+ inlined here.
    const std::string power = std::to_string(scale);
    if (style == Style::Engine) {
        text += scale < 0 ? "E-" : "E+";
        if (std::labs(scale) < 10) text += '0';
        text += std::to_string(std::labs(scale));
    } else if (style == Style::Rich) {
        text += "·10<sup>";
        text += power;
        text += "</sup>";
    } else if (scale < 0) {
        text += "*10^(";
        text += power;
        text += ')';
    } else {
        text += "*10^";
        text += power;
    }
    return text;
}

// `mantissa` (digits of a decimal with a ".", maybe a sign) and `exponent` rounded to `digits`
// significant digits, the plain form when the exponent is from -5 to 20.
std::u16string RoundedDecimal(const std::string& printed, int digits, Style style) {
    std::string body = printed;
    long exponent = 0;
    if (const std::size_t e = body.find_first_of("Ee"); e != std::string::npos) {
        exponent = std::stol(body.substr(e + 1));
        body.erase(e);
    }
    bool negative = false;
    if (!body.empty() && body[0] == '-') {
        negative = true;
        body.erase(0, 1);
    }
    Digits d = SignificantDigits(body, exponent);
    if (d.all.empty()) return u"0";
    RoundTo(d, digits);
    const std::string text = d.scale >= -5 && d.scale < 20 ? PlainForm(d) : ExponentForm(d, style);
    return (negative ? u"-" : u"") + Widened(text);
}

// The polynomial degree of `term` in `v`, 0 where it has none (roots, functions).
int DegreeIn(const ex& term, const ex& v) {
    try {
        return term.degree(v);
    } catch (const std::exception&) {
        return 0;
    }
}

// Whether a constant has an imaginary part GiNaC can tell; false where it cannot say.
bool HasImaginaryPart(const ex& value) {
    try {
        return !value.imag_part().is_zero();
    } catch (const std::exception&) {
        return false;
    }
}

// GiNaC's own print, for a value the printer cannot write (GiNaC threw while it looked at it).
std::u16string GiNaCText(const ex& value) {
    std::ostringstream text;
    text << value;
    return Widened(text.str());
}

class Printer {
  public:
    Printer(Style style, int digits, TermOrder order = TermOrder::Descending)
        : style_(style), digits_(digits), ascending_(order == TermOrder::Ascending) {}

    Piece Print(const ex& e) {
        if (GiNaC::is_a<numeric>(e)) return Number(GiNaC::ex_to<numeric>(e));
        if (GiNaC::is_a<GiNaC::symbol>(e)) return Symbol(e);
        if (GiNaC::is_a<GiNaC::constant>(e)) return Constant(e);
        if (GiNaC::is_a<GiNaC::add>(e)) return Sum(e);
        if (GiNaC::is_a<GiNaC::mul>(e)) return Product(e);
        if (GiNaC::is_a<GiNaC::power>(e)) return Product(e);
        if (GiNaC::is_a<GiNaC::function>(e)) return Function(e);
        if (GiNaC::is_a<GiNaC::pseries>(e)) return Print(GiNaC::series_to_poly(e));
        // Nothing the operations make; GiNaC's own print as the last resort.
        std::ostringstream text;
        text << e;
        return {Widened(text.str()), Level::Atom};
    }

  private:
    bool Rich() const { return style_ == Style::Rich; }
    bool Engine() const { return style_ == Style::Engine; }
    std::u16string Minus() const { return Rich() ? u"\u2212" : u"-"; }

    Piece Number(const numeric& n) {
        if (!n.is_real()) {
            if (Engine()) throw NoEngineForm();
            return ComplexNumber(n);
        }
        if (!n.is_rational()) {
            Piece piece{RoundedDecimal(Narrow(n), digits_, style_), Level::Atom};
            if (piece.text.starts_with(u"-")) {
                piece.level = Level::Product;
                piece.negative = true;
            }
            if (piece.text.find(u'*') != std::u16string::npos ||
                piece.text.find(u'E') != std::u16string::npos) {
                piece.level = Level::Product;
            }
            return Bracketed(piece);
        }
        const numeric magnitude = GiNaC::abs(n);
        std::u16string text;
        Level level = Level::Atom;
        if (magnitude.is_integer()) {
            text = Widened(Narrow(magnitude));
        } else if (Rich()) {
            text = u"<sup>" + Widened(Narrow(magnitude.numer())) + u"</sup>\u2044<sub>" +
                   Widened(Narrow(magnitude.denom())) + u"</sub>";
        } else {
            text = Widened(Narrow(magnitude.numer())) + u"/" + Widened(Narrow(magnitude.denom()));
            level = Level::Product;
        }
        if (n.is_negative()) {
            return Bracketed({Minus() + text, Level::Product, true});
        }
        return Bracketed({text, level});
    }

    // bi: "i", "-i", "2i", "7i/10" (a decimal b: "0.5i").
    Piece Imaginary(const numeric& b) {
        const std::u16string i = Rich() ? u"<i>i</i>" : u"i";
        const bool negative = b.is_negative();
        const numeric magnitude = GiNaC::abs(b);
        std::u16string text = negative ? Minus() : u"";
        if (!magnitude.is_rational()) {
            text += Number(magnitude).text + i;
        } else {
            if (magnitude.numer() != 1) text += Widened(Narrow(magnitude.numer()));
            text += i;
            if (magnitude.denom() != 1) text += u"/" + Widened(Narrow(magnitude.denom()));
        }
        // "2i" is a product: bracketed as a base, "(2i)^x".
        return {text, negative || magnitude != 1 ? Level::Product : Level::Atom, negative};
    }

    // a+bi, with a common denominator: "(1+7i)/10".
    Piece ComplexNumber(const numeric& n) {
        const numeric a = n.real(), b = n.imag();
        if (b.is_zero()) return Number(a);
        if (a.is_zero()) return Imaginary(b);
        if (a.is_rational() && b.is_rational() && !Rich()) {
            const numeric d = GiNaC::lcm(a.denom(), b.denom());
            if (d != 1) {
                const Piece top = ComplexNumber(numeric(a * d) + numeric(b * d) * GiNaC::I);
                return {u"(" + top.text + u")/" + Widened(Narrow(d)), Level::Product};
            }
        }
        const Piece re = Number(a), im = Imaginary(b);
        const std::u16string joined = re.text + (im.negative ? im.text : u"+" + im.text);
        return {joined, Level::Sum, re.negative};
    }

    // The engine reads a negative number or a fraction as an operand only in brackets.
    Piece Bracketed(Piece piece) const {
        if (Engine() && piece.level != Level::Atom) {
            return {u"(" + piece.text + u")", Level::Atom};
        }
        return piece;
    }

    Piece Symbol(const ex& e) {
        const Variables& v = StandardVariables();
        if (Engine()) {
            if (e.is_equal(v.x)) return {u"A", Level::Atom};
            throw NoEngineForm();
        }
        const std::u16string name = Widened(GiNaC::ex_to<GiNaC::symbol>(e).get_name());
        return {Rich() ? u"<i>" + name + u"</i>" : name, Level::Atom};
    }

    Piece Constant(const ex& e) {
        if (e.is_equal(GiNaC::Pi)) {
            return {Engine() ? u"3.14159265358979" : u"\u03C0", Level::Atom};
        }
        if (e.is_equal(GiNaC::Euler) || e.is_equal(GiNaC::Catalan)) {
            if (Engine()) throw NoEngineForm();
            std::ostringstream text;
            text << e;
            return {Widened(text.str()), Level::Atom};
        }
        return Number(GiNaC::ex_to<numeric>(GiNaC::evalf(e)));
    }

    // Terms from the highest degree down, x before y before z, numbers last (a rational one
    // before roots).
    static std::vector<ex> OrderedTerms(const ex& sum, bool ascending) {
        const Variables& v = StandardVariables();
        struct Keyed {
            std::array<int, 4> degrees;
            int numberRank;
            ex term;
        };
        std::vector<Keyed> keyed;
        for (const ex& term : sum) {
            const int dx = DegreeIn(term, v.x), dy = DegreeIn(term, v.y), dz = DegreeIn(term, v.z);
            const bool constant = !HasVariables(term);
            // Real numbers before imaginary ones: "√3+i".
            const int rank = constant && HasImaginaryPart(term) ? 2
                             : GiNaC::is_a<numeric>(term)       ? 0
                                                                : 1;
            keyed.push_back({{dx + dy + dz + (constant ? 0 : 1), dx, dy, dz}, rank, term});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed& a, const Keyed& b) {
            if (a.degrees != b.degrees)
                return ascending ? a.degrees < b.degrees : a.degrees > b.degrees;
            return a.numberRank < b.numberRank;
        });
        std::vector<ex> terms;
        terms.reserve(keyed.size());
        for (const Keyed& k : keyed)
            terms.push_back(k.term);
        return terms;
    }

    // The least common denominator of a constant sum's rational coefficients: "(1+√5)/2".
    static numeric CommonDenominator(const ex& sum) {
        if (HasVariables(sum)) return 1;
        numeric denominator = 1;
        for (const ex& term : sum) {
            ex coefficient = term;
            if (GiNaC::is_a<GiNaC::mul>(term)) coefficient = term.op(term.nops() - 1);
            if (!GiNaC::is_a<numeric>(coefficient)) continue;
            const numeric& n = GiNaC::ex_to<numeric>(coefficient);
            for (const numeric& part : {n.real(), n.imag()}) {
                if (!part.is_rational()) return 1;
                denominator = GiNaC::lcm(denominator, part.denom());
            }
        }
        return denominator;
    }

    Piece Sum(const ex& e) {
        if (const numeric d = CommonDenominator(e); d != 1 && !Rich()) {
            const Piece numerator = Sum(GiNaC::expand(e * d));
            const std::u16string over = Widened(Narrow(d));
            if (numerator.level == Level::Sum) {
                return {u"(" + numerator.text + u")/" + over, Level::Product, false};
            }
        }
        std::u16string text;
        bool first = true, negative = false;
        // Only the outermost sum reads upwards; sums inside it read as factors do.
        std::vector<ex> terms = OrderedTerms(e, ascending_);
        ascending_ = false;
        if (!HasVariables(e) && !HasImaginaryPart(e)) {
            // "√2-1", not "-1+√2".
            const auto positive = std::find_if(terms.begin(), terms.end(),
                                               [this](const ex& t) { return !Print(t).negative; });
            if (positive != terms.end()) std::rotate(terms.begin(), positive, positive + 1);
        }
        for (const ex& term : terms) {
            const Piece piece = Term(term);
            if (first) {
                text = piece.text;
                negative = piece.negative;
            } else if (piece.negative) {
                text += Minus() + piece.text.substr(Minus().size());
            } else {
                text += u"+" + piece.text;
            }
            first = false;
        }
        return {text, Level::Sum, negative};
    }

    // A term of a sum: its sign becomes the sum's operator.
    Piece Term(const ex& term) {
        if (Engine() && GiNaC::is_a<numeric>(term) && GiNaC::ex_to<numeric>(term).is_real() &&
            GiNaC::ex_to<numeric>(term).is_negative()) {
            return {Minus() + Number(-GiNaC::ex_to<numeric>(term)).text, Level::Product, true};
        }
        return Print(term);
    }

    struct Split {
        numeric coefficient = 1;
        std::vector<ex> numerator, denominator;
    };

    static Split SplitProduct(const ex& e) {
        Split split;
        const auto take = [&split](const ex& factor, const auto& self) -> void {
            if (GiNaC::is_a<GiNaC::mul>(factor)) {
                // A product GiNaC left unflattened.
                for (const ex& inner : factor)
                    self(inner, self);
                return;
            }
            if (GiNaC::is_a<numeric>(factor)) {
                split.coefficient *= GiNaC::ex_to<numeric>(factor);
                return;
            }
            if (GiNaC::is_a<GiNaC::power>(factor) && GiNaC::is_a<numeric>(factor.op(1)) &&
                GiNaC::ex_to<numeric>(factor.op(1)).is_real() &&
                GiNaC::ex_to<numeric>(factor.op(1)).is_negative()) {
                split.denominator.push_back(GiNaC::pow(factor.op(0), -factor.op(1)));
                return;
            }
            split.numerator.push_back(factor);
        };
        if (GiNaC::is_a<GiNaC::mul>(e)) {
            for (const ex& factor : e)
                take(factor, take);
        } else {
            take(e, take);
        }
        return split;
    }

    // Constants first, then x, y, z and their powers, functions, then bracketed sums by degree
    // and by their constant term ("(x-1)(x+1)(x^2+1)").
    static void OrderFactors(std::vector<ex>& factors) {
        const Variables& v = StandardVariables();
        const auto rank = [&v](const ex& f) {
            const ex base = GiNaC::is_a<GiNaC::power>(f) ? f.op(0) : f;
            if (!HasVariables(f)) return 0;
            if (base.is_equal(v.x)) return 1;
            if (base.is_equal(v.y)) return 2;
            if (base.is_equal(v.z)) return 3;
            if (GiNaC::is_a<GiNaC::add>(base)) return 5;
            return 4;
        };
        const auto constantTerm = [&v](const ex& f) {
            const ex base = GiNaC::is_a<GiNaC::power>(f) ? f.op(0) : f;
            try {
                const ex c = GiNaC::evalf(base.subs(GiNaC::lst{v.x == 0, v.y == 0, v.z == 0}));
                return GiNaC::is_a<numeric>(c) && GiNaC::ex_to<numeric>(c).is_real()
                           ? GiNaC::ex_to<numeric>(c).to_double()
                           : 0.0;
            } catch (const std::exception&) {
                // Undefined at 0 (ln(x)): ordered as if 0.
                return 0.0;
            }
        };
        const auto degree = [&v](const ex& f) {
            const ex base = GiNaC::is_a<GiNaC::power>(f) ? f.op(0) : f;
            return DegreeIn(base, v.x) + DegreeIn(base, v.y) + DegreeIn(base, v.z);
        };
        std::stable_sort(factors.begin(), factors.end(), [&](const ex& a, const ex& b) {
            const int ra = rank(a), rb = rank(b);
            if (ra != rb) return ra < rb;
            if (ra == 4 && GiNaC::is_a<GiNaC::function>(a) && GiNaC::is_a<GiNaC::function>(b)) {
                return GiNaC::ex_to<GiNaC::function>(a).get_name() <
                       GiNaC::ex_to<GiNaC::function>(b).get_name();
            }
            if (ra == 5) {
                const int da = degree(a), db = degree(b);
                if (da != db) return da < db;
                return constantTerm(a) < constantTerm(b);
            }
            return false;
        });
    }

    // The factors of a numerator or denominator written one after another.
    std::u16string Factors(std::vector<ex> factors, const numeric& coefficient, Level& level) {
        OrderFactors(factors);
        std::u16string text;
        bool rootBefore = false;
        std::size_t count = 0;
        const bool showCoefficient = coefficient != 1 || factors.empty();
        if (showCoefficient) {
            text = Number(coefficient).text;
            ++count;
        }
        level = Level::Atom;
        for (const ex& factor : factors) {
            Piece piece = Print(factor);
            if (piece.level < Level::Power) piece = {u"(" + piece.text + u")", Level::Atom};
            if (!text.empty()) {
                const char16_t first = piece.text.front();
                const bool digitNext = first >= u'0' && first <= u'9';
                // The engine's text always spells its products out; the others only between a
                // number or a root and what follows.
                const bool joined = digitNext || rootBefore;
                if (Rich() && !Engine()) {
                    if (joined) text += u"\u00B7";
                } else if (Engine() || joined) {
                    text += u"*";
                }
            }
            text += piece.text;
            rootBefore = piece.root;
            ++count;
            if (piece.level == Level::Power) level = Level::Power;
        }
        if (count > 1) level = Level::Product;
        return text;
    }

    // Whether a sum's first term, in print order, is negative: "(-2x+3y)".
    bool LeadsNegative(const ex& sum) {
        if (!GiNaC::is_a<GiNaC::add>(sum) || !HasVariables(sum)) return false;
        const std::vector<ex> terms = OrderedTerms(sum, false);
        return Print(terms.front()).negative;
    }

    // Sums among the factors turned to lead with a positive term, the sign moved to the
    // coefficient: -3xy(-2x+3y) is 3xy(2x-3y).
    void PositiveSums(Split& split) {
        for (std::vector<ex>* side : {&split.numerator, &split.denominator}) {
            for (ex& factor : *side) {
                const bool power = GiNaC::is_a<GiNaC::power>(factor);
                const ex base = power ? factor.op(0) : factor;
                if (!LeadsNegative(base)) continue;
                if (power) {
                    if (!GiNaC::is_a<numeric>(factor.op(1)) ||
                        !GiNaC::ex_to<numeric>(factor.op(1)).is_integer()) {
                        continue;
                    }
                    const bool odd = GiNaC::ex_to<numeric>(factor.op(1)).is_odd();
                    // GiNaC distributes the sign over the sum's terms, nothing more.
                    const ex negated = -base;
                    const ex flipped = GiNaC::pow(negated, factor.op(1));
                    // GiNaC keeps some signs of its own ((1-x)^3 is -(x-1)^3): left as it is.
                    if (!GiNaC::is_a<GiNaC::power>(flipped) || !flipped.op(0).is_equal(negated))
                        continue;
                    factor = flipped;
                    if (odd) split.coefficient = -split.coefficient;
                } else {
                    factor = -base;
                    split.coefficient = -split.coefficient;
                }
            }
        }
    }

    Piece Product(const ex& e) {
        Split split = SplitProduct(e);
        if (GiNaC::is_a<GiNaC::mul>(e)) PositiveSums(split);
        const bool negative = split.coefficient.is_real() && split.coefficient.is_negative();
        numeric magnitude = negative ? numeric(-split.coefficient) : split.coefficient;
        if (!magnitude.is_real()) {
            // An imaginary coefficient: i as a factor.
            std::vector<ex> numerator = split.numerator;
            if (!magnitude.real().is_zero()) {
                numerator.push_back(ex(magnitude));
                magnitude = 1;
            } else {
                numerator.push_back(GiNaC::I);
                magnitude = magnitude.imag();
                if (magnitude.is_negative()) {
                    magnitude = -magnitude;
                    return ProductOf(numerator, split.denominator, magnitude, !negative);
                }
            }
            return ProductOf(numerator, split.denominator, magnitude, negative);
        }
        return ProductOf(split.numerator, split.denominator, magnitude, negative);
    }

    Piece ProductOf(const std::vector<ex>& numerator, const std::vector<ex>& denominator,
                    const numeric& magnitude, bool negative) {
        // A single power, unsplit: x^2, √2, e^x.
        if (denominator.empty() && numerator.size() == 1 && magnitude == 1 &&
            GiNaC::is_a<GiNaC::power>(numerator.front())) {
            Piece piece = Power(numerator.front());
            if (negative) piece = {Minus() + Wrapped(piece, Level::Power), Level::Product, true};
            return piece;
        }
        Level topLevel = Level::Atom;
        const numeric top = magnitude.is_rational() ? magnitude.numer() : magnitude;
        std::u16string text = Factors(numerator, top, topLevel);
        const numeric bottom = magnitude.is_rational() ? magnitude.denom() : numeric(1);
        if (!denominator.empty() || bottom != 1) {
            Level bottomLevel = Level::Atom;
            const std::vector<ex>& under = denominator;
            std::u16string below =
                under.empty() ? Widened(Narrow(bottom)) : Factors(under, bottom, bottomLevel);
            if (bottomLevel == Level::Product) below = u"(" + below + u")";
            text += u"/" + below;
            topLevel = Level::Product;
        }
        if (negative) {
            text = Minus() + text;
            topLevel = Level::Product;
        }
        return {text, topLevel, negative};
    }

    std::u16string Wrapped(const Piece& piece, Level least) const {
        if (piece.level < least || (piece.negative && least >= Level::Power)) {
            return u"(" + piece.text + u")";
        }
        return piece.text;
    }

    Piece Exponent(const ex& exponent) {
        const Piece piece = Print(exponent);
        if (Rich()) return {u"<sup>" + piece.text + u"</sup>", Level::Atom};
        const bool atom = piece.level == Level::Atom && !piece.negative;
        return {u"^" + (atom ? piece.text : u"(" + piece.text + u")"), Level::Atom};
    }

    Piece Power(const ex& e) {
        const ex base = e.op(0), exponent = e.op(1);
        if (exponent.is_equal(numeric(1, 2))) {
            const Piece radicand = Print(base);
            const bool number = GiNaC::is_a<numeric>(base);
            if (Engine()) return {u"(" + radicand.text + u")x1/2", Level::Power};
            if (Rich()) {
                return {u"\u221A<span style=\"text-decoration: overline\">" + radicand.text +
                            u"</span>",
                        Level::Power, false, number};
            }
            const bool atom = radicand.level == Level::Atom && !radicand.negative;
            return {u"\u221A" + (atom ? radicand.text : u"(" + radicand.text + u")"), Level::Power,
                    false, number};
        }
        const Piece below = Print(base);
        const Piece above = Exponent(exponent);
        return {Wrapped(below, Level::Atom) + above.text, Level::Power};
    }

    Piece Function(const ex& e) {
        const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
        if (name == "exp") {
            if (Engine()) return {u"ex(" + Print(e.op(0)).text + u")", Level::Power};
            if (e.op(0).is_equal(1)) return {u"e", Level::Atom};
            const Piece above = Exponent(e.op(0));
            return {u"e" + above.text, Level::Power};
        }
        struct Row {
            std::string_view ginac;
            std::u16string_view shown;
        };
        static constexpr Row kFunctions[] = {
            {"sin", u"sin"},     {"cos", u"cos"},     {"tan", u"tan"},
            {"log", u"ln"},      {"abs", u"abs"},     {"asin", u"arcsin"},
            {"acos", u"arccos"}, {"atan", u"arctan"}, {"factorial", u"factorial"},
        };
        for (const Row& row : kFunctions) {
            if (name != row.ginac) continue;
            std::u16string text(row.shown);
            if (Engine() && name == "factorial")
                return {u"(" + Print(e.op(0)).text + u")!", Level::Power};
            if (Engine() && name == "abs")
                return {u"abs(" + Print(e.op(0)).text + u")", Level::Atom};
            return {text + u"(" + Print(e.op(0)).text + u")", Level::Atom};
        }
        if (Engine()) throw NoEngineForm();
        std::ostringstream text;
        text << e;
        return {Widened(text.str()), Level::Atom};
    }

    Style style_;
    int digits_;
    bool ascending_;
};

}  // namespace

std::u16string PlainText(const ex& value, TermOrder order) {
    try {
        return Printer(Style::Plain, 15, order).Print(value).text;
    } catch (const std::exception&) {
        return GiNaCText(value);
    }
}

std::u16string RichText(const ex& value, TermOrder order) {
    try {
        return Printer(Style::Rich, 15, order).Print(value).text;
    } catch (const std::exception&) {
        return GiNaCText(value);
    }
}

std::optional<std::u16string> EngineText(const ex& value, TermOrder order) {
    try {
        return Printer(Style::Engine, 15, order).Print(value).text;
    } catch (const NoEngineForm&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::u16string DecimalText(const ex& value, int digits) {
    digits = std::clamp(digits, 1, 50);
    const long previous = GiNaC::Digits;
    GiNaC::Digits = digits + 10;
    const ex approximate = GiNaC::evalf(value);
    GiNaC::Digits = previous;
    return Printer(Style::Plain, digits).Print(approximate).text;
}

}  // namespace quorvane::algebra
