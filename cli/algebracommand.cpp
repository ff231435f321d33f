#include "cli/algebracommand.h"

#include <charconv>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "algebra/complexnumbers.h"
#include "algebra/failure.h"
#include "algebra/matrices.h"
#include "algebra/notation.h"
#include "algebra/operations.h"
#include "algebra/printing.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "engine/utf.h"

namespace quorvane::cli {

namespace {

using algebra::AlgebraFailure;
using GiNaC::ex;

struct Options {
    std::string operation;
    std::string form = "plain";
    std::string variable = "x";
    std::optional<std::string> at;
    int order = 0;
    int digits = 0;
    bool degrees = false;
    std::vector<std::string> operands;
};

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options anywhere before "--"; operands are the rest ("-x^2" is an operand, not an option).
std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    if (args.size() < 2) return std::nullopt;
    o.operation = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--") {
            o.operands.insert(o.operands.end(), args.begin() + static_cast<long>(i) + 1,
                              args.end());
            break;
        }
        if (arg == "--degrees") {
            o.degrees = true;
        } else if (arg == "--form" && hasValue) {
            o.form = args[++i];
            if (o.form != "plain" && o.form != "rich" && o.form != "engine" && o.form != "all")
                return std::nullopt;
        } else if (arg == "--var" && hasValue) {
            o.variable = args[++i];
            if (o.variable != "x" && o.variable != "y" && o.variable != "z") return std::nullopt;
        } else if (arg == "--at" && hasValue) {
            o.at = args[++i];
        } else if ((arg == "--order" || arg == "--digits") && hasValue) {
            const std::optional<int> n = Integer(args[++i]);
            if (!n) return std::nullopt;
            (arg == "--order" ? o.order : o.digits) = *n;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            o.operands.push_back(arg);
        }
    }
    return o;
}

const GiNaC::symbol& VariableNamed(const std::string& name) {
    const algebra::Variables& v = algebra::StandardVariables();
    return name == "y" ? v.y : name == "z" ? v.z : v.x;
}

ex Read(const std::string& text) {
    return algebra::ParseNotation(FromUtf8(text));
}

std::u16string Written(const ex& value, const std::string& form,
                       algebra::TermOrder order = algebra::TermOrder::Descending) {
    if (form == "rich") return algebra::RichText(value, order);
    if (form == "all") {
        // For the window: the three forms on one line, the engine's empty where it has none.
        return Joined({algebra::PlainText(value, order), u"\t", algebra::RichText(value, order),
                       u"\t", algebra::EngineText(value, order).value_or(u"")});
    }
    if (form == "engine") {
        if (std::optional<std::u16string> text = algebra::EngineText(value, order)) return *text;
        throw AlgebraFailure(u"这个结果没有计算器的写法（含 y、z 或 i）");
    }
    return algebra::PlainText(value, order);
}

// One operand in, result lines out.
using Operation = std::function<std::vector<std::u16string>(const std::string& operand)>;

std::optional<Operation> ExpressionOperation(const Options& o) {
    // A series reads from its lowest power up.
    const algebra::TermOrder order =
        o.operation == "series" ? algebra::TermOrder::Ascending : algebra::TermOrder::Descending;
    const auto one = [form = o.form,
                      order](const std::function<ex(const ex&)>& compute) -> Operation {
        return [form, order, compute](const std::string& operand) {
            return std::vector<std::u16string>{Written(compute(Read(operand)), form, order)};
        };
    };
    const GiNaC::symbol& v = VariableNamed(o.variable);
    const std::optional<std::string> at = o.at;
    const algebra::AngleIn angles =
        o.degrees ? algebra::AngleIn::Degrees : algebra::AngleIn::Radians;
    const std::string& op = o.operation;
    if (op == "simplify") return one(algebra::Simplify);
    if (op == "expand") return one(algebra::Expand);
    if (op == "factor") return one(algebra::Factor);
    if (op == "diff") {
        const int times = o.order == 0 ? 1 : o.order;
        return one([&v, times, at](const ex& e) {
            const ex derivative = algebra::Derivative(e, v, times);
            return at ? algebra::Substitute(derivative, v, Read(*at)) : derivative;
        });
    }
    if (op == "series") {
        const int terms = o.order == 0 ? 6 : o.order;
        return one([&v, terms, at](const ex& e) {
            return algebra::Series(e, v, at ? Read(*at) : ex(0), terms);
        });
    }
    if (op == "eval") {
        if (o.digits == 0) return one(algebra::Exact);
        if (o.digits < 1 || o.digits > algebra::kMostDigits) return std::nullopt;
        const int digits = o.digits;
        return [digits](const std::string& operand) {
            return std::vector<std::u16string>{
                algebra::DecimalText(algebra::Exact(Read(operand)), digits)};
        };
    }
    if (op == "abs") return one(algebra::Modulus);
    if (op == "conj") return one(algebra::Conjugate);
    if (op == "arg") return one([angles](const ex& z) { return algebra::Argument(z, angles); });
    if (op == "rect") {
        const std::string form = o.form;
        return [form, angles](const std::string& operand) {
            return std::vector<std::u16string>{
                Written(algebra::ParseComplex(FromUtf8(operand), angles), form)};
        };
    }
    if (op == "polar") {
        return [angles](const std::string& operand) {
            return std::vector<std::u16string>{
                algebra::PolarText(algebra::ParseComplex(FromUtf8(operand), angles), angles)};
        };
    }
    return std::nullopt;
}

int Fail(const AlgebraFailure& failure, std::ostream& err) {
    err << ToUtf8(failure.message()) << '\n';
    return 1;
}

void WriteLines(const std::vector<std::u16string>& lines, std::ostream& out) {
    for (const std::u16string& line : lines)
        out << ToUtf8(line) << '\n';
}

// Operations of two operands, and subst with its list of replacements.
std::optional<int> RunFixedOperands(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string& op = o.operation;
    try {
        if (op == "pow" || op == "roots") {
            if (o.operands.size() != 2) return std::nullopt;
            const std::optional<int> n = Integer(o.operands[1]);
            if (!n) throw AlgebraFailure(u"指数应为整数");
            const ex z = algebra::ParseComplex(FromUtf8(o.operands[0]));
            if (op == "pow") {
                WriteLines({Written(algebra::IntegerPower(z, *n), o.form)}, out);
            } else {
                for (const ex& root : algebra::Roots(z, *n))
                    WriteLines({Written(root, o.form)}, out);
            }
            return 0;
        }
        if (op == "subst") {
            if (o.operands.size() < 2) return std::nullopt;
            ex value = Read(o.operands[0]);
            for (std::size_t i = 1; i < o.operands.size(); ++i) {
                const std::string& replacement = o.operands[i];
                const std::size_t equals = replacement.find('=');
                if (equals == std::string::npos) return std::nullopt;
                const std::string name = replacement.substr(0, equals);
                if (name != "x" && name != "y" && name != "z")
                    throw AlgebraFailure(u"只能代入 x、y 或 z");
                value = algebra::Substitute(value, VariableNamed(name),
                                            Read(replacement.substr(equals + 1)));
            }
            WriteLines({Written(value, o.form)}, out);
            return 0;
        }
    } catch (const AlgebraFailure& failure) {
        return Fail(failure, err);
    }
    return std::nullopt;
}

int RunAlgebra(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    const std::optional<Options> options = Parse(args);
    if (!options) {
        err << kAlgebraHelp.usage;
        return 2;
    }
    if (const std::optional<int> status = RunFixedOperands(*options, out, err)) {
        return Finish(out, err, *status);
    }
    const std::optional<Operation> operation = ExpressionOperation(*options);
    if (!operation) {
        err << kAlgebraHelp.usage;
        return 2;
    }
    bool failed = false;
    const auto run = [&](const std::string& operand) {
        try {
            WriteLines((*operation)(operand), out);
        } catch (const AlgebraFailure& failure) {
            Fail(failure, err);
            failed = true;
        }
    };
    if (!options->operands.empty()) {
        for (const std::string& operand : options->operands)
            run(operand);
    } else {
        if (!ReadInputLines(in, out, err, run)) failed = true;
    }
    return Finish(out, err, failed ? 1 : 0);
}

void WriteMatrix(const GiNaC::matrix& m, const std::string& form, std::ostream& out) {
    if (form == "all") {
        // Each row in the three forms, the rich one's entries spaced for reading.
        for (unsigned r = 0; r < m.rows(); ++r) {
            std::u16string plain, rich, engine;
            bool engineForm = true;
            for (unsigned c = 0; c < m.cols(); ++c) {
                if (c > 0) {
                    plain += u' ';
                    rich += u"&emsp;";
                    engine += u' ';
                }
                plain += algebra::PlainText(m(r, c));
                rich += algebra::RichText(m(r, c));
                const std::optional<std::u16string> e = algebra::EngineText(m(r, c));
                engineForm = engineForm && e.has_value();
                engine += e.value_or(u"");
            }
            out << ToUtf8(Joined({plain, u"\t", rich, u"\t", engineForm ? engine : u""})) << '\n';
        }
        return;
    }
    for (unsigned r = 0; r < m.rows(); ++r) {
        std::u16string line;
        for (unsigned c = 0; c < m.cols(); ++c) {
            if (c > 0) line += u' ';
            line += Written(m(r, c), form);
        }
        out << ToUtf8(line) << '\n';
    }
}

int RunMatrix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> o = Parse(args);
    if (!o) {
        err << kMatrixHelp.usage;
        return 2;
    }
    const std::string& op = o->operation;
    const std::size_t operands = o->operands.size();
    const bool unary = op == "det" || op == "inv" || op == "rank" || op == "transpose";
    const bool binary =
        op == "add" || op == "sub" || op == "mul" || op == "solve" || op == "scale" || op == "pow";
    if (!(unary && operands == 1) && !(binary && operands == 2)) {
        err << kMatrixHelp.usage;
        return 2;
    }
    const auto matrixAt = [&](std::size_t i) {
        try {
            return algebra::ParseMatrix(FromUtf8(o->operands[i]));
        } catch (const AlgebraFailure& failure) {
            throw AlgebraFailure((i == 0 ? u"第一个矩阵：" : u"第二个矩阵：") + failure.message());
        }
    };
    try {
        if (op == "det") {
            out << ToUtf8(Written(algebra::Determinant(matrixAt(0)), o->form)) << '\n';
        } else if (op == "rank") {
            out << algebra::Rank(matrixAt(0)) << '\n';
        } else if (op == "inv") {
            WriteMatrix(algebra::Inverse(matrixAt(0)), o->form, out);
        } else if (op == "transpose") {
            WriteMatrix(algebra::Transposed(matrixAt(0)), o->form, out);
        } else if (op == "scale") {
            WriteMatrix(algebra::Scaled(Read(o->operands[0]), matrixAt(1)), o->form, out);
        } else if (op == "pow") {
            const std::optional<int> n = Integer(o->operands[1]);
            if (!n) throw AlgebraFailure(u"指数应为整数");
            WriteMatrix(algebra::MatrixPower(matrixAt(0), *n), o->form, out);
        } else {
            const GiNaC::matrix a = matrixAt(0), b = matrixAt(1);
            const GiNaC::matrix result = op == "add"   ? algebra::Sum(a, b)
                                         : op == "sub" ? algebra::Difference(a, b)
                                         : op == "mul" ? algebra::Product(a, b)
                                                       : algebra::Solve(a, b);
            WriteMatrix(result, o->form, out);
        }
    } catch (const AlgebraFailure& failure) {
        return Finish(out, err, Fail(failure, err));
    }
    return Finish(out, err, 0);
}

}  // namespace

int RunAlgebraCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    const bool matrix = !args.empty() && args[0] == "matrix";
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        const CommandHelp& help = matrix ? kMatrixHelp : kAlgebraHelp;
        out << help.usage << '\n' << help.about;
        return Finish(out, err, 0);
    }
    try {
        return matrix ? RunMatrix(args, out, err) : RunAlgebra(args, in, out, err);
    } catch (const AlgebraFailure& failure) {
        return Finish(out, err, Fail(failure, err));
    }
}

}  // namespace quorvane::cli
