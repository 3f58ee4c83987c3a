// The stage conversions inside the editor: the input read, checked, converted and saved through the
// frame's save dialogs in `lastnamfolder`, each on its own; refusals warn before any dialog.

#include "formats/StageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "formats/DialogDouble_test.h"
#include "formats/FormatFixtures.h"
#include "formats/kernels/MinSizeWarning.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using StageFiles = AppHarness;

// The factor 5 is odd, so 256 consecutive bytes within a block are all different, and i / 256
// shifts each following block by one. Index 0 gives 0 and index 256 gives 1, so a byte taken from
// the wrong block shows up in a comparison.
Bytes Numbered(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 5 + i / 256);
    return bytes;
}

// Takes the full path, including `root`.
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

TEST_F(StageFiles, ThreeDialogsEachOnItsOwn)
{
    const Bytes input = Numbered(1024);
    WriteFile(root + "/save/level.nam", AsText(input));
    const std::string a = root + "/save/a.til", b = root + "/save/b.atr", c = root + "/save/c.stg";
    const struct {
        const char* name;
        // One answer for each dialog, in the order tiles, attributes, stage. An empty answer is a
        // cancelled dialog, and the flags after it say which files must then exist.
        std::vector<std::string> answers;
        bool til, atr, stg;
    } cases[] = {
        {"all three", {a, b, c}, true, true, true},
        {"tiles cancelled", {"", b, c}, false, true, true},
        {"attributes cancelled", {a, "", c}, true, false, true},
        {"stage cancelled", {a, b, ""}, true, true, false},
        {"all cancelled", {"", "", ""}, false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Files saved by an earlier case would make a cancelled output look written. Removing a
        // path that does not exist is no error.
        for (const std::string& path : {a, b, c})
            std::filesystem::remove(path);
        DialogDouble dialogs(k.answers);
        ExpectCleanRun(RunInFrame([&] {
            g.set_projname("level1");
            // Each case starts from -1 again, because a save in the case before has changed the
            // folder.
            g.set_lastnamfolder(-1);
            qor::formats::ConvertStageFile("level.nam", false, dialogs.Dialog());
            // Any single save replaces the folder, so -1 survives only when all three dialogs are
            // cancelled.
            EXPECT_EQ(g.lastnamfolder() == -1, !k.til && !k.atr && !k.stg);
        }));
        // A cancelled dialog does not stop the ones after it, so three are asked for in every
        // case.
        ASSERT_EQ(dialogs.asked.size(), 3u);
        EXPECT_EQ(dialogs.asked[0].filter, "tiles file|*.til");
        EXPECT_EQ(dialogs.asked[0].defaultName, "level1.til");
        EXPECT_EQ(dialogs.asked[0].caption, "Save a stage tiles file");
        EXPECT_EQ(dialogs.asked[1].filter, "attributes file|*.atr");
        EXPECT_EQ(dialogs.asked[1].defaultName, "level1.atr");
        EXPECT_EQ(dialogs.asked[1].caption, "Save an stage attributes file");
        EXPECT_EQ(dialogs.asked[2].filter, "stg file|*.stg");
        EXPECT_EQ(dialogs.asked[2].defaultName, "level1.stg");
        EXPECT_EQ(dialogs.asked[2].caption, "Save a complete STAGE file");
        EXPECT_TRUE(dialogs.asked[0].save);
        // After a save the next dialog opens in its folder.
        EXPECT_EQ(dialogs.asked[0].lastFolder, "-1");
        // The second dialog sees the new folder only if the first one saved. After a cancelled
        // tiles dialog it still opens with -1.
        EXPECT_EQ(dialogs.asked[1].lastFolder, k.til ? root + "/save/" : "-1");
        EXPECT_EQ(Exists(a), k.til);
        EXPECT_EQ(Exists(b), k.atr);
        EXPECT_EQ(Exists(c), k.stg);
        if (k.til) {
            const Bytes til = AsBytes(ReadFile(a));
            // 32 * 30 = 960 tiles and 4 bytes for the size.
            ASSERT_EQ(til.size(), 964u);
            // The tiles are stored column by column. A column has 30 tiles, so offset 30 is the
            // top of the second column, which the nametable keeps at index 1.
            EXPECT_EQ(til[30], input[1]);
            // Width and height, each as two bytes with the low one first.
            EXPECT_EQ(Bytes(til.end() - 4, til.end()), (Bytes{32, 0, 30, 0}));
        }
        if (k.atr) {
            EXPECT_EQ(AsBytes(ReadFile(b)).size(), 64u);
        }
        if (k.stg) {
            EXPECT_EQ(AsBytes(ReadFile(c)).size(), 1024u);
        }
    }
}

TEST_F(StageFiles, MapsByTheirExactExtension)
{
    // 64 * 60 tiles are followed by 240 attribute bytes, one for each 4x4 tiles: 16 across and 15
    // down. The size appended below completes the layout of a map.
    Bytes map = Numbered(64 * 60 + 240);
    map.insert(map.end(), {64, 0, 60, 0});
    WriteFile(root + "/save/world.map", AsText(map));
    // The upper-case extension does not count as a map, so these 1024 bytes are taken as a plain
    // nametable. Read as a map, their last four bytes would be the size.
    Bytes nametable = Numbered(1024);
    WriteFile(root + "/save/X.MAP", AsText(nametable));
    // Three answers for each of the two conversions, of which only the tiles are saved.
    DialogDouble dialogs({root + "/save/world.til", "", "", root + "/save/upper.til", "", ""});
    ExpectCleanRun(RunInFrame([&] {
        qor::formats::ConvertStageFile("world.map", false, dialogs.Dialog());
        qor::formats::ConvertStageFile("X.MAP", false, dialogs.Dialog());
    }));
    const Bytes til = AsBytes(SaveFile("world.til"));
    // 64 * 60 = 3840 tiles and the 4 bytes of the size.
    ASSERT_EQ(til.size(), 3844u);
    EXPECT_EQ(Bytes(til.end() - 4, til.end()), (Bytes{64, 0, 60, 0}));
    // 964 bytes are the 32 x 30 tiles of a nametable plus the size, which shows that the file was
    // not read as a map.
    EXPECT_EQ(AsBytes(SaveFile("upper.til")).size(), 964u);
}

TEST_F(StageFiles, BlocksOfFourByFour)
{
    const Bytes input = Numbered(1024);
    WriteFile(root + "/save/level.nam", AsText(input));
    // One answer is enough, since this conversion saves a single file.
    DialogDouble dialogs({root + "/save/level.stg"});
    ExpectCleanRun(RunInFrame([&] {
        g.set_projname("level1");
        qor::formats::ConvertStageFile("level.nam", true, dialogs.Dialog());
    }));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].filter, "Stage in 4x4 blocks|*.stg");
    EXPECT_EQ(dialogs.asked[0].defaultName, "level1 stage (4x4).stg");
    EXPECT_EQ(dialogs.asked[0].caption, "Save a stage file as 4x4 blocks");
    const Bytes stage = AsBytes(SaveFile("level.stg"));
    ASSERT_EQ(stage.size(), 1028u);
    // A block is 16 tiles followed by its attribute byte, so the first attribute is at offset 16.
    EXPECT_EQ(stage[16], input[960]);
    // Blocks go down the columns too. Seven blocks of 17 bytes make a column of 119, so the
    // attribute of the next block to the right is at 119 + 16 = 135.
    EXPECT_EQ(stage[119 + 16], input[961]);
    // The height is 28 and not 30, because the last two rows do not fill a block of four.
    EXPECT_EQ(Bytes(stage.end() - 4, stage.end()), (Bytes{32, 0, 28, 0}));
    // A progress entry of the value 0 for each 256 tiles: three of a nametable's 896.
    std::istringstream lines(Output());
    int progress = 0;
    // The pattern must match the whole line, so an entry whose value merely starts with 0 is not
    // counted.
    for (std::string line; std::getline(lines, line);)
        progress += std::regex_match(line, std::regex("[0-9]+: 0"));
    EXPECT_EQ(progress, 3);
}

// A refused input warns before any dialog and writes nothing.
TEST_F(StageFiles, RefusalsWarnBeforeAnyDialog)
{
    // 48 tiles, 2 more bytes and the 4 of the size give the 54 bytes that the warning names. A
    // width of 6 is not a whole number of 4-tile blocks.
    Bytes narrow = Numbered(6 * 8 + 2);
    narrow.insert(narrow.end(), {6, 0, 8, 0});
    // The two short files are each one byte under their minimum: 960 for the three stage files and
    // 1016 for the 4x4 blocks.
    WriteFile(root + "/save/short.nam", AsText(Numbered(959)));
    WriteFile(root + "/save/short4.nam", AsText(Numbered(1015)));
    WriteFile(root + "/save/narrow.map", AsText(narrow));
    WriteFile(root + "/save/long.nam", AsText(Numbered(1100)));
    const struct {
        const char* file;
        bool blocks;
        std::string warning;
    } cases[] = {
        {"short.nam", false, qor::formats::MinSizeWarning("959", "960")},
        {"short4.nam", true, qor::formats::MinSizeWarning("1015", "1016")},
        {"narrow.map", false, "Error: A stage of 6 x 8 tiles does not match a file of 54 bytes."},
        {"long.nam", false, "Error: A stage of 32 x 30 tiles does not match a file of 1100 bytes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // An answer is ready although no dialog is expected. If one did open, the path would be
        // used and the check for out.stg would also fail.
        DialogDouble dialogs({root + "/save/out.stg"});
        ExpectCleanRun(RunInFrame([&] {
            qor::formats::ConvertStageFile(c.file, c.blocks, dialogs.Dialog());
            EXPECT_EQ(g.warning_txt(), c.warning);
        }));
        EXPECT_TRUE(dialogs.asked.empty());
        EXPECT_FALSE(Exists(root + "/save/out.stg"));
    }
}

}  // namespace
