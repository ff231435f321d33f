#include "algebra/exactformmodule.h"

#include <array>

#include "io/module.h"

namespace quorvane::algebra {

bool ExactFormModule::Available() {
    if (!tried_) {
        tried_ = true;
        const std::filesystem::path module = io::FindModule(kAlgebraModuleName);
        if (!module.empty()) {
            entry_ = reinterpret_cast<QuorvaneExactFormEntry>(
                io::LoadModuleEntry(module, kExactFormEntryName));
            roots_ = reinterpret_cast<QuorvaneExactRootsEntry>(
                io::LoadModuleEntry(module, kExactRootsEntryName));
            derivative_ = reinterpret_cast<QuorvaneEngineDerivativeEntry>(
                io::LoadModuleEntry(module, kEngineDerivativeEntryName));
        }
    }
    return entry_ != nullptr;
}

std::optional<std::u16string> ExactFormModule::Of(std::u16string_view text, AngleUnit unit,
                                                  double value, std::u16string_view decimal) {
    if (text.size() > kLongestExactText || !Available()) return std::nullopt;
    std::array<char16_t, kLongestExactForm> form;
    const std::size_t length = entry_(text.data(), text.size(), static_cast<int>(unit), value,
                                      decimal.data(), decimal.size(), form.data(), form.size());
    if (length == 0 || length > form.size()) return std::nullopt;
    return std::u16string(form.data(), length);
}

std::optional<std::u16string> ExactFormModule::Derivative(std::u16string_view text, AngleUnit unit,
                                                          int order) {
    if (text.size() > kLongestExactText || !Available() || derivative_ == nullptr)
        return std::nullopt;
    std::u16string out(kLongestDerivativeText, u'\0');
    const std::size_t length = derivative_(text.data(), text.size(), static_cast<int>(unit), order,
                                           out.data(), out.size());
    if (length == 0 || length > out.size()) return std::nullopt;
    out.resize(length);
    return out;
}

std::vector<std::u16string> ExactFormModule::RootLines(
    const std::vector<std::u16string>& coefficients, const std::vector<std::u16string>& lines) {
    if (lines.empty() || !Available() || roots_ == nullptr) return lines;
    const std::u16string in = JoinedLines(coefficients), shown = JoinedLines(lines);
    std::u16string out(shown.size() * 4 + 1024, u'\0');
    const std::size_t length =
        roots_(in.data(), in.size(), shown.data(), shown.size(), out.data(), out.size());
    if (length == 0 || length > out.size()) return lines;
    out.resize(length);
    std::vector<std::u16string> result = SplitLines(out);
    return result.size() == lines.size() ? result : lines;
}

}  // namespace quorvane::algebra
