// Number settings given with --set: a value that is not a number is said
// and left unused, so the default stays.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/core/log.h"

namespace {

TEST(NumberSetting, ANumberIsTakenAndAnythingElseIsSaidAndLeftUnused) {
    struct Case {
        const char* text;
        bool used;
        double value;
    };
    const Case cases[] = {{"2.5", true, 2.5}, {"0", true, 0}, {"-3", true, -3}, {"soon", false, 0},
                          {"", false, 0},     {"4s", false, 0}, {"1e999", false, 0}, {"nan", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture logs;
        mirel::Settings s;
        s.values["hint.idle_seconds"] = c.text;
        std::optional<double> v = mirel::NumberSetting(s, "hint.idle_seconds");
        EXPECT_EQ(v.has_value(), c.used);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, c.value);
        }
        EXPECT_EQ(logs.Contains("hint.idle_seconds=" + std::string(c.text) + " is not a number"), !c.used);
    }
    EXPECT_FALSE(mirel::NumberSetting(mirel::Settings{}, "hint.idle_seconds")) << "not given";
}

} // namespace
