// The networking record's entry of the socket table: the step's network pass.

#include "Files/Networking/Network_Table.h"
#include "Files/Option/Option_Main.h"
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
    Services_Put(g_NetworkServices, services);
}
