// The networking record: the step's network pass of the socket table, the debugger link's message
// log, its thread for modal dialogs and its wait for the IDE, and the rollback session's built-in
// variables.

#include "Files/Debugger/Debugger_Link.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Option/Option_Main.h"
#include "Files/Rollback/Rollback_Builtins.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/NetworkServices.h"

namespace {

void NetworkPass()
{
    Network_Settings().debug = Options_State().networkDebug;
    Network_Update();
}

}  // namespace

void NetworkServices_Install()
{
    NetworkServices services = g_NetworkServices;
    services.networkingEvents = NetworkPass;
    services.debuggerLog = [](int kind, const char* text) { Debug_AddLogMessage(kind, "%s", text); };
    services.debuggerGameNote = [](int kind, const char* text) { Debug_AddGameNote(kind, "%s", text); };
    services.debuggerConnected = Debug_IsConnected;
    services.debuggerStartThread = Debug_StartThread;
    services.debuggerStopThread = Debug_StopThread;
    services.waitForDebugger = Debug_WaitForDebugger;
    services.registerRollbackVariables = Rollback_RegisterVariables;
    Services_Put(g_NetworkServices, services);
}
