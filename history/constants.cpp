#include "history/constants.h"

namespace quorvane::history {

namespace {

using enum ConstantSource;

// clang-format off
constexpr Constant kConstants[] = {
    {u"圆周率", u"π", u"3.14159265358979", u"", Mathematics},
    {u"自然对数的底", u"e", u"2.71828182845905", u"", Mathematics},
    {u"黄金分割比", u"φ", u"1.61803398874989", u"", Mathematics},
    {u"欧拉常数", u"γ", u"0.577215664901533", u"", Mathematics},
    {u"2 的平方根", u"√2", u"1.4142135623731", u"", Mathematics},
    {u"2 的自然对数", u"ln2", u"0.693147180559945", u"", Mathematics},
    {u"10 的自然对数", u"ln10", u"2.30258509299405", u"", Mathematics},
    {u"真空中的光速", u"c", u"299792458", u"m/s", SiExact},
    {u"普朗克常数", u"h", u"6.62607015E-34", u"J·s", SiExact},
    {u"约化普朗克常数", u"ħ", u"1.05457181764616E-34", u"J·s", SiDerived},
    {u"元电荷", u"e", u"1.602176634E-19", u"C", SiExact},
    {u"玻尔兹曼常数", u"k", u"1.380649E-23", u"J/K", SiExact},
    {u"阿伏伽德罗常数", u"N_A", u"6.02214076E+23", u"mol⁻¹", SiExact},
    {u"摩尔气体常数", u"R", u"8.31446261815324", u"J/(mol·K)", SiExact},
    {u"法拉第常数", u"F", u"96485.33212331", u"C/mol", SiExact},
    {u"电子伏特", u"eV", u"1.602176634E-19", u"J", SiExact},
    {u"铯-133 超精细跃迁频率", u"Δν_Cs", u"9192631770", u"Hz", SiExact},
    {u"发光效能", u"K_cd", u"683", u"lm/W", SiExact},
    {u"标准重力加速度", u"g_n", u"9.80665", u"m/s²", SiExact},
    {u"标准大气压", u"atm", u"101325", u"Pa", SiExact},
    {u"万有引力常数", u"G", u"6.6743E-11", u"m³/(kg·s²)", Codata2018},
    {u"电子质量", u"m_e", u"9.1093837015E-31", u"kg", Codata2018},
    {u"质子质量", u"m_p", u"1.67262192369E-27", u"kg", Codata2018},
    {u"中子质量", u"m_n", u"1.67492749804E-27", u"kg", Codata2018},
    {u"原子质量常数", u"m_u", u"1.6605390666E-27", u"kg", Codata2018},
    {u"精细结构常数", u"α", u"0.0072973525693", u"", Codata2018},
    {u"真空磁导率", u"μ₀", u"1.25663706212E-06", u"N/A²", Codata2018},
    {u"真空电容率", u"ε₀", u"8.8541878128E-12", u"F/m", Codata2018},
    {u"里德伯常数", u"R∞", u"10973731.56816", u"m⁻¹", Codata2018},
    {u"玻尔半径", u"a₀", u"5.29177210903E-11", u"m", Codata2018},
};
// clang-format on

struct SourceName {
    ConstantSource source;
    std::u16string_view text;
};
constexpr SourceName kSourceNames[] = {
    {Mathematics, u"数学常数"},
    {SiExact, u"精确值（SI）"},
    {SiDerived, u"SI 导出值（15 位）"},
    {Codata2018, u"CODATA 2018 推荐值"},
};

}  // namespace

std::span<const Constant> Constants() {
    return kConstants;
}

std::u16string_view SourceText(ConstantSource source) {
    for (const SourceName& name : kSourceNames) {
        if (name.source == source) return name.text;
    }
    return {};
}

}  // namespace quorvane::history
