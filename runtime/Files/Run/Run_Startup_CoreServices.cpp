// The one place that fills the services records through which the core's lower layers call its
// higher ones (runtime/README.md). Entries of parts not built yet keep their null services.

#include "Files/Base/ObjectServices.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Function/Function_Game.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Startup.h"

namespace {
// A dispose method runs as a script call of the method value, or of the function index, on the object.
void CallMethodOnSelf(WZObjectBase* self, const RValue* method)
{
    RValue result;
    Method_CallFromScript(Object_AsInstance(self), Object_AsInstance(self), result, 0, method, nullptr);
}

int32_t InstanceId(const WZObjectBase* instance) { return static_cast<const CInstance*>(instance)->id; }
}  // namespace

void CoreServices_Install()
{
    g_ObjectServices.reportError = Error_ReportFatal;
    g_ObjectServices.isCallable = RValue_IsMethodOrFunction;
    g_ObjectServices.callMethod = CallMethodOnSelf;
    g_ObjectServices.instanceId = InstanceId;
    g_CodeServices.objectName = Object_GetName;
    g_CodeServices.gameEndRequested = Game_EndRequested;
    g_CodeServices.collectWithTargets = Instance_CollectWithTargets;
}
