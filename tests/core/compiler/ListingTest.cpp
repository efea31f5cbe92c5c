/*
 * Checks the text FillText makes of three command blocks, each read as pairs of a command byte and
 * a parameter byte. Listing fills in a point as the decimal separator and empty subroutines by
 * default, and Framed puts the fixed head and tail around the expected step lines, so a case names
 * only what varies. Cases range from single pairs to programs where a call writes the subroutine's
 * steps below its own line. Lines are compared exactly, tabs and trailing spaces included.
 */
#include <gtest/gtest.h>

#include "core/compiler/Listing.h"

namespace Mendrova {
namespace {

// The space after NO makes this prefix as long as the YES one before the tab.
const std::string No = "Repeat start: NO \t";
const std::string Yes = "Repeat start: YES\t";
// Appears on the line of the calling step only. The heading above the written-out steps reads
// "Subroutine 1" with a plain space and digit.
const std::string Sub1Text = "Subroutine\xEF\xBC\x91";  // full-width digit one

TTextLines Listing(const TCommandBlock& routine, const TCommandBlock& sub1 = {}, const TCommandBlock& sub2 = {})
{
    return FillText(routine, sub1, sub2, ".");
}

// The lines a Routine gives between its fixed head and tail.
TTextLines Framed(TTextLines body)
{
    // When a routine ends in a call, the body already closes with an empty line and "Basic
    // motion"; the tail then adds its own empty line after them.
    TTextLines lines = {"Start motion sequence", "", "Basic motion"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.insert(lines.end(), {"", "End motion sequence"});
    return lines;
}

TEST(Listing, WorkedProgramLineByLine)
{
    const TTextLines expected = {
        "Start motion sequence",
        "",
        "Basic motion",
        "01. \tRepeat start: NO \tGo         \t1.0 S",
        "02. \tRepeat start: NO \tLeft turn  \tUnitil both sensors detect white color",
        "03. \tRepeat start: YES\tRight turn \t3.0 S",
        "04. \tRepeat start: NO \tPulse      \t5.0 S",
        "05. \tRepeat start: NO \tRepeat     \t005 Cycles",
        "06. \tRepeat start: NO \tSubroutine\xEF\xBC\x91\t",
        "",
        "Subroutine 1",
        "",
        "Basic motion",
        "07. \tRepeat start: NO \tTouch senser\t",
        "",
        "End motion sequence",
    };
    // Seven pairs. The third, 0x92 0x1E, splits into 0x80 for the repeat start, 0x10 for a time
    // and 2 for the right turn, and 0x1E is 30 tenths, hence "3.0 S". The sixth calls an empty
    // subroutine, and the last step still gets number 07.
    const TTextLines lines =
        Listing({0x11, 0x0A, 0x23, 0x00, 0x92, 0x1E, 0x14, 0x32, 0x15, 0x05, 0x06, 0x00, 0x08, 0x00});
    // Stops the test on a different line count, since the loop below would otherwise index past
    // the end of a shorter listing.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(Listing, EmptyProgramGivesFiveLines)
{
    EXPECT_EQ(Listing({}), (TTextLines{"Start motion sequence", "", "Basic motion", "", "End motion sequence"}));
}

// One Routine step and the lines it lists as.
TEST(Listing, SingleSteps)
{
    struct Case { std::uint8_t b, p; TTextLines body; };
    // The bit 0x80 changes only NO to YES. A repeat lists the same with 0x05, 0x15 or 0x25,
    // because its parameter is the cycle count whatever the condition bits say. An action index
    // without a name leaves the condition text alone, as in 0x29 0x03, and a sensor number without
    // a wording leaves the action alone, as in 0x21 0x09. With neither an action nor a known
    // condition there is no line at all, as in 0x30 0x01.
    const Case cases[] = {
        {0x20, 0x08, {"01. \t" + No + "\t\tCalibrate the sensor"}},
        {0x80, 0x00, {"01. \t" + Yes}},
        {0x11, 0xFF, {"01. \t" + No + "Go         \t25.5 S"}},
        {0x12, 0x05, {"01. \t" + No + "Right turn \t0.5 S"}},
        {0x10, 0x00, {"01. \t" + No + "0.0 S"}},
        {0x04, 0x00, {"01. \t" + No + "Pulse      \t"}},
        {0x05, 0xFF, {"01. \t" + No + "Repeat     \t255 Cycles"}},
        {0x15, 0x05, {"01. \t" + No + "Repeat     \t005 Cycles"}},
        {0x25, 0x05, {"01. \t" + No + "Repeat     \t005 Cycles"}},
        {0x85, 0x08, {"01. \t" + Yes + "Repeat     \t008 Cycles"}},
        {0x08, 0x00, {"01. \t" + No + "Touch senser\t"}},
        {0xA1, 0x01, {"01. \t" + Yes + "Go         \tUntil one of the sensors detect white color"}},
        {0x23, 0x02, {"01. \t" + No + "Left turn  \tUnitl both sensors detect black color"}},
        {0x21, 0x09, {"01. \t" + No + "Go         \t"}},
        {0x29, 0x03, {"01. \t" + No + "Until one of the sensors detect black color"}},
        {0xA8, 0x08, {"01. \t" + Yes + "\t\tCalibrate the sensor"}},
        {0x31, 0x07, {"01. \t" + No + "Go         \t"}},
        {0x0F, 0x01, {}},
        {0x30, 0x01, {}},
    };
    // The casts make the failure message print numbers; a std::uint8_t would be streamed as a
    // character.
    for (const auto& c : cases)
        EXPECT_EQ(Listing({c.b, c.p}), Framed(c.body)) << std::hex << int(c.b) << ' ' << int(c.p);
}

// Times in the caller's decimal separator, the user's; an Arabic locale's (U+066B) is two bytes
// of UTF-8.
TEST(Listing, TimesTakeTheCallersDecimalSeparator)
{
    struct Case { const char* separator; std::uint8_t b, p; std::string line; };
    // The last literal is split after \xAB because a hex escape takes in every hex digit that
    // follows and would swallow the 0.
    const Case cases[] = {
        {",", 0x11, 0x0A, "01. \t" + No + "Go         \t1,0 S"},
        {",", 0x92, 0xFF, "01. \t" + Yes + "Right turn \t25,5 S"},
        {",", 0x10, 0x05, "01. \t" + No + "0,5 S"},
        {"\xD9\xAB", 0x14, 0x0A, "01. \t" + No + "Pulse      \t1\xD9\xAB" "0 S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillText({c.b, c.p}, {}, {}, c.separator), Framed({c.line})) << c.separator << ' ' << std::hex << int(c.b);
    // Inside a written-out subroutine too.
    EXPECT_EQ(FillText({0x06, 0x00}, {0x12, 0x1E}, {}, ","),
              Framed({"01. \t" + No + Sub1Text + "\t", "", "Subroutine 1", "01. \t" + No + "Right turn \t3,0 S", "",
                      "Basic motion"}));
}

TEST(Listing, SensorWordings)
{
    // The array index is the parameter byte. Each wording is checked alone and then behind a Go
    // step.
    const char* expected[] = {
        "Unitil both sensors detect white color",   "Until one of the sensors detect white color",
        "Unitl both sensors detect black color",    "Until one of the sensors detect black color",
        "Until the left sensor detect white color", "Until the left sensor detect black color",
        "Until the right sensor detect white color", "Until the right sensor detect black color",
    };
    for (int n = 0; n < 8; ++n) {
        EXPECT_STREQ(SensorText(n), expected[n]);
        EXPECT_EQ(Listing({0x21, std::uint8_t(n)}), Framed({"01. \t" + No + "Go         \t" + expected[n]}));
    }
}

TEST(Listing, StepWithoutALineKeepsItsNumber)
{
    // The pairs 0x00 0x05 and 0x30 0x01 give no text but still count as steps 1 and 2, so the Go
    // is numbered 03.
    EXPECT_EQ(Listing({0x00, 0x05, 0x30, 0x01, 0x01, 0x00}), Framed({"03. \t" + No + "Go         \t"}));
}

TEST(Listing, CallOfAnEmptySubroutine)
{
    // An empty subroutine still gets its heading, and "Basic motion" then marks the return to the
    // Routine.
    EXPECT_EQ(Listing({0x07, 0x00}),
              Framed({"01. \t" + No + "Subroutine 2\t", "", "Subroutine 2", "", "Basic motion"}));
    // The low four bits alone select the call: 0x16 is 6, Subroutine 1, with a time that stays on
    // the calling line.
    EXPECT_EQ(Listing({0x16, 0x0A}),
              Framed({"01. \t" + No + Sub1Text + "\t1.0 S", "", "Subroutine 1", "", "Basic motion"}));
}

TEST(Listing, NumbersRestartInsideASubroutineAndContinueAfter)
{
    const TTextLines lines = Listing({0x01, 0x00, 0x06, 0x00, 0x02, 0x00, 0x07, 0x00}, {0x03, 0x00, 0x24, 0x07},
                                     {0x00, 0x01, 0x11, 0x0A});
    // The Routine's own count is kept across a call, so 02 is followed by 03 after Subroutine 1's
    // steps. Each subroutine counts from 01; the second one shows only 02 because its first pair,
    // 0x00 0x01, has no line.
    EXPECT_EQ(lines, Framed({
                         "01. \t" + No + "Go         \t",
                         "02. \t" + No + Sub1Text + "\t",
                         "",
                         "Subroutine 1",
                         "01. \t" + No + "Left turn  \t",
                         "02. \t" + No + "Pulse      \tUntil the right sensor detect black color",
                         "",
                         "Basic motion",
                         "03. \t" + No + "Right turn \t",
                         "04. \t" + No + "Subroutine 2\t",
                         "",
                         "Subroutine 2",
                         "02. \t" + No + "Go         \t1.0 S",
                         "",
                         "Basic motion",
                     }));
}

TEST(Listing, CallInsideASubroutineIsNotWrittenOut)
{
    // Only a hand-made file brings such calls; Subroutine 1 even calls itself here.
    const TTextLines lines = Listing({0x06, 0x00}, {0x06, 0x00, 0x07, 0x00}, {0x01, 0x00});
    // Calls are written out one level deep, which is what ends the self-call. The Go in the third
    // block appears nowhere, since only the nested 0x07 refers to it.
    EXPECT_EQ(lines, Framed({
                         "01. \t" + No + Sub1Text + "\t",
                         "",
                         "Subroutine 1",
                         "01. \t" + No + Sub1Text + "\t",
                         "02. \t" + No + "Subroutine 2\t",
                         "",
                         "Basic motion",
                     }));
}

TEST(Listing, StrayOddByteIsNoStep)
{
    // The third byte has no parameter to pair with, so it is dropped and takes no number.
    EXPECT_EQ(Listing({0x01, 0x00, 0x02}), Framed({"01. \t" + No + "Go         \t"}));
}

}  // namespace
}  // namespace Mendrova
