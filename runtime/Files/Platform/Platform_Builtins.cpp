// The application-surface and GUI built-ins, device and system information, the pause event, the
// cloud-save fronts and the analytics no-ops. Clipboard text and URLs have files of their own.

#include "Files/Platform/Platform_Builtins.h"

#include <cmath>
#include <string>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_DS.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/MachineId.h"
#include "Files/IO/Sandbox.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Platform/Platform_Stubs.h"
#include "Files/Platform/Platform_Video.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"

namespace {

constexpr size_t UDID_LIMIT = 2047;

// Releases what the value held before the pointer is overwritten, since afterwards nothing would
// lead to it.
void SetPointer(RValue* value, void* pointer)
{
    value->FreeOwned();
    value->ptr = pointer;
    value->flags = 0;
    value->kind = VALUE_PTR;
}

// A size of 0 or more counts as set and wins. A negative one falls back to the application
// surface, or to the back buffer when the GUI is maximised or no surface is in use. The scale then
// divides it, with the fraction cut off: 1365 at scale 2 gives 682.
int GuiExtent(int set, int backBuffer, int surface, float scale)
{
    const GuiSettings& gui = Gui_Settings();
    int extent = set;
    if (extent < 0)
        extent = gui.maximise || !Display_State().surfaceInUse ? backBuffer : surface;
    // A scale of 0 counts as 1, which avoids a division by zero.
    const float divisor = scale == 0.0f ? 1.0f : scale;
    return static_cast<int>(static_cast<float>(extent) / divisor);
}

bool ArgumentIsString(const RValue& value) { return value.Kind() == VALUE_STRING; }

// Both cloud saves take two arguments, at least one of them a text; false after the error.
bool CloudArgumentsValid(int argc, RValue* args)
{
    if (argc != 2) {
        Error_Raise("Illegal argument count");
        return false;
    }
    if (!ArgumentIsString(args[0]) && !ArgumentIsString(args[1])) {
        Error_Raise("Illegal argument type");
        return false;
    }
    return true;
}

// There is no cloud transport: a save answers the number the next request would get, and nothing
// follows it.
double NextRequestNumber() { return *Async_NextIdAddress(); }

// A GUI size changed while the GUI events draw takes effect for the rest of them. Elsewhere the
// mouse's window-to-GUI matrix follows at once, and the drawing waits for the next GUI set-up, so
// the view matrix of the room being drawn is left alone.
void ApplyGuiChange()
{
    if (Gui_Settings().inGui)
        g_GraphicsServices.applyGuiMatrix();
    else
        g_GraphicsServices.rebuildWindowToGui();
}

}  // namespace

// ---- Application surface and GUI ----

void F_ApplicationSurfaceEnable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    PlatformState& state = Platform_State();
    // The size is remembered only while the surface is still on, so switching it off a second time
    // keeps the size from before the first. This has to come before the flag changes.
    if (state.surfaceEnabled) {
        state.restoreWidth = Display_State().surfaceWidth;
        state.restoreHeight = Display_State().surfaceHeight;
    }
    state.surfaceEnabled = WZGR(args, 0) > 0.5;
}

void F_ApplicationSurfaceIsEnabled(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = Platform_State().surfaceEnabled ? 1.0 : 0.0;
}

void F_ApplicationSurfaceDrawEnable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Kept apart from surfaceEnabled: this flag can change without touching the surface itself or
    // its remembered size.
    Platform_State().surfaceDrawn = WZGR(args, 0) > 0.5;
}

void F_ApplicationGetPosition(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GR_Application_Get_Position(&x1, &y1, &x2, &y2);
    // The result must be an array before anything can be appended; it ends up with four reals in
    // the order x1, y1, x2, y2.
    Array_CreateResult(result);
    for (const int corner : {x1, y1, x2, y2})
        Array_Append(result, RValue(static_cast<double>(corner)));
}

void F_DisplaySetGuiSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    GuiSettings& gui = Gui_Settings();
    // Replaces the settings as a whole, so an earlier maximise, offset or scale is dropped. Only
    // inGui is carried over, because ApplyGuiChange chooses its path by it. A negative size leaves
    // that side unset, and GuiExtent then falls back to the surface or back buffer.
    gui = GuiSettings{WZGI32(args, 0), WZGI32(args, 1), false, GUI_NO_OFFSET, GUI_NO_OFFSET, 1.0f, 1.0f, gui.inGui};
    ApplyGuiChange();
    result = 0.0;
}

void F_DisplaySetGuiMaximise(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    GuiSettings& gui = Gui_Settings();
    // The sizes of -1 make GuiExtent use the back buffer, and the other fields start from their
    // defaults so that arguments left out keep them.
    gui = GuiSettings{-1, -1, true, GUI_NO_OFFSET, GUI_NO_OFFSET, 1.0f, 1.0f, gui.inGui};
    // Exactly two arguments of -1 mean a plain maximise with the defaults. The count is tested
    // first, so the arguments are read here only when there are two.
    if (argc != 2 || WZGR(args, 0) != -1.0 || WZGR(args, 1) != -1.0) {
        // The table gives the order of the arguments: both scales, then both offsets. Anything
        // past the fourth is ignored. Scales of 2 and 2 on a back buffer 1280 wide make the GUI
        // 640 wide.
        float* const fields[] = {&gui.xScale, &gui.yScale, &gui.xOffset, &gui.yOffset};
        for (int i = 0; i < argc && i < 4; ++i)
            *fields[i] = WZGF(args, i);
    }
    ApplyGuiChange();
}

void F_DisplayGetGuiWidth(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const DisplayState& display = Display_State();
    // Worked out afresh at each call, so it follows a change of the back buffer or surface without
    // a new GUI call.
    result = GuiExtent(Gui_Settings().width, display.backBufferWidth, display.surfaceWidth, Gui_Settings().xScale);
}

void F_DisplayGetGuiHeight(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const DisplayState& display = Display_State();
    result = GuiExtent(Gui_Settings().height, display.backBufferHeight, display.surfaceHeight, Gui_Settings().yScale);
}

void F_DisplayGetDpiX(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Platform_GetDpiX());
}

void F_DisplayGetDpiY(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Platform_GetDpiY());
}

void F_ReleaseMode(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The sense is reversed: release mode on, an argument of 0.5 or more, turns the checks off.
    // The flag and the grid's own setting are changed together so that they agree.
    const bool checks = WZGR(args, 0) < 0.5;
    Platform_State().runtimeChecks = checks;
    DsGrid_SetChecked(checks);
}

void F_CodeIsCompiled(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 1.0; }

// ---- Device ----

void F_DeviceTilt(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_DeviceIsKeypadOpen(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_GetDevice(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void F_GetTimer(RValue& result, CInstance*, CInstance*, int, RValue*) { result = static_cast<double>(Timing_Time()); }

void F_WindowHasFocus(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The handle is tested first, so without a window the answer is 0 whatever the focus flag
    // says.
    result = Window_Handle() != nullptr && Window_State().focused ? 1.0 : 0.0;
}

// The window commands of the system menu that the editor asks for: minimise (0xF020) is carried
// out and answers 1; any other command answers 0.
void F_WindowCommandRun(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    constexpr int MINIMISE = 0xF020;
    // Set first, so a missing window and an unknown command both answer 0 without a branch of
    // their own.
    result = 0.0;
    platform::Window* window = Window_Handle();
    if (window != nullptr && WZGI32(args, 0) == MINIMISE) {
        window->Minimise();
        result = 1.0;
    }
}

// ---- Operating system ----

void F_OsGetInfo(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The driver names its adapter; OpenGL reports no ids or memory sizes, so those stay zero, and
    // before graphics start the name is empty.
    const std::string description = GR_D3D_Device != nullptr ? GR_D3D_Device->AdapterDescription() : std::string();
    // The first entry borrows the characters of description, so that string has to outlive the
    // call that builds the map.
    const DsMapPair adapter[]
        = {{"video_adapter_description", 0.0, description.c_str()}, {"video_adapter_vendorid", 0.0, nullptr},
            {"video_adapter_deviceid", 0.0, nullptr}, {"video_adapter_subsysid", 0.0, nullptr},
            {"video_adapter_revision", 0.0, nullptr}, {"video_adapter_dedicatedvideomemory", 0.0, nullptr},
            {"video_adapter_dedicatedsystemmemory", 0.0, nullptr}, {"video_adapter_sharedsystemmemory", 0.0, nullptr}};
    const int map = DsMap_CreateWithPairs(static_cast<int>(std::size(adapter)), adapter);
    // Pointers cannot go through the table of pairs above, so they are added one by one. The
    // context and swap chain are there as null pointers, so a script that looks up these keys
    // still finds them.
    for (const auto& [key, pointer] : {std::pair<const char*, void*>{"video_d3d11_device", GR_D3D_Device},
             std::pair<const char*, void*>{"video_d3d11_context", nullptr},
             std::pair<const char*, void*>{"video_d3d11_swapchain", nullptr}}) {
        // Made anew for each entry, so no text or pointer carries over from the one before.
        RValue name;
        RValue::SetString(&name, key);
        RValue value;
        SetPointer(&value, pointer);
        DsMap_AddValue(map, &name, &value);
    }
    std::string udid = Platform_GetMachineId();
    // Cuts only a longer id; an unconditional resize would pad a shorter one with zero characters.
    if (udid.size() > UDID_LIMIT)
        udid.resize(UDID_LIMIT);
    DsMap_AddString(map, "udid", udid.c_str());
    DsMap_AddNumber(map, "is64bit", 1.0);
    // The script receives the map's number, and nothing here destroys the map, so it lives on
    // after the call.
    result = static_cast<double>(map);
}

void F_OsGetConfig(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, GameData_State().configurationName);
}

void F_OsGetLanguage(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, Platform_GetLanguageCode());
}

void F_OsGetRegion(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, Platform_GetRegionCode());
}

void F_OsIsPaused(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Only reads the flag; asking more than once in a frame does not use it up.
    result = Platform_State().pausedThisFrame ? 1.0 : 0.0;
}

void F_OsIsNetworkConnected(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // A missing argument counts as 1. Values 0 to 3 are accepted and all lead to the same check,
    // as the number is not passed on; -1 or 4 raises the error and answers false.
    const int attempt = argc > 0 ? WZGI32(args, 0) : 1;
    if (attempt < 0 || attempt > 3) {
        Error_Raise("os_is_network_connected called with unsupported attempt_connection parameter (%d)\n", attempt);
        result = false;
        return;
    }
    result = Platform_IsInternetConnected();
}

void F_NoEffectZero(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void F_NoEffect(RValue&, CInstance*, CInstance*, int, RValue*) { }

void F_AnalyticsEventExt(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Checks the pairs from the second argument on and sends nothing. With five arguments, 1 and 2
    // form one pair and 3 and 4 the next; the first argument is not looked at. The first bad pair
    // raises the error and ends the check.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!ArgumentIsString(args[i]) || args[i + 1].Kind() != VALUE_REAL) {
            Error_Raise("malformed analytics parameter must be string, number pair");
            return;
        }
    }
}

void F_StubString(RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetString(&result, ""); }

// ---- Cloud saves ----

void F_CloudFileSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!CloudArgumentsValid(argc, args))
        return;
    // Every failure below answers 0, and only a file that could be read gets a request number.
    result = 0.0;
    const char* name = WZGS(args, 0);
    char path[1024] = "";
    // A file in the save area hides one of the same name in the bundle.
    if (LoadSave_SaveFileExists(name))
        LoadSave_SavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name))
        LoadSave_BundlePath(path, sizeof path, name);
    // The path starts empty and is filled only when a file was found, so an empty one means that
    // neither place has it.
    if (path[0] == '\0') {
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    int size = 0;
    // The contents are read only to find out whether the file can be read, then freed at once.
    char* data = LoadSave_ReadFile(path, &size);
    if (data == nullptr) {
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", path);
        return;
    }
    Mem_Free(data);
    result = NextRequestNumber();
}

void F_CloudStringSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!CloudArgumentsValid(argc, args))
        return;
    // The text is not looked at beyond its type, so an empty one is answered like any other.
    result = NextRequestNumber();
}

// The counter is read but not advanced here, so two calls with no real request between them answer
// the same number.
void F_CloudSynchronise(RValue& result, CInstance*, CInstance*, int, RValue*) { result = NextRequestNumber(); }

void Platform_InitFunctions()
{
#define PLATFORM_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    // The list gives name, argument count and function, while Function_Add wants the function
    // before the count; the macro swaps them. A new built-in of this kind is registered by adding
    // it to the list.
    PLATFORM_BUILTINS(PLATFORM_REGISTER)
#undef PLATFORM_REGISTER
    Video_InitFunctions();
    Platform_InitStubFunctions();
}
