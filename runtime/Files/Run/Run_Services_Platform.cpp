// The platform record's entries of the extension binding (the external built-ins, the calls of
// extension functions by number, the package options) and of the platform built-ins (the pause
// event, clipboard text).

#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_CallShapes.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Extension/Extension_Records.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/PlatformServices.h"

namespace {

// Translates the text flags into DLL_KIND values, then hands the definition to DLL_Define and
// returns its answer. With argc 0 the loop never reads stringArguments, so it may be null then.
int DefineExternal(
    const char* library, const char* function, int callType, int argc, const bool* stringArguments, bool stringResult)
{
    int kinds[EXTENSION_MOST_ARGUMENTS] = {};
    for (int i = 0; i < argc && i < EXTENSION_MOST_ARGUMENTS; ++i)
        kinds[i] = stringArguments[i] ? DLL_KIND_TEXT : DLL_KIND_NUMBER;
    return DLL_Define(library, function, callType, argc, kinds, stringResult);
}

// Lookup by name where a negative id means not found. The index is written on a hit alone, so
// after a miss the caller's variable still holds its old value.
bool FindExtensionFunction(const char* name, int* index)
{
    const int found = Extension_FindFunctionId(name);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

void CallExtensionFunction(CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result)
{
    Extension_CallByIndex(self, other, index, argc, args, result);
}

// The package is looked up by name on each call; a name that matches no package gives -1.
int OptionCount(const char* package) { return Extension_GetOptionCount(Extension_FindPackage(package)); }

const char* OptionName(const char* package, int option)
{
    // The name can come back null; callers get an empty text instead, so they need no null check.
    const char* name = Extension_GetOptionName(Extension_FindPackage(package), option);
    return name != nullptr ? name : "";
}

void OptionValue(const char* package, const char* option, RValue* out)
{
    Extension_GetOptionValue(Extension_FindPackage(package), option, out);
}

}  // namespace

// Fills the caller's working copy and publishes nothing: PlatformServices_Install sets the window
// and input entries first, calls this, and then puts the finished record in place.
void PlatformServices_FillPlatform(PlatformServices& services)
{
    services.defineExternal = DefineExternal;
    services.callExternal = DLL_Call;
    services.freeExternalLibrary = DLL_Free;
    services.findExtensionFunction = FindExtensionFunction;
    services.callExtensionFunction = CallExtensionFunction;
    services.extensionOptionCount = OptionCount;
    services.extensionOptionName = OptionName;
    services.extensionOptionValue = OptionValue;
    services.updatePauseEvent = OS_UpdatePauseEvent;
    services.clipboardHasText = F_ClipboardHasText;
    services.clipboardGetText = F_ClipboardGetText;
    services.clipboardSetText = F_ClipboardSetText;
}
