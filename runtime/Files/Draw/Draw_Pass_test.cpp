// The draw pass over a world of instances on layers: the order of the draw events and of the layers,
// without a graphics device (nothing is drawn, every event runs).

#include <gtest/gtest.h>

#include <algorithm>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Gui.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_Room.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Run/Step_World_test.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/BuiltIn_State.h"

namespace {
using namespace step_test;

constexpr uint32_t DRAW = 8;
// SetUp gives the test object a handler for each of these, so an event missing from the log was
// not run, rather than not defined.
constexpr int EVERY_DRAW_EVENT[] = {DRAW_EVENT_DRAW, DRAW_EVENT_GUI, DRAW_EVENT_BEGIN, DRAW_EVENT_END,
    DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI_END, DRAW_EVENT_PRE, DRAW_EVENT_POST};

// Loads one object whose draw events all share handler 0 and logs each run in `ran`. Tests put
// instances on layers, draw, and compare the logged event numbers or instance ids; those that need
// more than the log replace the handler.
class DrawPassTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        // Set after the globals are reset, which would otherwise wipe it, and before any test
        // creates a layer.
        Layer_Globals().usesLayers = true;
        std::vector<gamedata::ObjectEvent> events;
        for (int number : EVERY_DRAW_EVENT)
            events.push_back({DRAW, number, 0});
        ASSERT_TRUE(LoadListed({Object("drawn", -1, events)}));
        LogWith(0);
    }

    void TearDown() override
    {
        // The layers hang on the room, so they are cleared while the base fixture still keeps it
        // alive.
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        // The pass made the application surface; the next test starts without one.
        GR_Surface_Free_All();
        GR_Texture_Free_All();
        StepTest::TearDown();
    }

    // Layers are switched off around Create, so the explicit insert decides which layer the
    // instance is on. The flag must be back on before the room is drawn.
    CInstance* OnLayer(CLayer* layer)
    {
        Layer_Globals().usesLayers = false;
        CInstance* instance = Create(0);
        Layer_Globals().usesLayers = true;
        Layer_InsertInstance(&m_room->layers, layer, instance);
        return instance;
    }

    // The instances' ids in the order their Draw events ran.
    std::vector<int32_t> DrawOrder() const
    {
        std::vector<int32_t> ids;
        // The log also holds Draw Begin, Draw End and the other draw events, which would repeat
        // the ids; only Draw itself shows the order of the layer walk.
        for (const Ran& entry : ran)
            if (entry.type == static_cast<int>(DRAW) && entry.subtype == DRAW_EVENT_DRAW)
                ids.push_back(entry.id);
        return ids;
    }

    std::vector<int> Subtypes() const
    {
        std::vector<int> subtypes;
        for (const Ran& entry : ran)
            subtypes.push_back(entry.subtype);
        return subtypes;
    }
};

TEST_F(DrawPassTest, AFrameRunsTheDrawEventsInTheirOrder)
{
    CLayer* layer = Layer_Create(&m_room->layers, 0, "things");
    OnLayer(layer);
    DrawRoom();
    // Draw GUI comes after Draw Post: the room's events are finished before the three GUI events
    // start.
    EXPECT_EQ(Subtypes(),
        (std::vector<int>{DRAW_EVENT_PRE, DRAW_EVENT_BEGIN, DRAW_EVENT_DRAW, DRAW_EVENT_END, DRAW_EVENT_POST,
            DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END}));
}

TEST_F(DrawPassTest, LayersDrawFromTheDeepestAndOfEqualDepthsTheLaterFirst)
{
    // The front layer is made first, so the expected order cannot come about merely by drawing
    // layers in the order of their creation.
    CLayer* front = Layer_Create(&m_room->layers, -5, "front");
    CLayer* first = Layer_Create(&m_room->layers, 100, "first");
    CLayer* second = Layer_Create(&m_room->layers, 100, "second");
    const int32_t inFront = OnLayer(front)->id;
    const int32_t onFirst = OnLayer(first)->id;
    const int32_t onSecond = OnLayer(second)->id;
    const float clip[4] = {0, 0, 640, 480};
    DrawTheRoom(clip);
    // The walk starts at the tail of the layer list, so of the two layers at depth 100 the one
    // created later lies nearer the tail.
    EXPECT_EQ(DrawOrder(), (std::vector<int32_t>{onSecond, onFirst, inFront}));
}

TEST_F(DrawPassTest, EachVisibleViewIsTheCurrentViewWhileItsRoomIsDrawn)
{
    OnLayer(Layer_Create(&m_room->layers, 0, "things"));
    std::vector<int> drawnIn;
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        // The handler is shared by all the draw events, so without this test each view would be
        // recorded several times.
        if (g_EventContext.number == DRAW_EVENT_DRAW)
            drawnIn.push_back(g_BuiltInGlobals.viewCurrent);
    };
    m_room->viewsEnabled = true;
    // Views 1 and 3 leave gaps on purpose: the recorded numbers must be view indices, not a
    // running count of the visible views.
    m_room->views[1].visible = true;
    m_room->views[3].visible = true;
    DrawRoom();
    EXPECT_EQ(drawnIn, (std::vector<int>{1, 3}));
    // The current view goes back to 0 once the views are drawn and does not stay at 3.
    EXPECT_EQ(g_BuiltInGlobals.viewCurrent, 0);
}

TEST_F(DrawPassTest, SequenceDrawnInstancesSkipOnlyTheDrawEvent)
{
    CLayer* layer = Layer_Create(&m_room->layers, 0, "things");
    CInstance* instance = OnLayer(layer);
    // Both bits together take the instance out of the layer walk. The Draw Begin and Draw End
    // passes do not go by them, so those two events still run.
    instance->flags |= 0x800000u | 0x1000000u;
    const float clip[4] = {0, 0, 640, 480};
    DrawTheRoom(clip);
    EXPECT_EQ(Subtypes(), (std::vector<int>{DRAW_EVENT_BEGIN, DRAW_EVENT_END}));

    // The log grows from one draw to the next, so it is emptied before the second expectation.
    ran.clear();
    instance->flags &= ~0x1000000u;
    DrawTheRoom(clip);
    EXPECT_EQ(Subtypes(), (std::vector<int>{DRAW_EVENT_BEGIN, DRAW_EVENT_DRAW, DRAW_EVENT_END}))
        << "one bit is not both";
}

TEST_F(DrawPassTest, InvisibleLayersAndInstancesRunNothing)
{
    CLayer* hidden = Layer_Create(&m_room->layers, 0, "hidden");
    hidden->visible = false;
    OnLayer(hidden);
    const float clip[4] = {0, 0, 640, 480};
    DrawTheRoom(clip);
    EXPECT_TRUE(ran.empty()) << "the single-instance shortcut finds its layer invisible";

    hidden->visible = true;
    CInstance* unseen = OnLayer(hidden);
    unseen->flags &= ~INSTANCE_FLAG_VISIBLE;
    DrawTheRoom(clip);
    // The layer now holds two instances, the one made while it was hidden and the unseen one; only
    // the first may draw.
    EXPECT_EQ(DrawOrder().size(), 1u) << "the full walk skips the invisible instance";
}

TEST_F(DrawPassTest, LegacyViewsFollowTheirTargetWithinBordersSpeedAndRoom)
{
    m_room->viewsEnabled = true;
    m_room->width = 1000;
    m_room->height = 1000;
    RoomView& view = m_room->views[0];
    // A speed of -1 sets no limit: the second case moves 92 in one update, the third wants the
    // same 92 and gets 10. In the fourth the target at 50 less the border of 32 gives 18. In the
    // fifth, centring gives 990 - 320 = 670, which the room cuts to 1000 - 640 = 360. In the last,
    // 10 - 320 is negative and becomes 0.
    const struct {
        float targetX, viewX;
        int32_t border, speed;
        float followedX;
    } cases[] = {
        {300, 0, 32, -1, 0},     // inside the border: the view stays
        {700, 0, 32, -1, 92},    // past the right border: 700 + 32 - 640
        {700, 0, 32, 10, 10},    // at most the speed a frame
        {50, 200, 32, -1, 18},   // past the left border
        {990, 0, 400, -1, 360},  // a border of half the view centres, kept inside the room
        {10, 300, 400, -1, 0},   // never left of the room
    };
    CInstance* target = Create(0);
    // Here the view follows by object index; further down the same field is given a number in the
    // range of instance ids.
    view.followObject = 0;
    for (const auto& c : cases) {
        view.visible = true;
        // Views_Update writes its result to view.x, so each case has to set its own starting
        // position again.
        view.x = c.viewX;
        view.width = 640;
        view.borderHorizontal = c.border;
        view.horizontalSpeed = c.speed;
        target->x = c.targetX;
        Views_Update();
        EXPECT_EQ(view.x, c.followedX) << "target at " << c.targetX << ", view at " << c.viewX;
    }
    view.followObject = 100999;
    view.x = 5;
    Views_Update();
    EXPECT_EQ(view.x, 5.0f) << "no such target: no following";
}

// Kept at file level because CountRun is passed as a plain function and cannot capture a local.
// The test sets it to 0 before each count.
int s_beginScriptRuns = 0;
// Native body of the begin script: it counts the call and hands back a default value.
void CountRun(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++s_beginScriptRuns;
    result = RValue();
}

TEST_F(DrawPassTest, AMethodBeginScriptRunsInTheLayerWalkAndInEveryPassOnceTheScriptInstanceExists)
{
    // Only Draw is defined, so the Draw Begin pass has nothing to run and takes no walk.
    ASSERT_TRUE(LoadListed({Object("drawn", -1, {{DRAW, DRAW_EVENT_DRAW, 0}})}));
    CLayer* layer = Layer_Create(&m_room->layers, 0, "scripted");
    OnLayer(layer);
    RValue method;
    method.pObj = Method_CreateNative(CountRun, -1, false);
    method.kind = VALUE_OBJECT;
    ASSERT_TRUE(Layer_SetBeginScript(layer, method));
    s_beginScriptRuns = 0;
    const float clip[4] = {0, 0, 640, 480};
    DrawTheRoom(clip);
    // The one run comes from the layer walk itself, which calls the begin script whether or not an
    // instance on the layer has an event to run.
    EXPECT_EQ(s_beginScriptRuns, 1) << "the Draw walk only";

    // Once this instance exists, the Draw Begin and Draw End passes walk the layers too even
    // though the object defines neither event, so the count rises from 1 to 3.
    Layer_EnsureScriptInstance();
    s_beginScriptRuns = 0;
    DrawTheRoom(clip);
    EXPECT_EQ(s_beginScriptRuns, 3) << "Draw Begin, the Draw walk and Draw End";
    // Undoes what this test added beyond the fixture: the script instance, then the layer's proxy.
    Layer_DropScriptInstance();
    Layer_ReleaseGCProxy(layer);
}

// ---- Placement of the application surface ----

TEST(DrawPlacement, KeepAspectLetterboxesAndOtherwiseFills)
{
    // Keeping aspect uses the smaller of the two scales and centres the result. For 640x480 in
    // 1280x600 the scales are 2 and 1.25, so the surface becomes 800x600 with (1280 - 800) / 2 =
    // 240 on the left. In 640x960 the scale is 1 and the 480 spare rows leave 240 on top.
    const struct {
        int sw, sh, w, h;
        bool keepAspect;
        float left, top, width, height;
    } cases[] = {
        {640, 480, 1280, 600, true, 240, 0, 800, 600},
        {640, 480, 640, 960, true, 0, 240, 640, 480},
        {640, 480, 1280, 600, false, 0, 0, 1280, 600},
        {640, 480, 1280, 960, true, 0, 0, 1280, 960},
    };
    for (const auto& c : cases) {
        float placed[4];
        Draw_ApplicationPlacement(c.sw, c.sh, c.w, c.h, c.keepAspect, placed);
        EXPECT_EQ(std::vector<float>(placed, placed + 4), (std::vector<float>{c.left, c.top, c.width, c.height}))
            << c.w << "x" << c.h << (c.keepAspect ? " keeping aspect" : "");
    }
}

// ---- The GUI events ----

TEST_F(DrawPassTest, OnlyTheGuiEventsRunWithTheGuiFlagOn)
{
    Create(0);
    std::vector<int> inGui;
    HandlerAt(0) = [&](CInstance*, CInstance*) {
        // The flag is read from inside the handler, because it is on only while the GUI events run
        // and cannot be seen after DrawRoom returns.
        if (Gui_Settings().inGui)
            inGui.push_back(g_EventContext.number);
    };
    DrawRoom();
    EXPECT_EQ(inGui, (std::vector<int>{DRAW_EVENT_GUI_BEGIN, DRAW_EVENT_GUI, DRAW_EVENT_GUI_END}));
    EXPECT_FALSE(Gui_Settings().inGui) << "off again after Draw GUI End";
}

TEST_F(DrawPassTest, AGuiSizeSetDuringTheGuiEventsTakesEffectAtOnce)
{
    using builtin_calls::Call;
    // The setters under test reach the drawing code through these two services, so the real
    // functions are put in before any setter is called.
    g_GraphicsServices.applyGuiMatrix = GR_GUI_Apply_Matrix;
    g_GraphicsServices.rebuildWindowToGui = GR_GUI_Rebuild_Inverse;
    Create(0);
    // The expected corner is in GUI coordinates. A size of 320x240 is used as it is; a scale of 4
    // divides the 640x480 window into 160x120.
    const struct {
        BuiltinFunction setter;
        std::vector<RValue> args;
        float right, bottom;
    } cases[] = {
        {F_DisplaySetGuiSize, {RValue(320.0), RValue(240.0)}, 320.0f, 240.0f},
        {F_DisplaySetGuiMaximise, {RValue(4.0), RValue(4.0)}, 160.0f, 120.0f},
    };
    for (const auto& c : cases) {
        // GUI settings are global, so each case starts from the defaults instead of from the size
        // or scale the last one set.
        Platform_ResetState();
        std::vector<float> boundsInGui;
        HandlerAt(0) = [&](CInstance*, CInstance*) {
            if (g_EventContext.number != DRAW_EVENT_GUI_BEGIN)
                return;
            Call(c.setter, c.args);
            // Copied straight after the setter, within the same event, so that a later GUI set-up
            // cannot supply the expected bounds.
            boundsInGui.assign(Graphics_ViewState().bounds, Graphics_ViewState().bounds + 4);
        };
        DrawRoom();
        EXPECT_EQ(boundsInGui, (std::vector<float>{0, 0, c.right, c.bottom})) << "set in Draw GUI Begin";

        // Outside the GUI events the drawing waits for the next pass's GUI set-up, while the mouse's
        // window-to-GUI matrix follows at once: the window's far corner is the GUI's.
        Platform_ResetState();
        // Gives the inverse a known starting value from the default settings, so a match further
        // down must come from the setter's own rebuild.
        GR_GUI_Rebuild_Inverse();
        float* bounds = Graphics_ViewState().bounds;
        // 7 is a marker that none of the cases produces: if the setter touched the bounds outside
        // the GUI events, the comparison would show it.
        std::fill(bounds, bounds + 4, 7.0f);
        Call(c.setter, c.args);
        EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{7, 7, 7, 7})) << "set outside";
        float inverse[16];
        GR_GUI_Inverse(inverse);
        const auto width = static_cast<float>(Draw_BackBufferWidth());
        const auto height = static_cast<float>(Draw_BackBufferHeight());
        // The window point is multiplied as a row vector, so x takes elements 0, 4 and 12 and y
        // takes 1, 5 and 13.
        EXPECT_FLOAT_EQ(width * inverse[0] + height * inverse[4] + inverse[12], c.right);
        EXPECT_FLOAT_EQ(width * inverse[1] + height * inverse[5] + inverse[13], c.bottom);
    }
    // A GUI scale of 0 maps nothing: the mouse keeps the last matrix.
    float before[16];
    GR_GUI_Inverse(before);
    // A scale of 0 cannot be inverted, so the rebuild has to leave the stored matrix as it was;
    // the two copies are compared element by element.
    Call(F_DisplaySetGuiMaximise, {RValue(0.0), RValue(0.0)});
    float after[16];
    GR_GUI_Inverse(after);
    EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(before, before + 16));
    Platform_ResetState();
}

// ---- GUI space ----

TEST(DrawGui, TheGuiSizeStretchesOverTheWindowAndMaximiseKeepsItsScale)
{
    Platform_ResetState();
    Display_State() = DisplayState{};
    // A 320-wide GUI over the 640-pixel window gives a scale of 2. A size of -1 falls back to the
    // window's own 640x480 at scale 1, with or without maximise. The x offset is minus half the
    // window's width in each case, whatever the scale.
    const struct {
        int width, height;
        bool maximise;
        float scaleX, offsetX, right, bottom, windowToGuiX;
    } cases[] = {
        {320, 240, false, 2.0f, -320.0f, 320.0f, 240.0f, 320.0f},
        {-1, -1, false, 1.0f, -320.0f, 640.0f, 480.0f, 640.0f},
        {-1, -1, true, 1.0f, -320.0f, 640.0f, 480.0f, 640.0f},
    };
    for (const auto& c : cases) {
        Gui_Settings() = GuiSettings{.width = c.width,
            .height = c.height,
            .maximise = c.maximise,
            .xOffset = GUI_NO_OFFSET,
            .yOffset = GUI_NO_OFFSET};
        // Must come before the checks: it stores the view bounds and the inverse read below, while
        // GR_GUI_Build_Matrix is called for the scale and offset it returns.
        GR_GUI_Set_Projection();
        const GuiTransform gui = GR_GUI_Build_Matrix();
        EXPECT_EQ(gui.scaleX, c.scaleX) << c.width;
        EXPECT_EQ(gui.offsetX, c.offsetX) << c.width;
        const float* bounds = Graphics_ViewState().bounds;
        EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{0, 0, c.right, c.bottom})) << c.width;
        float inverse[16];
        GR_GUI_Inverse(inverse);
        // Only elements 0 and 12 are needed, since the mapping has no rotation that would mix y
        // into x.
        EXPECT_EQ(640.0f * inverse[0] + inverse[12], c.windowToGuiX) << "the window's right edge in GUI space";
    }
    // The settings are shared by the whole process, so the defaults are put back for the tests
    // that follow.
    Gui_Settings() = GuiSettings{};
}

}  // namespace
