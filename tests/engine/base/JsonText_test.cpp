#include "engine/base/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonText, QuotesEscapesAndKeepsUtf8) {
    const struct {
        const char* text;
        const char* json;
    } cases[] = {
        {"", "\"\""},
        {"精力100/100", "\"精力100/100\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nnext\r\t", "\"line\\u000anext\\u000d\\u0009\""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(jsonText(each.text), each.json) << each.text;
    }
}

}  // namespace
