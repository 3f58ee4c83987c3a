#pragma once
// The graphics fixture on OpenGL: SDL's offscreen driver, Mesa drawing in software, no display needed.

#include <SDL_hints.h>

#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "platform/sdl/sdl_window_system.h"

// The offscreen driver is chosen before any window system starts SDL's video.
inline const bool s_offscreen = SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);

using GlGraphicsFixture = GraphicsFixture<platform::sdl::SdlWindowSystem>;
