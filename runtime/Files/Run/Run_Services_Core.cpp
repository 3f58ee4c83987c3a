// The install routines of the records through which the core's lower layers call its higher ones
// (runtime/README.md), and of the built-in library's record for what the core already has (the
// resource census). They fill the entries whose providers exist and keep the others, so a part
// built later that filled its own entry before start-up keeps it.

#include "Files/Code/CompiledCode.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Debugger/Debugger_Eval.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Graphics/Graphics_GifWriter.h"
#include "Files/Graphics/Graphics_MessageBox.h"
#include "Files/IO/JSON.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Crash.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_ResourceCounts.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/BuiltinLibraryServices.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/EngineFrameServices.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Services/ScriptCoreServices.h"
#include "Files/VM/VM_Builtins.h"
#include "Files/VM/VM_Methods.h"
#include "Files/Variable/VariableInterpreter.h"
#include "Files/Window/Run_Window.h"

namespace {
// A dispose method runs as a script call of the method value, or of the function index, on the object.
void CallMethodOnSelf(WZObjectBase* self, const RValue* method)
{
    RValue result;
    Method_CallFromScript(Object_AsInstance(self), Object_AsInstance(self), result, 0, method, nullptr);
}

int32_t InstanceId(const WZObjectBase* instance) { return static_cast<const CInstance*>(instance)->id; }

// A finished error report ends the game after the frame.
void EndGameAfterError()
{
    g_RoomChangeCode = ROOM_CHANGE_END_AFTER_ERROR;
    Window_PostQuit();
}
}  // namespace

void ObjectServices_Install()
{
    ObjectServices services = g_ObjectServices;
    services.reportError = Error_Report;
    services.isCallable = RValue_IsMethodOrFunction;
    services.callMethod = CallMethodOnSelf;
    services.runMethodCode = VM_RunMethodCode;
    services.instanceId = InstanceId;
    services.jsonFromValue = JSON_FromValue;
    services.showMessage = [](const char* text) { ShowMessage(text); };
    services.collectExtraRoots = Debug_CollectEvalRoots;
    services.releaseInstancePhysics
        = [](WZObjectBase* instance) { Physics_ReleaseInstance(static_cast<CInstance*>(instance)); };
    Services_Put(g_ObjectServices, services);
}

void BuiltinLibraryServices_Install()
{
    BuiltinLibraryServices services = g_BuiltinLibraryServices;
    services.resourceCounts = Run_ResourceCounts;
    services.gifOpen = F_Gif_Open;
    services.gifAddSurface = F_Gif_Add_Surface;
    services.gifSave = F_Gif_Save;
    services.gifSaveBuffer = F_Gif_Save_Buffer;
    Services_Put(g_BuiltinLibraryServices, services);
}

void CodeServices_Install()
{
    CodeServices services = g_CodeServices;
    services.errorEventContext = Event_ErrorContext;
    services.endGame = EndGameAfterError;
    services.objectName = Object_GetName;
    services.gameEndRequested = Game_EndRequested;
    services.gameRunning = [] { return g_Runner.running; };
    services.collectWithTargets = Instance_CollectWithTargets;
    Variable_FillInterpreterServices(services);
    services.processMessages = [] { ProcessMessages(); };
    Services_Put(g_CodeServices, services);
}

void ScriptCoreServices_Install()
{
    ScriptCoreServices services = g_ScriptCoreServices;
    services.setInterpreterSwitch = VM_SetSwitch;
    services.debugGetCallstack = VM_DebugGetCallstack;
    Services_Put(g_ScriptCoreServices, services);
}

void EngineFrameServices_Install()
{
    EngineFrameServices services = g_EngineFrameServices;
    services.collisionPoint = Instance_CollisionPoint;
    services.crash = Crash_Now;
    Services_Put(g_EngineFrameServices, services);
}
