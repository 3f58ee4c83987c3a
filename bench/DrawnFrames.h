#pragma once
// A benchmark's frames in the editor drawn on SDL's offscreen OpenGL device (Mesa in software, as the
// tests run it), each onto a screen-sized surface, with the controller as self.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Controller.h"

namespace bench {

// Runs `setup` once, then `frame` per iteration.
template <typename Setup, typename Frame>
void DrawnFrames(benchmark::State& state, Setup setup, Frame frame)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = RunEditor(
        [&] {
            krl::With(qor::object::g, [&] {
                setup();
                const krl::Value target = krl::surface_create(640, 360);
                for (auto _ : state) {
                    krl::surface_set_target(target);
                    frame();
                    krl::surface_reset_target();
                }
                krl::surface_free(target);
            });
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

}  // namespace bench
