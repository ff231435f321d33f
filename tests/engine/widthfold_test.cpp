#include "engine/widthfold.h"

#include <gtest/gtest.h>

#include "engine/evaluator.h"
#include "engine/utf.h"
#include "tests/support/recordingsink.h"

namespace quorvane {
namespace {

TEST(FoldWidth, FullWidthFormsBecomeTheEngineCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"（1＋2）×3", "(1+2)*3"},
        {"３。５", "3.5"},
        {"２÷４", "2/4"},
        {"－５", "-5"},
        {"２＊３／４＾５", "2*3/4^5"},
        {"０．５", "0.5"},
        {"ｓｉｎ３０＋ＬＮ１", "sin30+LN1"},
        {"ｘ２", "x2"},
        // An input method types these two full-width too.
        {"５！", "5!"},
        {"１＋２＝", "1+2="},
        // Untouched: the engine's own text, a full-width comma (no decimal point) and Chinese
        // text.
        {"sin(1)+2", "sin(1)+2"},
        {"１，５", "1，5"},
        {"值", "值"},
        {"", ""},
    };
    for (const auto& [typed, folded] : cases)
        EXPECT_EQ(ToUtf8(FoldWidth(FromUtf8(typed))), folded) << typed;
}

TEST(FoldWidth, FoldedInputEvaluatesAsTyped) {
    testing::RecordingSink sink;
    Evaluator evaluator(sink, [] { return AngleUnit::Radians; });
    const std::pair<const char*, const char*> cases[] = {
        {"（1＋2）×3", "9"}, {"３。５", "3.5"}, {"２÷４", "0.5"}, {"－５", "-5"}, {"５！", "120"}};
    for (const auto& [typed, result] : cases)
        EXPECT_EQ(ToUtf8(evaluator.EvaluateExpression(FoldWidth(FromUtf8(typed)))), result)
            << typed;
    EXPECT_EQ(sink.messages, std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvane
