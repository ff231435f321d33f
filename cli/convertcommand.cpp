#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/help.h"
#include "cli/streams.h"
#include "cli/streamsink.h"
#include "converter/conversion.h"
#include "converter/covertable.h"
#include "engine/utf.h"
#include "engine/widthfold.h"
#include "io/module.h"
#include "io/shippedfiles.h"

namespace quorvane::cli {

namespace {

using converter::CoverTable;

std::string Joined(const std::vector<std::u16string>& names) {
    std::string text;
    for (const std::u16string& name : names) {
        if (!text.empty()) text += "、";
        text += ToUtf8(name);
    }
    return text;
}

// The position of `name` in `names`, or a message listing the valid ones.
std::optional<std::size_t> Find(const std::vector<std::u16string>& names, const std::string& name,
                                const std::string& what, std::ostream& err) {
    const std::u16string wanted = FromUtf8(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == wanted) return i;
    }
    err << "没有" << what << "“" << name << "”。可用的" << what << "：" << Joined(names) << '\n';
    return std::nullopt;
}

// Where the shipped table is: beside the program in a build, in share/quorvane when installed.
std::filesystem::path ProgramDirectory() {
    const std::filesystem::path folder = io::ExecutableDirectory();
    std::error_code error;
    return folder.empty() ? std::filesystem::current_path(error)
                          : io::ShippedFilesDirectory(folder);
}

int List(const CoverTable& table, const std::vector<std::string>& names, std::ostream& out,
         std::ostream& err) {
    const std::vector<std::u16string> categories = converter::CategoryNames(table);
    if (names.empty()) {
        for (const std::u16string& name : categories)
            out << ToUtf8(name) << '\n';
        return 0;
    }
    if (names.size() != 1) {
        err << kConvertHelp.usage;
        return 2;
    }
    const std::optional<std::size_t> position = Find(categories, names[0], "类型", err);
    if (!position) return 1;
    if (*position == 0) {
        // Temperatures have no rates: each unit's formula from the first one.
        for (std::size_t to = 0; to < converter::TemperatureUnits.size(); ++to) {
            out << ToUtf8(converter::TemperatureUnits[to]) << '\t'
                << ToUtf8(converter::TemperatureFormula(0, to)) << '\n';
        }
    } else {
        for (const converter::CoverUnit& unit : table.categories[*position - 1].units)
            out << ToUtf8(unit.name) << '\t' << ToUtf8(unit.rate) << '\n';
    }
    return 0;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    std::filesystem::path tablePath;
    bool list = false;
    std::size_t first = 0;
    for (; first < args.size(); ++first) {
        if (args[first] == "--table" && first + 1 < args.size()) {
            tablePath = std::filesystem::path(args[++first]);
        } else if (args[first] == "--list") {
            list = true;
        } else if (args[first] == "--") {
            ++first;
            break;
        } else if (args[first].starts_with("--")) {
            err << kConvertHelp.usage;
            return 2;
        } else {
            break;
        }
    }
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(first),
                                        args.end());
    if (!list && rest.size() < 3) {
        err << kConvertHelp.usage;
        return 2;
    }

    // A table given by name is read alone; else the shipped one with the user's units on top.
    std::optional<CoverTable> table;
    if (!tablePath.empty()) {
        table = converter::ReadTableFile(tablePath);
    } else if (std::optional<converter::LoadedTable> loaded = converter::LoadTables(
                   converter::ShippedFile(ProgramDirectory(), converter::kTableFileName),
                   converter::UserTablePath(), &tablePath)) {
        table = std::move(loaded->table);
    }
    if (!table) {
        err << "无法读取换算表文件“" << tablePath.string() << "”：文件丢失、无法读取或格式错误\n";
        return 1;
    }
    if (list) return Finish(out, err, List(*table, rest, out, err));

    const std::optional<std::size_t> position =
        Find(converter::CategoryNames(*table), rest[0], "类型", err);
    if (!position) return 1;
    const std::vector<std::u16string> units = converter::UnitNames(*table, *position);
    const std::optional<std::size_t> from = Find(units, rest[1], "单位", err);
    const std::optional<std::size_t> to = from ? Find(units, rest[2], "单位", err) : std::nullopt;
    if (!to) return 1;
    const converter::ConversionRule rule = converter::RuleFor(*table, *position, *from, *to);

    StreamSink sink(err);
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    bool allConverted = true;
    auto convert = [&](const std::string& value) {
        // A value typed with a Chinese input method reads as the same value typed in ASCII.
        const converter::Conversion result = rule.Convert(evaluator, FoldWidth(FromUtf8(value)));
        out << ToUtf8(result.value) << '\n';
        // What the window says: the evaluator has shown its own message when there is no other.
        if (!result.message.empty()) err << ToUtf8(result.message) << '\n';
        if (result.failure) allConverted = false;
    };
    if (rest.size() > 3) {
        for (std::size_t i = 3; i < rest.size() && out; ++i)
            convert(rest[i]);
    } else {
        if (!ReadInputLines(in, out, err, convert)) allConverted = false;
    }
    return Finish(out, err, allConverted ? 0 : 1);
}

}  // namespace quorvane::cli
