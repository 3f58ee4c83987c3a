// The editor: the runtime with the editor's code, in an SDL window, on the game data beside the
// program. With -headless it starts on SDL's offscreen driver, runs the start-up and ends.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppLayer/Entry.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

constexpr int NO_DISPLAY = 2;

bool Requested(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

// SDL falls back to a driver that shows nothing when no display answers; a window there would run
// unseen, so only an explicit choice of such a driver counts.
bool DisplayShowsWindows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible
        = driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool headless = Requested(argc, argv, "-headless");
    if (headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::sdl::SdlWindowSystem system;
    if (!system.HasDisplay() || (!headless && !DisplayShowsWindows())) {
        std::fprintf(stderr,
            "vornalt: no display to open the editor's window on (%s). Start it from a desktop session, or run it "
            "without a window with -headless.\n",
            system.HasDisplay() ? "only a driver that shows nothing was found" : SDL_GetError());
        return NO_DISPLAY;
    }
    return krl::RunProgram(argc, argv, system);
}
