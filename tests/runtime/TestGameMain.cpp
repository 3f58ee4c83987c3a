// The end-to-end test program: the runtime in an SDL window, with the code of TestGame.cpp.

#include "Files/Run/Run_Main.h"
#include "Files/Window/Run_Window.h"
#include "platform/sdl/sdl_window_system.h"

int main(int argc, char** argv)
{
    platform::sdl::SdlWindowSystem system;
    Window_SetSystem(&system);
    const int exitCode = WinMain(argc, argv);
    Window_SetSystem(nullptr);
    return exitCode;
}
