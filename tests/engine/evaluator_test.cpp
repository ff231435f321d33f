#include "engine/evaluator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane {
namespace {

using Unit = AngleUnit;

struct Case {
    const char* name;
    const char* expression;
    Unit unit;
    const char* expected;
    std::vector<std::string> messages;
};

// A failing row prints readably: ProductBeforeSum: "1+2*3" in radians -> "7", messages [].
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << ": \"" << c.expression << "\" in "
        << (c.unit == Unit::Degrees    ? "degrees"
            : c.unit == Unit::Gradians ? "gradians"
                                       : "radians")
        << " -> \"" << c.expected << "\", messages [";
    for (std::size_t i = 0; i < c.messages.size(); ++i)
        *os << (i == 0 ? "" : ", ") << c.messages[i];
    *os << ']';
}

class EvaluatorCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluatorCases, GivesTextAndMessages) {
    const Case& c = GetParam();
    testing::RecordingSink sink;
    Evaluator evaluator(sink, [&] { return c.unit; });
    EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FromUtf8(c.expression))), c.expected);
    EXPECT_EQ(sink.messages, c.messages);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

constexpr Unit R = Unit::Radians;
constexpr Unit D = Unit::Degrees;
constexpr Unit G = Unit::Gradians;

const Case kPrecedence[] = {
    {"ProductBeforeSum", "1+2*3", R, "7", {}},
    {"GroupFirst", "(1+2)*3", R, "9", {}},
    {"PowerIsLeftAssociative", "2^3^2", R, "64", {}},
    {"DivisionLeftToRight", "8/2*2", R, "8", {}},
    {"SubtractionLeftToRight", "5-3+1", R, "3", {}},
    {"LastGroupFirst", "(1+2)*(3+4)", R, "21", {}},
    {"NestedGroups", "((2+3)*(1+1))^2", R, "100", {}},
    {"FunctionBindsTighterThanPower", "sin0^2", R, "0", {}},
    {"ExponentPlusIsASign", "1E+5+1", R, "100001", {}},
    {"ExponentMinusKept", "1E-5*2", R, "2E-05", {}},
    {"NoImplicitMultiplication", "2sin30", D, "20.5", {}},
    {"ConcatenatedNegativeBecomesSubtraction", "2sin-30", D, "1.5", {}},
    // A plotter sample: every "A" replaced by a bracketed number.
    {"PlotterSample",
     "sin((-9.98999499749875))*(-9.98999499749875)^2+ln(abs((-9.98999499749875))+1)",
     R,
     "55.849776532694",
     {}},
    {"PlotterSampleInExponentForm",
     "sin((1E-07))*(1E-07)^2+ln(abs((-1E-07))+1)",
     R,
     "9.9999995058388E-08",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Precedence, EvaluatorCases, ::testing::ValuesIn(kPrecedence), CaseName);

const Case kSigns[] = {
    {"UnaryMinusLooserThanPower", "-2^2", R, "-4", {}},
    {"GroupedNegativeSquared", "(-2)^2", R, "4", {}},
    {"NegativeRightOperand", "2*-3", R, "-6", {}},
    {"NegativeExponent", "2^-1", R, "0.5", {}},
    {"MinusMinus", "5--3", R, "8", {}},
    {"NegatedGroup", "-(-5)", R, "5", {}},
    {"ThreeNegations", "-(-(-5))", R, "-5", {}},
    {"NegativeLeftOperandOfSum", "-5+3", R, "-2", {}},
    {"NegativeIntermediate", "1-5+10", R, "6", {}},
    {"NegativeGroupPowered", "(1-5)^2", R, "16", {}},
    {"LoneNegativeKeepsDigits", "-5.0", R, "-5.0", {}},
    {"CanonicalForm", "5.0", R, "5", {}},
    {"CanonicalFormInGroup", "(1.50)", R, "1.5", {}},
    {"NegativeFunctionResult", "-sin30", D, "-0.5", {}},
};
INSTANTIATE_TEST_SUITE_P(Signs, EvaluatorCases, ::testing::ValuesIn(kSigns), CaseName);

// A negative group result is a negative number; a minus before a negative number makes it
// positive; a minus after a factorial is a subtraction.
const Case kSignMends[] = {
    {"NegativeGroupResultSquared", "(-2^2)^2", R, "16", {}},
    {"NegativeGroupResultFactorial", "(-3!)!", R, "1", {}},
    {"MinusBeforeNegativeGroupTimes", "2*-(-5)", R, "10", {}},
    {"MinusBeforeNegativeGroupPower", "2^-(-2)", R, "4", {}},
    {"MinusBeforeNegativeGroupMinus", "3--(-2)", R, "1", {}},
    {"MinusBeforeNegativeGroupSine", "sin-(-30)", D, "0.5", {}},
    {"MinusBeforeNegativeFunction", "-sin-30", D, "0.5", {}},
    {"MinusBeforeNegativeGroupThenPower", "5*-(-2)^2", R, "-20", {}},
    // A minus after a factorial subtracts.
    {"FactorialMinus", "3!-1", R, "5", {}},
    {"FactorialMinusFactorial", "5!-3!", R, "114", {}},
    {"FactorialMinusNegative", "3!--1", R, "7", {}},
};
INSTANTIATE_TEST_SUITE_P(SignMends, EvaluatorCases, ::testing::ValuesIn(kSignMends), CaseName);

// A minus the user typed binds looser than "^" and the postfix names; a value the engine made (a
// function's or an operation's result, a group's, a substituted number) carries its sign.
const Case kValueSigns[] = {
    {"FunctionResultSquared", "cos(2)^2", R, "0.173178189568194", {}},
    {"FunctionResultSquaredTangent", "tan(2)^2", R, "4.77439920404192", {}},
    {"DifferenceWithSquaredFunction", "3-cos(2)^2", R, "2.82682181043181", {}},
    {"PythagorasAtFour", "sin(4)^2+cos(4)^2", R, "0.999999999999999", {}},
    {"RootOfNegativeFunctionResult", "cos(2)x1/2", R, "NULL", {"无效的过程调用或参数"}},
    {"ProductWithSquaredFunction", "2*cos(2)^2", R, "0.346356379136388", {}},
    {"SquaredLogarithm", "1-ln(0.5)x2", R, "0.519546986081799", {}},
    {"TypedMinusBeforeFunctionSquared", "-cos(2)^2", R, "-0.173178189568194", {}},
    {"TypedMinusBeforeFunction", "-cos(2)", R, "0.416146836547142", {}},
    {"MinusBeforeGroupSquared", "-(1-3)^2", R, "-4", {}},
    {"SubtractedGroupSquared", "0-(1-3)^2", R, "-4", {}},
    {"MinusBeforeNegativeNumberSquared", "-(-2)^2", R, "-4", {}},
    {"MinusBeforeNegativeGroupPlus", "-(-3)+2", R, "5", {}},
    {"MinusBeforeNegativeGroupTimesTwo", "-(-3)*2", R, "6", {}},
    {"MinusBeforeNegativeFactorial", "-(-8.6)!", R, "-1", {}},
    {"NegativeResultPoweredAgain", "(-5)^11^2", R, "2.38418579101562E+15", {}},
    {"NegativeReciprocalPowered", "(-9.52)x-1^-2", R, "90.6303999999995", {}},
    {"BracketedArgumentIsTheFunctions", "ex(1.839)!", R, "720", {}},
    {"UnbracketedArgumentKeepsTheOrder", "ex2!", R, "7.38905609893065", {}},
    {"NegatedSquareOfSubstituted", "-(-3)^2", R, "-9", {}},
    {"ExpOfNegatedSquare", "ex(-(-3)^2)", R, "0.00012340980408668", {}},
    {"SquareOfSubstituted", "(-2)x2", R, "4", {}},
    {"NegativeDifferenceSquared", "(2-5)^2", R, "9", {}},
    {"NegativeSumThenSquare", "2-5x2", R, "-23", {}},
    {"TypedMinusRunsCancel", "--(-3)^2", R, "9", {}},
    {"TypedMinusBeforeNegativeReciprocal", "-(-2)x-1", R, "0.5", {}},
    {"TypedSignsKeepTheirMeaning", "2*-3^2", R, "-18", {}},
};
INSTANTIATE_TEST_SUITE_P(ValueSigns, EvaluatorCases, ::testing::ValuesIn(kValueSigns), CaseName);

const Case kOperators[] = {
    {"Factorial", "3!", R, "6", {}},
    {"NegatedFactorial", "-3!", R, "-6", {}},
    {"FactorialOfNegative", "(-3)!", R, "1", {}},
    {"FactorialOfZero", "0!", R, "1", {}},
    {"FactorialHalfDown", "2.5!", R, "2", {}},
    {"FactorialHalfUp", "3.5!", R, "24", {}},
    {"LargestFactorial", "170!", R, "7.25741561530799E+306", {}},
    {"Square", "3x2", R, "9", {}},
    {"Reciprocal", "2x-1", R, "0.5", {}},
    {"SquareRoot", "9x1/2", R, "3", {}},
    {"RootY", "8x1/y3", R, "2", {}},
    {"Exp", "ex0", R, "1", {}},
    {"ArcLog", "arclog2", R, "100", {}},
    {"Log", "log1000", R, "3", {}},
    {"Ln", "ln1", R, "0", {}},
    {"Abs", "abs-4", R, "4", {}},
    {"PowerOfFunction", "2^sin30", D, "1.4142135623731", {}},
    {"PowerOfGroupedFunction", "2^(ex1)", R, "6.58088599101794", {}},
    {"ArcTan", "arctan1", D, "45", {}},
    {"ArcCtg", "arcctg1", D, "45", {}},
    {"ArcCosRadians", "arccos0", R, "1.5707963267949", {}},
    {"ArcCosOfOneRadians", "arccos1", R, "0", {}},
    {"SmallResultInExponentForm", "1/100000", R, "1E-05", {}},
    {"SmallResultPlain", "1/10000", R, "0.0001", {}},
    {"LargeResultInExponentForm", "10^15", R, "1E+15", {}},
    {"FifteenDigits", "1/3", R, "0.333333333333333", {}},
};
INSTANTIATE_TEST_SUITE_P(Operators, EvaluatorCases, ::testing::ValuesIn(kOperators), CaseName);

const Case kAngles[] = {
    {"Sine", "sin30", D, "0.5", {}},
    {"CosineOf90", "cos90", D, "0", {}},
    {"CotangentOf90", "ctg90", D, "0", {}},
    {"ArcSineOfOne", "arcsin1", D, "90", {}},
    {"ArcCosineOfOne", "arccos1", D, "0", {}},
    // Reduced in their own unit, the right angles' multiples are exact, and the conversion
    // uses π to full precision.
    {"TangentOf45", "tan45", D, "1", {}},
    {"CosineOf60", "cos60", D, "0.5", {}},
    {"SineOf180", "sin180", D, "0", {}},
    {"SineOf360", "sin360", D, "0", {}},
    {"SineOf270", "sin270", D, "-1", {}},
    {"CosineOf270", "cos270", D, "0", {}},
    {"CosineOf180", "cos180", D, "-1", {}},
    {"SineOfMinus30", "sin-30", D, "-0.5", {}},
    {"SineOf390", "sin390", D, "0.5", {}},
    {"TangentOf225", "tan225", D, "1", {}},
    // Half a right angle's odd multiples are √2/2 rounded to 15 digits, whichever of sine and
    // cosine, in every quadrant (converted, π/4 gives …547 for some of them).
    {"SineOf45", "sin45", D, "0.707106781186548", {}},
    {"CosineOf45", "cos45", D, "0.707106781186548", {}},
    {"SineOf135", "sin135", D, "0.707106781186548", {}},
    {"CosineOf135", "cos135", D, "-0.707106781186548", {}},
    {"SineOf225", "sin225", D, "-0.707106781186548", {}},
    {"CosineOf225", "cos225", D, "-0.707106781186548", {}},
    {"SineOf315", "sin315", D, "-0.707106781186548", {}},
    {"CosineOf315", "cos315", D, "0.707106781186548", {}},
    {"SineOfMinus45", "sin-45", D, "-0.707106781186548", {}},
    {"SineOf405", "sin405", D, "0.707106781186548", {}},
    {"TangentOf135", "tan135", D, "-1", {}},
    {"CotangentOf45", "ctg45", D, "1", {}},
    {"CotangentOf315", "ctg315", D, "-1", {}},
    {"CosineOf150Gradians", "cos150", G, "-0.707106781186548", {}},
    {"TangentOf180", "tan180", D, "0", {}},
    {"TangentOf270", "tan270", D, "", {"tan270 无穷大或不存在！"}},
    {"TangentOfMinus90", "tan(-90)", D, "", {"tan(-90) 无穷大或不存在！"}},
    {"TangentOf450", "tan450", D, "", {"tan450 无穷大或不存在！"}},
    {"CotangentOf180", "ctg180", D, "", {"ctg180 无穷大或不存在！"}},
    {"CotangentOf360", "ctg360", D, "", {"ctg360 无穷大或不存在！"}},
    {"CotangentOf270", "ctg270", D, "0", {}},
    {"RadiansUnchanged", "sin(0.5)", R, "0.479425538604203", {}},
    {"TangentOf90InRadians", "tan90", R, "-1.99520041220824", {}},
    {"ArcSineOfMinusOneInRadians", "arcsin-1", R, "-1.5707963267949", {}},
    {"ArcCosineOfMinusOneInRadians", "arccos-1", R, "3.14159265358979", {}},
    {"ArcCotangentOfZeroInDegrees", "arcctg0", D, "90", {}},
    {"ArcTangentOfOne", "arctan1", D, "45", {}},
    {"TangentOf90", "tan90", D, "", {"tan90 无穷大或不存在！"}},
    {"CotangentOf0", "ctg0", D, "", {"ctg0 无穷大或不存在！"}},
    {"ArcSineOfOneInRadians", "arcsin1", R, "1.5707963267949", {}},
    {"ArcSineOfMinusOne", "arcsin-1", D, "-90", {}},
    {"ArcCosineOfMinusOne", "arccos-1", D, "180", {}},
    {"CotangentOf0InRadians", "ctg0", R, "NULL", {"除数为零"}},
    {"SineInRadians", "sin0", R, "0", {}},
    // A right angle is 100 gradians, with the exact cases degrees have at 90.
    {"SineInGradians", "sin100", G, "1", {}},
    {"HalfRightAngleInGradians", "sin50", G, "0.707106781186548", {}},
    {"ArcSineOfOneInGradians", "arcsin1", G, "100", {}},
    {"ArcTanInGradians", "arctan1", G, "50", {}},
    {"ArcCosineOfZeroInGradians", "arccos0", G, "100", {}},
    {"CosineOf100Gradians", "cos100", G, "0", {}},
    {"CotangentOf100Gradians", "ctg100", G, "0", {}},
    {"TangentOf100Gradians", "tan100", G, "", {"tan100 无穷大或不存在！"}},
    {"TangentOf300Gradians", "tan300", G, "", {"tan300 无穷大或不存在！"}},
    {"SineOf200Gradians", "sin200", G, "0", {}},
    {"TangentOf50Gradians", "tan50", G, "1", {}},
    {"ArcSineOfMinusOneInGradians", "arcsin-1", G, "-100", {}},
    {"CotangentOf0Gradians", "ctg0", G, "", {"ctg0 无穷大或不存在！"}},
    {"HugeAngleInGradians", "sin1E308", G, "-0.844327925502015", {}},
};
INSTANTIATE_TEST_SUITE_P(Angles, EvaluatorCases, ::testing::ValuesIn(kAngles), CaseName);

const Case kFailures[] = {
    {"UnbalancedBrackets", "(1+2", R, "", {"表达式错误，括号必须成对出现！"}},
    {"EmptyBrackets", "()", R, "NULL", {""}},
    {"OperatorLast", "5*", R, "NULL", {""}},
    {"OperatorFirst", "*5", R, "NULL", {"类型不匹配"}},
    {"TwoOperators", "5*/3", R, "NULL", {"类型不匹配"}},
    {"FunctionLast", "5+sin", R, "NULL", {"错误！"}},
    {"FunctionWithoutNumber", "sin+5", R, "NULL", {"类型不匹配错误！"}},
    {"NotAnExpression", "abc", R, "NULL", {"表达式错误！"}},
    {"Empty", "", R, "NULL", {"表达式错误！"}},
    {"MarkerAlone", "-", R, "NULL", {"表达式错误！"}},
    {"FunctionOperandIsFunction", "2^ex1", R, "NULL", {"类型不匹配"}},
    {"ProbeOfBadNumber", "-1.2.3", R, "NULL", {"类型不匹配错误！"}},
    {"DivisionByZero", "1/0", R, "NULL", {"除数为零"}},
    {"ReciprocalOfZero", "0x-1", R, "NULL", {"除数为零"}},
    {"ArcCtgOfZeroIsARightAngle", "arcctg0", R, "1.5707963267949", {}},
    {"FactorialOverflow", "171!", R, "NULL", {"溢出"}},
    {"PowerOverflow", "10^400", R, "NULL", {"溢出"}},
    {"OperandOverflow", "1E999+1", R, "NULL", {"溢出"}},
    {"LnOfZero", "ln0", R, "NULL", {"无效的过程调用或参数"}},
    {"LogOfNegative", "log-1", R, "NULL", {"无效的过程调用或参数"}},
    {"RootOfNegative", "(-4)x1/2", R, "NULL", {"无效的过程调用或参数"}},
    {"ArcSineBeyondOne", "arcsin2", R, "NULL", {"无效的过程调用或参数"}},
    {"NegativeToFraction", "(-8)^0.5", R, "NULL", {"无效的过程调用或参数"}},
    {"CloseBeforeOpen", ")(", R, "NULL", {"无效的过程调用或参数"}},
    {"FailureInsideGroup", "2+(1/0)", R, "NULL", {"除数为零"}},
    {"FirstFailureEndsEvaluation", "(1/0)+(ln0)", R, "NULL", {"无效的过程调用或参数"}},
};
INSTANTIATE_TEST_SUITE_P(Failures, EvaluatorCases, ::testing::ValuesIn(kFailures), CaseName);

// Only an upper-case "E" makes an exponent: the readers stop at "e", so a number conversion that
// took it would read "1e3+1" as "1e4". In degrees, an angle whose radian measure overflows fails
// as the overflow it is.
const Case kInputMends[] = {
    {"LowerCaseExponentIsNoNumber", "1e3", R, "NULL", {"表达式错误！"}},
    {"LowerCaseExponentInASum", "1e3+1", R, "NULL", {"表达式错误！"}},
    {"LowerCaseExponentInAProduct", "2*1e3", R, "NULL", {"表达式错误！"}},
    {"UpperCaseExponentInASum", "1E3+1", R, "1001", {}},
    // A huge angle is reduced exactly in its own unit (1E+308 degrees is 296 degrees and a
    // whole number of turns) before it is converted, so it never overflows.
    {"SineOfHugeAngle", "sin1E308", D, "-0.898794046299167", {}},
    {"TangentOfHugeAngle", "tan1E308", D, "-2.0503038415793", {}},
    {"CosineOfHugeNegativeAngle", "cos-1E308", D, "0.438371146789077", {}},
    {"CotangentOfHugeAngle", "ctg1E308", D, "-0.487732588565861", {}},
    {"HugeAngleInASum", "sin1E308+1", D, "0.101205953700833", {}},
    {"LargeAngle", "sin1E307", D, "-0.529919264233206", {}},
    {"HugeAngleInRadians", "sin1E308", R, "0.453396490501649", {}},
};
INSTANTIATE_TEST_SUITE_P(InputMends, EvaluatorCases, ::testing::ValuesIn(kInputMends), CaseName);

struct LimitCase {
    const char* name;
    std::string expression;
    const char* expected;
    std::vector<std::string> messages;
};

// Pieces repeated and joined: {{"(", 3}, {"1", 1}} is "(((1".
std::string Build(std::initializer_list<std::pair<std::string_view, std::size_t>> pieces) {
    std::string text;
    for (const auto& [piece, times] : pieces) {
        for (std::size_t i = 0; i < times; ++i)
            text.append(piece);
    }
    return text;
}

TEST(EvaluatorLimits, WidthsOfTheWorkingState) {
    const LimitCase cases[] = {
        {"253 nested groups", Build({{"(", 253}, {"1", 1}, {")", 253}}), "1", {}},
        {"254 nested groups", Build({{"(", 254}, {"1", 1}, {")", 254}}), "NULL", {"溢出"}},
        // The counter overflows before the counts are compared.
        {"256 closing brackets", Build({{"1", 1}, {")", 256}}), "NULL", {"溢出"}},
        {"last ( at 256", Build({{"0", 254}, {"+(1)", 1}}), "NULL", {"溢出"}},
        {"group ends at 255", Build({{"0", 251}, {"+(1)", 1}}), "1", {}},
        {"group ends at 256", Build({{"0", 250}, {"+(1+1)", 1}}), "NULL", {"溢出"}},
        {"operand of 255", Build({{"1+", 1}, {"0", 254}, {"1", 1}}), "2", {}},
        {"operand of 256", Build({{"1+", 1}, {"0", 255}, {"1", 1}}), "NULL", {"溢出"}},
        {"longest expression", Build({{"1+", 16383}, {"1", 1}}), "16384", {}},
        {"expression too long", Build({{"1+", 16384}}), "NULL", {"溢出"}},
    };
    for (const LimitCase& c : cases) {
        testing::RecordingSink sink;
        Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
        EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FromUtf8(c.expression))), c.expected)
            << c.name;
        EXPECT_EQ(sink.messages, c.messages) << c.name;
    }
}

TEST(EvaluatorRegisters, AnEvaluationGivesTheRegistersItWrote) {
    testing::RecordingSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    const Evaluation sum = evaluator.Evaluate(u"5+3");
    EXPECT_EQ(ToUtf8(sum.text), "8");
    EXPECT_EQ(sum.registers.OperandX, 5.0);
    EXPECT_EQ(sum.registers.OperandY, 3.0);
    EXPECT_EQ(sum.registers.ResultValue, 8.0);
    EXPECT_EQ(sum.registers.LeftOperandLength, 1);
    EXPECT_EQ(sum.registers.RightOperandLength, 1);

    // A plain number performs no operation and writes no register; applied, the writes leave
    // what is there.
    const Evaluation plain = evaluator.Evaluate(u"42");
    EXPECT_EQ(ToUtf8(plain.text), "42");
    EvaluatorRegisters kept{11.0, 3.0, 8.0, 1, 1};
    plain.registers.ApplyTo(kept);
    EXPECT_EQ(kept.OperandX, 11.0);
    EXPECT_EQ(kept.OperandY, 3.0);
    EXPECT_EQ(kept.ResultValue, 8.0);
    const Evaluation kept7 = evaluator.Evaluate(u"(7)");
    EXPECT_FALSE(kept7.registers.OperandX || kept7.registers.OperandY ||
                 kept7.registers.ResultValue || kept7.registers.LeftOperandLength ||
                 kept7.registers.RightOperandLength);
    const Evaluation square = evaluator.Evaluate(u"2x2");
    EXPECT_EQ(ToUtf8(square.text), "4");
    EXPECT_EQ(square.registers.OperandX, 2.0);
    EXPECT_FALSE(square.registers.OperandY);
    square.registers.ApplyTo(kept);
    EXPECT_EQ(kept.OperandX, 2.0);
    EXPECT_EQ(kept.OperandY, 3.0);
    EXPECT_EQ(kept.ResultValue, 4.0);
    EXPECT_EQ(kept.RightOperandLength, 0);

    // A bracketed negative number is probed as an operand: its digits are OperandY.
    const Evaluation negative = evaluator.Evaluate(u"(-5)");
    EXPECT_EQ(ToUtf8(negative.text), "-5");
    EXPECT_EQ(negative.registers.OperandY, 5.0);
    EXPECT_FALSE(negative.registers.OperandX);
    // ... unless a later step reads a right operand, also when the evaluation fails after it.
    struct OperandCase {
        const char16_t* expression;
        double operandY;
    };
    for (const OperandCase& c :
         {OperandCase{u"(-3)x2", 3.0}, OperandCase{u"(-4)+1", 1.0}, OperandCase{u"(-7)+", 7.0},
          OperandCase{u"(-6)/0", 0.0}, OperandCase{u"(-2)*(-9)", -9.0}}) {
        EXPECT_EQ(evaluator.Evaluate(c.expression).registers.OperandY, c.operandY)
            << ToUtf8(c.expression);
    }
}

TEST(EvaluatorRegisters, AsksTheAngleUnitAtEachTrigonometricStep) {
    testing::RecordingSink sink;
    int questions = 0;
    bool degrees = true;
    Evaluator evaluator(sink, [&] {
        ++questions;
        return degrees ? AngleUnit::Degrees : AngleUnit::Radians;
    });
    EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(u"1+2*3")), "7");
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(u"sin30+cos90")), "0.5");
    EXPECT_EQ(questions, 2);
    degrees = false;
    EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(u"sin0")), "0");
}

TEST(EvaluatorSteps, MarkMinusSignsClassifiesEachMinus) {
    const std::pair<const char*, const char*> cases[] = {
        {"-5", "#5"},       {"2*-3", "2*$3"}, {"5-3", "5~3"},   {"x-1", "x$1"},
        {"1E-05", "1E-05"}, {"--5", "5"},     {"---5", "$5"},   {"-5+3", "$5+3"},
        {"5--3", "5~$3"},   {"-#5", "$#5"},   {"3!-1", "3!~1"},
    };
    testing::RecordingSink sink;
    Evaluator evaluator(sink, nullptr);
    for (const auto& [typed, marked] : cases)
        EXPECT_EQ(ToUtf8(evaluator.MarkMinusSigns(FromUtf8(typed))), marked) << typed;
    EXPECT_TRUE(sink.messages.empty());
}

TEST(EvaluatorSteps, LeftReaderTakesHashAlwaysAndDollarOnlyAboveLevelTwo) {
    testing::RecordingSink sink;
    Evaluator evaluator(sink, nullptr);
    std::u16string text = u"1+$4*2";
    const RegisterWrites both = evaluator.TakeBothOperands(text, 5, 1, 3);
    EXPECT_EQ(both.OperandX, -4.0);
    EXPECT_EQ(both.LeftOperandLength, 2);
    EXPECT_EQ(both.OperandY, 2.0);
    EXPECT_EQ(both.RightOperandLength, 1);
    EXPECT_FALSE(both.ResultValue);
    EXPECT_EQ(ToUtf8(text), "1+-4*2");

    text = u"$4^2";
    const RegisterWrites left = evaluator.TakeLeftOperand(text, 3, 1, 2);
    EXPECT_EQ(left.OperandX, 4.0);
    EXPECT_EQ(left.LeftOperandLength, 1);
    EXPECT_EQ(left.RightOperandLength, 0);
    EXPECT_FALSE(left.OperandY);
    EXPECT_EQ(ToUtf8(text), "$4^2");
}

TEST(EvaluatorRobustness, ArbitraryTextAlwaysReturns) {
    // Random texts over the expression alphabet: every call must come back with a value.
    const std::u16string alphabet = u"0123456789.E+-*/^!()x12y$#~ sinotarclgbxe,";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    testing::RecordingSink sink;
    Evaluator evaluator(sink,
                        [&] { return next() % 2 == 0 ? AngleUnit::Degrees : AngleUnit::Radians; });
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const std::uint32_t length = next() % 24;
        for (std::uint32_t i = 0; i < length; ++i)
            text.push_back(alphabet[next() % alphabet.size()]);
        const std::u16string result = evaluator.EvaluateExpression(text);
        std::u16string probe = result;
        if (IsNumberText(probe) != kYes) {
            EXPECT_TRUE(result.empty() || result == kNull)
                << ToUtf8(text) << " -> " << ToUtf8(result);
        }
        EXPECT_EQ(result.find_first_of(u"$#~"), std::u16string::npos) << ToUtf8(text);
    }
}

TEST(EvaluatorRobustness, ScanningOnlyTheChangesGivesWhatFullScansGive) {
    // Long texts of many operators, signs and functions: the step-by-step reduction must not
    // miss a token or a minus sign outside the part a step changed.
    const char* atoms[] = {"1",   "2.5",    "0.5",   "3",    "1E-3", "-4",    "sin30",
                           "ex1", "ln2",    "abs-2", "5!",   "2x2",  "9x1/2", "4x-1",
                           "-3!", "8x1/y3", "2^-1",  "-2^2", "1E+5"};
    const char* ops[] = {"+", "-", "*", "/", "^", "--", "*-", "x2", "x-1", "!", "+-", "/-", "^-"};
    std::mt19937 random(424242);
    auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    testing::RecordingSink fastSink, fullSink;
    Evaluator fast(fastSink, [] { return AngleUnit::Degrees; });
    Evaluator full(fullSink, [] { return AngleUnit::Degrees; });
    full.SetFullScan(true);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int terms = std::uniform_int_distribution<int>(1, 150)(random);
        for (int i = 0; i < terms; ++i)
            text += std::string(pick(atoms)) + pick(ops);
        text += pick(atoms);
        const std::u16string expression = FromUtf8(text);
        ASSERT_EQ(ToUtf8(fast.EvaluateExpression(expression)),
                  ToUtf8(full.EvaluateExpression(expression)))
            << text;
        ASSERT_EQ(fastSink.messages, fullSink.messages) << text;
    }
}

}  // namespace
}  // namespace quorvane
