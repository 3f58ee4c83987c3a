/*
 * Registers six variables whose values are produced anew on each read. Each getter is a small
 * function without arguments, which Read adapts to the signature the variable table takes.
 */
#include "Files/Platform/Platform_Variables.h"

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Value/Value.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

constexpr double OS_TYPE_THIS_PLATFORM = 0.0;
constexpr double NO_DEVICE = -1.0;
constexpr double NOT_A_BROWSER = -1.0;

// The function is a template argument, so each variable gets its own plain function pointer and no
// lookup by name is needed at read time.
template <auto Value>
bool Read(CInstance*, int, RValue* out)
{
    *out = Value();
    return true;
}

double OsType() { return OS_TYPE_THIS_PLATFORM; }
double OsDevice() { return NO_DEVICE; }
double OsBrowser() { return NOT_A_BROWSER; }
// Read from the display state each time, so a changed back buffer shows at the next read.
double BrowserWidth() { return Display_State().backBufferWidth; }
double BrowserHeight() { return Display_State().backBufferHeight; }

}  // namespace

void OS_RegisterVariables()
{
    Variable_BuiltIn_Add("os_type", Read<OsType>, nullptr);
    Variable_BuiltIn_Add("os_device", Read<OsDevice>, nullptr);
    Variable_BuiltIn_Add("os_version", Read<Platform_GetOSVersion>, nullptr);
    Variable_BuiltIn_Add("os_browser", Read<OsBrowser>, nullptr);
    Variable_BuiltIn_Add("browser_width", Read<BrowserWidth>, nullptr);
    Variable_BuiltIn_Add("browser_height", Read<BrowserHeight>, nullptr);
}
