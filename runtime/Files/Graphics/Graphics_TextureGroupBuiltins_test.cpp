// The texture-group built-ins without game-data groups: the misses, the mode and the log level.

#include "Files/Graphics/Graphics_TextureGroupBuiltins.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Error.h"

namespace {

using builtin_calls::Call;
using builtin_calls::RealOf;
using builtin_calls::Text;

// Kept outside the fixture because the reporter lambda captures nothing and so can't reach
// members. SetUp clears it, so texts don't carry over between tests.
std::vector<std::string> s_raised;

class TextureGroupBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprite_Init();
        // The loader settings and overlay flags are global and the tests change them, so TearDown
        // puts these copies back to keep the tests independent of their order.
        m_saved = TextureLoad_Settings();
        m_flags = g_DebugOverlayFlags;
        m_previous = Error_SetReporter([](const char* text) { s_raised.push_back(text); });
        s_raised.clear();
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        TextureLoad_Settings() = m_saved;
        g_DebugOverlayFlags = m_flags;
        Sprite_Free();
    }

    TextureLoadSettings m_saved;
    uint32_t m_flags = 0;
    ErrorReporter m_previous = nullptr;
    // A member, so each test gets its own recorder and sees only its own console output.
    ConsoleRecorder m_consoles;
};

TEST_F(TextureGroupBuiltinsTest, SetModeReplacesAMissingSpriteWithTheDefault)
{
    // The first true means explicit loading, hence automatic is expected to be false. 9999 has no
    // sprite, so the setting falls back to -1 and a line is printed.
    Call(F_TextureGroup_Set_Mode, {RValue(true), RValue(false), 9999.0});
    EXPECT_FALSE(TextureLoad_Settings().automatic);
    EXPECT_FALSE(TextureLoad_Settings().debug);
    EXPECT_EQ(TextureLoad_Settings().fallbackSprite, -1);
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()),
        "texturegroup_mode: Specified sprite 9999 does not exist, switching back to default\n");

    // An existing sprite must be kept as given, and turning debug on must set exactly the one
    // overlay bit.
    const int sprite = Sprite_CreateEmpty();
    Call(F_TextureGroup_Set_Mode, {RValue(false), RValue(true), double(sprite)});
    EXPECT_TRUE(TextureLoad_Settings().automatic);
    EXPECT_EQ(g_DebugOverlayFlags, 0x80u);
    EXPECT_EQ(TextureLoad_Settings().fallbackSprite, sprite);
    // Arguments left out leave their setting alone.
    Call(F_TextureGroup_Set_Mode, {RValue(true)});
    EXPECT_EQ(TextureLoad_Settings().fallbackSprite, sprite);
}

TEST_F(TextureGroupBuiltinsTest, MissingGroupsAreReportedOrEmpty)
{
    EXPECT_EQ(RealOf(Call(F_Texture_Is_Ready, {Text("nowhere")})), 0);
    // A number without a texture answers 0 like an unknown group, but prints no line.
    EXPECT_EQ(RealOf(Call(F_Texture_Is_Ready, {12345.0})), 0);
    EXPECT_EQ(RealOf(Call(F_TextureGroup_Load, {Text("nowhere")})), -1);
    // A number is turned away before any group lookup, which is why only one load line is expected
    // below.
    EXPECT_EQ(RealOf(Call(F_TextureGroup_Load, {3.0})), -1);
    // The list built-ins answer an unknown group with an empty array and stay silent on the
    // console.
    const RValue sprites = Call(F_TextureGroup_Get_Sprites, {Text("nowhere")});
    ASSERT_EQ(sprites.Kind(), uint32_t(VALUE_ARRAY));
    EXPECT_EQ(sprites.pRefArray->length, 0);
    EXPECT_EQ(ConsoleRecorder::Joined(m_consoles.Debug()),
        "texture_is_ready(): Texture group nowhere not found\n"
        "texturegroup_load(): Texture group nowhere not found\n");
    // With no argument the error is raised and the result stays -1, not an array.
    EXPECT_EQ(RealOf(Call(F_TextureGroup_Get_Fonts, {})), -1);
    EXPECT_EQ(s_raised, std::vector<std::string>{"texturegroup_get_fonts() - needs the name of the texture group"});
}

// A group of the game data with no pages, two sprites and one tileset; its lists lie in the file.
TEST_F(TextureGroupBuiltinsTest, AGroupListsItsAssetsAndIsReadyWithoutPages)
{
    // Read as a file: byte 4 holds the count 2, followed by 7 and 9; byte 16 holds the count 1,
    // followed by 4. The leading 0 keeps the first list away from offset 0, which would mean no
    // list.
    const std::vector<uint32_t> words = {0, 2, 7, 9, 1, 4};
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    GameDataState& state = GameData_State();
    // The view set next points into a local vector, so the old one must be back before this test
    // returns.
    const GameDataView savedFile = state.file;
    state.file = GameDataView(bytes.data(), bytes.size());
    GameDataTextureGroup record;
    record.name = "ui";
    record.sprites = 4;
    record.tilesets = 16;
    state.textureGroups = {record};
    // Builds the runtime groups from the records just set; without it the name "ui" would not be
    // found.
    GR_TextureGroup_Load({});

    // No pages means none that isn't ready.
    EXPECT_EQ(RealOf(Call(F_Texture_Is_Ready, {Text("ui")})), 1);
    auto reals = [](const RValue& value) {
        std::vector<double> out;
        for (int i = 0; value.Kind() == VALUE_ARRAY && i < value.pRefArray->length; ++i)
            out.push_back(value.pRefArray->items[i].val);
        return out;
    };
    EXPECT_EQ(reals(Call(F_TextureGroup_Get_Sprites, {Text("ui")})), (std::vector<double>{7, 9}));
    EXPECT_EQ(reals(Call(F_TextureGroup_Get_Tilesets, {Text("ui")})), (std::vector<double>{4}));
    // The record's fonts offset was left unset, so the list comes back empty.
    EXPECT_EQ(reals(Call(F_TextureGroup_Get_Fonts, {Text("ui")})), std::vector<double>{});
    EXPECT_TRUE(m_consoles.Debug().empty());

    // The record goes first and the groups are rebuilt without it, so that no "ui" group outlives
    // the test's bytes.
    state.textureGroups.clear();
    GR_TextureGroup_Load({});
    state.file = savedFile;
}

}  // namespace
