// The packer's "TAGS" block read back by the tag manager: the manifest's tags by asset kind, one tag
// text shared by several assets, a tag given twice, and an asset listed without tags.

#include "Files/Tags/TagManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Manifest.h"
#include "Pack.h"

namespace {

using Tags = std::vector<std::string>;

class TagManagerPackedTest : public testing::Test {
protected:
    void SetUp() override { TagManager_Clear(); }
    void TearDown() override { TagManager_Clear(); }
};

TEST_F(TagManagerPackedTest, TheManifestsTagsReadBack)
{
    const gamedata::ManifestResult result = gamedata::ParseManifest(R"({
        "objects": [{"name": "ctrl"}, {"name": "hero"}],
        "rooms": [{"name": "main"}, {"name": "menu"}],
        "tags": [{"kind": "object", "name": "hero", "tags": ["actor", "ui", "actor"]},
                 {"kind": "room", "name": "menu", "tags": ["ui"]},
                 {"kind": "object", "name": "ctrl", "tags": []}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    std::vector<uint8_t> bytes = gamedata::PackGame(*result.manifest)->bytes;
    const auto body = static_cast<uint32_t>(gamedata_test::ChunkBody(bytes, "TAGS"));
    ASSERT_NE(body, 0u);
    ASSERT_TRUE(TagManager_Load(GameDataView(bytes.data(), bytes.size()), body));
    EXPECT_EQ(TagManager_GetTags(1, 0), (Tags{"actor", "ui"})) << "a tag given twice is stored once";
    EXPECT_EQ(TagManager_GetTags(1, 3), (Tags{"ui"}));
    EXPECT_TRUE(TagManager_GetTags(0, 0).empty());
    EXPECT_EQ(TagManager_FindAssets({"ui"}, -1), (std::vector<int32_t>{1, 3 << 24 | 1}));
    EXPECT_EQ(TagManager_FindAssets({"ui"}, 3), (std::vector<int32_t>{3 << 24 | 1}));
    EXPECT_TRUE(TagManager_HasTags(1, 0, {"actor", "ui"}, true));
    // A stored tag is known to the manager: adding it again to the asset adds nothing.
    EXPECT_FALSE(TagManager_AddTags(1, 3, {"ui"}));
    EXPECT_TRUE(TagManager_AddTags(0, 0, {"actor"}));
    EXPECT_EQ(TagManager_FindAssets({"actor"}, 0), (std::vector<int32_t>{0, 1}));
}

}  // namespace
