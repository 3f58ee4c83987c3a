/*
 * Checks the window built-ins as a script would see them: their registered names and counts, the
 * kinds of their results and the values that pass through the window layer. The registration test
 * fills the registry itself; the other tests call the handlers directly and need no registration.
 * WindowFixture supplies the window and the platform system, and the class here adds a single
 * monitor to it.
 */
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Graphics/Graphics_WindowBuiltins.h"

#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics/Graphics_Window_Fixture_test.h"
#include "Files/Input/Input_State.h"

using namespace builtin_calls;

namespace {

class WindowBuiltinsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the monitor is added; its 1920 x 1080 bounds are the
        // desktop values expected in the visible-rectangle test.
        WindowFixture::SetUp();
        m_system.SetMonitors({{.bounds = {0, 0, 1920, 1080}, .primary = true}});
    }

    void TearDown() override
    {
        // Empties the registry so that built-ins registered by one test are not found by the next.
        Function_FreeAll();
        WindowFixture::TearDown();
    }

    static double Real(BuiltinFunction function, std::vector<RValue> args = {})
    {
        // The kind is checked with EXPECT because the ASSERT macros return without a value and
        // cannot be used in a function returning double.
        const RValue result = Call(function, std::move(args));
        EXPECT_EQ(result.Kind(), VALUE_REAL);
        return result.val;
    }
};

TEST_F(WindowBuiltinsTest, EveryWindowBuiltinIsRegisteredWithItsArgumentCount)
{
    // Written out by hand instead of expanded from WINDOW_BUILTINS, so a row lost or a count
    // altered there makes the test fail.
    const struct {
        const char* name;
        int argumentCount;
    } expected[] = {
        {"window_center", 0},
        {"window_get_caption", 0},
        {"window_get_colour", 0},
        {"window_get_color", 0},
        {"window_get_cursor", 0},
        {"window_get_fullscreen", 0},
        {"window_get_visible", 0},
        {"window_get_height", 0},
        {"window_get_width", 0},
        {"window_get_x", 0},
        {"window_get_y", 0},
        {"window_mouse_get_x", 0},
        {"window_mouse_get_y", 0},
        {"window_mouse_set", 2},
        {"window_set_caption", 1},
        {"window_set_colour", 1},
        {"window_set_color", 1},
        {"window_set_cursor", 1},
        {"window_set_fullscreen", 1},
        {"window_set_max_height", 1},
        {"window_set_max_width", 1},
        {"window_set_min_height", 1},
        {"window_set_min_width", 1},
        {"window_set_position", 2},
        {"window_set_rectangle", 4},
        {"window_set_size", 2},
        {"window_view_mouse_get_x", 1},
        {"window_view_mouse_get_y", 1},
        {"window_views_mouse_get_x", 0},
        {"window_views_mouse_get_y", 0},
        {"window_get_visible_rects", 4},
    };
    // Cleared first so the count below covers the window built-ins alone. That count catches extra
    // rows, and the loop catches missing ones.
    Function_FreeAll();
    Window_InitFunctions();
    EXPECT_EQ(Function_Count(), static_cast<int>(std::size(expected)));
    for (const auto& entry : expected) {
        const RegisteredBuiltin registered = Function_Registered(entry.name);
        ASSERT_GE(registered.index, 0) << entry.name;
        EXPECT_EQ(registered.argumentCount, entry.argumentCount) << entry.name;
        EXPECT_NE(registered.function, nullptr);
    }
}

TEST_F(WindowBuiltinsTest, SettersAndQueriesGiveBackWhatWasSet)
{
    Open(640, 480);
    Call(F_Window_SetColour, {0x123456});
    EXPECT_EQ(Real(F_Window_GetColour), 0x123456);

    RValue caption;
    RValue::SetString(&caption, "Vornalt");
    Call(F_Window_SetCaption, {caption});
    const RValue shown = Call(F_Window_GetCaption);
    ASSERT_EQ(shown.Kind(), VALUE_STRING);
    EXPECT_STREQ(RValue::GetText(&shown), "Vornalt");

    EXPECT_EQ(Real(F_Window_GetFullscreen), 0);
    Call(F_Window_SetFullscreen, {true});
    EXPECT_EQ(Real(F_Window_GetFullscreen), 1);
    // Back to windowed mode before the size checks: in full screen a position is ignored and a
    // size is merely stored.
    Call(F_Window_SetFullscreen, {0.0});

    // A width of 0 makes the whole call void, although the height is valid.
    Call(F_Window_SetSize, {0, 100});
    EXPECT_EQ(Real(F_Window_GetWidth), 640);
    Call(F_Window_SetRectangle, {100, 50, 320, 200});
    EXPECT_EQ(Real(F_Window_GetX), 100);
    EXPECT_EQ(Real(F_Window_GetY), 50);
    EXPECT_EQ(Real(F_Window_GetWidth), 320);
    EXPECT_EQ(Real(F_Window_GetHeight), 200);

    // -20 has no cursor shape, yet the stored value must come back.
    Call(F_Window_SetCursor, {-20});
    EXPECT_EQ(Real(F_Window_GetCursor), -20);

    Window().Hide();
    EXPECT_EQ(Real(F_Window_GetVisible), 0);
    Window().Show();
    EXPECT_EQ(Real(F_Window_GetVisible), 1);
}

TEST_F(WindowBuiltinsTest, MousePositionsInWindowAndRoomCoordinates)
{
    Open(640, 480);
    EnterRoom(320, 240);
    Display_State().surfaceWidth = 320;
    Display_State().surfaceHeight = 240;
    WindowInput_RecordMouseMove(100, 60);
    // Room positions come from the frame state, which the input update fills.
    IO_Update();
    // The surface is half the window in both directions, so window position (100, 60) becomes (50,
    // 30) in the room.
    EXPECT_EQ(Real(F_Window_MouseGetX), 100);
    EXPECT_EQ(Real(F_Window_MouseGetY), 60);
    EXPECT_EQ(Real(F_Window_ViewsMouseGetX), 50);
    EXPECT_EQ(Real(F_Window_ViewsMouseGetY), 30);
    // The window position goes to the 320 x 240 surface first, then through the port to the view.
    WindowView_Set(1, 0, 0, 640, 480, 1000, 2000, 64, 48, 0, -1, -1);
    // From surface point (50, 30), the 640 x 480 port and the 64 x 48 view give 50 / 640 * 64 = 5
    // and 30 / 480 * 48 = 3, added to the view corner (1000, 2000).
    EXPECT_EQ(Real(F_Window_ViewMouseGetX, {1}), 1005);
    EXPECT_EQ(Real(F_Window_ViewMouseGetY, {1}), 2003);
    // View 2 has not been set up in this test, so it gives no position and the result is 0.
    EXPECT_EQ(Real(F_Window_ViewMouseGetX, {2}), 0);
}

TEST_F(WindowBuiltinsTest, VisibleRectsComeAsEightRealsAMonitor)
{
    // The rectangle starts 100 pixels left of the monitor, so its visible part is cut to begin at
    // x = 0.
    const RValue rects = Call(F_Window_GetVisibleRects, {-100, 0, 100, 100});
    ASSERT_EQ(rects.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(rects.pRefArray), 8);
    const double expected[] = {0, 0, 100, 100, 0, 0, 1920, 1080};
    for (int i = 0; i < 8; ++i) {
        const RValue* element = Array_ElementPtr(rects.pRefArray, i);
        EXPECT_EQ(element->Kind(), VALUE_REAL);
        EXPECT_EQ(element->val, expected[i]) << i;
    }

    // With no monitors the result must still be an array, just an empty one.
    m_system.SetMonitors({});
    const RValue none = Call(F_Window_GetVisibleRects, {0, 0, 10, 10});
    ASSERT_EQ(none.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(none.pRefArray), 0);
}

}  // namespace
