// Misc_InitFunctions: the miscellaneous family in its registration order.

#include "Files/GameFunction/Function_DebugRegister.h"

#include <type_traits>

#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Debug.h"
#include "Files/Function/Function_GC.h"
#include "Files/GameFunction/Function_GameSpeed.h"
#include "Files/Services/BuiltinLibraryServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Services/ScriptCoreServices.h"
#include "Files/WorldFunction/Function_Alarm.h"
#include "Files/WorldFunction/Function_Event.h"
#include "Files/WorldFunction/Function_Variable.h"

namespace {

// Registered once; the body is looked up on each call, so the record's current entry answers.
template <auto& record, auto entry>
void Forward(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    (record.*entry)(result, self, other, argc, args);
}

// A list row gives name, argument count and function, while Function_Add takes the function before
// the count. The semicolon is part of the macro, so rows can follow one another with nothing
// between them.
#define MISC_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
// Record and member are template arguments, so a row gets its own Forward instance, a plain
// function pointer that needs no stored state.
#define MISC_REGISTER_FORWARDED(name, argumentCount, record, entry)                                                    \
    Function_Add(name, Forward<record, &std::remove_reference_t<decltype(record)>::entry>, argumentCount, 0);

}  // namespace

// A built-in's index follows from this order, so moving a list renumbers those behind it. Both
// flags are read only here; a later change takes effect after Function_FreeAll and another call.
void Misc_InitFunctions()
{
    EVENT_BUILTINS(MISC_REGISTER)
    if (!g_ExternalFunctionsOff) {
        // Leaving these out moves the later built-ins down.
        EXTERNAL_BUILTINS(MISC_REGISTER)
    }
    MISC_WINDOW_BUILTINS(MISC_REGISTER_FORWARDED)
    // show_debug_message .. debug_event, then debug_get_callstack.
    DEBUG_OUTPUT_BUILTINS(MISC_REGISTER)
    MISC_CALLSTACK_BUILTINS(MISC_REGISTER_FORWARDED)
    if (g_ExtendedFeatures) {
        MISC_GIF_BUILTINS(MISC_REGISTER_FORWARDED)
    }
    ALARM_BUILTINS(MISC_REGISTER)
    VARIABLE_BUILTINS(MISC_REGISTER)
    GC_BUILTINS(MISC_REGISTER)
    MISC_CLIPBOARD_BUILTINS(MISC_REGISTER_FORWARDED)
    DATE_BUILTINS(MISC_REGISTER)
    GAME_SPEED_BUILTINS(MISC_REGISTER)
    EXTENSION_BUILTINS(MISC_REGISTER)
}
