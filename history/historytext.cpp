#include "history/historytext.h"

#include "engine/utf.h"

namespace quorvane::history {

std::string CsvRecord(const std::vector<std::u16string_view>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        const std::u16string_view field = fields[i];
        const bool quoted = field.find_first_of(u",\"\r\n") != std::u16string_view::npos ||
                            (!field.empty() && field.front() == u' ');
        if (!quoted) {
            record += ToUtf8(field);
            continue;
        }
        std::u16string doubled;
        for (char16_t c : field) {
            if (c == u'"') doubled += u'"';
            doubled += c;
        }
        record += '"' + ToUtf8(doubled) + '"';
    }
    return record + "\r\n";
}

std::u16string ContainsPattern(std::u16string_view text) {
    std::u16string pattern = u"%";
    for (char16_t c : text) {
        if (c == u'%' || c == u'_' || c == u'\\') pattern += u'\\';
        pattern += c;
    }
    return pattern + u"%";
}

}  // namespace quorvane::history
