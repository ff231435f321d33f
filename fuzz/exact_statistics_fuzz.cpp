// libFuzzer target: the exact statistics on any lines of text, as `quorvane-cli stats --more`
// reads them. A line the engine reads as a number must read exactly too (or as the engine writes
// it), to the same value within its 15-digit rounding; the variance is never negative and the
// median lies between the smallest and the largest value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/numbertext.h"
#include "engine/utf.h"
#include "statistics/exactdecimal.h"
#include "statistics/regression.h"
#include "statistics/summary.h"

using namespace quorvane;
using namespace quorvane::statistics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text =
        FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    ExactMoments moments;
    OrderSummary order;
    double smallest = INFINITY, largest = -INFINITY;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n') continue;
        const std::u16string_view line = std::u16string_view(text).substr(start, i - start);
        start = i + 1;
        const std::optional<double> engine = TryParseNumber(line);
        if (!engine) continue;
        // An exponent beyond any double's ("1E-910000001" reads as 0) is taken as the engine
        // writes the number, as the statistics' sums take it.
        std::optional<DecimalText> decimal = ReadDecimal(line);
        if (!decimal) decimal = ReadDecimal(FormatDouble(*engine));
        if (!decimal) std::abort();
        const std::optional<double> exact = Rounded(Scaled::FromDecimal(*decimal));
        // Below the normal doubles the engine's reading keeps fewer digits.
        if (!exact || (std::fabs(*engine) > 1E-300 &&
                       std::fabs(*exact - *engine) > 1E-14 * std::fabs(*engine)))
            std::abort();
        moments.Add(*decimal);
        if (!order.Add(line)) order.Add(FormatDouble(*engine));
        smallest = std::fmin(smallest, *exact);
        largest = std::fmax(largest, *exact);
    }
    const ExactMoments::Spread spread = moments.Deviations();
    if (spread.variance && *spread.variance < 0) std::abort();
    const std::vector<std::u16string> lines = order.Lines();
    if (!lines.empty()) {
        const std::u16string_view median =
            std::u16string_view(lines[3]).substr(kMedianLabel.size());
        if (const std::optional<double> value = TryParseNumber(median)) {
            if (*value < smallest || *value > largest) std::abort();
        }
    }
    for (const std::vector<Pair>& pairs : {ReadPairLines(text), ExtractPairs(text)}) {
        for (const ModelInfo& model : kModels) {
            const FitResult fit = FitModel(model.model, pairs);
            if (!fit.fit) {
                if (fit.message.empty()) std::abort();
                continue;
            }
            PredictY(*fit.fit, u"2.5");
            PredictX(*fit.fit, u"-3");
            if (FitRows(*fit.fit).size() < CoefficientRowCount(*fit.fit)) std::abort();
        }
    }
    return 0;
}
