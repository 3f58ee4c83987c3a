// The per-frame pad read: Gamepad_Update with all twelve pads attached (four controllers, eight raw
// joysticks of which four have a mapping) over SDL's virtual joysticks. Goal: at most 20 us a frame.
// The frame allocates nothing: values go through fixed arrays and slot arrays of unchanged sizes.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "platform/gamepads.h"

namespace {

void AttachVirtual(bool controller)
{
    SDL_VirtualJoystickDesc description;
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 6;
    description.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : 16;
    description.nhats = controller ? 0 : 1;
    description.name = "bench pad";
    SDL_JoystickAttachVirtualEx(&description);
}

void BM_GamepadUpdateTwelvePads(benchmark::State& state)
{
    DS_InitLock();
    Gamepad_Init(platform::OpenSdlGamepadSource());
    for (int pad = 0; pad < GAMEPAD_CONTROLLER_PADS; ++pad)
        AttachVirtual(true);
    for (int pad = 0; pad < GAMEPAD_RAW_PADS; ++pad)
        AttachVirtual(false);
    Gamepad_Rescan();
    for (int pad = GAMEPAD_CONTROLLER_PADS; pad < GAMEPAD_CONTROLLER_PADS + 4; ++pad) {
        const std::string guid = Gamepad_GetSlot(pad)->GuidText();
        Gamepad_GetSlot(pad)->SetTestMapping(GamepadMapping_Parse((guid
            + ",Mapped,a:b0,b:b1,x:b2,y:b3,dpup:h0.1,dpdown:h0.4,leftx:a0,lefty:a1,+rightx:a2,-rightx:a3,"
              "lefttrigger:a4,righttrigger:a5,platform:Linux")
                                                                      .c_str()));
    }
    Gamepad_Update();
    Async_ProcessRequests([](int) {});
    for (auto _ : state)
        Gamepad_Update();
    Gamepad_Shutdown();
    GamepadMappings_Clear();
}
BENCHMARK(BM_GamepadUpdateTwelvePads)->Unit(benchmark::kMicrosecond);

}  // namespace
