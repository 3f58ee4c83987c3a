// The texture loader: page files found by group name (save area first), one fetch per missing
// page, asynchronous group loads across frames on the job workers, explicit mode, unloading,
// unreadable pages, and the fall-back image lent while a page is missing.

#include "Files/Graphics_API/Graphics_TextureLoader.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "Files/Base/JobWorker.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_TestImages_test.h"
#include "Files/IO/Sandbox_TestAreas.h"

namespace {

// Pages: 0 inside the game data (group "__WZ__builtin", also the fall-back image), 1 and 2 in files
// of group "ui" (folder "pages", suffix ".png"), 3 in a file of group "__WZ__own".
class TextureLoaderTest : public SandboxTestAreas {
protected:
    ConsoleRecorder consoles;

    static void SetUpTestSuite()
    {
        // The worker pool is shared by the whole test program, so it is set up only if no suite
        // before this one did; asynchronous loads need its workers to get past their read.
        if (g_JobWorkerPool.workerCount == 0) {
            g_JobWorkerPool.InitWorkers(2);
            g_JobWorkerPool.StartThreadsAtFirstJob();
        }
    }

    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        // A TPAG entry (offset 8) naming page 0, for the embedded fall-back image.
        std::vector<uint8_t> file(64, 0);
        // The fall-back image's entry at offset 8 is left all zero, which makes it name page 0.
        const uint32_t table[2] = {1, 8};
        std::memcpy(file.data(), table, sizeof table);
        // The raw page follows the 64 bytes above, matching the 64 that ends the first texture
        // record; it takes 16 header bytes and 4 * 4 * 4 pixel bytes, 80 in all.
        const std::vector<uint8_t> inside = RawPage(4, 4);
        file.insert(file.end(), inside.begin(), inside.end());
        GameData_SetFile(file.data(), file.size());
        GameDataState& state = GameData_State();
        state.texturePages = 0;
        // Pages 1 to 3 have no bytes in the game data. The seventh value is the number within the
        // group, so page 2 becomes "ui_1".
        state.textures = {{0, 0, 0, uint32_t(inside.size()), 4, 4, 0, 64}, {1, 0, 0, 0, 8, 8, 0, 0},
            {2, 0, 0, 0, 8, 8, 1, 0}, {3, 0, 0, 0, 8, 8, 0, 0}};
        state.textureGroups = {{"__WZ__builtin", "", "", 0, {0}, 0, 0, 0}, {"ui", "pages", ".png", 1, {1, 2}, 0, 0, 0},
            {"__WZ__own", "", ".png", 1, {3}, 0, 0, 0}};
        state.embeddedImages = {{"the fallbacktexture", 8}};
        // Texture numbers count from an empty table, whatever a test before this one left in it.
        GR_Texture_Free_All();
        // Must come after the game data is filled in, because the texture table is built from it.
        GR_Texture_Load_Pages();
        std::filesystem::create_directories(root + "/program/pages");
    }

    void TearDown() override
    {
        // First of all, since it waits for the workers and drops fetches that still point at
        // texture entries freed by the next call.
        TextureLoadManager::Reset();
        GR_Texture_Free_All();
        GameData_SetFile(nullptr, 0);
        SandboxTestAreas::TearDown();
    }

    // Four letters, three 32-bit words and then 4 bytes per pixel: a 16 by 2 page has 16 + 128 =
    // 144 bytes.
    static std::vector<uint8_t> RawPage(uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> page = {'R', 'A', 'W', ' '};
        for (const uint32_t word : {width, height, 0u})
            page.insert(
                page.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
        page.resize(page.size() + size_t(width) * height * 4, 0x7F);
        return page;
    }

    // An 8-bit grey square, one byte per pixel; its side is what tests recognise it by.
    static std::vector<uint8_t> PngPage(int side)
    {
        return EncodePng({side, side, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(size_t(side) * side, 9), {}, {}});
    }

    void WritePage(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(root + "/" + path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Frames until the condition holds, for at most a minute (a loaded machine runs the loader's
    // thread late).
    template <class Condition>
    static bool AfterFrames(Condition condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < limit) {
            // Each round steps every queued record once before the condition is asked; the short
            // sleep below gives the workers time to deliver.
            TextureLoadManager::Update();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Matches any part of a line, so tests can leave out sizes and other changing text.
    bool Logged(const std::string& text)
    {
        for (const std::string& line : consoles.Debug())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(TextureLoaderTest, PagesAreNamedAfterTheirGroup)
{
    EXPECT_EQ(GR_Texture_Page_File_Name(1), "pages/ui_0.png");
    EXPECT_EQ(GR_Texture_Page_File_Name(2), "pages/ui_1.png");
    EXPECT_EQ(GR_Texture_Page_File_Name(3), "__WZ__own_0.png");
    EXPECT_TRUE(GR_Texture_Get_Entry(3)->internalGroup);
    EXPECT_EQ(GR_TextureGroup_Get_Status(0), 2) << "pages inside the game data start loaded";
    EXPECT_EQ(GR_TextureGroup_Get_Status(1), 0);
    EXPECT_EQ(GR_TextureGroup_Get_Status(7), -1);
}

TEST_F(TextureLoaderTest, TwoRequestsForOneMissingPageMakeOneFetch)
{
    WritePage("program/pages/ui_0.png", PngPage(8));
    // No frame passes between the two requests, so the fetch is still queued when the second asks.
    // Both must share it, and only acceptPending makes the answers differ.
    EXPECT_FALSE(GR_Texture_Request(1, false, false, false, false));
    EXPECT_TRUE(GR_Texture_Request(1, true, false, false, false)) << "under way, and pending is accepted";
    EXPECT_EQ(TextureLoadManager::QueuedFetchCount(), 1);
    ASSERT_TRUE(AfterFrames([] { return TextureLoadManager::QueuedFetchCount() == 0; }));
    const TextureEntry* entry = GR_Texture_Get_Entry(1);
    ASSERT_NE(entry->object, nullptr);
    EXPECT_EQ(entry->width, 8);
    EXPECT_TRUE(Logged("Loaded texture - pages/ui_0.png - "));
}

TEST_F(TextureLoaderTest, AnAsynchronousGroupLoadAnswersFalseAndLoadsFramesLater)
{
    WritePage("program/pages/ui_0.png", PngPage(8));
    // Raw bytes under a ".png" name: the kind is judged by content, so this page skips the worker
    // decode. Its width of 16, where the game data says 8, shows below that the size comes from
    // the file.
    WritePage("program/pages/ui_1.png", RawPage(16, 2));
    EXPECT_FALSE(TextureLoadManager::LoadGroup(1, false, true));
    EXPECT_EQ(GR_TextureGroup_Get_Status(1), 1);
    EXPECT_FALSE(TextureLoadManager::LoadGroup(1, false, true)) << "a like load is queued";
    EXPECT_EQ(TextureLoadManager::QueuedGroupLoadCount(), 1);
    ASSERT_TRUE(AfterFrames([] { return TextureLoadManager::QueuedGroupLoadCount() == 0; }));
    // Loaded and not fetched, because the load was asked for without prefetch.
    EXPECT_EQ(GR_TextureGroup_Get_Status(1), 2);
    EXPECT_EQ(GR_Texture_Get_Entry(2)->width, 16);
    EXPECT_FALSE(TextureLoadManager::LoadGroup(1, false, true)) << "already loaded";
    EXPECT_EQ(TextureLoadManager::QueuedGroupLoadCount(), 0);

    // Unloading empties the entries, so the synchronous load below has to read both files again,
    // and it does so without any Update.
    EXPECT_TRUE(TextureLoadManager::UnloadGroup(1));
    EXPECT_EQ(GR_Texture_Get_Entry(1)->object, nullptr);
    EXPECT_EQ(GR_TextureGroup_Get_Status(1), 0);
    EXPECT_TRUE(TextureLoadManager::LoadGroup(1, false, false)) << "synchronously, to completion";
}

TEST_F(TextureLoaderTest, ExplicitModeStillLoadsInternalPagesAndTheSaveAreaComesFirst)
{
    TextureLoad_Settings().automatic = false;
    WritePage("program/pages/ui_0.png", PngPage(8));
    WritePage("program/__WZ__own_0.png", PngPage(8));
    // Both areas hold this page in different sizes, so the width of 4 below proves which file was
    // read.
    WritePage("save/__WZ__own_0.png", PngPage(4));
    // Even waiting and accepting a pending load gives false: with automatic loading off nothing is
    // started, although the file exists.
    EXPECT_FALSE(GR_Texture_Request(1, true, false, true, false));
    EXPECT_EQ(TextureLoadManager::QueuedFetchCount(), 0);
    EXPECT_EQ(GR_Texture_Get_Entry(1)->object, nullptr);
    // The group's "__WZ__" name makes the page internal, which exempts it from the setting.
    EXPECT_TRUE(GR_Texture_Request(3, false, false, true, false));
    EXPECT_EQ(GR_Texture_Get_Entry(3)->width, 4) << "from the save area";
}

TEST_F(TextureLoaderTest, UnreadablePagesFailAndTheFallbackIsLent)
{
    // Readable bytes of no known kind: the file read succeeds, but no object can be made from
    // them, which is recorded like a missing file.
    WritePage("program/pages/ui_0.png", {'J', 'U', 'N', 'K', 1, 2, 3, 4});
    TextureEntry* entry = GR_Texture_Acquire(1, false, false, true, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->borrowed);
    EXPECT_EQ(entry->object, GR_Texture_Get_Entry(0)->object);
    EXPECT_EQ(entry->loadFailed, -1) << "a page of no known kind is unreadable";
    EXPECT_TRUE(TextureLoad_Settings().automatic);
    // The entry holds an object, but a lent one is not given out as the texture's own.
    EXPECT_EQ(GR_Texture_Get_Object(1), nullptr) << "borrowed";
    // The image is named "the fallbacktexture", so "fallback" is found only when a part of the
    // name is enough.
    EXPECT_NE(GR_Embedded_Image_Find("fallback", true), nullptr);
    EXPECT_EQ(GR_Embedded_Image_Find("fallback", false), nullptr);

    EXPECT_FALSE(TextureLoadManager::UnloadGroup(0));
    EXPECT_TRUE(Logged("Texture group __WZ__builtin is in WAD and can't be unloaded"));
    EXPECT_FALSE(TextureLoadManager::LoadGroup(9, false, false));
    EXPECT_TRUE(Logged("Texture group with index 9 not found"));
}

TEST_F(TextureLoaderTest, UnloadingDuringALoadCancelsIt)
{
    WritePage("program/pages/ui_0.png", PngPage(8));
    WritePage("program/pages/ui_1.png", PngPage(8));
    EXPECT_FALSE(TextureLoadManager::LoadGroup(1, false, true));
    // No Update has run yet, so both fetches are cancelled before they read anything. The files
    // exist, so only the cancellation can explain the empty entry below.
    EXPECT_TRUE(TextureLoadManager::UnloadGroup(1));
    ASSERT_TRUE(AfterFrames(
        [] { return TextureLoadManager::QueuedGroupLoadCount() == 0 && TextureLoadManager::QueuedFetchCount() == 0; }));
    EXPECT_EQ(GR_Texture_Get_Entry(1)->object, nullptr);
    EXPECT_EQ(GR_TextureGroup_Get_Status(1), 0);
}

TEST_F(TextureLoaderTest, CancellingOneTexturesFetchLeavesTheOtherPagesLoading)
{
    WritePage("program/pages/ui_0.png", PngPage(8));
    WritePage("program/pages/ui_1.png", PngPage(8));
    EXPECT_FALSE(TextureLoadManager::LoadGroup(1, false, true));
    // This also cancels the group load, so its queue empties although the group never becomes
    // resident; page 2's fetch is not marked and still delivers its object.
    TextureLoadManager::CancelTextureFetches(1);
    ASSERT_TRUE(AfterFrames(
        [] { return TextureLoadManager::QueuedGroupLoadCount() == 0 && TextureLoadManager::QueuedFetchCount() == 0; }));
    EXPECT_EQ(GR_Texture_Get_Entry(1)->object, nullptr);
    EXPECT_NE(GR_Texture_Get_Entry(2)->object, nullptr);
}

}  // namespace
