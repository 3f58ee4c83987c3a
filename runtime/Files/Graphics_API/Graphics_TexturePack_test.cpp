// Game data packed from a manifest and read back: pages in every format the packer writes decode to
// the frames' own pixels, with the flags and mip limit asked for; a group kept outside the game data
// loads from the page files the packer wrote, lent the fall-back sprite's page or the embedded
// fall-back image until then; preloading makes a page resident.

#include <cstring>
#include <fstream>

#include "Files/Base/GC.h"
#include "Files/Base/JobWorker.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_TextureGroupBuiltins.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Graphics_API/Image_TestImages_test.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Pack.h"

namespace {

// Two sprites: a 20 x 12 frame of varied colours and alphas (every kind of pixel step), and a 300 x 40
// frame of one colour (long runs); and the fall-back image.
class PackedTexturesTest : public SandboxTestAreas {
protected:
    static void SetUpTestSuite()
    {
        // The pool is shared by the whole process, so it is set up only while it has no workers; a
        // suite that runs after another one has started it leaves it as it is.
        if (g_JobWorkerPool.workerCount == 0) {
            g_JobWorkerPool.InitWorkers(2);
            g_JobWorkerPool.StartThreadsAtFirstJob();
        }
    }

    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        // The texture table outlives a test, so it is emptied before as well as after each one.
        // The tests name textures by number, and page 0 is texture 0 only when loading starts from
        // an empty table.
        GR_Texture_Free_All();
        Sprite_Init();
        ASSERT_TRUE(Sprite_RegisterChunkLoader());
        // A copy of the global settings, put back in TearDown: tests switch automatic and
        // asynchronous off or choose a fall-back sprite and leave them so.
        m_settings = TextureLoad_Settings();
        // The packed game's globals would start the collector's thread, whose sleeps run on the clock
        // of whatever test comes next.
        m_gcWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
        WriteImage("varied.png", Varied());
        WriteImage("plain.png", Plain(300, 40, 0xFF336699));
        WriteImage("fallback.png", Plain(4, 4, 0xFF0000FF));
    }

    void TearDown() override
    {
        // The textures are freed before the game data is let go, because the table remembers
        // embedded images by pointers into the file's bytes.
        TextureLoadManager::Reset();
        TextureLoad_Settings() = m_settings;
        g_GCEnabled = m_gcWasEnabled;
        Sprite_Free();
        GR_Texture_Free_All();
        GameData_SetFile(nullptr, 0);
        SandboxTestAreas::TearDown();
    }

    TextureLoadSettings m_settings;
    bool m_gcWasEnabled = false;

    struct Image {
        int width, height;
        Bytes pixels;
    };

    // Row 5 is a run of 20 equal opaque pixels; in the other rows the channels change from pixel
    // to pixel. Alpha there lies between 1 and 255, so no pixel of the frame is fully transparent.
    static Image Varied()
    {
        Image image{20, 12, Bytes(20 * 12 * 4)};
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                uint8_t* at = &image.pixels[(size_t(y) * 20 + x) * 4];
                const bool run = y == 5;
                // The sum wraps at 256: at x = 19, y = 0 it is 247 + 200 = 447, stored as 191. The
                // added 200 makes a large jump in red wherever x * y is a multiple of 7, among the
                // small steps elsewhere.
                at[0] = uint8_t(run ? 9 : x * 13 + (x * y % 7 == 0 ? 200 : 0));
                at[1] = uint8_t(run ? 9 : y * 7 + x);
                at[2] = uint8_t(run ? 9 : (x * y) & 0xFF);
                at[3] = uint8_t(run ? 255 : 1 + (x * 31 + y * 17) % 255);
            }
        }
        return image;
    }

    static Image Plain(int width, int height, uint32_t abgr)
    {
        Image image{width, height, Bytes(size_t(width) * height * 4)};
        // The value is copied as it lies in memory, so on a little-endian machine 0xFF336699
        // becomes the bytes 99 66 33 FF: red 0x99, green 0x66, blue 0x33, opaque.
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            std::memcpy(&image.pixels[i], &abgr, 4);
        return image;
    }

    void WriteImage(const std::string& name, const Image& image)
    {
        const Bytes png = EncodePng({image.width, image.height, PNG_COLOR_TYPE_RGBA, 8, image.pixels, {}, {}});
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Pack reads it.
        std::ofstream(root + "/outside/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    // Packs the manifest's "textures" section with the two sprites, writes its page files into the
    // program folder and loads the game data with its pages.
    void Pack(const std::string& textures)
    {
        // The argument is pasted in as the value of "textures", so it must be a whole JSON object.
        // The sprite order fixes the entry numbers the tests use: spr_varied's frame is entry 0
        // and spr_plain's is entry 1.
        const std::string json = R"({"sprites": [{"name": "spr_varied", "frames": ["varied.png"]},
            {"name": "spr_plain", "frames": ["plain.png"]}], "textures": )"
            + textures + "}";
        gamedata::ManifestResult parsed = gamedata::ParseManifest(json);
        ASSERT_TRUE(parsed.manifest) << parsed.error;
        const std::string problem = gamedata::LoadManifestFiles(
            *parsed.manifest, root + "/outside", [](const std::string&, std::string&) { return false; });
        ASSERT_EQ(problem, "");
        std::vector<gamedata::PageFile> files;
        const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*parsed.manifest, &files);
        ASSERT_TRUE(image);
        std::string error;
        // Page files go beside game.dat in the program folder, which is where a group kept outside
        // the game data is looked for later. A failed ASSERT returns from Pack alone; the calling
        // test goes on to its own checks.
        ASSERT_TRUE(gamedata::WritePageFiles(root + "/program/game.dat", files, error)) << error;
        ASSERT_TRUE(GameData_LoadFromMemory(image->bytes.data(), image->bytes.size())) << GameData_FailureText();
        GR_Texture_Load_Pages();
    }

    // The "TPAG" entries in file order: the sprites' frames, then the embedded images.
    static const TPAGEntry* Entry(int index)
    {
        const GameDataState& state = GameData_State();
        const uint8_t* base = state.file.Base();
        uint32_t offset = 0;
        // The table is a 32-bit count followed by 32-bit offsets from the file's base, so the
        // offset of entry 1 lies 8 bytes past texturePages. It is copied out because the file
        // promises no alignment.
        std::memcpy(&offset, base + state.texturePages + 4 + 4 * index, 4);
        return reinterpret_cast<const TPAGEntry*>(base + offset);
    }

    // The entry's rectangle on its page holds the image's pixels at the entry's place in it.
    static void ExpectPixels(const TPAGEntry* entry, const Image& image, const std::string& what)
    {
        // The texture field is used as a texture number, which holds only after
        // GR_Texture_Load_Pages has rewritten it from the page number.
        const TextureEntry* page = GR_Texture_Get_Entry(entry->texture);
        ASSERT_NE(page, nullptr) << what;
        ASSERT_NE(page->object, nullptr) << what;
        ASSERT_NE(page->object->pixels, nullptr) << what;
        const TextureObject& object = *page->object;
        for (int y = 0; y < entry->height; ++y) {
            // Rows on the page are object.width pixels apart and rows of the image image.width
            // apart. With targetX = 2 and targetY = 1, the rectangle's first pixel is compared
            // with pixel (2, 1) of the image. Pixels of the image outside the entry's rectangle
            // are not compared.
            const uint8_t* got = object.pixels + (size_t(entry->y + y) * object.width + entry->x) * 4;
            const uint8_t* want = &image.pixels[(size_t(entry->targetY + y) * image.width + entry->targetX) * 4];
            ASSERT_EQ(Bytes(got, got + entry->width * 4), Bytes(want, want + entry->width * 4))
                << what << ", row " << y;
        }
    }
};

TEST_F(PackedTexturesTest, EveryPageFormatDecodesToTheFramesPixels)
{
    for (const char* format : {"raw", "png", "fioq", "2zoq"}) {
        // Each turn loads new game data, so the last turn's pages must go first; otherwise the new
        // page would get texture 1 and the checks on texture 0 would look at the old one.
        GR_Texture_Free_All();
        Pack(std::string(R"({"format": ")") + format + R"(", "mip_limit": 2})");
        ASSERT_EQ(GameData_State().textures.size(), 1u) << format;
        EXPECT_EQ(GR_Texture_Get_Entry(0)->mipLimit, 2) << format;
        EXPECT_EQ(GR_Texture_Get_Entry(0)->object->mipLimit, 2) << format;
        // Bit 0 is the flag that GR_Texture_Load_Pages hands on as mayScale.
        EXPECT_EQ(GameData_State().textures[0].flags & 1, 0u) << format << ": not to be scaled";
        ExpectPixels(Entry(0), Varied(), format);
        ExpectPixels(Entry(1), Plain(300, 40, 0xFF336699), format);
    }
}

TEST_F(PackedTexturesTest, ScaledPngPagesAreHalvedByTheGlobalTextureScale)
{
    // The scale is global and is applied while a page is decoded, which happens inside Pack. It is
    // set back at once so that later scaled PNG pages are decoded at full size.
    Image_SetTextureScale(2);
    Pack(R"({"format": "png", "scaled": true})");
    Image_SetTextureScale(1);
    EXPECT_EQ(GameData_State().textures[0].flags & 1, 1u);
    // Half of a page 1024 pixels wide.
    EXPECT_EQ(GR_Texture_Get_Entry(0)->object->width, 512);
}

TEST_F(PackedTexturesTest, AnOutsideGroupLoadsFromItsPageFilesAndBorrowsTheFallbackUntilThen)
{
    Pack(R"({"format": "2zoq", "groups": [{"name": "level", "external": true, "folder": "pages",
        "sprites": ["spr_plain"]}], "embedded": [{"name": "fallbacktexture", "image": "fallback.png"}]})");
    ASSERT_EQ(GameData_State().textures.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(root + "/program/pages/level_0.wztex"));
    const TPAGEntry* plain = Entry(1);
    EXPECT_EQ(plain->texture, 1) << "the group's page follows the pages of no group";
    EXPECT_EQ(GR_Texture_Page_File_Name(1), "pages/level_0.wztex");
    ASSERT_EQ(TextureGroups().size(), 1u);
    EXPECT_EQ(GR_TextureGroup_Get_Status(0), 0);

    const TPAGEntry* fallback = GR_Embedded_Image_Find("fallbacktexture", false);
    // The two sprite frames are entries 0 and 1, so the one embedded image comes next as entry 2.
    ASSERT_EQ(fallback, Entry(2));
    ExpectPixels(fallback, Plain(4, 4, 0xFF0000FF), "the fall-back image");
    // With automatic off, the acquire has to answer with a lent object while the group's own page
    // is still missing.
    TextureLoad_Settings().automatic = false;
    const TextureEntry* borrowing = GR_Texture_Acquire(1, false, false, false, false);
    TextureLoad_Settings().automatic = true;
    ASSERT_NE(borrowing, nullptr);
    EXPECT_TRUE(borrowing->borrowed);
    // The same object, not a copy: the fall-back image was packed on page 0, so that page's object
    // is what gets lent.
    EXPECT_EQ(borrowing->object, GR_Texture_Get_Entry(0)->object);

    EXPECT_TRUE(TextureLoadManager::LoadGroup(0, false, false));
    EXPECT_FALSE(GR_Texture_Get_Entry(1)->borrowed);
    ExpectPixels(plain, Plain(300, 40, 0xFF336699), "the loaded page");
    // Page 0 had been lent to texture 1; giving up the loan must leave the owner's pixels intact.
    ExpectPixels(Entry(0), Varied(), "the page of no group");
}

TEST_F(PackedTexturesTest, TheFallbackSpritesPageIsLentBeforeNothing)
{
    Pack(R"({"groups": [{"name": "level", "external": true, "sprites": ["spr_plain"]}]})");
    TextureLoad_Settings().automatic = false;
    // No embedded image and no chosen sprite leave nothing to lend, so the acquire gives null.
    EXPECT_EQ(GR_Texture_Acquire(1, false, false, false, false), nullptr) << "no fall-back at all";
    TextureLoad_Settings().fallbackSprite = Sprite_Find("spr_varied");
    const TextureEntry* borrowing = GR_Texture_Acquire(1, false, false, false, false);
    ASSERT_NE(borrowing, nullptr);
    EXPECT_TRUE(borrowing->borrowed);
    // The sprite's frame lies on page 0, a different texture from the one asking, so its object
    // can be lent.
    EXPECT_EQ(borrowing->object, GR_Texture_Get_Entry(0)->object) << "the page of the sprite's first frame";
}

TEST_F(PackedTexturesTest, PreloadingAPageEntryMakesItsPageResident)
{
    Pack(R"({"groups": [{"name": "level", "external": true, "sprites": ["spr_plain"]}]})");
    // The page is checked straight after the call, so the load must not be left to finish later.
    TextureLoad_Settings().asynchronous = false;
    builtin_calls::Call(F_Texture_Preload, {GR_TPAGEntry_Value(const_cast<TPAGEntry*>(Entry(1)))});
    const TextureEntry* page = GR_Texture_Get_Entry(1);
    ASSERT_NE(page->object, nullptr);
    EXPECT_FALSE(page->borrowed);
    ExpectPixels(Entry(1), Plain(300, 40, 0xFF336699), "the preloaded page");
}

}  // namespace
