/*
 * Drives the event passes through recorded window input on a null window system and compares the
 * log of events that ran. A test loads an object with the listeners it needs, creates instances,
 * records input, calls IO_Update to turn that into frame state, and then calls a pass. Events
 * without a listener leave no trace in the log, so the expected lists show only what the object
 * listens to.
 */
#include "Files/Input/Input_Events.h"

#include "Files/Input/Input_State.h"
#include "Files/Run/Step_World_test.h"
#include "platform/null/null_window_system.h"

namespace {

using namespace step_test;

constexpr uint32_t KEYBOARD = 5;
constexpr uint32_t MOUSE = 6;
constexpr uint32_t PRESS = 9;
constexpr uint32_t RELEASE = 10;

class InputEventsTest : public StepTest {
protected:
    void SetUp() override
    {
        // The order matters: the window system must be in place before the window is created, and
        // the window is shown because HandleMouse returns early for a hidden one.
        StepTest::SetUp();
        Window_SetSystem(&m_system);
        GameData_State().windowFlags = 2;
        ASSERT_TRUE(Window_Create(320, 240));
        Window_Handle()->Show();
        IO_Init();
        IO_Update();
    }

    void TearDown() override
    {
        IO_Shutdown();
        Window_Destroy();
        Window_ResetState();
        // Detached last, after the window is gone, because m_system dies with the fixture.
        Window_SetSystem(nullptr);
        StepTest::TearDown();
    }

    // Only records the key; tests see it after the next IO_Update.
    static void Press(int key) { WindowInput_RecordKeyDown(key, false); }

    platform::NullWindowSystem m_system;
};

TEST_F(InputEventsTest, KeyboardPassRaisesKeyAndAnyKeyEvents)
{
    ASSERT_TRUE(LoadListed({Object("keys", -1,
        {{KEYBOARD, 0, 0}, {KEYBOARD, 1, 0}, {KEYBOARD, 65, 0}, {PRESS, 0, 0}, {PRESS, 1, 0}, {PRESS, 65, 0},
            {RELEASE, 0, 0}, {RELEASE, 5, 0}})}));
    LogWith(0);
    const int32_t id = Create(0)->id;

    IO_Update();
    HandleKeyboard();
    EXPECT_EQ(ran, (std::vector<Ran>{{id, KEYBOARD, 0}, {id, PRESS, 0}, {id, RELEASE, 0}}));

    ran.clear();
    Press(65);
    Press(5);  // keys 0..7 raise no numbered event
    IO_Update();
    HandleKeyboard();
    EXPECT_EQ(ran,
        (std::vector<Ran>{{id, KEYBOARD, 65}, {id, PRESS, 65}, {id, KEYBOARD, 1}, {id, PRESS, 1}, {id, RELEASE, 0}}));

    ran.clear();
    // With no new input, key 65 is still down but no longer pressed, so the held events repeat and
    // the press kind falls back to 0.
    IO_Update();
    HandleKeyboard();
    EXPECT_EQ(ran, (std::vector<Ran>{{id, KEYBOARD, 65}, {id, KEYBOARD, 1}, {id, PRESS, 0}, {id, RELEASE, 0}}));
}

// A step whose only key news is a release: the key walk must still run.
TEST_F(InputEventsTest, AReleaseAloneStillRaisesItsEvents)
{
    ASSERT_TRUE(LoadListed({Object("keys", -1, {{RELEASE, 0, 0}, {RELEASE, 1, 0}, {RELEASE, 128, 0}})}));
    LogWith(0);
    const int32_t id = Create(0)->id;
    Press(128);
    // The first update makes the key pressed and the second leaves it merely held, so the third
    // has nothing but the release.
    IO_Update();
    IO_Update();
    WindowInput_RecordKeyUp(128);
    IO_Update();
    HandleKeyboard();
    EXPECT_EQ(ran, (std::vector<Ran>{{id, RELEASE, 128}, {id, RELEASE, 1}}));
}

TEST_F(InputEventsTest, MousePassOrderAndListeners)
{
    ASSERT_TRUE(LoadListed({Object("mouse", -1, {{MOUSE, 0, 0}, {MOUSE, 4, 0}, {MOUSE, 12, 0}})}));
    LogWith(0);
    const int32_t id = Create(0)->id;
    // Puts every instance under the mouse, whatever its position.
    g_EngineFrameServices.collisionPoint = [](CInstance*, float, float, bool) { return true; };
    WindowInput_RecordMouseDown(1, 0, 0);
    WindowInput_RecordMouseDown(2, 0, 0);
    IO_Update();

    struct Case {
        bool pressedFirst;
        std::vector<Ran> expected;
    };
    const Case cases[] = {
        {false, {{id, MOUSE, 0}, {id, MOUSE, 4}, {id, MOUSE, 12}, {id, MOUSE, 12}}},
        {true, {{id, MOUSE, 4}, {id, MOUSE, 12}, {id, MOUSE, 12}, {id, MOUSE, 0}}},
    };
    for (const Case& test : cases) {
        ran.clear();
        GameData_State().currentGeneration = test.pressedFirst;
        // Both cases reuse the same presses, since the pass leaves the frame state alone and no
        // update comes between.
        HandleMouse();
        EXPECT_EQ(ran, test.expected) << test.pressedFirst;
    }

    ran.clear();
    Window_Handle()->Hide();
    HandleMouse();
    EXPECT_TRUE(ran.empty());
}

TEST_F(InputEventsTest, NewInstancesEnterUnderTheMouseAndLeaveElsewhere)
{
    ASSERT_TRUE(LoadListed({Object("hover", -1, {{MOUSE, 10, 0}, {MOUSE, 11, 0}})}));
    LogWith(0);
    // Only the instance created at x 0 counts as under the mouse; the one at 50 does not.
    g_EngineFrameServices.collisionPoint = [](CInstance* instance, float, float, bool) { return instance->x < 10; };
    const int32_t under = Create(0, 0, 0)->id;
    const int32_t away = Create(0, 50, 0)->id;
    HandleMouse();
    EXPECT_EQ(ran, (std::vector<Ran>{{under, MOUSE, 10}, {away, MOUSE, 11}}));
    ran.clear();
    // The second pass finds both states unchanged, so neither event comes again.
    HandleMouse();
    EXPECT_TRUE(ran.empty());
}

TEST_F(InputEventsTest, InstancesMadeDuringAPassMissIt)
{
    ASSERT_TRUE(LoadListed({Object("spawner", -1, {{KEYBOARD, 0, 0}})}));
    CInstance* made = nullptr;
    HandlerAt(0) = [&](CInstance* self, CInstance*) {
        Log(self);
        // The null test limits the handler to one creation. Were the new instance visited too, its
        // id would add a second entry to the log.
        if (made == nullptr)
            made = CreateDuringPass(0);
    };
    const int32_t id = Create(0)->id;
    Event_KeyboardAll(0);
    EXPECT_EQ(ran, (std::vector<Ran>{{id, KEYBOARD, 0}}));
}

}  // namespace
