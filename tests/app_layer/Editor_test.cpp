// The example editor functions, run as the runtime runs them: a controller instance in the current
// room, the registry filled, and the program's names resolved as the loader resolves them.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Editor.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Function_Registry.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Run/Run_Startup.h"

namespace {

// Holds 256 tiles of 16 bytes, so tiles 0 to 255 lie in the page and tile 256 would start at byte
// 4096, just past its end.
constexpr int CHR_PAGE_BYTES = 4096;

// A tile's pixels by row and column, decoded here from its two planes on their own terms.
using Pixels = std::array<std::array<int, 8>, 8>;

Pixels PixelsOf(const std::vector<uint8_t>& page, int tile)
{
    Pixels pixels{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The shift binds tighter than the mask, so this takes bit 7 - x alone. For tile 5,
            // row 0 comes from bytes 80 and 88.
            const int low = page[tile * 16 + y] >> (7 - x) & 1;
            const int high = page[tile * 16 + 8 + y] >> (7 - x) & 1;
            pixels[y][x] = low | high << 1;
        }
    }
    return pixels;
}

// Every byte of the page but the tile's 16.
std::vector<uint8_t> Outside(std::vector<uint8_t> page, int tile)
{
    // The page was passed by value, so erasing here leaves the caller's bytes whole.
    page.erase(page.begin() + tile * 16, page.begin() + tile * 16 + 16);
    return page;
}

class EditorExamples : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The object carries the name that `g` is declared with in Editor.h; the variables set
        // below need an instance of it.
        ASSERT_TRUE(LoadObjects({world_test::Object("ctrl")}));
        Function_FreeAll();
        Builtins_RegisterAll();
        CompiledLink link{};
        krl::Program::Default().Fill(&link);
        GameData_LinkCompiledNames(&link);
        Create(0);
        // What the controller's Create event sets up.
        g.set_modified(false);
        g.set_recentFiles(krl::ds_list_create().Real());
        // UndoRecord stores at the position plus one, so starting from -1 puts the first snapshot
        // at index 0.
        g.set_undoPosition(-1);
        g.set_undoCount(0);
        // Starting with no reports lets the tests compare the whole list with what their own calls
        // cause.
        ASSERT_TRUE(Reports().empty()) << Reports()[0];
    }
    void TearDown() override
    {
        DS_FreeAll();
        Buffer_FreeAll();
        Function_FreeAll();
        WorldTest::TearDown();
    }

    // A CHR page whose bytes follow no tile structure, so a wrong byte order shows.
    static int Page()
    {
        const int id = Buffer_Create(CHR_PAGE_BYTES, buffer_fixed, 1);
        // The first bytes of neighbouring tiles differ by 119 (modulo 256). That is odd, so all
        // 256 tiles start with different bytes and a change to the wrong tile shows.
        for (int i = 0; i < CHR_PAGE_BYTES; ++i)
            Buffer_Get(id)->data[i] = static_cast<uint8_t>(i * 151 + (i >> 4) * 7);
        return id;
    }

    static std::vector<uint8_t> Bytes(int page)
    {
        // The bytes are copied out, so a result taken before a script runs can be compared with
        // the page afterwards.
        const IBuffer* buffer = Buffer_Get(page);
        return std::vector<uint8_t>(buffer->data, buffer->data + buffer->size);
    }

    static std::vector<std::string> RecentFiles()
    {
        std::vector<std::string> paths;
        const krl::Value list = g.recentFiles();
        for (int i = 0; i < krl::ds_list_size(list).Int(); ++i)
            paths.push_back(krl::ds_list_find_value(list, i).Text());
        return paths;
    }

    ConsoleRecorder consoles;
};

}  // namespace

TEST_F(EditorExamples, TileFlipMirrorsTheTilesPixelsAndMarksTheDocument)
{
    const int page = Page();
    const std::vector<uint8_t> before = Bytes(page);
    for (const int tile : {0, 5, 255}) {
        // The flip of the tile before has set the flag; cleared here, it must be set again by this
        // one.
        g.set_modified(false);
        const std::vector<uint8_t> unflipped = Bytes(page);
        krl::CallScript(ChrTileFlip, page, tile);

        // The expected picture comes from decoded pixels, not from MirroredBits. Row 1 of tile 0
        // has 0x97 in plane 0, which must become 0xE9.
        Pixels mirrored{};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                mirrored[y][x] = PixelsOf(unflipped, tile)[y][7 - x];
        }
        EXPECT_EQ(PixelsOf(Bytes(page), tile), mirrored) << tile;
        EXPECT_EQ(Outside(Bytes(page), tile), Outside(unflipped, tile)) << tile;
        EXPECT_TRUE(g.modified());
    }
    // Twice is the tile as it was.
    krl::CallScript(ChrTileFlip, page, 5);
    krl::CallScript(ChrTileFlip, page, 0);
    krl::CallScript(ChrTileFlip, page, 255);
    EXPECT_EQ(Bytes(page), before);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EditorExamples, TileFlipOutsideThePageReportsAndChangesNothing)
{
    const int page = Page();
    const std::vector<uint8_t> before = Bytes(page);
    // The two tiles start at bytes 4096 and -16. The script gets an empty span for each and
    // returns before it marks the document, so the flag keeps the false from SetUp.
    krl::CallScript(ChrTileFlip, page, 256);
    krl::CallScript(ChrTileFlip, page, -1);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"16 bytes from byte 4096 are outside buffer 0 of 4096 bytes",
            "16 bytes from byte -16 are outside buffer 0 of 4096 bytes"}));
    EXPECT_EQ(Bytes(page), before);
    EXPECT_FALSE(g.modified());
}

TEST_F(EditorExamples, ReplacingAColourChangesExactlyThatColoursPixels)
{
    struct Case {
        int from, to;
    };
    // The cases set one plane's bit, pick pixels with both bits clear, clear both bits, move a bit
    // from one plane to the other, and replace a colour by itself, which must change nothing.
    for (const Case c : {Case{1, 3}, Case{0, 2}, Case{3, 0}, Case{2, 1}, Case{2, 2}}) {
        Buffer_FreeAll();
        const int page = Page();
        const std::vector<uint8_t> before = Bytes(page);
        // Row 0 of tile 9 is 0x2F in plane 0 and 0xE7 in plane 1, so only the pixel at x = 4 has
        // colour 1. Going from 1 to 3 leaves plane 0 alone and makes plane 1 0xEF.
        krl::CallScript(ChrTileReplaceColour, page, 9, c.from, c.to);

        Pixels expected = PixelsOf(before, 9);
        for (std::array<int, 8>& row : expected) {
            for (int& pixel : row)
                pixel = pixel == c.from ? c.to : pixel;
        }
        EXPECT_EQ(PixelsOf(Bytes(page), 9), expected) << c.from << " to " << c.to;
        EXPECT_EQ(Outside(Bytes(page), 9), Outside(before, 9));
    }
    EXPECT_TRUE(g.modified());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EditorExamples, RecentFilesKeepTheNewestEightEachOnce)
{
    krl::CallScript(RecentFilesAdd, "smb.qor");
    krl::CallScript(RecentFilesAdd, "zelda.qor");
    // The path is found at index 1, deleted there and inserted at the front, so the list stays at
    // two entries.
    krl::CallScript(RecentFilesAdd, "smb.qor");
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"smb.qor", "zelda.qor"}));

    // The sixth path fills the list to eight. The seventh pushes zelda.qor out and the eighth
    // smb.qor.
    for (int i = 1; i <= 8; ++i)
        krl::CallScript(RecentFilesAdd, "game" + std::to_string(i) + ".qor");
    EXPECT_EQ(RecentFiles(),
        (std::vector<std::string>{
            "game8.qor", "game7.qor", "game6.qor", "game5.qor", "game4.qor", "game3.qor", "game2.qor", "game1.qor"}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EditorExamples, UndoRecordsSnapshotsAndARecordAfterAStepBackDropsTheRedo)
{
    krl::CallScript(UndoRecord, 100);
    krl::CallScript(UndoRecord, 200);
    krl::CallScript(UndoRecord, 300);
    EXPECT_EQ(g.undoPosition(), 2.0);
    EXPECT_EQ(g.undoCount(), 3.0);
    EXPECT_TRUE(g.modified());

    // The position goes from 2 to 1 and the size there is returned; the count stays 3, as the 300
    // could still be redone.
    EXPECT_EQ(krl::CallScript(UndoStepBack).Real(), 200.0);
    krl::CallScript(UndoRecord, 400);
    EXPECT_EQ(g.undoPosition(), 2.0);
    EXPECT_EQ(g.undoCount(), 3.0);
    EXPECT_EQ(g.undoSizes(0).Real(), 100.0);
    EXPECT_EQ(g.undoSizes(1).Real(), 200.0);
    // Position and count read the same as before the step back, so this entry is what shows that
    // 400 replaced 300.
    EXPECT_EQ(g.undoSizes(2).Real(), 400.0);

    EXPECT_EQ(krl::CallScript(UndoStepBack).Real(), 200.0);
    EXPECT_EQ(krl::CallScript(UndoStepBack).Real(), 100.0);
    // At position 0 the script steps no further and returns the first snapshot's size again.
    EXPECT_EQ(krl::CallScript(UndoStepBack).Real(), 100.0);
    EXPECT_TRUE(Reports().empty());
}
