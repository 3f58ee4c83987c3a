// The install routines of the records through which the core's lower layers call its higher ones
// (runtime/README.md). They fill the entries whose providers exist and keep the others, so a part
// built later that filled its own entry before start-up keeps it.

#include "Files/Code/CompiledCode.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Function/Function_Game.h"
#include "Files/IO/JSON.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/ObjectServices.h"

namespace {
// A dispose method runs as a script call of the method value, or of the function index, on the object.
void CallMethodOnSelf(WZObjectBase* self, const RValue* method)
{
    RValue result;
    Method_CallFromScript(Object_AsInstance(self), Object_AsInstance(self), result, 0, method, nullptr);
}

int32_t InstanceId(const WZObjectBase* instance) { return static_cast<const CInstance*>(instance)->id; }
}  // namespace

void ObjectServices_Install()
{
    ObjectServices services = g_ObjectServices;
    services.reportError = Error_ReportFatal;
    services.isCallable = RValue_IsMethodOrFunction;
    services.callMethod = CallMethodOnSelf;
    services.instanceId = InstanceId;
    services.jsonFromValue = JSON_FromValue;
    Services_Put(g_ObjectServices, services);
}

void CodeServices_Install()
{
    CodeServices services = g_CodeServices;
    services.objectName = Object_GetName;
    services.gameEndRequested = Game_EndRequested;
    services.collectWithTargets = Instance_CollectWithTargets;
    Services_Put(g_CodeServices, services);
}
