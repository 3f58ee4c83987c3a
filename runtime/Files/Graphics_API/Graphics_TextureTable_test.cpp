// The texture table: slots and their reuse, page decoding, sizes, the page records of the game data
// with the fix-up of the texture-page entries, and a group's status following its pages' device side.

#include "Files/Graphics_API/Graphics_TextureTable.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/IO/MappedFile.h"

namespace {

// Every test starts and ends with an empty table, so no texture of an earlier test holds a slot
// that a later one counts on.
class TextureTableTest : public ::testing::Test {
protected:
    ConsoleRecorder consoles;

    void SetUp() override { GR_Texture_Free_All(); }
    void TearDown() override { GR_Texture_Free_All(); }

    // Builds a page the decoder knows: a 16-byte header (the mark and three 32-bit words) and then
    // the pixels, all 0x11. The pixel byte count is given apart from the sides so that a test can
    // also build a page that is too short.
    static std::vector<uint8_t> RawPage(uint32_t width, uint32_t height, uint32_t kind, size_t pixelBytes)
    {
        std::vector<uint8_t> page = {'R', 'A', 'W', ' '};
        for (const uint32_t word : {width, height, kind})
            page.insert(
                page.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
        page.resize(page.size() + pixelBytes, 0x11);
        return page;
    }
};

TEST_F(TextureTableTest, FreedRunTimeNumbersAreReusedPageNumbersAreNot)
{
    const uint32_t pixel = 0xFFFFFFFF;
    const int first = GR_Texture_Create_From_Data(1, 1, &pixel, 4);
    const int second = GR_Texture_Create_From_Data(1, 1, &pixel, 4);
    // The reuse checks below need two neighbouring slots, so that the freed one is not simply the
    // end of the table.
    ASSERT_EQ(second, first + 1);
    GR_Texture_Free(first);
    EXPECT_EQ(GR_Texture_Get_Entry(first), nullptr);
    EXPECT_EQ(GR_Texture_Create_From_Data(1, 1, &pixel, 4), first);

    const std::vector<uint8_t> page = RawPage(2, 2, 0, 16);
    const int paged = GR_Texture_Create_From_Page(page.data(), int(page.size()), true);
    // A page number of 0 or more is what makes the entry count as a page. Freeing then drops only
    // its object, because the game data goes on referring to pages by their number.
    GR_Texture_Get_Entry(paged)->pageNumber = 0;
    GR_Texture_Free(paged);
    ASSERT_NE(GR_Texture_Get_Entry(paged), nullptr) << "a page keeps its slot";
    EXPECT_EQ(GR_Texture_Get_Entry(paged)->object, nullptr);
    EXPECT_NE(GR_Texture_Create_From_Data(1, 1, &pixel, 4), paged);
    // Numbers outside the table have to be ignored; there is nothing to compare, the calls only
    // have to return.
    GR_Texture_Free(-1);
    GR_Texture_Free(1000);
}

TEST_F(TextureTableTest, SizesAndPageKinds)
{
    const std::vector<uint8_t> wide = RawPage(128, 1, 0, 128 * 4);
    // 528 bytes are given where 100 x 1 pixels would be 400, so the data is decoded as a page. The
    // page is 128 wide and the image 100, which gives 100 / 128 = 0.78125; a number without a
    // texture gives 1.
    const int texture = GR_Texture_Create_From_Data(100, 1, wide.data(), int(wide.size()));
    ASSERT_GE(texture, 0);
    EXPECT_FLOAT_EQ(GR_Texture_Get_Width(texture), 0.78125f);
    EXPECT_FLOAT_EQ(GR_Texture_Get_Width(12345), 1.0f);

    // Pixels whose size is width x height x 4 are pixels, whatever they begin with.
    const std::vector<uint8_t> raw = RawPage(1, 1, 0, 0);
    const int pixels = GR_Texture_Create_From_Data(2, 2, raw.data(), 16);
    ASSERT_GE(pixels, 0);
    EXPECT_EQ(std::memcmp(GR_Texture_Get_Entry(pixels)->object->pixels, "RAW ", 4), 0);

    // Kind 1 has two bytes per pixel, so 2 x 1 pixels take 4 bytes, and the object keeps them as
    // surface format 11.
    const std::vector<uint8_t> sixteen = RawPage(2, 1, 1, 4);
    const int small = GR_Texture_Create_From_Data(2, 1, sixteen.data(), int(sixteen.size()));
    ASSERT_GE(small, 0);
    EXPECT_EQ(GR_Texture_Get_Entry(small)->object->format, 11);

    // The header promises 64 x 64 x 4 = 16384 bytes and 10 follow; the texture is refused with -1.
    const std::vector<uint8_t> shortPage = RawPage(64, 64, 0, 10);
    EXPECT_EQ(GR_Texture_Create_From_Data(64, 64, shortPage.data(), int(shortPage.size())), -1);
    const char unknown[] = "JUNKJUNKJUNK";
    EXPECT_EQ(GR_Texture_Create_From_Data(2, 2, unknown, 12), -1);
    // Unlike the call above, making a texture from an undecodable page still yields an entry, only
    // without an object, so the numbering of the pages has no gap.
    const int pageless = GR_Texture_Create_From_Page(unknown, 12, false);
    EXPECT_EQ(GR_Texture_Get_Entry(pageless)->object, nullptr);
}

TEST_F(TextureTableTest, PageRecordsMakeTexturesAndFixTheirEntries)
{
    // Two page-entry records: one naming page 1, one naming page 5 (past the last page).
    std::vector<uint8_t> file(64, 0);
    // The table lies at offset 4: a count of 2, then the offsets 16 and 40 of the records. Each
    // record keeps its page in the 16-bit field at 20, so the last one ends at byte 62 of the 64.
    const uint32_t table[3] = {2, 16, 40};
    std::memcpy(file.data() + 4, table, sizeof table);
    const int16_t pageOne = 1, pageFive = 5;
    std::memcpy(file.data() + 16 + 20, &pageOne, 2);
    std::memcpy(file.data() + 40 + 20, &pageFive, 2);
    GameData_SetFile(file.data(), file.size());
    GameDataState& state = GameData_State();
    state.texturePages = 4;
    state.textures = {{0, 0, 0, 0, 256, 128, 3, 0}, {1, 1, 2, 0, 64, 32, 0, 0}};

    const uint32_t pixel = 0;
    // A texture made before the pages shifts their numbers: page 1 becomes runTime + 2. Without it
    // a page number and its texture number could be equal, and the fix-up would not show.
    const int runTime = GR_Texture_Create_From_Data(1, 1, &pixel, 4);
    GR_Texture_Load_Pages();
    const TextureEntry* first = GR_Texture_Get_Entry(runTime + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pageNumber, 0);
    EXPECT_EQ(first->pageNumberInGroup, 3);
    // Checks both sides at once: 256 * 1000 + 128.
    EXPECT_EQ(first->width * 1000 + first->height, 256128);
    EXPECT_FLOAT_EQ(first->texelWidth, 1.0f / 256);
    EXPECT_EQ(GR_Texture_Get_Entry(runTime + 2)->mipLimit, 2);

    int16_t field = 0;
    std::memcpy(&field, state.file.Base() + 16 + 20, 2);
    EXPECT_EQ(field, runTime + 2) << "page 1 became its texture number";
    std::memcpy(&field, state.file.Base() + 40 + 20, 2);
    EXPECT_EQ(field, 5) << "left as it was";
    // The entry that names page 5 is reported once, and the valid one not at all.
    EXPECT_EQ(consoles.Debug(), std::vector<std::string>{"what!!!!\n"});
    GameData_SetFile(nullptr, 0);
}

// Game data mapped from a file: its pages are textures over the mapped pixels, not copies, written
// copy-on-write, and alive as long as a texture holds them, whatever game data replaces them.
TEST_F(TextureTableTest, PagesOfMappedGameDataBorrowTheirPixels)
{
    // The 16 leading bytes put the page at offset 16, the last field of the texture record below;
    // its header takes 16 more, so the pixels begin at 32.
    std::vector<uint8_t> contents(16, 0);
    const std::vector<uint8_t> page = RawPage(2, 1, 0, 8);
    contents.insert(contents.end(), page.begin(), page.end());
    const std::string path = ::testing::TempDir() + "mapped_pages_test.dat";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()), long(contents.size()));
    const int descriptor = open(path.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    std::shared_ptr<MappedFile> mapped = MappedFile::Map(descriptor, contents.size());
    // A mapping outlives the descriptor it was made from, so the pages must not depend on the
    // descriptor staying open.
    close(descriptor);
    ASSERT_NE(mapped, nullptr);
    // Taken before the move below, which leaves `mapped` empty.
    const uint8_t* pixelsInFile = mapped->Data() + 16 + 16;
    GameData_SetFile(std::move(mapped));
    GameData_State().textures = {{0, 0, 0, uint32_t(page.size()), 2, 1, 0, 16}};
    GR_Texture_Load_Pages();

    TextureObject* object = GR_Texture_Get_Entry(0)->object;
    ASSERT_NE(object, nullptr);
    // The same address, not just the same contents, is the proof that nothing was copied.
    EXPECT_EQ(object->pixels, pixelsInFile);
    object->pixels[0] = 0x77;
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), contents) << "the file is left alone";

    // The game data lets go of the mapping here; the reads that follow work only because the
    // texture's pixelOwner still holds it.
    GameData_SetFile(nullptr, 0);
    EXPECT_EQ(object->pixels[0], 0x77);
    EXPECT_EQ(object->pixels[7], 0x11);
    GR_Texture_Free_All();
    std::remove(path.c_str());
}

}  // namespace

namespace {

// One page inside the game data, alone in its group.
class TextureGroupDeviceTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        std::vector<uint8_t> file(16, 0);
        // A 1 x 1 page: the 16-byte header, then one pixel of four bytes.
        const uint8_t page[] = {'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
        file.insert(file.end(), std::begin(page), std::end(page));
        GameData_SetFile(file.data(), file.size());
        GameDataState& state = GameData_State();
        state.textures = {{0, 0, 0, sizeof page, 1, 1, 0, 16}};
        state.textureGroups = {{"g", "", "", 0, {0}, 0, 0, 0}};
        // The table is emptied before loading, so that the page gets number 0, the one the test
        // reads.
        GR_Texture_Free_All();
        GR_Texture_Load_Pages();
    }

    void TearDown() override
    {
        // The textures go before the base fixture takes down its part, so their device records are
        // released first.
        GR_Texture_Free_All();
        GameData_SetFile(nullptr, 0);
        NullGraphicsTest::TearDown();
    }
};

TEST_F(TextureGroupDeviceTest, AGroupIsFetchedWhileItsPagesAreOnTheDevice)
{
    TextureObject* object = GR_Texture_Get_Entry(0)->object;
    ASSERT_NE(object, nullptr);
    // The page has its CPU pixels but no device record yet. Making the record and releasing it
    // each check the group again, so the status goes from 2 to 3 and back without another call.
    EXPECT_EQ(GR_TextureGroup_Get_Status(0), 2);
    Graphics::EnsureDeviceTexture(object, false, 0);
    EXPECT_EQ(GR_TextureGroup_Get_Status(0), 3);
    Graphics::ReleaseDeviceTexture(object);
    EXPECT_EQ(GR_TextureGroup_Get_Status(0), 2);
}

}  // namespace
