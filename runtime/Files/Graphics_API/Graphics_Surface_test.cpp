// The surface registry and the surface-target stack on the null device.

#include "Files/Graphics_API/Graphics_Surface.h"

#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

using SurfaceTest = SurfaceFixture<NullGraphicsTest>;

// This text and the next differ only in the case of their first letter, which is how the tests
// tell the registry's own limit of 17 levels from the device stack's smaller one.
const std::string STACK_FULL
    = "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().";
const std::string DEVICE_STACK_FULL
    = "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().";
const std::string UNBALANCED = "Unbalanced surface stack. you are trying to pop a surface that has not been set.";

// The fixture resets the registry before each test, so literal ids such as 0 and 1 can be expected
// here.
TEST_F(SurfaceTest, IdsCountUpAndAreNotReused)
{
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, 6), 0);
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, 6), 1);
    GR_Surface_Free(0, false);
    EXPECT_FALSE(GR_Surface_Exists(0));
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, 6), 2);
    // An explicit id asks for a new texture on an existing record. Id 7 has none, so the call
    // fails and must not make a record as a side effect.
    EXPECT_EQ(GR_Surface_Create(8, 8, 7, 6), -1);
    EXPECT_FALSE(GR_Surface_Exists(7));
    EXPECT_EQ(GR_Surface_Get_Width(1), 8);
    EXPECT_EQ(GR_Surface_Get_Width(7), -1);
    EXPECT_EQ(GR_Surface_Get_Format(1), 6);
    EXPECT_EQ(GR_Surface_Get_Format(7), 0);
}

// Covers three ways to fail: a side above the device's limit, a format that cannot back a surface,
// and a zero width on a record that already exists.
TEST_F(SurfaceTest, AFailedCreationLeavesNoSurface)
{
    EXPECT_EQ(GR_Surface_Create(Graphics_Display().maxTextureSize + 1, 8, -1, 6), -1);
    EXPECT_FALSE(GR_Surface_Exists(0));
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, 7), -1);
    // The application surface records 1 x 1 after its creation failed.
    const int id = GR_Surface_Create(8, 8, -1, 6);
    GR_Surface_Set_Application_Id(id);
    // The failed re-creation removes the record, so the id stops existing, yet the width query
    // still answers from the size recorded for the application surface.
    EXPECT_EQ(GR_Surface_Create(0, 8, id, 6), -1);
    EXPECT_FALSE(GR_Surface_Exists(id));
    EXPECT_EQ(GR_Surface_Get_Width(id), 1);
}

TEST_F(SurfaceTest, TheApplicationSurfaceSurvivesAnOrdinaryFree)
{
    const int id = GR_Surface_Create(8, 8, -1, 6);
    GR_Surface_Set_Application_Id(id);
    GR_Surface_Free(id, false);
    EXPECT_TRUE(GR_Surface_Exists(id));
    GR_Surface_Free(id, true);
    EXPECT_FALSE(GR_Surface_Exists(id));
}

// The table includes the unsupported values 7, 8 and 16 beside the supported ones, so a range
// check that is off by one shows up.
TEST_F(SurfaceTest, FormatNamesAndSupport)
{
    const struct {
        int format;
        const char* name;
        bool supported;
    } cases[] = {{6, "surface_rgba8unorm", true}, {7, "surface_unknown", false}, {8, "surface_unknown", false},
        {9, "surface_r16float", true}, {10, "surface_r32float", true}, {11, "surface_rgba4unorm", true},
        {12, "surface_r8unorm", true}, {13, "surface_rg8unorm", true}, {14, "surface_rgba16float", true},
        {15, "surface_rgba32float", true}, {16, "surface_unknown", false}};
    for (const auto& c : cases) {
        EXPECT_STREQ(GR_Surface_Format_Name(c.format), c.name);
        // The format is added to the message because a failure inside the loop would not otherwise
        // tell which row it came from.
        EXPECT_EQ(GR_Surface_Format_Is_Supported(c.format), c.supported) << c.format;
    }
}

// Setting the same surface twice gives two levels. The first reset therefore still leaves it as
// the target, the second returns to the window's viewport, and the third has nothing to pop and
// raises the error.
TEST_F(SurfaceTest, EverySetNeedsItsReset)
{
    const int id = GR_Surface_Create(16, 8, -1, 6);
    ASSERT_TRUE(GR_Surface_Set_Target(id));
    EXPECT_EQ(Graphics_ViewState().viewport[2], 16);
    ASSERT_TRUE(GR_Surface_Set_Target(id));
    EXPECT_EQ(GR_Surface_Stack_Depth(), 2);
    EXPECT_TRUE(GR_Surface_Reset_Target());
    EXPECT_EQ(GR_Surface_Get_Target(), id);
    EXPECT_TRUE(GR_Surface_Reset_Target());
    EXPECT_EQ(GR_Surface_Get_Target(), -1);
    EXPECT_EQ(Graphics_ViewState().viewport[2], WIDTH);
    EXPECT_FALSE(GR_Surface_Reset_Target());
    EXPECT_EQ(Errors(), std::vector<std::string>{UNBALANCED});
}

// One surface is set again and again on purpose: different surfaces would reach the device stack's
// limit at the ninth set, long before the 17 levels are used.
TEST_F(SurfaceTest, TheEighteenthSetIsRefused)
{
    const int id = GR_Surface_Create(8, 8, -1, 6);
    for (int level = 0; level < SURFACE_STACK_LEVELS; ++level)
        ASSERT_TRUE(GR_Surface_Set_Target(id)) << level;
    EXPECT_FALSE(GR_Surface_Set_Target(id));
    // An extra slot pushes no level, but it is refused with the same error while the stack is
    // full, hence the text appears twice.
    EXPECT_FALSE(GR_Surface_Set_Target_Ext(1, id));
    EXPECT_EQ(Errors(), (std::vector<std::string>{STACK_FULL, STACK_FULL}));
    EXPECT_EQ(GR_Surface_Stack_Depth(), SURFACE_STACK_LEVELS);
}

// Surfaces 0 to 7 fill the device stack. The ninth set fails and leaves 7 as the target, but its
// level has already been pushed, so the depth is 9 and a reset is still owed for it.
TEST_F(SurfaceTest, TheNinthDifferentSetFillsTheDeviceStackAndKeepsItsLevel)
{
    for (int level = 0; level < 8; ++level)
        ASSERT_TRUE(GR_Surface_Set_Target(GR_Surface_Create(8, 8, -1, 6))) << level;
    const int ninth = GR_Surface_Create(8, 8, -1, 6);
    EXPECT_FALSE(GR_Surface_Set_Target(ninth));
    EXPECT_EQ(Errors(), std::vector<std::string>{DEVICE_STACK_FULL});
    EXPECT_EQ(GR_Surface_Stack_Depth(), 9);
    EXPECT_EQ(GR_Surface_Get_Target(), 7);
    // Its level pops without touching the device.
    EXPECT_TRUE(GR_Surface_Reset_Target());
    EXPECT_EQ(GR_Surface_Get_Target(), 7);
}

// A slot out of range returns false with no error, whereas a missing surface in a valid slot does
// raise one.
TEST_F(SurfaceTest, SlotsOutsideZeroToThreeAreRefusedSilently)
{
    const int id = GR_Surface_Create(8, 8, -1, 6);
    for (const int slot : {-1, 4}) {
        EXPECT_FALSE(GR_Surface_Set_Target_Ext(slot, id));
        EXPECT_EQ(GR_Surface_Get_Target_Ext(slot), -1);
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(GR_Surface_Set_Target(5));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Trying to set a surface target that does not exist."});
}

// Being on the stack also covers the current targets: with the depth still 0, a surface in slot 2
// already counts.
TEST_F(SurfaceTest, AnExtraSlotPushesNoLevel)
{
    const int id = GR_Surface_Create(8, 8, -1, 6);
    ASSERT_TRUE(GR_Surface_Set_Target_Ext(2, id));
    EXPECT_EQ(GR_Surface_Stack_Depth(), 0);
    EXPECT_EQ(GR_Surface_Get_Target_Ext(2), id);
    EXPECT_TRUE(GR_Surface_Is_On_Stack(id));
}

// Freeing the inner surface also gives up its level, so the depth drops from 2 to 1 and the outer
// surface is the target again.
TEST_F(SurfaceTest, FreeingACurrentTargetPopsFirst)
{
    const int outer = GR_Surface_Create(8, 8, -1, 6);
    const int inner = GR_Surface_Create(8, 8, -1, 6);
    ASSERT_TRUE(GR_Surface_Set_Target(outer));
    ASSERT_TRUE(GR_Surface_Set_Target(inner));
    GR_Surface_Free(inner, false);
    EXPECT_EQ(GR_Surface_Stack_Depth(), 1);
    EXPECT_EQ(GR_Surface_Get_Target(), outer);
    EXPECT_FALSE(GR_Surface_Exists(inner));
}

// Format 10 is used instead of the common 6, so a resize that fell back to a default format would
// be noticed. The refused resize must leave the width at 20.
TEST_F(SurfaceTest, ResizeKeepsTheFormatAndRefusesASurfaceOnTheStack)
{
    const int id = GR_Surface_Create(8, 8, -1, 10);
    ASSERT_TRUE(GR_Surface_Resize(id, 20, 10));
    EXPECT_EQ(GR_Surface_Get_Format(id), 10);
    EXPECT_EQ(GR_Surface_Get_Width(id), 20);
    ASSERT_TRUE(GR_Surface_Set_Target(id));
    EXPECT_FALSE(GR_Surface_Resize(id, 4, 4));
    EXPECT_EQ(Errors(),
        std::vector<std::string>{"Surface in use via surface_set_target(). It can not be resized until "
                                 "it has been removed from the surface stack."});
    EXPECT_EQ(GR_Surface_Get_Width(id), 20);
}

// Unlike GR_Surface_Reset, freeing everything keeps the id counter: ids 0 and 1 were given out, so
// the next surface is 2.
TEST_F(SurfaceTest, FreeAllEmptiesTheRegistryAndTheStack)
{
    const int id = GR_Surface_Create(8, 8, -1, 6);
    GR_Surface_Set_Application_Id(GR_Surface_Create(8, 8, -1, 6));
    ASSERT_TRUE(GR_Surface_Set_Target(id));
    GR_Surface_Free_All();
    EXPECT_FALSE(GR_Surface_Exists(id));
    EXPECT_EQ(GR_Surface_Stack_Depth(), 0);
    EXPECT_EQ(GR_Surface_Application_Id(), APPLICATION_SURFACE_NONE);
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, 6), 2);
}

}  // namespace
