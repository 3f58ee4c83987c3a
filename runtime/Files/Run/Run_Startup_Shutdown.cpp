// The shutdown of a pass, in the fixed order that lets each part free what it owns while the parts
// it refers to still exist.

#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Exception.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Function/Function_Registry.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/IO/File_Builtins.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Run/Run_Window.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/Variable/VariableAccess.h"

// Input recording and the profiler close here once this runtime has them.
void Runner_PreShutdown() { }

void Runner_Shutdown()
{
    try {
        // Files still open are saved while everything they may refer to exists.
        File_FreeAll();
        Function_FreeAll();
        Run_FreeRooms();
        Room_FreeAll();
        Instance_DeleteAll();
        Run_FreeCarriedInstances();
        Object_FreeAll();
        Script_Free();
        Code_FreeTable();
        Variable_FreeTables();
        Error_SetVariableTablesExist(false);
        // The device draws into the window: it goes first.
        GR_D3D_Finish();
        Window_Destroy();
        Buffer_FreeAll();
        GC_Shutdown();
        GC_StopThread();
        DS_FreeAll();
        GC_CollectFull();
        GC_Reset();
    } catch (const WZKRLException& exception) {
        Exception_HandleUnhandled(exception.value);
    }
}
