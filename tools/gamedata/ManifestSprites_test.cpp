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
#include <iterator>
#include <map>

namespace gamedata {
namespace {

// The first sprite sets its fields to values unlike the defaults, with four different margins so
// that swapped edges would show. The second gives only what is required and shows the defaults.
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
    // Asserted, not expected, because the lines below read through the optional.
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
    // Borders 1, 2, 3, 4, then 1 because "enabled" is left out and defaults to true, then the tile
    // modes 4, 3, 2, 1, 0 as given.
    EXPECT_EQ(sprites[0].fields.special->nineSlice, (std::vector<int32_t>{1, 2, 3, 4, 1, 4, 3, 2, 1, 0}));
    // Disabled and otherwise default, all ten words are 0, yet they are still written.
    EXPECT_EQ(sprites[1].fields.special->nineSlice, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sprites[2].fields.special->version, 1);
    EXPECT_TRUE(sprites[2].fields.special->nineSlice.empty());
}

// Each case holds one fault, and the message must give the path down to the field at fault, such
// as sprites[0].nineslice.left, not just the sprite.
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
        {R"({"sprites": [{"name": "s", "frames": ["a.png"], "skeleton": {"json": "a.json", "atlas": "a.atlas"}}]})",
            "sprites[0].skeleton: a skeleton sprite's frames are its atlas's pages: leave \"frames\" out"},
        {R"({"sprites": [{"name": "s", "skeleton": {"json": "a.json"}}]})", "sprites[0].skeleton.atlas: missing"},
    };
    // The JSON is streamed on failure to show which case broke, as all of them share these lines.
    for (const auto& c : cases) {
        const ManifestResult result = ParseManifest(c.json);
        EXPECT_FALSE(result.manifest) << c.json;
        EXPECT_EQ(result.error, c.message);
    }
}

// Gives each test a new temporary folder for real PNG files, because the frames are read by libpng
// from a path and not through a replaceable reader.
class SpriteFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array and not a pointer to a literal: mkdtemp replaces the six X characters
        // in place, and the result is the folder's name.
        char pattern[] = "/tmp/vornalt_sprites_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A clear 16 x 16 PNG with an opaque 6 x 4 block at (5, 7).
    void WritePng(const std::string& name)
    {
        // All bytes start at 0, so the alpha is 0 everywhere and the image is clear.
        std::vector<uint8_t> pixels(16 * 16 * 4, 0);
        // Sets only the alpha byte, the fourth of each pixel, which makes the block opaque black.
        // Its first pixel, (5, 7), has its alpha at (7 * 16 + 5) * 4 + 3 = 471.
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

// Takes a sprite the whole way from manifest text through PNG files to packed chunks. Naming the
// same file twice must still give two frames.
TEST_F(SpriteFilesTest, FramesAreReadTrimmedAndPackedAfterTheRooms)
{
    WritePng("a.png");
    ManifestResult result = ParseManifest(R"({"sprites": [{"name": "spr_a", "frames": ["a.png", "a.png"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    std::string error;
    ASSERT_TRUE(LoadSpriteFrames(result.manifest->sprites, folder, error)) << error;
    ASSERT_EQ(result.manifest->sprites[0].frames.size(), 2u);
    // The loaded frame keeps the full 16 pixels, although only a 6 x 4 block of it is opaque.
    EXPECT_EQ(result.manifest->sprites[0].frames[0].width, 16);
    const std::optional<GameDataImage> image = PackGame(*result.manifest);
    ASSERT_TRUE(image);
    const std::multimap<std::string, test::FileReader::Chunk> chunks = test::FileReader(image->bytes).Chunks();
    // The count must be exactly one, so a chunk written twice fails as well as one left out.
    for (const char* id : {"TXTR", "TPAG", "SPRT"})
        EXPECT_EQ(chunks.count(id), 1u) << id;
}

TEST_F(SpriteFilesTest, AFrameFileThatCannotBeReadIsNamed)
{
    // This file exists but is no PNG, so it fails in decoding, while missing.png fails in opening.
    // Both must end in the same message.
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

// The second case mixes the awkward inputs: a blank first line, CRLF endings, spaces around a
// name, two blank lines in a row and a line of spaces that counts as blank. Lines such as "size:
// 8,8" follow a page name directly and so are not taken as pages.
TEST(ManifestSprites, AnAtlasNamesItsPagesFirstAndAfterEachBlankLine)
{
    const struct {
        const char* atlas;
        std::vector<std::string> pages;
    } cases[] = {
        {"arm.png\nsize: 64, 32\nupper\n  bounds: 0, 0, 40, 8\n", {"arm.png"}},
        {"\r\n  one.png \r\nsize: 8,8\nregion\n\n\ntwo.png\nregion\n   \nthree.png\n",
            {"one.png", "two.png", "three.png"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtlasPageNames(c.atlas), c.pages) << c.atlas;
}

// The texts go into the skeleton body scrambled, the page images become the frames, untrimmed, in the
// atlas's folder; a page that would leave the manifest's folder is refused.
TEST_F(SpriteFilesTest, ASkeletonSpritesPagesAreItsFramesAndItsTextsItsBody)
{
    std::filesystem::create_directory(folder + "/arm");
    WritePng("arm/arm.png");
    std::ofstream(folder + "/arm/arm.json") << "{}";
    std::ofstream(folder + "/arm/arm.atlas") << "arm.png\nsize: 16, 16\nupper\n  bounds: 0, 0, 4, 4\n";
    std::ofstream(folder + "/arm/away.atlas") << "../arm/arm.png\n";
    // The result is the stream's state: a file that cannot be opened leaves the stream failed and
    // gives false with empty bytes. Reading through the buffer iterators does not set the fail
    // state at the end of the file, so a file read whole gives true.
    const auto read = [](const std::string& path, std::string& bytes) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return static_cast<bool>(in);
    };
    ManifestResult result = ParseManifest(
        R"({"sprites": [{"name": "spr_arm", "skeleton": {"json": "arm/arm.json", "atlas": "arm/arm.atlas"}}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    // One call does both steps in order: the texts name the page, and then the page is decoded as
    // a frame.
    ASSERT_EQ(LoadManifestFiles(*result.manifest, folder, read), "");
    const SpriteSource& arm = result.manifest->sprites[0];
    EXPECT_EQ(arm.frameFiles, std::vector<std::string>{"arm/arm.png"});
    ASSERT_EQ(arm.frames.size(), 1u);
    EXPECT_EQ(arm.frames[0].width, 16) << "the page whole";
    EXPECT_EQ(arm.fields.special->type, 2);
    // The expected body is built from the same JSON, atlas text and page size, so a wrong size or
    // swapped texts would show as a difference.
    EXPECT_EQ(arm.fields.skeletonBody, SkeletonBody("{}", arm.skeleton->atlas, {{16, 16}}));
    EXPECT_TRUE(PackGame(*result.manifest));

    // The atlas's folder joined to its page name gives arm/../arm/arm.png. That leads back to the
    // page written above, but it is refused all the same, so the path's form decides and not
    // whether the file exists.
    ManifestResult away = ParseManifest(
        R"({"sprites": [{"name": "spr_arm", "skeleton": {"json": "arm/arm.json", "atlas": "arm/away.atlas"}}]})");
    ASSERT_TRUE(away.manifest) << away.error;
    EXPECT_EQ(LoadManifestFiles(*away.manifest, folder, read),
        "spr_arm: arm/../arm/arm.png: must be a path inside the manifest's folder");
    // Here the JSON text fails to load, so the message has the sprite's name and that file, and
    // the valid atlas does not matter.
    ManifestResult missing = ParseManifest(
        R"({"sprites": [{"name": "spr_arm", "skeleton": {"json": "arm/none.json", "atlas": "arm/arm.atlas"}}]})");
    ASSERT_TRUE(missing.manifest) << missing.error;
    EXPECT_EQ(LoadManifestFiles(*missing.manifest, folder, read), "spr_arm: arm/none.json: cannot be read");
}

}  // namespace
}  // namespace gamedata
