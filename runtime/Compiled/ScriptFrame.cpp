/*
 * Prints each script call's name when the trace option is on.
 */
#include "Compiled/ScriptFrame.h"

#include "Files/Debug/Console.h"
#include "Files/Option/Option_Main.h"

void ScriptFrame::TraceCall(const char* name)
{
    if (Options_State().trace)
        DebugConsole->Output("script call = %s\n", name);
}
