/*
 * Checks WallClock in two roles: Format and Parse convert between seconds since the Unix epoch and
 * UTC text, and the virtual clock stands still until Advance moves it. The clock is shared state,
 * so the test that makes it virtual also switches it back to real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/wall_clock.h"

using engine::WallClock;

TEST(WallClock, FormatsUtcWithMilliseconds) {
    EXPECT_EQ(WallClock::Format(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(WallClock::Format(1798761600.25), "2027-01-01T00:00:00.250Z");
    EXPECT_EQ(WallClock::Format(951782400), "2000-02-29T00:00:00.000Z"); // leap day
    // The fraction .9996 rounds up to 1000 milliseconds, which must carry through seconds,
    // minutes, hours and date, here into the new year.
    EXPECT_EQ(WallClock::Format(1798761599.9996), "2027-01-01T00:00:00.000Z"); // rounds to the millisecond
}

TEST(WallClock, ParseReadsWhatFormatWrites) {
    for (double t : {0.0, 951782400.0, 1798761600.125, 4102444799.999}) {
        double back = -1;
        ASSERT_TRUE(WallClock::Parse(WallClock::Format(t), back)) << t;
        // Text keeps whole milliseconds, so rounding may shift a moment by up to half of one.
        EXPECT_NEAR(back, t, 0.0005);
    }
}

TEST(WallClock, ParseAcceptsUtcVariants) {
    double t = 0;
    ASSERT_TRUE(WallClock::Parse("2027-01-01T00:00:45Z", t));
    EXPECT_DOUBLE_EQ(t, 1798761645);
    ASSERT_TRUE(WallClock::Parse("2027-01-01 00:00:45+00:00", t));
    EXPECT_DOUBLE_EQ(t, 1798761645);
}

// Local-time text of another form, another zone or nonsense must never parse
// as a moment: the pacing treats it as absent.
TEST(WallClock, ParseRefusesEverythingElse) {
    // Besides foreign formats the list has a missing zone, a zone other than UTC, days and hours
    // that do not exist (29 February 2025, 24:00), a point without digits, trailing text and
    // digits that are not ASCII.
    for (const char* text : {"", "garbage", "12/23/2026 2:42:37 PM", "23.12.2026 14:42:37", "2026-12-23T14:42:37",
                             "2026-12-23T14:42:37+02:00", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                             "2025-02-29T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T14:42:37.Z",
                             "2026-12-23T14:42:37Zjunk", "٢٠٢٦-١٢-٢٣T14:42:37Z"}) {
        double t = 0;
        EXPECT_FALSE(WallClock::Parse(text, t)) << text;
    }
}

TEST(WallClock, VirtualClockMovesOnlyForward) {
    WallClock::UseVirtual(100);
    EXPECT_DOUBLE_EQ(WallClock::Now(), 100);
    WallClock::Advance(2.5);
    WallClock::Advance(-10); // ignored
    // Adding a NaN would turn the time into NaN for good, so it must be ignored like the negative
    // step; 100 + 2.5 remains.
    WallClock::Advance(std::nan(""));
    EXPECT_DOUBLE_EQ(WallClock::Now(), 102.5);
    WallClock::UseReal();
    EXPECT_GT(WallClock::Now(), 1.7e9);
}
