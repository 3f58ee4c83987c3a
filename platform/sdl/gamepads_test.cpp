// The pads' source over an SDL virtual joystick: it brings its devices up to date itself, once a
// frame, and SDL's event pump leaves them alone.

#include "platform/gamepads.h"
#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform::sdl {
namespace {

// A one-button virtual stick; its device index, or -1.
int AttachVirtualStick()
{
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    description.nbuttons = 1;
    description.name = "virtual stick";
    return SDL_JoystickAttachVirtualEx(&description);
}

class SdlPadRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.HasDisplay());
        source = OpenSdlGamepadSource();
        ASSERT_TRUE(source->Supported()) << SDL_GetError();
        const int index = AttachVirtualStick();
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

TEST_F(SdlPadRefreshTest, TheRefreshBringsTheDevicesUpToDateAndThePumpLeavesThemAlone)
{
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), 0, 1);
    Pump();
    EXPECT_FALSE(Held()) << "the pump updated the device";
    source->Refresh();
    EXPECT_TRUE(Held());
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id), 0, 0);
    source->Refresh();
    EXPECT_FALSE(Held());
}

// The source gives the updates back to SDL's pump when it goes.
TEST_F(SdlPadRefreshTest, WithoutTheSourceThePumpUpdatesTheDevices)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);  // keeps the virtual stick past the source
    source.reset();
    SDL_Joystick* stick = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    // Each round of polls pumps once.
    for (const Uint8 held : {1, 0, 1}) {
        SDL_JoystickSetVirtualButton(stick, 0, held);
        Pump();
        EXPECT_EQ(SDL_JoystickGetButton(stick, 0), held);
    }
    SDL_JoystickClose(stick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// With no pad open through the source, a refresh only looks for pads plugged in, and not at every
// frame: some refreshes leave the devices alone, and a change is still seen within half a second.
TEST(SdlPadIdleRefreshTest, WithNoPadOpenTheRefreshLooksOnceInAFewFrames)
{
    test::OffscreenDriver driver;
    SdlWindowSystem system;
    ASSERT_TRUE(system.HasDisplay());
    std::unique_ptr<GamepadSource> source = OpenSdlGamepadSource();
    ASSERT_TRUE(source->Supported()) << SDL_GetError();
    const int index = AttachVirtualStick();
    ASSERT_GE(index, 0) << SDL_GetError();
    // Opened beside the source, which keeps no pad open, so only the source's looks update it.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    const auto refreshesUntil = [&](Uint8 held) {
        SDL_JoystickSetVirtualButton(stick, 0, held);
        int refreshes = 0;
        while (SDL_JoystickGetButton(stick, 0) != held && refreshes < 100) {
            source->Refresh();
            ++refreshes;
        }
        return refreshes;
    };
    EXPECT_EQ(refreshesUntil(1), 1) << "the first refresh looks";
    const int untilReleased = refreshesUntil(0);
    EXPECT_GT(untilReleased, 1);
    EXPECT_LE(untilReleased, 30);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace platform::sdl
