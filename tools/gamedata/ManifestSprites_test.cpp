// The manifest's sprites: their fields, the faults named by field, and frames read from PNG files and
// packed into the game data.

#include "Manifest.h"
#include "ManifestSprites.h"
#include "Pack.h"
#include "TestReader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace gamedata {
namespace {

TEST(ManifestSprites, FieldsAreReadWithTheirDefaults)
{
    const ManifestResult result = ParseManifest(R"({"sprites": [
        {"name": "spr_a", "frames": ["a.png", "b.png"], "origin": [8, 4], "margins": [1, 2, 3, 4],
         "bbox_mode": 2, "collision": "precise", "speed": 12.5, "speed_type": 1, "transparent": false},
        {"name": "spr_b", "frames": ["c.png"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<SpriteSource>& sprites = result.manifest->sprites;
    ASSERT_EQ(sprites.size(), 2u);
    const SpriteEntry& a = sprites[0].fields;
    EXPECT_EQ(sprites[0].frameFiles, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(a.xOrigin, 8);
    EXPECT_EQ(a.yOrigin, 4);
    EXPECT_EQ(a.marginLeft, 1);
    EXPECT_EQ(a.marginRight, 2);
    EXPECT_EQ(a.marginBottom, 3);
    EXPECT_EQ(a.marginTop, 4);
    EXPECT_EQ(a.bboxMode, 2);
    EXPECT_EQ(a.collisionKind, 1);
    EXPECT_FALSE(a.transparent);
    ASSERT_TRUE(a.special);
    EXPECT_EQ(a.special->playbackSpeed, 12.5f);
    EXPECT_EQ(a.special->playbackSpeedType, 1);
    const SpriteEntry& b = sprites[1].fields;
    EXPECT_EQ(b.collisionKind, 0);
    EXPECT_TRUE(b.transparent);
    EXPECT_EQ(b.special->playbackSpeed, 30.0f);
}

TEST(ManifestSprites, NineSliceSettingsMakeASpecialVersionThreeEntry)
{
    const ManifestResult result = ParseManifest(R"({"sprites": [
        {"name": "spr_a", "frames": ["a.png"],
         "nineslice": {"left": 1, "top": 2, "right": 3, "bottom": 4, "tilemode": [4, 3, 2, 1, 0]}},
        {"name": "spr_b", "frames": ["a.png"], "nineslice": {"enabled": false}},
        {"name": "spr_c", "frames": ["a.png"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<SpriteSource>& sprites = result.manifest->sprites;
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].fields.special->version, 3);
    EXPECT_EQ(sprites[0].fields.special->nineSlice, (std::vector<int32_t>{1, 2, 3, 4, 1, 4, 3, 2, 1, 0}));
    EXPECT_EQ(sprites[1].fields.special->nineSlice, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sprites[2].fields.special->version, 1);
    EXPECT_TRUE(sprites[2].fields.special->nineSlice.empty());
}

TEST(ManifestSprites, BadSpritesAreRefusedWithTheField)
{
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"sprites": [{"frames": ["a.png"]}]})", "sprites[0].name: missing"},
        {R"({"sprites": [{"name": "s", "frames": []}]})", "sprites[0].frames: a sprite needs at least one frame"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "origin": [1]}]})",
            "sprites[0].origin: expected 2 numbers"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "collision": "round"}]})",
            "sprites[0].collision: unknown collision kind \"round\""},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "colour": 1}]})", "sprites[0].colour: unknown field"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "nineslice": {"tilemode": [0, 1, 2, 3, 5]}}]})",
            "sprites[0].nineslice.tilemode: tile modes are 0 to 4"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "nineslice": {"tilemode": [0, 1]}}]})",
            "sprites[0].nineslice.tilemode: expected 5 numbers"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "nineslice": {"left": -1}}]})",
            "sprites[0].nineslice.left: a border is 0 or more pixels"},
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "nineslice": {"middle": 1}}]})",
            "sprites[0].nineslice.middle: unknown field"},
    };
    for (const auto& c : cases) {
        const ManifestResult result = ParseManifest(c.json);
        EXPECT_FALSE(result.manifest) << c.json;
        EXPECT_EQ(result.error, c.message);
    }
}

class SpriteFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vornalt_sprites_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A clear 16 x 16 PNG with an opaque 6 x 4 block at (5, 7).
    void WritePng(const std::string& name)
    {
        std::vector<uint8_t> pixels(16 * 16 * 4, 0);
        for (int y = 7; y < 11; ++y)
            for (int x = 5; x < 11; ++x)
                pixels[(static_cast<size_t>(y) * 16 + x) * 4 + 3] = 255;
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = png.height = 16;
        png.format = PNG_FORMAT_RGBA;
        ASSERT_TRUE(png_image_write_to_file(&png, (folder + "/" + name).c_str(), 0, pixels.data(), 0, nullptr));
    }

    std::string folder;
};

TEST_F(SpriteFilesTest, FramesAreReadTrimmedAndPackedAfterTheRooms)
{
    WritePng("a.png");
    ManifestResult result = ParseManifest(R"({"sprites": [{"name": "spr_a", "frames": ["a.png", "a.png"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    std::string error;
    ASSERT_TRUE(LoadSpriteFrames(result.manifest->sprites, folder, error)) << error;
    ASSERT_EQ(result.manifest->sprites[0].frames.size(), 2u);
    EXPECT_EQ(result.manifest->sprites[0].frames[0].width, 16);
    const std::optional<GameDataImage> image = PackGame(*result.manifest);
    ASSERT_TRUE(image);
    const std::multimap<std::string, test::FileReader::Chunk> chunks = test::FileReader(image->bytes).Chunks();
    for (const char* id : {"TXTR", "TPAG", "SPRT"})
        EXPECT_EQ(chunks.count(id), 1u) << id;
}

TEST_F(SpriteFilesTest, AFrameFileThatCannotBeReadIsNamed)
{
    std::ofstream(folder + "/text.png") << "not a picture";
    for (const char* file : {"missing.png", "text.png"}) {
        ManifestResult result
            = ParseManifest(std::string(R"({"sprites": [{"name": "spr_a", "frames": [")") + file + R"("]}]})");
        ASSERT_TRUE(result.manifest) << result.error;
        std::string error;
        EXPECT_FALSE(LoadSpriteFrames(result.manifest->sprites, folder, error));
        EXPECT_EQ(error, "spr_a: cannot read the PNG image " + folder + "/" + file);
    }
}

}  // namespace
}  // namespace gamedata
