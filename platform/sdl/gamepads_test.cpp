// The pads' refresh over an SDL virtual joystick: a read after it sees what the device holds, whether
// the window's event pump or the refresh itself brought the device up to date.

#include "platform/gamepads.h"
#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform::sdl {
namespace {

class SdlPadRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.HasDisplay());
        source = OpenSdlGamepadSource();
        ASSERT_TRUE(source->Supported()) << SDL_GetError();
        SDL_VirtualJoystickDesc description;
        SDL_zero(description);
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        description.nbuttons = 1;
        description.name = "virtual stick";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(index, 0) << SDL_GetError();
        id = SDL_JoystickGetDeviceInstanceID(index);
        std::vector<PadDevice> listed;
        source->Devices(listed);
        ASSERT_EQ(listed.size(), 1u);
    }

    void TearDown() override
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id)
                SDL_JoystickDetachVirtual(index);
        SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
        SDL_JoystickEventState(SDL_ENABLE);
    }

    void Pump()
    {
        Event event;
        while (system.PollEvent(event)) { }
    }

    bool Held()
    {
        JoystickState state;
        EXPECT_TRUE(source->ReadJoystick(id, state));
        return state.buttons[0] != 0;
    }

    test::OffscreenDriver driver;
    SdlWindowSystem system;
    std::unique_ptr<GamepadSource> source;
    SDL_JoystickID id = -1;
};

TEST_F(SdlPadRefreshTest, AReadAfterTheRefreshSeesTheDeviceWithOrWithoutAPumpBefore)
{
    struct Case {
        const char* name;
        bool pump;
        bool autoUpdate;  // SDL's pump updates the devices itself
        bool events;      // joystick events are on (else the pump leaves the devices alone)
    };
    const Case cases[] = {
        {"no pump since the last refresh", false, true, true},
        {"a pump that updated the devices", true, true, true},
        {"a pump told not to update them", true, false, true},
        {"a pump with joystick events off", true, true, false},
    };
    bool pressed = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, c.autoUpdate ? "1" : "0");
        SDL_JoystickEventState(c.events ? SDL_ENABLE : SDL_IGNORE);
        pressed = !pressed;
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), 0, pressed ? 1 : 0);
        if (c.pump)
            Pump();
        source->Refresh();
        EXPECT_EQ(Held(), pressed);
    }
}

}  // namespace
}  // namespace platform::sdl
