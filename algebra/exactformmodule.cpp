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

}  // namespace quorvane::algebra
