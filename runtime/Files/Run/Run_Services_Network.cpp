// The networking record's entries: the step's network pass over the socket table, and the rollback
// session's built-in variables.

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
    services.registerRollbackVariables = Rollback_RegisterVariables;
    Services_Put(g_NetworkServices, services);
}
