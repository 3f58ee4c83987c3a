// The debugger record: the link's poll and pause, where bytecode is in its source, and breakpoint
// conditions.

#include "Files/Debugger/Debugger_Eval.h"
#include "Files/Debugger/Debugger_Lines.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/DebuggerServices.h"

void DebuggerServices_Install()
{
    DebuggerServices services = g_DebuggerServices;
    services.poll = Debug_Poll;
    services.pausedLoop = [] { return Debug_WaitWhilePaused() ? 1 : 0; };
    services.debugId = Debug_CodeDebugId;
    services.lineForOffset = Debug_LineForOffset;
    services.lineText = Debug_LineText;
    services.sourceName = Debug_SourceName;
    services.holdError = Debug_HoldError;
    services.evaluateCondition = Debug_EvalCondition;
    Services_Put(g_DebuggerServices, services);
}
