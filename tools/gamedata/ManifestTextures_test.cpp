// The manifest's "textures" section: settings with their defaults, groups with names resolved,
// embedded images, and the faults named by field.

#include "Manifest.h"

#include <gtest/gtest.h>

namespace gamedata {
namespace {

// The sprites and tilesets that groups refer to, as JSON members without the surrounding braces,
// so a "textures" member can be put after them. A resolved name is a place in these lists: spr_a
// is 0, spr_b is 1 and ts_a is 0.
constexpr const char* IMAGES
    = R"("sprites": [{"name": "spr_a", "frames": ["a.png"]}, {"name": "spr_b", "frames": ["b.png"]}],
    "tilesets": [{"name": "ts_a", "image": "t.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}])";

// Takes the section's value as JSON text and puts it last in a manifest that already holds IMAGES,
// so names in a group have something to resolve against.
ManifestResult Parse(const std::string& textures)
{
    return ParseManifest(std::string("{") + IMAGES + R"(, "textures": )" + textures + "}");
}

TEST(ManifestTextures, SettingsGroupsAndEmbeddedImagesAreRead)
{
    // With no "textures" section at all, parsing still succeeds: pages stay raw and there are no
    // groups.
    const ManifestResult plain = ParseManifest(std::string("{") + IMAGES + "}");
    ASSERT_TRUE(plain.manifest) << plain.error;
    EXPECT_EQ(plain.manifest->textures.format, PageFormat::Raw);
    EXPECT_TRUE(plain.manifest->textures.groups.empty());

    const ManifestResult result = Parse(R"({"format": "2zoq", "scaled": true, "mip_limit": 4,
        "groups": [{"name": "level_1", "external": true, "folder": "pages/level-1", "sprites": ["spr_b"],
                    "tilesets": ["ts_a"]},
                   {"name": "ui", "suffix": ".tex", "sprites": ["spr_a"]}],
        "embedded": [{"name": "fallbacktexture", "image": "images/fallback.png"}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const TextureSettings& textures = result.manifest->textures;
    // The manifest text and the enumerator differ here: "2zoq" is read as PackedFioq.
    EXPECT_EQ(textures.format, PageFormat::PackedFioq);
    EXPECT_TRUE(textures.scaled);
    EXPECT_EQ(textures.mipLimit, 4u);
    ASSERT_EQ(textures.groups.size(), 2u);
    const TextureGroupSource& level = textures.groups[0];
    EXPECT_EQ(level.name, "level_1");
    EXPECT_TRUE(level.external);
    EXPECT_EQ(level.folder, "pages/level-1");
    // level_1 gives no suffix, so this is the default; the ui group below replaces it.
    EXPECT_EQ(level.suffix, ".wztex");
    // spr_b is the second sprite in IMAGES, so it resolves to 1 although it is the only sprite
    // this group lists.
    EXPECT_EQ(level.sprites, std::vector<uint32_t>{1});
    EXPECT_EQ(level.tilesets, std::vector<uint32_t>{0});
    EXPECT_FALSE(textures.groups[1].external);
    EXPECT_EQ(textures.groups[1].suffix, ".tex");
    ASSERT_EQ(textures.embedded.size(), 1u);
    EXPECT_EQ(textures.embedded[0].name, "fallbacktexture");
    // The path is kept as written. Parsing does not open the file, so none has to exist for this
    // test.
    EXPECT_EQ(textures.embedded[0].file, "images/fallback.png");
}

TEST(ManifestTextures, BadSettingsAreRefusedWithTheField)
{
    // Folder faults have two messages: "../up" holds a part that is not an allowed name, while
    // "/root" and "a//b" have an empty part at the front or in the middle. A repeated sprite or
    // tileset is refused across two groups and also inside one list; the message then names the
    // group that repeats it, not the item.
    const struct {
        const char* textures;
        const char* message;
    } cases[] = {
        {R"({"format": "jpeg"})", R"(textures.format: expected "raw", "png", "fioq" or "2zoq")"},
        {R"({"mip_limit": 17})", "textures.mip_limit: expected a whole number from 0 to 16"},
        {R"({"groups": [{"name": "../up"}]})", "textures.groups[0].name: not an allowed name"},
        {R"({"groups": [{"name": ""}]})", "textures.groups[0].name: not an allowed name"},
        {R"({"groups": [{"name": "g", "folder": "../up"}]})", "textures.groups[0].folder: not an allowed name"},
        {R"({"groups": [{"name": "g", "folder": "/root"}]})", "textures.groups[0].folder: not an allowed folder"},
        {R"({"groups": [{"name": "g", "folder": "a//b"}]})", "textures.groups[0].folder: not an allowed folder"},
        {R"({"groups": [{"name": "g", "suffix": "/x"}]})", "textures.groups[0].suffix: not an allowed name"},
        {R"({"groups": [{"name": "g", "sprites": ["spr_c"]}]})",
            R"(textures.groups[0].sprites[0]: no sprite named "spr_c")"},
        {R"({"groups": [{"name": "g", "sprites": ["spr_a"]}, {"name": "h", "sprites": ["spr_a"]}]})",
            "textures.groups[1]: lists a sprite that is already in a group"},
        {R"({"groups": [{"name": "g", "tilesets": ["ts_a", "ts_a"]}]})",
            "textures.groups[0]: lists a tileset that is already in a group"},
        {R"({"groups": [{"name": "g"}, {"name": "g"}]})", R"(textures.groups[1]: duplicate texture group name "g")"},
        {R"({"embedded": [{"name": "x"}]})", "textures.embedded[0].image: missing"},
        {R"({"groups": [{"name": "g", "fonts": []}]})", "textures.groups[0].fonts: unknown field"},
        {R"({"pages": 2})", "textures.pages: unknown field"},
    };
    for (const auto& c : cases) {
        const ManifestResult result = Parse(c.textures);
        EXPECT_FALSE(result.manifest) << c.textures;
        // The whole message is compared, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(result.error, c.message) << c.textures;
    }
}

}  // namespace
}  // namespace gamedata
