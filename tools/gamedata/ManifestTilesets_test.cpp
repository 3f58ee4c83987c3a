// The manifest's tilesets: their fields, the faults named by field, and images read from PNG files and
// packed whole onto a page beside the sprites.

#include "Manifest.h"
#include "ManifestTilesets.h"
#include "Pack.h"
#include "TestReader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>

namespace gamedata {
namespace {

// ts_a gives the optional numbers and ts_b leaves them out, so one manifest shows both the values
// read and the defaults.
TEST(ManifestTilesets, FieldsAreReadWithTheirDefaults)
{
    const ManifestResult result = ParseManifest(R"({"tilesets": [
        {"name": "ts_a", "image": "a.png", "tile_size": [8, 16], "separators": [1, 2], "columns": 4,
         "tile_count": 2, "frames_per_tile": 3, "tile_ids": [0, 0, 0, 1, 2, 3], "frame_length_us": 100000},
        {"name": "ts_b", "image": "b.png", "tile_size": [16, 16], "columns": 1, "tile_count": 1}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<TilesetSource>& tilesets = result.manifest->tilesets;
    ASSERT_EQ(tilesets.size(), 2u);
    const BackgroundEntry& a = tilesets[0].fields;
    EXPECT_EQ(tilesets[0].imageFile, "a.png");
    EXPECT_EQ(a.tileWidth, 8);
    EXPECT_EQ(a.tileHeight, 16);
    EXPECT_EQ(a.separatorX, 1);
    EXPECT_EQ(a.separatorY, 2);
    EXPECT_EQ(a.framesPerTile, 3);
    // Two tiles of three frames need six numbers: 0, 0, 0 are the frames of the first tile and 1,
    // 2, 3 those of the second.
    EXPECT_EQ(a.tileIds, (std::vector<uint32_t>{0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(a.frameLengthMicroseconds, 100000);
    const BackgroundEntry& b = tilesets[1].fields;
    EXPECT_EQ(b.framesPerTile, 1);
    // A missing list stays empty here; the reader does not fill in one number per tile.
    EXPECT_TRUE(b.tileIds.empty());
    EXPECT_EQ(b.separatorX, 0);
}

TEST(ManifestTilesets, BadTilesetsAreRefusedWithTheField)
{
    // The "tile_ids" case leaves out "frames_per_tile", so 2 tiles x 1 frame asks for two numbers
    // and the single one given is refused.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"tilesets": [{"name": "t", "tile_size": [8, 8], "columns": 1, "tile_count": 1}]})",
            "tilesets[0].image: missing"},
        {R"({"tilesets": [{"name": "t", "image": "a.png", "tile_size": [8], "columns": 1, "tile_count": 1}]})",
            "tilesets[0].tile_size: expected 2 numbers"},
        {R"({"tilesets": [{"name": "t", "image": "a.png", "tile_size": [8, 8], "columns": 1, "tile_count": 2,
            "tile_ids": [1]}]})",
            "tilesets[0].tile_ids: expected tile_count x frames_per_tile numbers"},
        {R"({"tilesets": [{"name": "t", "image": "a.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1,
            "blend": 1}]})",
            "tilesets[0].blend: unknown field"},
    };
    for (const auto& c : cases) {
        const ManifestResult result = ParseManifest(c.json);
        EXPECT_FALSE(result.manifest) << c.json;
        EXPECT_EQ(result.error, c.message);
    }
}

// Gives each test its own new folder for PNG files and removes it with its contents afterwards.
class TilesetFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vornalt_tilesets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A 32 x 16 PNG, clear but for one opaque pixel, so trimming would shrink it.
    void WritePng(const std::string& name)
    {
        std::vector<uint8_t> pixels(32 * 16 * 4, 0);
        // The alpha byte of the pixel at x = 9, y = 5: (5 * 32 + 9) * 4 + 3 = 679. Trimmed to what
        // is visible, the image would be 1 x 1.
        pixels[(5 * 32 + 9) * 4 + 3] = 255;
        png_image png{};
        // libpng's simplified API refuses a png_image whose version is not set, and wants the
        // other fields zeroed, which the braces above do.
        png.version = PNG_IMAGE_VERSION;
        png.width = 32;
        png.height = 16;
        png.format = PNG_FORMAT_RGBA;
        // The first 0 keeps the pixels in the format given, the second means rows follow each
        // other without gaps, and the null is for the colour map that RGBA does not have.
        ASSERT_TRUE(png_image_write_to_file(&png, (folder + "/" + name).c_str(), 0, pixels.data(), 0, nullptr));
    }

    std::string folder;
};

TEST_F(TilesetFilesTest, TheImageGoesOnAPageWholeAndTheTilesetPointsAtIt)
{
    WritePng("tiles.png");
    ManifestResult result = ParseManifest(R"({"tilesets": [{"name": "ts_ground", "image": "tiles.png",
        "tile_size": [8, 8], "columns": 4, "tile_count": 8}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    std::string error;
    // Parsing left only the file name in the tileset, so the pixels have to be loaded before
    // packing.
    ASSERT_TRUE(LoadTilesetImages(result.manifest->tilesets, folder, error)) << error;
    const std::optional<GameDataImage> image = PackGame(*result.manifest);
    ASSERT_TRUE(image);
    const test::FileReader reader(image->bytes);
    const auto chunks = reader.Chunks();
    // SPRT is expected too, although the manifest has no sprites.
    for (const char* id : {"TXTR", "TPAG", "SPRT", "BGND"})
        EXPECT_EQ(chunks.count(id), 1u) << id;
    // The chunk body starts with the number of tilesets, followed by one file offset for each; the
    // first entry's offset is therefore at body + 4.
    const uint32_t body = reader.Only("BGND").body;
    ASSERT_EQ(reader.U32(body), 1u);
    const uint32_t entry = reader.U32(body + 4);
    EXPECT_EQ(reader.Text(reader.U32(entry)), "ts_ground");
    // Offsets are counted from the start of the entry: 24 holds a tile side, 40 the columns and 48
    // the tile count.
    EXPECT_EQ(reader.S32(entry + 24), 8);
    EXPECT_EQ(reader.S32(entry + 40), 4);
    EXPECT_EQ(reader.S32(entry + 48), 8);
    // The page entry keeps the whole 32 x 16 image: no offset, cropped size = full size.
    const uint32_t page = reader.U32(entry + 16);
    ASSERT_NE(page, 0u);
    // Pairs of 16-bit numbers in the page entry. Offsets 0 and 2 are left out of the check.
    // Trimming would show up at 8 and 10 as a place other than 0, 0 and at 12 and 14 as a size
    // below 32 x 16.
    for (const auto& [offset, value] : std::vector<std::pair<uint32_t, int>>{
             {4, 32}, {6, 16}, {8, 0}, {10, 0}, {12, 32}, {14, 16}, {16, 32}, {18, 16}})
        EXPECT_EQ(static_cast<int16_t>(reader.U16(page + offset)), value) << offset;
}

TEST_F(TilesetFilesTest, AnImageThatCannotBeReadIsNamed)
{
    ManifestResult result = ParseManifest(R"({"tilesets": [{"name": "ts", "image": "missing.png",
        "tile_size": [8, 8], "columns": 1, "tile_count": 1}]})");
    // The missing file is no fault yet, because parsing does not touch the image.
    ASSERT_TRUE(result.manifest) << result.error;
    std::string error;
    EXPECT_FALSE(LoadTilesetImages(result.manifest->tilesets, folder, error));
    // The message holds the full path that was tried, not just the name from the manifest.
    EXPECT_EQ(error, "ts: cannot read the PNG image " + folder + "/missing.png");
}

}  // namespace
}  // namespace gamedata
