// The debug overlay's texture-group table: its rows, and its drawing while the switch is on.

#include "Files/Graphics_API/Graphics_TextureGroupInfo.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_Debug.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"

namespace {

// The group list is filled by hand here, so no page is read and no loader runs behind the
// statuses.
class TextureGroupInfoTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // One group for each case the rows must tell apart: no flag set gives "Unloaded", resident
        // alone "Loaded", resident with fetched "Fetched", and the "__WZ__" group must be left
        // out.
        TextureGroups() = {TextureGroup{.name = "tg_world"}, TextureGroup{.name = "__WZ__own"},
            TextureGroup{.name = "tg_ui", .resident = true},
            TextureGroup{.name = "tg_gui", .resident = true, .fetched = true}};
    }
    void TearDown() override
    {
        // The list and the flags are globals, so they are emptied for the next test.
        TextureGroups().clear();
        g_DebugOverlayFlags = 0;
        NullGraphicsTest::TearDown();
    }
};

TEST_F(TextureGroupInfoTest, EveryGroupOfTheGameWithItsStatus)
{
    EXPECT_EQ(GR_TextureGroup_Info_Rows(),
        (std::vector<TextureGroupInfoRow>{{"tg_world", "Unloaded"}, {"tg_ui", "Loaded"}, {"tg_gui", "Fetched"}}));
}

TEST_F(TextureGroupInfoTest, TheOverlayDrawsTheTableOnlyWhileItsSwitchIsOn)
{
    DebugOverlay_Init();
    for (const uint32_t flags : {0u, DEBUG_OVERLAY_TEXTURES}) {
        SCOPED_TRACE(flags);
        g_DebugOverlayFlags = flags;
        // Sends off what is still batched before the recorded calls are cleared, so that
        // DrawCounts() sees only the overlay's own draws.
        Graphics::FlushBatch();
        device->ClearCalls();
        DebugOverlay_BeginFrame();
        DebugOverlay_Draw();
        Graphics::FlushBatch();
        EXPECT_EQ(DrawCounts().empty(), flags == 0);
    }
}

}  // namespace
