#include "AppLayer/Entry.h"

#include "Files/IO/Dialog.h"
#include "Files/Run/Run_Main.h"
#include "Files/Window/Run_Window.h"

int krl::RunProgram(int argc, char** argv, platform::WindowSystem& windows, platform::DialogBackend* dialogs)
{
    // The window system brings its own dialogs, so others replace them only after it.
    Window_SetSystem(&windows);
    if (dialogs != nullptr)
        Dialog_SetBackend(dialogs);
    const int exitCode = WinMain(argc, argv);
    Window_SetSystem(nullptr);
    return exitCode;
}
