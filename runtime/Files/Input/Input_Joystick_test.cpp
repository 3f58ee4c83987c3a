// The joystick event pass over SDL's virtual joysticks: the first joystick's stick and buttons raise
// the joystick rows of the mouse events on every listener.

#include "Files/Input/Input_Joystick.h"

#include <SDL.h>

#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "Files/Run/Step_World_test.h"
#include "platform/gamepads.h"

namespace {

using namespace step_test;

constexpr uint32_t MOUSE = 6;

class JoystickPassTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // The pass keeps its answer about listeners across tests, so it must be forgotten before
        // each one loads its own objects.
        Run_JoystickForget();
        Gamepad_Init(platform::OpenSdlGamepadSource());
    }

    void TearDown() override
    {
        Gamepad_Shutdown();
        GamepadMappings_Clear();
        Async_ProcessRequests([](int) {});
        Run_JoystickForget();
        StepTest::TearDown();
    }

    // A raw virtual joystick of two axes and eight buttons; its handle.
    static SDL_Joystick* AttachStick()
    {
        SDL_VirtualJoystickDesc description;
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.naxes = 2;
        description.nbuttons = 8;
        description.name = "virtual stick";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        // The instance id stays with the device, whereas the index can shift as devices come and
        // go.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        // SDL finds a handle by id only for a joystick that is already open, and nothing here
        // opens it, so the rescan has to come before the lookup.
        Gamepad_Rescan();
        return SDL_JoystickFromInstanceID(id);
    }
};

TEST_F(JoystickPassTest, TheStickAndButtonsRaiseTheirRowsOnly)
{
    // Left, right and button 3 of joystick 1, and left of joystick 2. Rows 17 and 31 are there to
    // show that they stay silent.
    ASSERT_TRUE(LoadListed({Object("stick", -1, {{MOUSE, 16, 0}, {MOUSE, 17, 0}, {MOUSE, 23, 0}, {MOUSE, 31, 0}})}));
    LogWith(0);
    const int32_t id = Create(0)->id;
    SDL_Joystick* stick = AttachStick();
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    Run_Joystick();
    EXPECT_TRUE(ran.empty()) << "centred, nothing held";

    // The lowest SDL axis value is the far left, well below the pass's lower threshold; 0 is the
    // centre.
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    // A virtual joystick's new values show only after an update.
    SDL_JoystickUpdate();
    Run_Joystick();
    EXPECT_EQ(ran, (std::vector<Ran>{{id, MOUSE, 16}}));

    ran.clear();
    SDL_JoystickSetVirtualAxis(stick, 0, 0);
    // SDL counts buttons from 0, so index 2 is button 3 and raises 20 + 3 = 23.
    SDL_JoystickSetVirtualButton(stick, 2, 1);
    SDL_JoystickUpdate();
    Run_Joystick();
    EXPECT_EQ(ran, (std::vector<Ran>{{id, MOUSE, 23}}));
}

TEST_F(JoystickPassTest, WithoutListenersWhenFirstRunNothingIsEverRaised)
{
    ASSERT_TRUE(LoadListed({Object("other", -1, {{MOUSE, 4, 0}})}));
    // Event 4 is no joystick row, so this first pass settles on no listeners. That answer outlasts
    // the second load, and the stick held left below raises nothing.
    Run_Joystick();
    ASSERT_TRUE(LoadListed({Object("stick", -1, {{MOUSE, 16, 0}})}));
    LogWith(0);
    Create(0);
    SDL_Joystick* stick = AttachStick();
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickUpdate();
    Run_Joystick();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
