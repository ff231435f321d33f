#include "analysis/problems.h"

#include <array>
#include <utility>

namespace quorvane::analysis {

namespace {

constexpr std::array<std::pair<Problem, std::u16string_view>, 18> kDescriptions{{
    {Problem::NotANumber, u"输入的不是有效的数值或表达式！"},
    {Problem::EmptyInterval, u"区间的下限必须小于上限！"},
    {Problem::NotEvaluable, u"表达式在区间内无法计算！"},
    {Problem::BadEquation, u"方程的格式不正确：只能有一个“=”，两边都不能为空！"},
    {Problem::NoRealRoot, u"区间内没有找到实根"},
    {Problem::NoExtremum, u"区间内没有找到极值"},
    {Problem::DegreeOutOfRange, u"多项式的次数必须在1到10之间！"},
    {Problem::LeadingZero, u"首项系数不能为零！"},
    {Problem::UnknownsOutOfRange, u"未知数的个数必须在2到10之间！"},
    {Problem::RowLength, u"每个方程必须有未知数个数加一个数（系数和右边的常数）！"},
    {Problem::NoSolution, u"方程组无解"},
    {Problem::InfinitelyMany, u"方程组有无穷多组解"},
    {Problem::Discontinuity, u"积分区间内函数不连续或无界，无法计算定积分！"},
    {Problem::IntegralFailed, u"积分区间内函数无法计算，无法计算定积分！"},
    {Problem::Stopped, u"计算已停止"},
    {Problem::Overflow, u"溢出"},
    {Problem::TooLong, u"表达式代入后过长，无法计算"},
    {Problem::TooDense, u"根过于密集，可能有遗漏，请缩小区间"},
}};

}  // namespace

std::u16string_view Describe(Problem problem) {
    for (const auto& [key, text] : kDescriptions) {
        if (key == problem) return text;
    }
    return {};
}

}  // namespace quorvane::analysis
