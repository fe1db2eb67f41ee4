/*
 * Pins down the edge cases of the small value helpers for strings, colours, curves, durations,
 * dates and timing. Many tests are tables of input and expected result run through one loop, with
 * the input printed when a row fails. The string tests use the engine fixture and one of them
 * starts Java; the others are plain tests that need no fixture object.
 */
#include <climits>
#include <cmath>

#include "brenlib/Misc/BVColor.h"
#include "brenlib/Misc/BVCurve.h"
#include "brenlib/Misc/BVDateTime.h"
#include "brenlib/Misc/BVDateTimeFormatter.h"
#include "brenlib/Misc/BVString.h"
#include "brenlib/Misc/BVTimer.h"
#include "support/EngineTest.h"

namespace {

using Texts = std::vector<std::string>;
using StringTest = support::EngineTest;

TEST_F(StringTest, TrimsSplitsAndReplaces) {
    EXPECT_EQ(BVString::trimmed("  a b\t ", " \t"), "a b");
    EXPECT_EQ(BVString::trimmed("   ", " "), "");
    EXPECT_EQ(BVString::trimmed(" a ", ""), " a ");
    // Empty pieces are kept, so four separators give five pieces, and an empty text gives one
    // empty piece.
    EXPECT_EQ(BVString::split(",a,,b,", ','), (Texts{"", "a", "", "b", ""}));
    EXPECT_EQ(BVString::split("", ','), Texts{""});
    // Replaced text is not searched again: two matches become "aa", which is not reduced further
    // to "a".
    EXPECT_EQ(BVString::replacing("aaaa", "aa", "a"), "aa");
    EXPECT_EQ(BVString::replacing("ab", "", "x"), "ab");
}

TEST_F(StringTest, FillsPlaceholdersOneArgumentAfterTheOther) {
    EXPECT_EQ(BVString::captureStringArguments("{0}{1}{0}", "x", "y", nullptr), "xyx");
    // A null ends the arguments, so "y" is never looked at and its placeholder stays.
    EXPECT_EQ(BVString::captureStringArguments("{0}{1}", "x", nullptr, "y"), "x{1}");
    EXPECT_EQ(BVString::captureStringArguments("{0}", "<{0}>"), "<{0}>");
    // Arguments are filled in one after the other over the whole text: {0} becomes "{1}", which
    // the second argument then turns into "y". An argument that contains its own placeholder, as
    // above, is not expanded again.
    EXPECT_EQ(BVString::captureStringArguments("{0}", Texts{"{1}", "y"}), "y");
}

TEST_F(StringTest, ReadsOnlyWholeNumbers) {
    // The columns are the text, whether it is a number, whether it is an integer, and what
    // `getInt` returns. 2147483648 is one more than an int can hold, so it is a number but no
    // integer and reads as 0.
    const std::tuple<const char*, bool, bool, int> cases[] = {
        {"+7", true, true, 7},          {"-2147483648", true, true, INT_MIN},
        {"2147483648", true, false, 0}, {"1.5", true, false, 0},
        {"1e5", true, false, 0},        {"1e", false, false, 0},
        {"7 ", false, false, 0},        {"-", false, false, 0},
        {"", false, false, 0},
    };
    for (const auto& [text, number, integer, value] : cases) {
        EXPECT_EQ(BVString::isNumber(text), number) << text;
        EXPECT_EQ(BVString::isInteger(text), integer) << text;
        EXPECT_EQ(BVString::getInt(text), value) << text;
    }
    EXPECT_EQ(BVString::getFloat("-2.5"), -2.5f);
    // Trailing characters spoil the whole text; the valid beginning is not used.
    EXPECT_EQ(BVString::getFloat("2.5x"), 0);
}

TEST_F(StringTest, KnowsScriptsBeyondAscii) {
    EXPECT_FALSE(BVString::hasNonLatinCharacter("Große Trommel, Übung"));
    // The last text ends in the first byte of a two-byte UTF-8 sequence, so broken text counts as
    // non-Latin too.
    for (const char* text : {"бочка", "太鼓", "bad \xC3"})
        EXPECT_TRUE(BVString::hasNonLatinCharacter(text)) << text;

    // Started ahead of the case conversions; the script checks above run without it.
    startJava();
    EXPECT_EQ(BVString::uppercased("lição 🥁"), "LIÇÃO 🥁");
    EXPECT_EQ(BVString::normalizeForQuery("  БОЧКА "), "бочка");
    // The query comes first and the text searched second. Swapped, as below, the longer string is
    // not found in the shorter one.
    EXPECT_TRUE(BVString::queryMatches(" ROCK ", "Hard rock"));
    EXPECT_FALSE(BVString::queryMatches("Hard rock", "rock"));
}

TEST_F(StringTest, UuidsAreRandomAndOfVersionFour) {
    const std::string uuid = BVString::uuid();
    ASSERT_EQ(uuid.size(), 36u);
    // Characters 13 and 14 are the hyphen before the third group and the version digit that opens
    // it.
    EXPECT_EQ(uuid.substr(13, 2), "-4");
    EXPECT_NE(uuid, BVString::uuid());
}

TEST(ColorTest, ReadsWhatItCanAndGivesBlackForTheRest) {
    for (const auto& [text, expected] :
         {std::pair{"255; 128;0", "255;128;0"}, {"256;-1;a", "0;255;0"}, {"255;128", "0;0;0"}}) {
        EXPECT_EQ(BVColor::toString(BVColor::parse3B(text)), expected) << text;
    }
    // An alpha pair at the end is dropped. Of each pair the leading hex digits count, so "1x" is
    // 1, but a pair without any, such as "zz", turns the whole colour black.
    for (const auto& [text, expected] : {std::pair{"#FF8000", "255;128;0"},
                                         {"ff8000cc", "255;128;0"},
                                         {"1x2x3x", "1;2;3"},
                                         {"#FFF", "0;0;0"},
                                         {"#ffzz00", "0;0;0"}}) {
        EXPECT_EQ(BVColor::toString(BVColor::parse3BFromStrHex(text)), expected) << text;
    }
    EXPECT_EQ(BVColor::toHex(255, 0, 16, 4), "#ff001004");
}

TEST(CurveTest, FollowsItsKeyframesInAnyOrderOfAddingAndReading) {
    BVCurve<float> curve;
    // The mode belongs to the keyframe that begins the segment. A quarter of the way from 10 to 20
    // is 12.5.
    curve.addKeyframe(1, 0, 1, 0, 1, 10).mode = BVCurve<float>::Mode::Linear;
    curve.addKeyframe(3, 0, 1, 0, 1, 20);
    EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 12.5f);

    // Added last though earliest in time, and after the curve has been read, so the order must be
    // put right again. Its segment is smooth: at 0.25 it gives 10 * (3 * 0.0625 - 2 * 0.015625) =
    // 1.5625, where a straight line would give 2.5.
    curve.addKeyframe(0, 0, 1, 0, 1, 0);
    for (const auto& [time, value] :
         {std::pair{0.25f, 1.5625f}, {2, 15}, {0.5f, 5}, {-1, 0}, {9, 20}, {NAN, 0}}) {
        EXPECT_FLOAT_EQ(curve.evaluate(time), value) << time;
    }
}

TEST(CurveTest, TangentsBendASegment) {
    const float slopeOfOne = std::atan(1.0f);
    BVCurve<engine::Vec2> curve;
    // The results fit a cubic Bézier curve whose inner points lie tangent * weight * duration
    // above their keyframes. For x the points are 0, 0 + 1 * 2 * 2 = 4, 8 + 1 * 1 * 2 = 10 and 8,
    // and the middle is (0 + 3 * 4 + 3 * 10 + 8) / 8 = 6.25.
    curve.addKeyframe(0, 0, 0, slopeOfOne, 2, {0, 8});
    curve.addKeyframe(2, slopeOfOne, 1, 0, 0, {8, 0});
    EXPECT_FLOAT_EQ(curve.evaluate(1).x, 6.25f);
    EXPECT_FLOAT_EQ(curve.evaluate(1).y, 6.25f);
    EXPECT_NEAR(BVCurve<float>::easeInOut(10, 20).evaluate(0.25f), 11.5625f, 1e-4);
}

TEST(TimeTest, FormatsDurations) {
    // Despite the function's name the argument is in seconds. Fractions are cut off, minutes run
    // on past 59 without hours, and negative or NaN input reads as zero.
    for (const auto& [seconds, text] : {std::pair{59.9f, "00:59"},
                                        {125.7f, "02:05"},
                                        {4500, "75:00"},
                                        {6000, "100:00"},
                                        {-3, "00:00"},
                                        {NAN, "00:00"}}) {
        EXPECT_EQ(BVDateTimeFormatter::fromMillis(seconds), text);
    }
}

TEST(TimeTest, BreaksAMomentDownInLocalTime) {
    // In this POSIX notation a positive offset lies west of Greenwich, so local time is UTC minus
    // three hours and 17:45 becomes 14:45.
    setenv("TZ", "WEST3", 1);
    tzset();
    BVDateTime moment;
    moment.setTimePoint(1710006302);  // Saturday 9 March 2024, 17:45:02 UTC.
    std::vector<int> fields;
    for (int flag = 0; flag <= 8; ++flag) fields.push_back(moment.get(BVDateTime::Flag{flag}));
    // Months and days of the year count from 0 and years from 1900: 9 March 2024 is month 2, year
    // 124, and day 31 + 29 + 8 = 68. Flag 8 names no field and gives -1.
    EXPECT_EQ(fields, (std::vector{9, 2, 124, 6, 68, 14, 45, 2, -1}));
}

TEST(TimeTest, AStopwatchKeepsItsStartAndItsFinalReading) {
    BVTimer timer;
    EXPECT_EQ(timer.finish(), 0);
    timer.start();
    ASSERT_TRUE(support::EngineTest::waitFor([&] { return timer.getElapsedTimeMilliSec() >= 5; }));
    // A second start must not reset the clock; otherwise the final reading would fall short of the
    // 5 ms already waited for.
    timer.start();
    const double reading = timer.finish();
    EXPECT_GE(reading, 0.005);
    // Finishing again returns 0 but leaves the first reading in place.
    EXPECT_EQ(timer.finish(), 0);
    EXPECT_EQ(timer.getElapsedTime(), reading);
}

}  // namespace
