// The X server going away under the window. Xlib's own answer is exit(), whose static destructors
// then talk to the dead connection again and spin for ever (deaf to SIGTERM, whose handler only
// queues an event for a loop that no longer runs). Here the program ends at once instead, saying
// why: the last autosave stays on disk, and the marker of the run that did not end in order offers
// it at the next start.

// First: Xlib's macros (None, ...) would change the words of the platform's own headers.
#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

namespace platform::sdl {

namespace {

int EndWithoutTheDisplay(Display*)
{
    static const char message[] = "The display is gone: the program ends now. The last autosave is kept and is "
                                  "offered at the next start.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(DISPLAY_LOST_EXIT_CODE);
}

}  // namespace

void EndOnDisplayLoss()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(EndWithoutTheDisplay);
}

}  // namespace platform::sdl
