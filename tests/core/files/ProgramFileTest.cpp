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
#include "tests/core/files/ResourceLimit.h"
#include "tests/core/files/RootRights.h"

namespace Mendrova {
namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<std::uint8_t>;

std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

void PutWord(TBytes& bytes, std::size_t at, std::uint32_t word)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = std::uint8_t(word >> (8 * k));
}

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
    for (int i = 0; i < TimeSettingCount; ++i)
        editor.TimeLabels[i].Tag = 10 * (i + 1);
    editor.TimeLabels[0].Tag = 5;
    editor.TimeLabels[8].Tag = 45;  // setting 9 changed to 4.5 s after its icon was dropped
    editor.CycleLabel.Tag = 7;

    TGridPage& routine = editor.GridPages[0];
    routine.TopCells[0].Tag = RepeatStartTag;
    routine.TopCells[5].Tag = BlockedCell;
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
    editor.FlatTab2.SetTabIndex(2);
}

// The value word of a column as the file keeps it: position as displayed, then the value.
std::uint32_t ExpectedValueWord(const TEditor& editor, int page, int column)
{
    const TValueLabel& label = editor.GridPages[page].ValueLabels[column];
    const int left = label.Bounds.Left - editor.GridPages[page].ScrollPosition;
    return std::uint32_t(label.Bounds.Top) * 16777216u + std::uint32_t(left) * 256u + std::uint32_t(label.Tag);
}

// The known program laid out by the file's own table of offsets.
TBytes ExpectedFile(const TEditor& editor)
{
    TBytes bytes(739, 0);
    const std::string signature = "Quornisk V1.0";
    std::copy(signature.begin(), signature.end(), bytes.begin());
    const int times[] = {5, 20, 30, 40, 50, 60, 70, 80, 45};
    for (int i = 0; i < 9; ++i)
        PutWord(bytes, 13 + 4 * i, times[i]);
    PutWord(bytes, 49, 7);

    PutWord(bytes, 53 + 4 * 0, 0x50);
    PutWord(bytes, 53 + 4 * 5, 0x0FFFFFFF);
    PutWord(bytes, 53 + 4 * 24, 0x540);
    PutWord(bytes, 153 + 4 * 0, 0x10);
    PutWord(bytes, 153 + 4 * 1, 0x11);
    PutWord(bytes, 153 + 4 * 2, 0x60);
    PutWord(bytes, 153 + 4 * 3, 0x80);
    PutWord(bytes, 153 + 4 * 23, 0x13);
    PutWord(bytes, 249 + 4 * 0, 0x38);
    PutWord(bytes, 249 + 4 * 1, 0x00085A28);  // time setting 8, its start time 90
    PutWord(bytes, 249 + 4 * 2, 0x00000A20);
    PutWord(bytes, 249 + 4 * 23, 0x37);
    for (int c = 0; c < 24; ++c)
        PutWord(bytes, 345 + 4 * c, ExpectedValueWord(editor, 0, c));
    bytes[441 + 1] = 2;
    bytes[441 + 2] = 2;

    PutWord(bytes, 497 + 4 * 7, 0x12);
    PutWord(bytes, 529 + 4 * 7, 0x00043224);
    for (int c = 0; c < 8; ++c)
        PutWord(bytes, 561 + 4 * c, ExpectedValueWord(editor, 1, c));
    bytes[593 + 7] = 2;

    PutWord(bytes, 633, 0x10);
    PutWord(bytes, 665, 0x30);
    for (int c = 0; c < 8; ++c)
        PutWord(bytes, 697 + 4 * c, ExpectedValueWord(editor, 2, c));

    bytes[737] = 0;
    bytes[738] = 2;
    return bytes;
}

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
    EXPECT_EQ(file[345 + 4], 0x2D);
}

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
    editor.GridPages[0].ScrollPosition = 150;
    const TProgramFileBytes scrolled = WriteProgramFile(editor);

    int changed = 0;
    for (std::size_t at = 0; at < scrolled.size(); ++at) {
        if (scrolled[at] == unscrolled[at])
            continue;
        ++changed;
        EXPECT_TRUE(at >= 345 && at < 441 && (at - 345) % 4 != 0) << "offset " << at;
    }
    EXPECT_GT(changed, 0);
    // Left moved 150 pixels to the left of the page's edge: negative, in two's complement.
    EXPECT_EQ(WordAt(scrolled, 345 + 4), ExpectedValueWord(editor, 0, 1));
    EXPECT_EQ(WordAt(scrolled, 345) >> 8 & 0xFFFF, std::uint32_t(editor.GridPages[0].ValueLabels[0].Bounds.Left - 150) & 0xFFFF);
}

// ---- Reader --------------------------------------------------------------------------------------

// A slot whose every field differs from anything the known program holds.
TEditorSnapshot PreviousSlot()
{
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
        const TPageBlockView page = PageBlock(slot, p);
        words(page.TopTags);
        words(page.ActionTags);
        words(page.ConditionTags);
        words(page.ValueWords);
    }
    for (auto* kinds : {&slot.RoutinePage.ValueKinds, &slot.Sub1Page.ValueKinds, &slot.Sub2Page.ValueKinds})
        for (auto& k : *kinds)
            k = nextByte++;
    slot.PaletteTab = 9;
    slot.PageTab = 9;
    return slot;
}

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

void ExpectSlot(const TEditorSnapshot& slot, const TEditorSnapshot& file, const TEditorSnapshot& before, TFromFile from)
{
    EXPECT_EQ(slot.TimeValues, (from.Times ? file : before).TimeValues);
    EXPECT_EQ(slot.CycleValue, (from.Cycle ? file : before).CycleValue);
    EXPECT_TRUE(SamePage(slot.RoutinePage, (from.Routine ? file : before).RoutinePage));
    EXPECT_TRUE(SamePage(slot.Sub1Page, (from.Sub1 ? file : before).Sub1Page));
    EXPECT_TRUE(SamePage(slot.Sub2Page, (from.Sub2 ? file : before).Sub2Page));
    EXPECT_TRUE(SameUnusedKinds(slot.Sub1Page, before.Sub1Page));
    EXPECT_TRUE(SameUnusedKinds(slot.Sub2Page, before.Sub2Page));
    EXPECT_EQ(slot.PaletteTab, (from.PaletteTab ? file : before).PaletteTab);
    EXPECT_EQ(slot.PageTab, (from.PageTab ? file : before).PageTab);
}

class ProgramFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mendrova-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Folders a case locked are opened again, so that a user can remove what is in them.
        for (const auto& entry : fs::recursive_directory_iterator(Folder, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Folder, ignored);
    }

    std::string Put(const std::string& name, std::span<const std::uint8_t> bytes) const
    {
        const fs::path path = Folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    static TBytes Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), {});
    }
    // Everything in the folder and its subfolders, by its path from the folder, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Folder))
            names.push_back(entry.path().lexically_relative(Folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Folder;
};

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
    foreign[12] = '1';

    TEditorSnapshot full;
    ReadProgramFile(std::span(program).subspan(13), full);
    const TEditorSnapshot before = PreviousSlot();

    struct Case {
        const char* name;
        TBytes bytes;
        TFileStatus status;
        TFromFile from;
    };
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
        TEditorSnapshot slot = before;
        const TFileResult result = OpenProgramFile(Put("robot.dat", c.bytes), slot);
        EXPECT_EQ(result.Status, c.status);
        EXPECT_EQ(result.Message, c.status == TFileStatus::BadSignature ? "File is error..." : "");
        ExpectSlot(slot, full, before, c.from);
    }
}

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
    TBytes file(739, 0);
    std::copy(ProgramFileSignature.begin(), ProgramFileSignature.end(), file.begin());
    TEditorSnapshot slot = PreviousSlot();
    ASSERT_TRUE(LoadProgramFile(file, slot).Ok());
    ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {true, true, true, true, true, true, true});
}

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
        result = OpenProgramFile(Folder.string() + "/./robot.dat", slot);
    }
    EXPECT_EQ(result.Status, TFileStatus::OpenFailed);
    EXPECT_EQ(result.Message, "Cannot open file \"" + path + "\". Too many open files");
    ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {});

    // Our own memory from address 0, which is never mapped: it opens, and every read fails.
    result = OpenProgramFile("/proc/self/mem", slot);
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
        EXPECT_EQ(result.Message, "Cannot open file \"" + path.string() + "\". Not a regular file");
        ExpectSlot(slot, TEditorSnapshot{}, PreviousSlot(), {});
    }
    EXPECT_FALSE(lonely.Freed()) << "the open waited for a writer";
    EXPECT_FALSE(fed.Freed()) << "the open waited for the rest of the file";
}

TEST_F(ProgramFileOnDisk, SaveReplacesALongerFileWithExactly739Bytes)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const std::string path = Put("robot.dat", TBytes(2000, 'o'));
    ASSERT_TRUE(SaveProgramFile(path, editor).Ok());
    const TProgramFileBytes expected = WriteProgramFile(editor);
    EXPECT_EQ(Contents(path), TBytes(expected.begin(), expected.end()));
    EXPECT_EQ(Names(), std::vector<std::string>{"robot.dat"});
}

TEST_F(ProgramFileOnDisk, SaveIntoAMissingFolderReportsIt)
{
    const fs::path path = Folder / "gone" / "robot.dat";
    const TFileResult result = SaveProgramFile(path.string(), TEditor{});
    EXPECT_EQ(result.Status, TFileStatus::CreateFailed);
    EXPECT_EQ(result.Message, "Cannot create file \"" + path.string() + "\". No such file or directory");
    EXPECT_TRUE(Names().empty());
}

TEST_F(ProgramFileOnDisk, SaveThatFailsHalfWayKeepsTheOldFile)
{
    const TBytes old(1000, 'o');
    const std::string path = Put("robot.dat", old);
    TFileResult result;
    {
        // Writes stop after 100 bytes, as on a disk that fills up during the save.
        const TLimit limit(RLIMIT_FSIZE, 100);
        result = SaveProgramFile(path, TEditor{});
    }
    EXPECT_EQ(result.Status, TFileStatus::WriteFailed);
    EXPECT_EQ(result.Message, "Cannot write file \"" + path + "\". File too large");
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"robot.dat"});
}

TEST_F(ProgramFileOnDisk, SaveKeepsTheReplacedFilesPermissionsAndLinks)
{
    const std::string real = Put("real.dat", TBytes(5, 'o'));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = Folder / "robot.dat";
    fs::create_symlink("real.dat", link);

    ASSERT_TRUE(SaveProgramFile(link.string(), TEditor{}).Ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real).size(), 739u);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// ---- Saving over what is there --------------------------------------------------------------------

using Testing::RunAsRoot;
using Testing::TFileFlag;
using Testing::TNamedPipe;
using Testing::TWithoutRights;

struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

fs::path PutFile(const fs::path& path, const TBytes& bytes = TBytes(5, 'o'))
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::vector<gid_t> SaversGroups()
{
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(std::size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    return groups;
}

// A group the saver may give a file it owns, other than the one its new files take.
std::optional<gid_t> SecondGroup()
{
    if (RunAsRoot())
        return 65534;
    for (const gid_t group : SaversGroups())
        if (group != ::getegid())
            return group;
    return std::nullopt;
}

// A group the saver is not in.
gid_t ForeignGroup()
{
    const std::vector<gid_t> groups = SaversGroups();
    gid_t group = 65534;
    while (group == ::getegid() || std::find(groups.begin(), groups.end(), group) != groups.end())
        --group;
    return group;
}

// A case set up for a save: the name saved to, the file that must then hold the content, and
// what must last while the save runs.
struct TScene {
    fs::path Saved, Target;
    std::vector<fs::path> OtherNames;  // further names of the target
    std::unique_ptr<TWithoutRights> Rights;
    std::unique_ptr<TFileFlag> Flag;
    std::string Skip;  // why the case cannot be set up in this run

    TScene& At(const fs::path& file)
    {
        Saved = Target = file;
        return *this;
    }
    // Each of these does nothing in a case already skipped.
    TScene&& Without(std::initializer_list<int> rights)
    {
        if (Skip.empty()) {
            Rights = std::make_unique<TWithoutRights>(rights);
            Skip = Rights->Problem();
        }
        return std::move(*this);
    }
    TScene&& Flagged(const fs::path& path, int flag)
    {
        if (Skip.empty() && !RunAsRoot()) {
            Skip = "only root can set the flag that makes a file or folder immutable or append-only";
        } else if (Skip.empty()) {
            Flag = std::make_unique<TFileFlag>(path.string(), flag);
            Skip = Flag->Problem();
        }
        return std::move(*this);
    }
    // Root has its rights again; the flag is gone.
    void Release()
    {
        Rights.reset();
        Flag.reset();
    }
    TScene&& OnlyAsRoot(const char* why)
    {
        if (Skip.empty() && !RunAsRoot())
            Skip = why;
        return std::move(*this);
    }
};

TScene OneFile(const fs::path& file)
{
    TScene scene;
    scene.At(PutFile(file));
    return scene;
}

// A folder that takes no new entry, holding a writable file.
TScene LockedFolder(const fs::path& folder)
{
    fs::create_directory(folder / "locked");
    TScene scene = OneFile(folder / "locked" / "robot.dat");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return scene.Without({CAP_DAC_OVERRIDE});
}

TScene SecondName(const fs::path& folder)
{
    TScene scene = OneFile(folder / "robot.dat");
    fs::create_hard_link(scene.Target, folder / "other.dat");
    scene.OtherNames = {folder / "other.dat"};
    return scene;
}

// A table's case set up before its test runs, or skipped with the reason; what lasts while the
// save runs goes before the folder does.
template <typename TCase>
class TSaveScene : public ProgramFileOnDisk, public testing::WithParamInterface<TCase> {
protected:
    void SetUp() override
    {
        ProgramFileOnDisk::SetUp();
        Scene = this->GetParam().Arrange(Folder);
        if (!Scene.Skip.empty())
            GTEST_SKIP() << Scene.Skip;
    }
    void TearDown() override
    {
        Scene.Release();
        ProgramFileOnDisk::TearDown();
    }

    TScene Scene;
};

// The test of a case is named by the case.
template <typename TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    return info.param.Name;
}

// How a save must go: replacing the file by a new one, writing into it, or making it.
enum class TWay : std::uint8_t { Replaced, InPlace, Created };

struct TSaveCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    TWay Way;
};

void PrintTo(const TSaveCase& c, std::ostream* out) { *out << c.Name; }

class ProgramFileSave : public TSaveScene<TSaveCase> {};

const std::string LongName = std::string(246, 'r') + ".dat";

const TSaveCase SaveCases[] = {
    {"OwnFileOfOneName",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         return scene;
     },
     TWay::Replaced},
    {"FileWithASecondName", SecondName, TWay::InPlace},
    {"FileInAFolderWithoutWritePermission", LockedFolder, TWay::InPlace},
    {"FileInAnImmutableFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "frozen");
         return OneFile(folder / "frozen" / "robot.dat").Flagged(folder / "frozen", FS_IMMUTABLE_FL);
     },
     TWay::InPlace},
    {"FileOfAnotherUserInTheSaversGroup",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::group_write, fs::perm_options::add);
         if (RunAsRoot()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), 65534, ::getegid()), 0);
         }
         return scene.OnlyAsRoot("only root can give a file to another user");
     },
     TWay::InPlace},
    {"OwnFileInAnotherOfTheSaversGroups",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         if (const std::optional<gid_t> group = SecondGroup()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), uid_t(-1), *group), 0);
         } else {
             scene.Skip = "the user running the tests is in no second group";
         }
         return scene;
     },
     TWay::Replaced},
    {"OwnFileInAGroupTheSaverCannotGive",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         if (RunAsRoot()) {
             EXPECT_EQ(::chown(scene.Target.c_str(), uid_t(-1), ForeignGroup()), 0);
         }
         return scene.OnlyAsRoot("only root can keep a file in a group it is not in").Without({CAP_CHOWN});
     },
     TWay::InPlace},
    {"ChainOfLinksIntoAnotherFolder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         TScene scene;
         scene.Target = PutFile(folder / "sub" / "real.dat");
         fs::create_symlink("real.dat", folder / "sub" / "link.dat");
         fs::create_symlink("sub/link.dat", scene.Saved = folder / "robot.dat");
         return scene;
     },
     TWay::Replaced},
    {"DanglingLink",
     [](const fs::path& folder) {
         TScene scene;
         scene.Target = folder / "real.dat";
         fs::create_symlink("real.dat", scene.Saved = folder / "robot.dat");
         return scene;
     },
     TWay::Created},
    {"NewFile", [](const fs::path& folder) { return std::move(TScene().At(folder / "robot.dat")); }, TWay::Created},
    {"NewFileOfALongName", [](const fs::path& folder) { return std::move(TScene().At(folder / LongName)); }, TWay::Created},
    {"FileOfALongName", [](const fs::path& folder) { return OneFile(folder / LongName); }, TWay::Replaced},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFileSave, testing::ValuesIn(SaveCases),
                         CaseName<TSaveCase>);

TEST_P(ProgramFileSave, KeepsTheFileWhatItWas)
{
    TEditor editor;
    BuildKnownProgram(editor);
    const TProgramFileBytes program = WriteProgramFile(editor);
    const TBytes saved(program.begin(), program.end());

    const bool existed = GetParam().Way != TWay::Created;
    struct stat before {};
    if (existed)
        before = StatOf(Scene.Target);
    const std::optional<fs::path> link =
        fs::is_symlink(Scene.Saved) ? std::optional(fs::read_symlink(Scene.Saved)) : std::nullopt;
    std::vector<std::string> names = Names();
    if (!existed)
        names.push_back(Scene.Target.lexically_relative(Folder).string());
    std::sort(names.begin(), names.end());

    const TFileResult result = SaveProgramFile(Scene.Saved.string(), program);
    Scene.Release();

    EXPECT_TRUE(result.Ok()) << result.Message;
    EXPECT_EQ(Contents(Scene.Target), saved);
    const struct stat after = StatOf(Scene.Target);
    for (const fs::path& other : Scene.OtherNames) {
        EXPECT_EQ(Contents(other), saved) << other;
        EXPECT_EQ(StatOf(other).st_ino, after.st_ino) << other;
    }
    if (existed) {
        EXPECT_EQ(after.st_ino != before.st_ino, GetParam().Way == TWay::Replaced);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
    } else {
        EXPECT_TRUE(S_ISREG(after.st_mode));
    }
    if (link) {
        EXPECT_TRUE(fs::is_symlink(Scene.Saved));
        EXPECT_EQ(fs::read_symlink(Scene.Saved), *link);
    }
    // Nothing else came, and no temporary file stayed.
    EXPECT_EQ(Names(), names);
}

// Saves the design's create step would refuse: the file stays as it was.
struct TRefusedCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    std::string Message;  // with "@" for the name saved to
};

void PrintTo(const TRefusedCase& c, std::ostream* out) { *out << c.Name; }

class ProgramFileRefusedSave : public TSaveScene<TRefusedCase> {};

const TRefusedCase RefusedCases[] = {
    {"ReadOnlyFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         fs::permissions(scene.Target, fs::perms::owner_read | fs::perms::group_read);
         return scene.Without({CAP_DAC_OVERRIDE});
     },
     "Cannot create file \"@\". Permission denied"},
    {"ImmutableFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Flagged(scene.Target, FS_IMMUTABLE_FL);
     },
     "Cannot create file \"@\". Operation not permitted"},
    {"AppendOnlyFile",
     [](const fs::path& folder) {
         TScene scene = OneFile(folder / "robot.dat");
         return scene.Flagged(scene.Target, FS_APPEND_FL);
     },
     "Cannot create file \"@\". Operation not permitted"},
    {"LinksInALoop",
     [](const fs::path& folder) {
         fs::create_symlink("b.dat", folder / "a.dat");
         fs::create_symlink("a.dat", folder / "b.dat");
         TScene scene;
         scene.At(folder / "a.dat");
         return scene;
     },
     "Cannot create file \"@\". Too many levels of symbolic links"},
    {"FileWhoseOldBytesCannotBeRead",
     [](const fs::path&) {
         // Our own memory from address 0, which is never mapped: it opens, and every read fails.
         TScene scene;
         scene.At("/proc/self/mem");
         return scene;
     },
     "Cannot read file \"@\". Input/output error"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFileRefusedSave, testing::ValuesIn(RefusedCases),
                         CaseName<TRefusedCase>);

TEST_P(ProgramFileRefusedSave, LeavesTheFileAsItWas)
{
    const bool ours = Scene.Target.string().starts_with(Folder.string());
    const TBytes old = ours ? Contents(Scene.Target) : TBytes{};
    const struct stat before = StatOf(Scene.Target);
    const std::vector<std::string> names = Names();

    const TFileResult result = SaveProgramFile(Scene.Saved.string(), TEditor{});
    Scene.Release();

    EXPECT_NE(result.Status, TFileStatus::Done);
    std::string expected = GetParam().Message;
    expected.replace(expected.find('@'), 1, Scene.Saved.string());
    EXPECT_EQ(result.Message, expected);
    const struct stat after = StatOf(Scene.Target);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (ours) {
        EXPECT_EQ(Contents(Scene.Target), old);
    }
    EXPECT_EQ(Names(), names);
}

// A write that stops half-way, as on a disk that fills up: the old bytes come back.
struct THalfWayCase {
    const char* Name;
    std::function<TScene(const fs::path& folder)> Arrange;
    std::size_t OldSize;  // 0: no file before
};

void PrintTo(const THalfWayCase& c, std::ostream* out) { *out << c.Name; }

class ProgramFileHalfWaySave : public TSaveScene<THalfWayCase> {};

const THalfWayCase HalfWayCases[] = {
    {"LongerFileWithASecondName", SecondName, 1000},
    {"ShorterFileWithASecondName", SecondName, 50},
    {"FileInAFolderWithoutWritePermission", LockedFolder, 1000},
    {"OwnFileOfOneName", [](const fs::path& folder) { return OneFile(folder / "robot.dat"); }, 1000},
    {"NewFile", [](const fs::path& folder) { return std::move(TScene().At(folder / "robot.dat")); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFileHalfWaySave, testing::ValuesIn(HalfWayCases),
                         CaseName<THalfWayCase>);

TEST_P(ProgramFileHalfWaySave, PutsTheOldBytesBack)
{
    TBytes old(GetParam().OldSize);
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = std::uint8_t('a' + i % 26);
    if (!old.empty())
        PutFile(Scene.Target, old);
    const std::vector<std::string> names = Names();

    TFileResult result;
    {
        // Writes stop after 100 bytes.
        const Testing::TLimit limit(RLIMIT_FSIZE, 100);
        result = SaveProgramFile(Scene.Saved.string(), TEditor{});
    }
    Scene.Release();

    EXPECT_EQ(result.Status, TFileStatus::WriteFailed);
    EXPECT_EQ(result.Message, "Cannot write file \"" + Scene.Saved.string() + "\". File too large");
    if (!old.empty()) {
        EXPECT_EQ(Contents(Scene.Target), old);
    }
    for (const fs::path& other : Scene.OtherNames)
        EXPECT_EQ(Contents(other), old) << other;
    EXPECT_EQ(Names(), names);
}

TEST_F(ProgramFileOnDisk, SaveIntoANamedPipeNeverWaits)
{
    const TProgramFileBytes program = WriteProgramFile(TEditor{});
    {
        // Nobody reads: nothing to give the bytes to.
        const TNamedPipe pipe((Folder / "pipe.dat").string());
        const TFileResult result = SaveProgramFile(pipe.Path(), program);
        EXPECT_EQ(result.Status, TFileStatus::CreateFailed);
        EXPECT_EQ(result.Message, "Cannot create file \"" + pipe.Path() + "\". No such device or address");
        EXPECT_TRUE(S_ISFIFO(StatOf(pipe.Path()).st_mode));
        EXPECT_FALSE(pipe.Freed()) << "the save waited for a reader";
    }
    {
        const TNamedPipe pipe((Folder / "read.dat").string(), TNamedPipe::TEnd::Reader);
        const TFileResult result = SaveProgramFile(pipe.Path(), program);
        EXPECT_TRUE(result.Ok()) << result.Message;
        EXPECT_EQ(pipe.Received(), std::string(program.begin(), program.end()));
        EXPECT_TRUE(S_ISFIFO(StatOf(pipe.Path()).st_mode));
        EXPECT_FALSE(pipe.Freed()) << "the save waited on the pipe";
        EXPECT_EQ(Names(), (std::vector<std::string>{"pipe.dat", "read.dat"}));
    }
}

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
    EXPECT_EQ(file[441 + 4], 4);

    TEditor reopened;
    reopened.FormCreate();
    ASSERT_TRUE(LoadProgramFile(file, reopened.Snapshots[0]).Ok());
    reopened.RestoreSnapshot(false);
    const TValueLabel& label = reopened.GridPages[0].ValueLabels[4];
    EXPECT_TRUE(label.Visible);
    EXPECT_EQ(label.Caption, "005");
}

}  // namespace
}  // namespace Mendrova
