#include "plotter/funfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/numbertext.h"

namespace quorvane::plotter {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

struct Item {
    std::u16string text;
    bool quoted = false;
};

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Items as a delimited reader sees them: separated by line ends or commas, a quoted text running
// to its closing quote, blanks around unquoted items ignored.
std::vector<Item> SplitItems(std::u16string_view text) {
    if (!text.empty() && text.front() == u'\uFEFF') text.remove_prefix(1);
    std::vector<Item> items;
    std::size_t i = 0;
    auto atDelimiter = [&] {
        return i >= text.size() || text[i] == u',' || text[i] == u'\r' || text[i] == u'\n';
    };
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        Item item;
        if (i < text.size() && text[i] == u'"') {
            const std::size_t close = text.find(u'"', i + 1);
            if (close == std::u16string_view::npos) return {};  // an unclosed text
            item.text = std::u16string(text.substr(i + 1, close - i - 1));
            item.quoted = true;
            i = close + 1;
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            if (!atDelimiter()) return {};
        } else {
            const std::size_t start = i;
            while (!atDelimiter())
                ++i;
            std::size_t end = i;
            while (end > start && IsBlank(text[end - 1]))
                --end;
            item.text = std::u16string(text.substr(start, end - start));
        }
        items.push_back(std::move(item));
        if (i < text.size() && text[i] == u',') {
            ++i;
        } else {
            if (i < text.size() && text[i] == u'\r') ++i;
            if (i < text.size() && text[i] == u'\n') ++i;
        }
    }
    // Blank lines after the last item are not items.
    while (!items.empty() && !items.back().quoted && items.back().text.empty())
        items.pop_back();
    return items;
}

class ItemReader {
  public:
    explicit ItemReader(std::vector<Item> items) : items_(std::move(items)) {}

    std::optional<double> Number() {
        if (next_ >= items_.size() || items_[next_].quoted) return std::nullopt;
        return TryParseNumber(items_[next_++].text);
    }
    std::optional<std::u16string> Text() {
        if (next_ >= items_.size()) return std::nullopt;
        return items_[next_++].text;
    }
    std::optional<std::u16string> QuotedText() {
        if (next_ >= items_.size() || !items_[next_].quoted) return std::nullopt;
        return items_[next_++].text;
    }
    std::optional<int> Integer(int lowest, int highest) {
        const std::optional<double> value = Number();
        if (!value || *value != std::trunc(*value) || *value < lowest || *value > highest)
            return std::nullopt;
        return static_cast<int>(*value);
    }
    bool AtEnd() const { return next_ == items_.size(); }

  private:
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

// The window values are written in single precision, so a file is only taken when they fit it
// (else the file saved again could not be opened).
bool FitsSingle(double value) {
    return std::isfinite(static_cast<float>(value));
}

void AddLine(std::u16string& out, std::u16string_view item) {
    out += item;
    out += kLineEnd;
}

std::u16string Quoted(std::u16string_view text) {
    std::u16string quoted(1, u'"');
    quoted += text;
    quoted += u'"';
    return quoted;
}

}  // namespace

std::optional<std::u16string> WriteFunFile(const PlotFunction& function, const UserWindow& window,
                                           bool parametric) {
    if (function.FunExpr.find(u'"') != std::u16string::npos ||
        (parametric && function.FunExprX.find(u'"') != std::u16string::npos)) {
        return std::nullopt;
    }
    std::u16string out;
    for (double value :
         {window.ScaleWidth, window.ScaleHeight, window.ScaleTop, window.ScaleLeft}) {
        AddLine(out, FormatSingle(static_cast<float>(value)));
    }
    AddLine(out, FormatDouble(function.YMax));
    AddLine(out, FormatDouble(function.YMin));
    AddLine(out, parametric ? u"1" : u"0");
    if (parametric) AddLine(out, Quoted(function.FunExprX));
    AddLine(out, Quoted(function.FunExpr));
    AddLine(out, FormatDouble(function.XEnd));
    AddLine(out, FormatDouble(function.XStart));
    const int count = function.PointCount();
    // The file numbers the gaps' positions from 1.
    std::vector<int> gaps;
    for (int i = 0; i < count; ++i) {
        if (!SampleDefined(function.XValues[i], function.YValues[i])) gaps.push_back(i + 1);
    }
    AddLine(out, FormatDouble(count - static_cast<int>(gaps.size())));
    for (int i = 0; i < count; ++i) {
        if (!SampleDefined(function.XValues[i], function.YValues[i])) continue;
        AddLine(out, FormatDouble(function.XValues[i]));
        AddLine(out, FormatDouble(function.YValues[i]));
    }
    if (!gaps.empty()) AddLine(out, Quoted(GapPositionsText(gaps)));
    return out;
}

std::u16string GapPositionsText(const std::vector<int>& positions) {
    std::u16string text;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t last = i;
        while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1)
            ++last;
        if (!text.empty()) text += u' ';
        text += FormatDouble(positions[i]);
        if (last > i) text += u'-' + FormatDouble(positions[last]);
        i = last + 1;
    }
    return text;
}

std::optional<std::vector<int>> ReadGapPositions(std::u16string_view text, int highest) {
    std::vector<int> positions;
    std::size_t i = 0;
    // A whole number of at most five digits, from 1 to highest.
    auto number = [&]() -> std::optional<int> {
        const std::size_t start = i;
        int value = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && i - start < 5)
            value = value * 10 + (text[i++] - u'0');
        if (i == start || (i < text.size() && text[i] >= u'0' && text[i] <= u'9')) return {};
        if (text[start] == u'0') return {};  // the writer never writes a leading zero
        if (value < 1 || value > highest) return {};
        return value;
    };
    while (i < text.size()) {
        if (!positions.empty()) {
            if (text[i] != u' ') return std::nullopt;
            ++i;
        }
        const std::optional<int> first = number();
        if (!first) return std::nullopt;
        int last = *first;
        if (i < text.size() && text[i] == u'-') {
            ++i;
            const std::optional<int> end = number();
            if (!end || *end <= *first) return std::nullopt;
            last = *end;
        }
        // Increasing, and a run never follows the one before it without a defined sample
        // between (the writer would have joined them).
        if (!positions.empty() && *first <= positions.back() + 1) return std::nullopt;
        for (int p = *first; p <= last; ++p)
            positions.push_back(p);
    }
    if (positions.empty()) return std::nullopt;
    return positions;
}

std::optional<FunFile> ReadFunFile(std::u16string_view text) {
    // A file cut inside its last number would still read as one, only a shorter one.
    if (text.empty() || (text.back() != u'\n' && text.back() != u'\r')) return std::nullopt;
    ItemReader in(SplitItems(text));
    FunFile file;
    const auto width = in.Number();
    const auto height = in.Number();
    const auto top = in.Number();
    const auto left = in.Number();
    if (!width || !height || !top || !left || !FitsSingle(*width) || !FitsSingle(*height) ||
        !FitsSingle(*top) || !FitsSingle(*left) || static_cast<float>(*width) == 0.0f ||
        static_cast<float>(*height) == 0.0f) {
        return std::nullopt;
    }
    file.Window = {*left, *top, *width, *height};
    PlotFunction& f = file.Function;
    const auto yMax = in.Number();
    const auto yMin = in.Number();
    const auto flag = in.Integer(0, 1);
    if (!yMax || !yMin || !flag) return std::nullopt;
    f.YMax = *yMax;
    f.YMin = *yMin;
    file.Parametric = *flag == 1;
    if (file.Parametric) {
        const auto x = in.Text();
        if (!x) return std::nullopt;
        f.FunExprX = *x;
    }
    const auto expression = in.Text();
    const auto xEnd = in.Number();
    const auto xStart = in.Number();
    const auto count = in.Integer(0, 32767);
    if (!expression || !xEnd || !xStart || !count) return std::nullopt;
    f.FunExpr = *expression;
    f.XEnd = *xEnd;
    f.XStart = *xStart;
    std::vector<double> xs, ys;
    for (int i = 1; i <= *count; ++i) {
        const auto x = in.Number();
        const auto y = in.Number();
        if (!x || !y) return std::nullopt;
        xs.push_back(*x);
        ys.push_back(*y);
    }
    // The line of gap positions, in the whole run of samples, when the curve has gaps.
    std::vector<int> gaps;
    if (!in.AtEnd()) {
        const std::optional<std::u16string> line = in.QuotedText();
        if (!line) return std::nullopt;
        const std::optional<std::vector<int>> positions = ReadGapPositions(*line, 32767);
        if (!positions || *count + static_cast<int>(positions->size()) > 32767 ||
            positions->back() > *count + static_cast<int>(positions->size())) {
            return std::nullopt;
        }
        gaps = *positions;
        if (!in.AtEnd()) return std::nullopt;
    }
    f.Resize(*count + static_cast<int>(gaps.size()));
    constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    std::size_t nextGap = 0, nextSample = 0;
    for (int i = 0; i < f.PointCount(); ++i) {
        if (nextGap < gaps.size() && gaps[nextGap] == i + 1) {  // the file counts from 1
            f.XValues[i] = f.YValues[i] = kGap;
            ++nextGap;
        } else {
            f.XValues[i] = xs[nextSample];
            f.YValues[i] = ys[nextSample];
            ++nextSample;
        }
    }
    return file;
}

}  // namespace quorvane::plotter
