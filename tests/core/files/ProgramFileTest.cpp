/*
 * Checks how an editor becomes a 739-byte program file and how such a file is read back into a
 * snapshot slot. BuildKnownProgram fills an editor, WriteProgramFile turns it into bytes, and
 * ExpectedFile lays the same program out by hand with literal offsets for comparison. In the other
 * direction most reader tests start from PreviousSlot, whose contents are recognisable, so that
 * ExpectSlot can tell for each part of the slot whether it came from the file or was left alone.
 * The tests on disk use a new folder each and bring about failures with resource limits, failing
 * system calls and named pipes; they compare status, exact message and what is left in the folder
 * or the slot.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "core/editor/Editor.h"
#include "core/files/ProgramFile.h"
#include "tests/core/files/NamedPipe.h"
#include "tests/core/files/OnDisk.h"
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/files/SystemCalls.h"

namespace Mendrova {
namespace {

namespace fs = std::filesystem;
using Testing::Contents;
using Testing::TBytes;

// Reads four bytes with the lowest first: 28 5A 08 00 gives 0x00085A28. The caller must see to it
// that at + 3 is still inside the bytes, as nothing here checks it.
std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Each byte is widened to 32 unsigned bits before its shift; a byte of 0x80 or more moved up
    // by 24 would not fit a signed int.
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// The reverse of WordAt, lowest byte first, over four bytes that must already exist: the buffer is
// not made longer.
void PutWord(TBytes& bytes, std::size_t at, std::uint32_t word)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = std::uint8_t(word >> (8 * k));
}

// Puts a time icon into a condition cell and its value into the label of that column. The setting
// counts from 0. The value goes to the label alone, so it may differ from the start value that the
// icon's tag carries, as with setting 8: 90 in the tag, 45 in the label. The action cell above is
// left as it is.
void SetTimeCondition(TEditor& editor, int page, int column, int setting, int value)
{
    TGridPage& p = editor.GridPages[page];
    p.ConditionCells[column].Tag = TimeIconTag(setting);
    p.ValueLabels[column].Tag = value;
    p.ValueLabels[column].Visible = true;
}

// A program that reaches every block of the file: repeat markers (also in the end slot), a
// blocked cell, motions, calls, touch, sensors, times on all pages, and Subroutine 2 shown.
void BuildKnownProgram(TEditor& editor)
{
    editor.FormCreate();
    // Values are tenths of a second, so the settings run from 10 (1.0 s) to 90 (9.0 s) before two
    // of them are changed below.
    for (int i = 0; i < TimeSettingCount; ++i)
        editor.TimeLabels[i].Tag = 10 * (i + 1);
    // The icon of setting 0 in column 2 still carries 10 in its tag (0x00000A20), although the
    // setting and the label are now 5.
    editor.TimeLabels[0].Tag = 5;
    editor.TimeLabels[8].Tag = 45;  // setting 9 changed to 4.5 s after its icon was dropped
    editor.CycleLabel.Tag = 7;

    TGridPage& routine = editor.GridPages[0];
    routine.TopCells[0].Tag = RepeatStartTag;
    routine.TopCells[5].Tag = BlockedCell;
    // Index 24 is the last of the Routine's 25 top slots, one more than it has columns, which end
    // at 23.
    routine.TopCells[24].Tag = RepeatEndIconTag;
    routine.ActionCells[0].Tag = 0x10;
    routine.ActionCells[1].Tag = 0x11;
    routine.ActionCells[2].Tag = 0x60;
    routine.ActionCells[3].Tag = 0x80;
    routine.ActionCells[23].Tag = 0x13;
    routine.ConditionCells[0].Tag = 0x38;
    SetTimeCondition(editor, 0, 1, 8, 45);
    SetTimeCondition(editor, 0, 2, 0, 5);
    routine.ConditionCells[23].Tag = 0x37;

    editor.GridPages[1].ActionCells[7].Tag = 0x12;
    SetTimeCondition(editor, 1, 7, 4, 50);
    editor.GridPages[2].ActionCells[0].Tag = 0x10;
    editor.GridPages[2].ConditionCells[0].Tag = 0x30;
    // Shows Subroutine 2, which the file must record as 2 in its last byte.
    editor.FlatTab2.SetTabIndex(2);
}

// The value word of a column as the file keeps it: position as displayed, then the value.
std::uint32_t ExpectedValueWord(const TEditor& editor, int page, int column)
{
    // Bits 24 to 31 hold the top, bits 8 to 23 the left and bits 0 to 7 the value. The result
    // follows the labels' current bounds, so the expected file needs no pixel numbers of its own.
    const TValueLabel& label = editor.GridPages[page].ValueLabels[column];
    const int left = label.Bounds.Left - editor.GridPages[page].ScrollPosition;
    // The parts are added and not joined with OR, which matters when left is negative: -2 times
    // 256 is 0xFFFFFE00 in 32 bits, so the left field becomes 0xFFFE and the top byte comes out
    // one lower.
    return std::uint32_t(label.Bounds.Top) * 16777216u + std::uint32_t(left) * 256u + std::uint32_t(label.Tag);
}

// The known program laid out by the file's own table of offsets.
TBytes ExpectedFile(const TEditor& editor)
{
    // Starts from zeros, so that only fields with content are named below and all the others are
    // expected to be zero. The offsets and tags are literal numbers on purpose of comparison:
    // taken from the program's own constants, they would change along with it and the test would
    // notice nothing.
    TBytes bytes(739, 0);
    const std::string signature = "Quornisk V1.0";
    std::copy(signature.begin(), signature.end(), bytes.begin());
    const int times[] = {5, 20, 30, 40, 50, 60, 70, 80, 45};
    for (int i = 0; i < 9; ++i)
        PutWord(bytes, 13 + 4 * i, times[i]);
    PutWord(bytes, 49, 7);

    // The Routine's block: 25 top words from 53, then 24 words each for actions from 153,
    // conditions from 249 and value words from 345, and last 24 kind bytes from 441. For instance,
    // 53 + 25 * 4 = 153.
    PutWord(bytes, 53 + 4 * 0, 0x50);
    PutWord(bytes, 53 + 4 * 5, 0x0FFFFFFF);
    PutWord(bytes, 53 + 4 * 24, 0x540);
    PutWord(bytes, 153 + 4 * 0, 0x10);
    PutWord(bytes, 153 + 4 * 1, 0x11);
    PutWord(bytes, 153 + 4 * 2, 0x60);
    PutWord(bytes, 153 + 4 * 3, 0x80);
    PutWord(bytes, 153 + 4 * 23, 0x13);
    PutWord(bytes, 249 + 4 * 0, 0x38);
    // A time tag has the icon's code in its low byte, the start value in the next and the setting
    // above that: 0x28, then 0x5A = 90, then 8.
    PutWord(bytes, 249 + 4 * 1, 0x00085A28);  // time setting 8, its start time 90
    PutWord(bytes, 249 + 4 * 2, 0x00000A20);
    PutWord(bytes, 249 + 4 * 23, 0x37);
    // Columns without a time have a value word too, since the position of a hidden label is also
    // saved.
    for (int c = 0; c < 24; ++c)
        PutWord(bytes, 345 + 4 * c, ExpectedValueWord(editor, 0, c));
    // Kinds take one byte per column, not a word. Kind 2 marks a time, here in columns 1 and 2.
    bytes[441 + 1] = 2;
    bytes[441 + 2] = 2;

    // Subroutine 1 starts at 465 with 8 top words, which stay zero here, so its actions start at
    // 465 + 32 = 497. All its rows have 8 places.
    PutWord(bytes, 497 + 4 * 7, 0x12);
    PutWord(bytes, 529 + 4 * 7, 0x00043224);
    for (int c = 0; c < 8; ++c)
        PutWord(bytes, 561 + 4 * c, ExpectedValueWord(editor, 1, c));
    bytes[593 + 7] = 2;

    // Subroutine 2 has the same layout 136 bytes further on: its block starts at 601, its actions
    // at 633.
    PutWord(bytes, 633, 0x10);
    PutWord(bytes, 665, 0x30);
    for (int c = 0; c < 8; ++c)
        PutWord(bytes, 697 + 4 * c, ExpectedValueWord(editor, 2, c));

    // The last two bytes are the tabs, first the palette's, then the page's.
    bytes[737] = 0;
    bytes[738] = 2;
    return bytes;
}

// Compares byte by byte instead of as a whole, so that a failure names the offsets that differ.
TEST(ProgramFileWriter, PutsEveryFieldAtItsOffset)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const TProgramFileBytes file = WriteProgramFile(editor);
    const TBytes expected = ExpectedFile(editor);
    for (std::size_t at = 0; at < file.size(); ++at)
        EXPECT_EQ(int(file[at]), int(expected[at])) << "offset " << at;

    // The time icon keeps the palette's start value; the changed setting is in the value word.
    EXPECT_EQ(WordAt(file, 249 + 4), 0x00085A28u);
    EXPECT_EQ(ValueOf(TCellTag(WordAt(file, 249 + 4))), 90);
    // 0x2D is 45, the changed value in the low byte of column 1's value word.
    EXPECT_EQ(file[345 + 4], 0x2D);
}

// FlatTab2 goes to byte 738 and FlatTab1 to byte 737. The second palette tab is paired with page 0
// only.
TEST(ProgramFileWriter, WritesEachTabPairTheEditorCanHold)
{
    struct Case { int palette, page; };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{0, 2}, Case{1, 0}}) {
        TEditor editor;
        editor.FormCreate();
        editor.FlatTab2.SetTabIndex(c.page);
        editor.FlatTab1.SetTabIndex(c.palette);
        const TProgramFileBytes file = WriteProgramFile(editor);
        EXPECT_EQ(file[737], c.palette);
        EXPECT_EQ(file[738], c.page);
    }
}

TEST(ProgramFileWriter, ScrollingChangesOnlyThePositionBitsOfValueWords)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const TProgramFileBytes unscrolled = WriteProgramFile(editor);
    // Only the scroll position changes; the labels' Bounds stay, and the writer has to subtract
    // the scroll itself.
    editor.GridPages[0].ScrollPosition = 150;
    const TProgramFileBytes scrolled = WriteProgramFile(editor);

    int changed = 0;
    for (std::size_t at = 0; at < scrolled.size(); ++at) {
        if (scrolled[at] == unscrolled[at])
            continue;
        ++changed;
        // A value word has its value at offset 0 and its position at offsets 1 to 3, so a
        // difference is allowed only where (at - 345) % 4 is not 0. Byte 3 is included because a
        // negative left also lowers the top byte.
        EXPECT_TRUE(at >= 345 && at < 441 && (at - 345) % 4 != 0) << "offset " << at;
    }
    // Without this the loop would also pass if scrolling had no effect on the file.
    EXPECT_GT(changed, 0);
    // Left moved 150 pixels to the left of the page's edge: negative, in two's complement.
    EXPECT_EQ(WordAt(scrolled, 345 + 4), ExpectedValueWord(editor, 0, 1));
    EXPECT_EQ(WordAt(scrolled, 345) >> 8 & 0xFFFF, std::uint32_t(editor.GridPages[0].ValueLabels[0].Bounds.Left - 150) & 0xFFFF);
}

// ---- Reader --------------------------------------------------------------------------------------

// A slot whose every field differs from anything the known program holds.
TEditorSnapshot PreviousSlot()
{
    // Words count up from 0x7A6B5C00, so a field that was wrongly overwritten, or moved to its
    // neighbour's place, shows in a comparison. The high bytes are not zero either, which lets a
    // half-read word be recognised.
    TEditorSnapshot slot;
    std::int32_t next = 0x7A6B5C00;
    std::uint8_t nextByte = 0xC0;
    const auto words = [&](std::span<std::int32_t> fields) {
        for (auto& f : fields)
            f = next++;
    };
    words(slot.TimeValues);
    slot.CycleValue = 0x7A6B5C4D;
    for (int p = 0; p < 3; ++p) {
        // The view refers to the slot's own arrays, so filling its spans fills the slot.
        const TPageBlockView page = PageBlock(slot, p);
        words(page.TopTags);
        words(page.ActionTags);
        words(page.ConditionTags);
        words(page.ValueWords);
    }
    // Goes over the whole arrays, including the places past the eighth that a subroutine does not
    // use; SameUnusedKinds relies on these having contents that can be recognised.
    for (auto* kinds : {&slot.RoutinePage.ValueKinds, &slot.Sub1Page.ValueKinds, &slot.Sub2Page.ValueKinds})
        for (auto& k : *kinds)
            k = nextByte++;
    slot.PaletteTab = 9;
    slot.PageTab = 9;
    return slot;
}

// Compares the tags and words in full, but only the first C kinds, one per column. What a
// subroutine's array holds beyond them is left to SameUnusedKinds.
template <std::size_t T, std::size_t C>
bool SamePage(const TPageBlock<T, C>& a, const TPageBlock<T, C>& b)
{
    return a.TopTags == b.TopTags && a.ActionTags == b.ActionTags && a.ConditionTags == b.ConditionTags &&
           a.ValueWords == b.ValueWords && std::equal(a.ValueKinds.begin(), a.ValueKinds.begin() + C, b.ValueKinds.begin());
}

// The places a subroutine page does not use are never read into.
bool SameUnusedKinds(const TSubroutineBlock& a, const TSubroutineBlock& b)
{
    return std::equal(a.ValueKinds.begin() + 8, a.ValueKinds.end(), b.ValueKinds.begin() + 8);
}

// Which parts of the slot came from the file (true) rather than from before the open.
struct TFromFile { bool Times, Cycle, Routine, Sub1, Sub2, PaletteTab, PageTab; };

// Each flag picks the snapshot a part must equal: true for file, false for before. With {} as
// flags the whole slot must be untouched, and file is then not looked at for any part. A check
// proves something only where the two snapshots differ.
void ExpectSlot(const TEditorSnapshot& slot, const TEditorSnapshot& file, const TEditorSnapshot& before, TFromFile from)
{
    EXPECT_EQ(slot.TimeValues, (from.Times ? file : before).TimeValues);
    EXPECT_EQ(slot.CycleValue, (from.Cycle ? file : before).CycleValue);
    EXPECT_TRUE(SamePage(slot.RoutinePage, (from.Routine ? file : before).RoutinePage));
    EXPECT_TRUE(SamePage(slot.Sub1Page, (from.Sub1 ? file : before).Sub1Page));
    EXPECT_TRUE(SamePage(slot.Sub2Page, (from.Sub2 ? file : before).Sub2Page));
    // Expected from before whatever the flags say, even after a complete file was read.
    EXPECT_TRUE(SameUnusedKinds(slot.Sub1Page, before.Sub1Page));
    EXPECT_TRUE(SameUnusedKinds(slot.Sub2Page, before.Sub2Page));
    EXPECT_EQ(slot.PaletteTab, (from.PaletteTab ? file : before).PaletteTab);
    EXPECT_EQ(slot.PageTab, (from.PageTab ? file : before).PageTab);
}

// Adds nothing to the fixture; it gives these tests their suite name, and each test gets a fresh
// Folder from it.
class ProgramFileOnDisk : public Testing::TOnDisk {};

// Takes the known program through a real file and compares the slot with the editor itself, not
// with the expected bytes.
TEST_F(ProgramFileOnDisk, SavedProgramReadsBackIntoSlotZero)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const std::string path = (Folder / "robot.dat").string();
    ASSERT_TRUE(SaveProgramFile(path, editor).Ok());
    TEditorSnapshot slot;
    ASSERT_TRUE(OpenProgramFile(path, slot).Ok());

    for (int i = 0; i < TimeSettingCount; ++i)
        EXPECT_EQ(slot.TimeValues[i], editor.TimeLabels[i].Tag);
    EXPECT_EQ(slot.CycleValue, 7);
    for (int p = 0; p < PageCount; ++p) {
        const TPageBlockView page = PageBlock(slot, p);
        const TGridPage& grid = editor.GridPages[p];
        for (int i = 0; i < TopSlotCount(p); ++i)
            EXPECT_EQ(page.TopTags[i], grid.TopCells[i].Tag) << p << ":" << i;
        for (int c = 0; c < ColumnCount(p); ++c) {
            EXPECT_EQ(page.ActionTags[c], grid.ActionCells[c].Tag) << p << ":" << c;
            EXPECT_EQ(page.ConditionTags[c], grid.ConditionCells[c].Tag) << p << ":" << c;
            // Only the low byte is compared, because the bits above it hold the label's position,
            // which the Tag does not include.
            EXPECT_EQ(page.ValueWords[c] & 0xFF, grid.ValueLabels[c].Tag) << p << ":" << c;
            EXPECT_EQ(page.ValueKinds[c], HasKind(grid.ConditionCells[c].Tag, TCommandKind::Time) ? 2 : 0);
        }
    }
    EXPECT_EQ(slot.Sub1Page.ValueWords[7] & 0xFF, 50);
    EXPECT_EQ(slot.PaletteTab, 0);
    EXPECT_EQ(slot.PageTab, 2);
}

TEST_F(ProgramFileOnDisk, ShortLongAndForeignFilesLoadAsFarAsTheyGo)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const TProgramFileBytes program = WriteProgramFile(editor);
    TBytes longer(program.begin(), program.end());
    longer.resize(800, 0xEE);
    TBytes foreign(program.begin(), program.end());
    // The last character of the signature is a 0, so a single wrong character at its end must be
    // enough to refuse the file.
    foreign[12] = '1';

    TEditorSnapshot full;
    // The reader proper takes the bytes after the 13 of the signature, whereas OpenProgramFile is
    // given a whole file. This slot is the model for the parts that do get loaded.
    ReadProgramFile(std::span(program).subspan(13), full);
    const TEditorSnapshot before = PreviousSlot();

    struct Case {
        const char* name;
        TBytes bytes;
        TFileStatus status;
        TFromFile from;
    };
    // The first n bytes of the program. The lengths used below end at block borders: 13 after the
    // signature, 601 after Subroutine 1, and 738 one byte short of the end.
    const auto first = [&](std::size_t n) { return TBytes(program.begin(), program.begin() + n); };
    const Case cases[] = {
        {"empty", first(0), TFileStatus::BadSignature, {}},
        {"part of the signature", first(12), TFileStatus::BadSignature, {}},
        {"signature only", first(13), TFileStatus::Done, {}},
        {"through Subroutine 1", first(601), TFileStatus::Done, {true, true, true, true, false, false, false}},
        {"without the page byte", first(738), TFileStatus::Done, {true, true, true, true, true, true, false}},
        {"whole", first(739), TFileStatus::Done, {true, true, true, true, true, true, true}},
        {"longer", longer, TFileStatus::Done, {true, true, true, true, true, true, true}},
        {"wrong signature", foreign, TFileStatus::BadSignature, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that parts loaded by the case before cannot pass for parts
        // loaded now.
        TEditorSnapshot slot = before;
        const TFileResult result = OpenProgramFile(Put("robot.dat", c.bytes), slot);
        // A file cut short after its signature counts as Done; only a missing or wrong signature
        // is an error, and it leaves the slot alone.
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Message, c.status == TFileStatus::BadSignature ? "File is error..." : "");
        ExpectSlot(slot, full, before, c.from);
    }
}

// A word cut off in the middle replaces just the bytes that are there. The cycle count 0x7A6B5C4D
// gets 07 and 01 as its low bytes and becomes 0x7A6B0107; the field after it keeps its old value.
TEST(ProgramFileReader, HalfAWordKeepsItsHighBytes)
{
    // Times, then the cycle count's two low-order bytes.
    TBytes body(36 + 2, 0);
    body[36] = 0x07;
    body[37] = 0x01;
    TEditorSnapshot slot = PreviousSlot();
    ReadProgramFile(body, slot);
    EXPECT_EQ(slot.TimeValues, (std::array<std::int32_t, 9>{}));
    EXPECT_EQ(std::uint32_t(slot.CycleValue), 0x7A6B0107u);
    EXPECT_EQ(slot.RoutinePage.TopTags[0], PreviousSlot().RoutinePage.TopTags[0]);
}

TEST(ProgramFileReader, AllZeroFileEmptiesEverything)
{
    // With a right signature and nothing but zeros behind it, the slot must match a newly made
    // snapshot in the fields that are read.
    TBytes file(739, 0);
    std::copy(ProgramFileSignature.begin(), ProgramFileSignature.end(), file.begin());
    TEditorSnapshot slot = PreviousSlot();
    ASSERT_TRUE(LoadProgramFile(file, slot).Ok());
    // Even here the unused kinds must still be those of the previous slot.
    ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {true, true, true, true, true, true, true});
}

// The reader passes on codes and tab numbers as they stand, including ones outside the editor's
// range, so whoever uses the slot must cope with them. The page tab 7, for instance, arrives as 7.
TEST(ProgramFileReader, TakesValuesTheEditorNeverWritesUnchecked)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const TProgramFileBytes program = WriteProgramFile(editor);
    struct Case { std::uint8_t palette, page; };
    for (const Case c : {Case{1, 2}, Case{0, 7}}) {
        TBytes file(program.begin(), program.end());
        PutWord(file, 153, 0x19);      // a motion of index 9
        PutWord(file, 249, 0x2C);      // time setting 12
        PutWord(file, 249 + 4, 0x3A);  // sensor condition 10
        file[441 + 3] = 4;             // a cycle-count kind
        file[737] = c.palette;
        file[738] = c.page;
        TEditorSnapshot slot;
        ASSERT_TRUE(LoadProgramFile(file, slot).Ok());
        EXPECT_EQ(slot.RoutinePage.ActionTags[0], 0x19);
        EXPECT_EQ(slot.RoutinePage.ConditionTags[0], 0x2C);
        EXPECT_EQ(slot.RoutinePage.ConditionTags[1], 0x3A);
        EXPECT_EQ(slot.RoutinePage.ValueKinds[3], 4);
        EXPECT_EQ(slot.PaletteTab, c.palette);
        EXPECT_EQ(slot.PageTab, c.page);
    }
}

// ---- Open and save --------------------------------------------------------------------------------

using Testing::TLimit;

TEST_F(ProgramFileOnDisk, OpenReportsMissingAndUnopenableFiles)
{
    TEditorSnapshot slot = PreviousSlot();
    // A folder in place of a file and a file in a missing folder get the same answer as a missing
    // file.
    for (const fs::path& path : {Folder / "none.dat", Folder, Folder / "none" / "robot.dat"}) {
        const TFileResult result = OpenProgramFile(path.string(), slot);
        EXPECT_EQ(result.Status, TFileStatus::NotExists) << path;
        EXPECT_EQ(result.Message, "File is not exists...");
    }

    const std::string path = Put("robot.dat", WriteProgramFile(TEditor{}));
    TFileResult result;
    {
        // No descriptor left: the open itself fails, as it does for a locked file.
        const TLimit limit(RLIMIT_NOFILE, 0);
        // The name goes in with "/./" in it, but the message must show the path without it.
        result = OpenProgramFile(Folder.string() + "/./robot.dat", slot);
    }
    EXPECT_EQ(result.Status, TFileStatus::OpenFailed);
    EXPECT_EQ(result.Message, "Cannot open file \"" + path + "\". Too many open files");
    ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {});

    // Our own memory from address 0, which is never mapped: it opens, and every read fails.
    result = OpenProgramFile("/proc/self/mem", slot);
    // This file passes the check for a regular file, so the failure comes from the reading and not
    // from the opening.
    EXPECT_EQ(result.Status, TFileStatus::ReadFailed);
    EXPECT_EQ(result.Message, "Cannot read file \"/proc/self/mem\". Input/output error");
    ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {});
}

TEST_F(ProgramFileOnDisk, OpenRefusesWhatIsNoRegularFileWithoutWaiting)
{
    using Testing::TNamedPipe;
    // A pipe nobody writes to, one whose writer has put in a signature and stays, a link to the
    // first, and two devices, one without end.
    const TNamedPipe lonely((Folder / "pipe.dat").string());
    const TNamedPipe fed((Folder / "fed.dat").string(), TNamedPipe::TEnd::Writer, ProgramFileSignature);
    fs::create_symlink("pipe.dat", Folder / "link.dat");
    for (const fs::path& path : {fs::path(lonely.Path()), fs::path(fed.Path()), Folder / "link.dat",
                                 fs::path("/dev/zero"), fs::path("/dev/null")}) {
        TEditorSnapshot slot = PreviousSlot();
        const TFileResult result = OpenProgramFile(path.string(), slot);
        EXPECT_EQ(result.Status, TFileStatus::OpenFailed) << path;
        // The message names the path as it was asked for, so for the link it is the link's name
        // and not the pipe's.
        EXPECT_EQ(result.Message, "Cannot open file \"" + path.string() + "\". Not a regular file");
        ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {});
    }
    // The pipes' guards step in only after a minute, so a waiting open ends in a failure here and
    // not in a test that hangs.
    EXPECT_FALSE(lonely.Freed()) << "the open waited for a writer";
    EXPECT_FALSE(fed.Freed()) << "the open waited for the rest of the file";
}

TEST_F(ProgramFileOnDisk, SaveReplacesALongerFileWithExactly739Bytes)
{
    TEditor editor;
    BuildKnownProgram(editor);
    // Longer than 739 bytes on purpose: old bytes left behind the new program would show in the
    // comparison.
    const std::string path = Put("robot.dat", TBytes(2000, 'o'));
    ASSERT_TRUE(SaveProgramFile(path, editor).Ok());
    const TProgramFileBytes expected = WriteProgramFile(editor);
    EXPECT_EQ(Contents(path), TBytes(expected.begin(), expected.end()));
    // Nothing else may remain in the folder, such as a helper file used during the save.
    EXPECT_EQ(Names(), std::vector<std::string>{"robot.dat"});
}

TEST_F(ProgramFileOnDisk, SaveIntoAMissingFolderReportsIt)
{
    const fs::path path = Folder / "gone" / "robot.dat";
    const TFileResult result = SaveProgramFile(path.string(), TEditor{});
    EXPECT_EQ(result.Status, TFileStatus::CreateFailed);
    EXPECT_EQ(result.Message, "Cannot create file \"" + path.string() + "\". No such file or directory");
    // The missing folder is not created by the save.
    EXPECT_TRUE(Names().empty());
}

// A save that fails after its file was opened says on a line of its own what it left.
TEST_F(ProgramFileOnDisk, SaveThatFailsSaysWhatItLeft)
{
    using Testing::TCall;
    using Testing::TFailingCall;
    // Fails names a system call and Nth says which of its calls, counted from 1, returns EIO; with
    // no call given, only the size limit is at work.
    struct Case {
        const char* Name;
        std::size_t OldSize;  // 0: no file before
        bool SecondName;      // written in place
        std::optional<TCall> Fails;
        int Nth;
        TFileStatus Status;
        std::string Reason;
    };
    // Writes stop after 100 bytes, as on a disk that fills up during the save; the failing calls
    // come on top of that.
    const Case cases[] = {
        {"longer file", 1000, false, {}, 0, TFileStatus::WriteFailed, "File too large\nThe file is as it was before the save."},
        {"new file", 0, false, {}, 0, TFileStatus::WriteFailed, "File too large\nNo file was made."},
        {"flush after the cut", 1000, true, TCall::Flush, 2, TFileStatus::WriteFailed,
         "Input/output error\nThe file holds the new program, but the disk has not confirmed it."},
        {"putting back", 1000, true, TCall::Write, 3, TFileStatus::WriteFailed,
         "File too large\nThe file may hold part of the new program: its old content could not be put back."},
    };
    // Removes both names first, since creating the hard link would fail if it were still there
    // from the case before. Removing a file that does not exist is no error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = (Folder / "robot.dat").string();
        fs::remove(path);
        fs::remove(Folder / "other.dat");
        if (c.OldSize)
            Put("robot.dat", TBytes(c.OldSize, 'o'));
        if (c.SecondName)
            fs::create_hard_link(path, Folder / "other.dat");
        TFileResult result;
        {
            // The flush case runs without the size limit: its writes have to succeed so that the
            // second flush is the first thing to fail. Its old file of 1000 bytes must also be cut
            // to 739.
            const TLimit limit(RLIMIT_FSIZE, c.Fails == TCall::Flush ? RLIM_INFINITY : 100);
            // The fault is built inside the optional and is not moved, and it lives to the end of
            // this block, around the save alone.
            const std::optional<TFailingCall> fault =
                c.Fails ? std::optional<TFailingCall>(std::in_place, *c.Fails, c.Nth, EIO) : std::nullopt;
            result = SaveProgramFile(path, TEditor{});
        }
        EXPECT_EQ(result.Status, c.Status);
        // In the last case the message keeps the reason of the first failure, "File too large",
        // and not the EIO that then stopped the putting back.
        EXPECT_EQ(result.Message, "Cannot write file \"" + path + "\". " + c.Reason);
    }

    // Nothing was written when the old bytes could not be read.
    const TFileResult result = SaveProgramFile("/proc/self/mem", TEditor{});
    EXPECT_EQ(result.Status, TFileStatus::ReadFailed);
    EXPECT_EQ(result.Message, "Cannot read file \"/proc/self/mem\". Input/output error\nThe file is as it was before the save.");
}

// Saves through a symbolic link: the link must stay a link, and the file it points to gets the new
// bytes and keeps its mode, 0640 here.
TEST_F(ProgramFileOnDisk, SaveKeepsTheReplacedFilesPermissionsAndLinks)
{
    const std::string real = Put("real.dat", TBytes(5, 'o'));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = Folder / "robot.dat";
    fs::create_symlink("real.dat", link);

    ASSERT_TRUE(SaveProgramFile(link.string(), TEditor{}).Ok());
    EXPECT_TRUE(fs::is_symlink(link));
    // 739 bytes instead of 5 show that the save reached the target.
    EXPECT_EQ(Contents(real).size(), 739u);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Both the slash and the backslash separate, also mixed in one name, and the last of either
// counts. A name that ends in a separator has an empty last part.
TEST(ProgramFileName, PartAfterTheLastSeparator)
{
    struct Case { const char* name; const char* part; };
    const Case cases[] = {
        {"C:\\dir\\robot.dat", "robot.dat"},
        {"/home/x/robot.dat", "robot.dat"},
        {"robot.dat", "robot.dat"},
        {"/home/x\\y/z\\robot.dat", "robot.dat"},
        {"/home/x/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNamePart(c.name), c.part) << c.name;
}

// ---- A repeat end over a time condition --------------------------------------------------------

// Only a file brings a repeat end into an action cell; over a time condition its value is still
// a count: kind 4 in the saved file, and captioned as a count once the file is opened again.
TEST(ProgramFileRoundTrip, ARepeatEndOverATimeKeepsTheCycleKind)
{
    TEditor editor;
    editor.FormCreate();
    editor.GridPages[0].ActionCells[4].Tag = RepeatEndIconTag;
    SetTimeCondition(editor, 0, 4, 0, 5);
    const TProgramFileBytes file = WriteProgramFile(editor);
    // The condition alone would give kind 2; the repeat end in the action cell comes first and
    // makes it 4.
    EXPECT_EQ(file[441 + 4], 4);

    TEditor reopened;
    reopened.FormCreate();
    ASSERT_TRUE(LoadProgramFile(file, reopened.Snapshots[0]).Ok());
    // Loading fills only the snapshot; restoring it brings the values into the cells and labels.
    reopened.RestoreSnapshot(false);
    const TValueLabel& label = reopened.GridPages[0].ValueLabels[4];
    EXPECT_TRUE(label.Visible);
    // Three digits are the form of a count. As a time the same 5 would read "0.5".
    EXPECT_EQ(label.Caption, "005");
}

}  // namespace
}  // namespace Mendrova
