/*
 * Checks how ServiceSettings turns text into typed values, falls back on bad ones and merges a
 * settings file with values passed in directly. The settings are static and shared by the whole
 * process, so the fixture resets them before and after each test. Configure starts from an empty
 * set, which the last test relies on.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "tests/platform/services/service_test_world.h"

using engine::ServiceSettings;

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceSettings::Reset(); }
    void TearDown() override { ServiceSettings::Reset(); }
};

TEST_F(ServiceSettingsTest, BadValuesFallBackWithALogLine) {
    struct Case {
        const char* value;
        double expected;
        bool logged;
    };
    // The fallback is 1 and the range 0 to 1. A value out of range is refused, not clamped: "-0.1"
    // gives 1, where clamping would give 0. Blanks around a number are accepted, but a trailing
    // letter spoils the whole value.
    for (Case c : {Case{"0.25", 0.25, false}, Case{" 0.5 ", 0.5, false}, Case{"1.5", 1, true}, Case{"-0.1", 1, true},
                   Case{"abc", 1, true}, Case{"0.3x", 1, true}, Case{"nan", 1, true}, Case{"inf", 1, true},
                   Case{"", 1, true}}) {
        engine::LogCapture log;
        ServiceSettings::Set("ads.fill_rate", c.value);
        EXPECT_DOUBLE_EQ(ServiceSettings::GetDouble("ads.fill_rate", 1, 0, 1), c.expected) << c.value;
        EXPECT_EQ(log.Contains("ads.fill_rate"), c.logged) << c.value;
    }
}

TEST_F(ServiceSettingsTest, TypedReadersAndChoices) {
    ServiceSettings::Configure({{"a", "yes"}, {"b", "maybe"}, {"n", "12"}, {"m", "12.5"}, {"c", "close"}, {"d", "shout"}});
    EXPECT_TRUE(ServiceSettings::GetBool("a", false));
    EXPECT_FALSE(ServiceSettings::GetBool("b", false));
    EXPECT_TRUE(ServiceSettings::GetBool("missing", true));
    EXPECT_EQ(ServiceSettings::GetInt("n", 1, 0, 100), 12);
    // A fraction is not cut down to 12 but refused, so the fallback 1 comes back. Likewise 12 with
    // a maximum of 10 gives 1 and not 10.
    EXPECT_EQ(ServiceSettings::GetInt("m", 1, 0, 100), 1);
    EXPECT_EQ(ServiceSettings::GetInt("n", 1, 0, 10), 1);
    EXPECT_EQ(ServiceSettings::GetChoice("c", {"reward", "close"}, "reward"), "close");
    EXPECT_EQ(ServiceSettings::GetChoice("d", {"reward", "close"}, "reward"), "reward");
}

// The file gives values, the command line wins over it, broken lines are
// skipped with a log line and a missing file changes nothing else.
TEST_F(ServiceSettingsTest, SettingsFileUnderTheCommandLine) {
    svctest::TempFolder folder;
    std::string file = folder.File("services.conf");
    svctest::WriteFile(file, "# stand-in behaviour\nads.fill_rate = 0.5\nads.reward=close   # rewarded ads close early\n"
                             "this line is broken\n=novalue\nconsent.region=eea\n");
    engine::LogCapture log;
    // The map plays the part of the command line, and the path of the file is itself one of its
    // settings.
    ServiceSettings::Configure({{"services.file", file}, {"consent.region", "other"}});
    EXPECT_EQ(ServiceSettings::Get("ads.fill_rate"), "0.5");
    EXPECT_EQ(ServiceSettings::Get("ads.reward"), "close");
    EXPECT_EQ(ServiceSettings::Get("consent.region"), "other");
    EXPECT_TRUE(log.Contains(":4 is not KEY=VALUE"));
    EXPECT_TRUE(log.Contains(":5 is not KEY=VALUE"));

    log.Clear();
    ServiceSettings::Configure({{"services.file", folder.File("missing.conf")}, {"ads.tablet", "true"}});
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_EQ(ServiceSettings::Get("ads.tablet"), "true");
    EXPECT_FALSE(ServiceSettings::Has("ads.fill_rate")); // Configure starts afresh
}
