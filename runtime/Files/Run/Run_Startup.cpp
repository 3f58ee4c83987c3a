// The pre-initialisation list and the start-up stages of a pass.

#include <cstdlib>
#include <ctime>

#include "Files/Animation/Skeleton_LoadErrors.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/JobWorker.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Value/Error.h"
#include "Files/Code/Exception.h"
#include "Files/Value/Struct.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/Font/Font.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/IO/FileDialog.h"
#include "Files/IO/FileFolders.h"
#include "Files/Input/Gamepad.h"
#include "Files/Input/Input_State.h"
#include "Files/Instance/Instance_With.h"
#include "Files/Language/Language.h"
#include "Files/Function/Function_Sound.h"
#include "Files/GameData/Audio_Chunks.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Cameras.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_SaveArea.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Window/Run_Window.h"
#include "Files/Window/Run_WindowSplash.h"
#include "Files/Run/Step_Deferred.h"
#include "Files/Script/Script.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Tags/TagManager.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/VM/VM_Exec.h"
#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/Variable/VariableAccess.h"
#include "Host/HeapReuse.h"
#include "Host/Thread.h"
#include "Host/Timing.h"
#include "platform/gamepads.h"

namespace {

// Set when LoadAndStart initialises the gamepads without a source, and cleared by the first
// Runner_StartDeferredDevices that sees it, so the calls after later frames cost only a test.
bool s_gamepadsAwaitFirstFrame = false;

// About the heap the start touches afresh between the window and its first frame (a larger figure
// only holds pages to no use), faulted in while the driver loads.
constexpr size_t START_HEAP_BYTES = 40 << 20;

// The message goes in as an argument of "%s", so a percent sign in it is printed and not read as a
// format.
void RaiseAllocationFailure(const char* message) { Error_Raise("%s", message); }

// Fits Script_Load to the chunk loader's signature. It gets the whole file's base and size beside
// the chunk's own body and length; the file size is narrowed to 32 bits.
bool LoadScriptChunk(const GameDataView& file, const GameDataChunk& chunk)
{
    return Script_Load(file.Base(), static_cast<uint32_t>(file.Size()), chunk.body, chunk.length);
}

// The owners of chunks that the loader hands on.
void RegisterChunkLoaders()
{
    Object_RegisterChunkLoader();
    Room_RegisterChunkLoader();
    Sprite_RegisterChunkLoader();
    Background_RegisterChunkLoader();
    Shader_RegisterChunkLoader();
    Effects_RegisterChunkLoader();
    Font_RegisterChunkLoader();
    TimeLine_RegisterChunkLoader();
    Path_RegisterChunkLoader();
    Sequence_RegisterChunkLoaders();
    ParticleAssets_RegisterChunkLoaders();
    TagManager_RegisterChunkLoader();
    Language_RegisterChunkLoader();
    Audio_RegisterChunkLoaders();
    GameData_RegisterChunkLoader("SCPT", LoadScriptChunk);
}

// The name is printed as it stands: a caller that wants the line ended puts the newline in the
// name.
void Stage(const char* name) { LoaderConsole->Output("%s", name); }

// Handed to GameData_CheckRooms as a callback; a null from Room_Get counts as a missing room.
bool RoomExists(int32_t index) { return Room_Get(index) != nullptr; }

// The game data cannot run: the loader's one line, and start-up ends (exit code 1).
bool LoadFailed()
{
    DebugConsole->Output("%s\n", GameData_FailureText().c_str());
    return false;
}

void RunStages()
{
    Thread_MarkMainThread();
    Stage("Create Error Form\n");
    // Either option alone turns the dialogs off, so a headless run shows none even when
    // noErrorDialog is not set.
    ErrorDisplay_Settings().dialogs = !Options_State().noErrorDialog && !Options_State().headless;

    // A pool that already has workers is left as it is, so running the stages again does not
    // initialise it twice. The threads themselves start with the first job.
    if (g_JobWorkerPool.workerCount == 0) {
        g_JobWorkerPool.Init();
        g_JobWorkerPool.StartThreadsAtFirstJob();
    }
    LoaderConsole->Output("\n***************************************\n*     Wezo Games Runner v%d.%d(%d)[r%d]    "
                          "*\n***************************************\t \n",
        2023, 2, 1, 90);
}

// The game data's load, its preparation and the first room; false when the game cannot run.
bool LoadAndRun()
{
    TimeLine_Init();
    // The rooms are checked only after a successful load, since RoomExists looks them up in the
    // room table. Either failure ends in the same single line from LoadFailed.
    if (!LoadGameData() || !GameData_CheckRooms(RoomExists))
        return LoadFailed();
    Particle_RegisterShapeImages();
    GR_Texture_Load_Pages();
    Run_Cameras_Load();
    Runner_ApplySleepMargin();
    // Runner_Shutdown sets this back to false right after it frees the variable tables, so the
    // flag has to be raised again in each pass that gets this far.
    Error_SetVariableTablesExist(true);
    OutputConsole->Output("Variable_Global_Init()\n");
    Variable_Global_Init();
    OutputConsole->Output("PrepareGame()\n");
    // PrepareGame has already printed which step failed, so this returns without going through
    // LoadFailed.
    if (!PrepareGame())
        return false;
    OutputConsole->Output("Run_Start\n");
    Run_Start();
    Audio_PostSystemStatus();
    return true;
}

// Takes the start from the pre-scan to the first room. The order carries the data: the pre-scan
// gives the window its size, the window gives the graphics device its handle, and only then does
// LoadAndRun load the game. A false return stops at that stage and takes nothing down here.
bool LoadAndStart()
{
    Stage("Get Resolution\n");
    // Must come before the pre-scan, which is what runs the registration. Some families choose
    // their built-ins by the game data's generation, so they cannot register earlier.
    GameData_SetBuiltinRegistration(Builtins_RegisterAll);
    if (!GameData_PreScan())
        return LoadFailed();
    Runner_SettleSaveArea();

    Stage("Create Window\n");
    Window_State().graphics = platform::WindowGraphics::OpenGl;
    {
        // The inner braces limit the prefault object's life to the creation of the window.
        HeapPrefault prefault(START_HEAP_BYTES);
        Window_Create(static_cast<int>(GameData_State().windowWidth), static_cast<int>(GameData_State().windowHeight));
    }
    Stage("Init Graphics\n");
    if (!InitGraphics())
        return false;
    Stage("IO Init\n");
    IO_Init();
    // No pads until the first frame is shown: looking for them would only delay it.
    Gamepad_Init(nullptr);
    // Gamepad_Init got a null source above; this flag is what makes Runner_StartDeferredDevices
    // call it again with the SDL source.
    s_gamepadsAwaitFirstFrame = true;
    Stage("Process Messages\n");
    ProcessMessages();
    Stage("Splash!\n");
    if (!Options_State().headless && Splash_Wanted())
        Splash_Show();
    Stage("Start Frame\n");
    Start_Frame();
    Stage("Part Create Textures\n");
    Particle_CreateTextures();
    Stage("Debug Init Remote Interface\n");
    Stage("VM Init\n");
    VM_Init();
    Stage("Create Load Form\n");

    Stage("Do The Work\n");
    // The seed is in whole seconds, so two starts within the same second get the same rand()
    // sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    CRC32_InitTable();
    GR_Draw_Init_Circle_Table();
    File_InitTempDirectory();
    // Cleared before the load so that the check below counts only this pass's failures; an old
    // count would end a good start.
    Skeleton_LoadErrors() = {};
    // The result is kept instead of returned at once, because the skeleton check has to run on
    // both outcomes.
    const bool started = LoadAndRun();
    // The skeletons that failed end the start, whether the game started or not.
    const SkeletonLoadErrors& skeletons = Skeleton_LoadErrors();
    // Only the last error's text is kept for the message, together with the total; with a count of
    // zero the start's own result is returned.
    if (skeletons.count > 0)
        Error_Raise("Spine Errors Detected: %d errors found - last error:\n%s\n see console output for further errors",
            skeletons.count, skeletons.lastText.c_str());
    return started;
}

}  // namespace

bool Runner_PreInit()
{
    // Set before MemoryManager_Init, so a failed allocation is already reported through
    // Error_Raise when the manager comes up.
    MemoryManager_SetFailureHandler(RaiseAllocationFailure);
    // Every services record is decided on before anything may call a later subsystem.
    Services_Install();
    Timing_Init();
    CRC32_InitTable();
    MemoryManager_Init();
    // The shutdown frees the containers even when no game loaded and registered their built-ins.
    DS_InitLock();
    Run_InitState();
    HighScore_Clear();
    Options_SetGameFileDialog(Dialog_AskForGameFile);
    Run_ClearDeferredLists();
    Variable_BuiltIn_Init();
    ProcessMessages();
    return true;
}

// Meant to be called after each frame. The flag is cleared before the pads are opened, so the look
// for them happens once per start even if it does not complete.
void Runner_StartDeferredDevices()
{
    if (!s_gamepadsAwaitFirstFrame)
        return;
    s_gamepadsAwaitFirstFrame = false;
    Gamepad_Init(platform::OpenSdlGamepadSource());
}

// The try block spans everything from the first stage to the first room's start, so a script
// exception thrown in any of them reaches the unhandled-exception handler.
bool Runner_StartUp()
{
    try {
        RunStages();
        // The loaders have to be registered before LoadGameData hands the chunks to their owners.
        RegisterChunkLoaders();
        // This failure happens before the pre-scan and the window; it prints the stored failure
        // text on the output console, where LoadFailed uses the debug console.
        if (!RunnerLoadGame()) {
            OutputConsole->Output("%s\n", GameData_State().failure.c_str());
            return false;
        }
        return LoadAndStart();
    } catch (const WZKRLException& exception) {
        Exception_HandleUnhandled(exception.value);
    }
}

bool InitGraphics()
{
    LoaderConsole->Output("GR_D3D_Init()\n");
    const GameDataState& game = GameData_State();
    // Needs the window created and the pre-scan done: the handle comes from the first, the size
    // and flags from the second.
    if (!GR_D3D_Init(Window_Handle(), static_cast<int>(game.windowWidth), static_cast<int>(game.windowHeight),
            static_cast<int>(game.windowFlags)))
        return false;
    // These two lines are log labels only; the texture pages are loaded later, in LoadAndRun.
    LoaderConsole->Output("Background_InitTextures()\n");
    LoaderConsole->Output("Sprite_InitTextures()\n");
    return true;
}
