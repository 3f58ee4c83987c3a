// The shutdown of a pass, in the fixed order that lets each part free what it owns while the parts
// it refers to still exist.

#include "Files/Profiler/Profiler.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Profiler/Profiler_Dump.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Exception.h"
#include "Files/Value/Struct.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/WorldFunction/Function_Method.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Lights.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_VertexBuffer.h"
#include "Files/Graphics_API/Graphics_VertexFormat.h"
#include "Files/IO/File_Builtins.h"
#include "Files/Input/Input_Gestures.h"
#include "Files/Input/Input_State.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Window/Run_Window.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Video/Video_Player.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeSource/TimeSource.h"
#include "Files/Variable/VariableAccess.h"

// The profiler closes here once this runtime has it.
void Runner_PreShutdown() { IO_Shutdown(); }

void Runner_Shutdown()
{
    try {
        // Files still open are saved while everything they may refer to exists.
        File_FreeAll();
        Debug_Reset();
        Network_Shutdown();
        // The last report still names the code units and built-ins.
        Profiler_DumpAtExit();
        Profiler_Free();
        // The video's threads end before anything they hand frames or events to goes.
        Video_Shutdown();
        Audio_Shutdown();
        HighScore_Save();
        Function_FreeAll();
        Run_FreeRooms();
        Room_FreeAll();
        Gestures_Shutdown();
        Instance_DeleteAll();
        Run_FreeCarriedInstances();
        Object_FreeAll();
        TimeLine_Free();
        Script_Free();
        // The cached script methods name the freed scripts; the next pass makes its own.
        MethodCache_Forget();
        Code_FreeTable();
        Variable_FreeTables();
        Error_SetVariableTablesExist(false);
        // Surfaces and the textures' objects go before the device, and the device draws into the
        // window: it goes before the window.
        GR_Surface_Reset();
        ParticleSystem_Shutdown();
        Effect_Reset();
        ParticleAssets_Clear();
        Sprite_Free();
        Background_Free();
        TextureLoadManager::Reset();
        GR_Texture_Free_All();
        // Shaders, vertex buffers and formats hold device objects; effects name shaders; the next pass
        // starts without lights.
        Shader_FreeAll();
        Effects_FreeAll();
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        Lights_Reset();
        GR_D3D_Finish();
        Window_Destroy();
        // Time sources, sequences and curves hold collector roots: they go before the collector is reset.
        TimeSources_Reset();
        Sequences_Shutdown();
        TimeLine_Shutdown();
        Path_FreeAll();
        Grid_FreeAll();
        // So does the unhandled-exception handler, a method of this pass's code.
        Exception_SetUnhandledHandler(g_UndefinedArgument);
        Buffer_FreeAll();
        GC_Shutdown();
        // The shared prototypes go with the objects: the next pass makes its own.
        Instance_ForgetPrototype();
        Struct_ForgetRootPrototype();
        GC_StopThread();
        DS_FreeAll();
        GC_CollectFull();
        GC_Reset();
    } catch (const WZKRLException& exception) {
        Exception_HandleUnhandled(exception.value);
    }
}
