// Preloaded into a program (LD_PRELOAD), ends it the moment its first frame is presented, so that the
// time of the whole process is the time from exec to the first frame on the screen. The frame is
// presented first; the end skips the program's own shutdown, which is not part of its start.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    if (auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow")))
        swap(window);
    _exit(0);
}

// A software renderer on X11 shows its frames through the window's image instead.
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rectangles, int count)
{
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    if (auto update = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects")))
        update(window, rectangles, count);
    _exit(0);
}
