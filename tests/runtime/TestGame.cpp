// The end-to-end test program's code: a handful of scripts and events, each defined once. A scenario
// name among the command-line arguments picks what the events do; each event logs what it ran on
// the output console, which the scenario tests read from standard output.

#include <SDL.h>

#include <cstring>

#include "AppLayer/Krl.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/Option/CommandLine.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Base/Object.h"
#include "Files/Code/Exception.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Run/Run_Room.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

bool Scenario(const char* name)
{
    for (int i = 0; i < CommandLine_ParameterCount(); ++i) {
        if (std::strcmp(CommandLine_Parameter(i), name) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Ends the game with the exit code it is given.
KRL_SCRIPT(EndWith) { krl::game_end(arg(0)); }

KRL_EVENT(ctrl, Create_0)
{
    OutputConsole->Output("create ctrl\n");
    if (Scenario("overlay-flags")) {
        OutputConsole->Output("overlay flags %u\n", g_DebugOverlayFlags);
        krl::CallScript(EndWith, 7);
    }
    // A command of the Windows multimedia interface: there is none to answer here.
    if (Scenario("mci")) {
        const krl::Value reply = krl::MCI_command("open new type waveaudio alias capture");
        OutputConsole->Output("mci reply [%s]\n", reply.Text().c_str());
        krl::CallScript(EndWith, 9);
    }
    if (Scenario("crash"))
        krl::debug_event(krl::Value("CrashNow"));
    // The first pass adds a time line and ends; "-exit" starts the game again in a second pass, whose
    // arguments name no scenario: it is known by the count of passes, which the process keeps.
    static int passes = 0;
    static bool timeLinePasses = false;
    ++passes;
    timeLinePasses = timeLinePasses || Scenario("time-line-pass");
    if (timeLinePasses) {
        OutputConsole->Output("pass %d finds time line 0: %d\n", passes, krl::timeline_exists(0).Truthy() ? 1 : 0);
        if (passes == 1)
            krl::timeline_add();
        krl::CallScript(EndWith, passes == 1 ? 3 : 7);
    }
    // Assets of several kinds by name: "marker" names an object and a sound.
    if (Scenario("asset-names")) {
        for (const char* name : {"snd_beep", "marker", "spr_skel", "pit", "sparks"})
            OutputConsole->Output(
                "%s index %g type %g\n", name, krl::asset_get_index(name).Real(), krl::asset_get_type(name).Real());
        krl::CallScript(EndWith, 7);
    }
    // A looping voice started in the first game, asked about again in the game that the restart begins.
    static double voice = -1;
    if (Scenario("restart-voice")) {
        if (voice < 0) {
            voice = krl::audio_play_sound(krl::asset_get_index("snd_beep"), 1, true).Real();
            OutputConsole->Output("before the restart the voice plays %g\n", krl::audio_is_playing(voice).Real());
            krl::game_restart();
        } else {
            OutputConsole->Output("after the restart the voice plays %g\n", krl::audio_is_playing(voice).Real());
            krl::CallScript(EndWith, 8);
        }
    }
    if (Scenario("skeleton")) {
        const krl::Value list = krl::ds_list_create();
        krl::skeleton_animation_list(krl::asset_get_index("spr_skel"), list);
        OutputConsole->Output("spr_skel animations %g: %s %s\n", krl::ds_list_size(list).Real(),
            krl::ds_list_find_value(list, 0).Text().c_str(), krl::ds_list_find_value(list, 1).Text().c_str());
        krl::CallScript(EndWith, 9);
    }
}

KRL_EVENT(ctrl, Step_0)
{
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 0) {
        OutputConsole->Output("step asks for rooms 1 then 2\n");
        krl::room_goto(1);
        krl::room_goto(2);
    }
    if (Scenario("particles") && Run_CurrentRoomIndex() == 0) {
        OutputConsole->Output("step goes to the room of sparks\n");
        krl::room_goto(3);
    }
    if (Scenario("sequence") && Run_CurrentRoomIndex() == 0)
        krl::room_goto(4);
    if (Scenario("own-sequence") && Run_CurrentRoomIndex() == 0)
        krl::room_goto(5);
    if (Scenario("profile") && Run_CurrentRoomIndex() == 0)
        krl::room_goto(6);
    if (Scenario("save-physics") && Run_CurrentRoomIndex() == 0)
        krl::room_goto(krl::asset_get_index("pit"));
    static bool closeAsked = false;
    if (Scenario("close") && !closeAsked) {
        closeAsked = true;
        OutputConsole->Output("step closes the window\n");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// Game end.
KRL_EVENT(ctrl, Other_3) { OutputConsole->Output("game end ctrl\n"); }

// Room start.
KRL_EVENT(ctrl, Other_4) { OutputConsole->Output("room start ctrl\n"); }

KRL_EVENT(marker, Create_0)
{
    OutputConsole->Output("create marker in room %d\n", Run_CurrentRoomIndex());
    if (Scenario("end-in-create") && Run_CurrentRoomIndex() == 0)
        krl::CallScript(EndWith, 3);
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 2)
        krl::CallScript(EndWith, 4);
}

// An error that no script catches: its report ends the program.
KRL_EVENT(obj_player, Step_0)
{
    if (Scenario("error-in-step"))
        krl::room_goto(99);
}

// The room of sparks: its particle system came with the room; this adds an explosion above it.
KRL_EVENT(sparker, Create_0) { krl::effect_create_above(0, 160, 120, 1, 0xFFFFFF); }

// After two steps: the room's system and the effect's, then the end.
KRL_EVENT(sparker, Step_0)
{
    static int steps = 0;
    if (++steps < 2)
        return;
    for (int system = 0; system < 3; ++system)
        OutputConsole->Output("system %d holds %d particles\n", system,
            static_cast<int>(krl::part_particles_count(system).Real()));
    krl::CallScript(EndWith, 5);
}

// The rooms of a sequence: at chosen frames, the window as drawn (before the GUI) with the head of the
// room's sequence element and its layer, each pixel that is not the room's black as "x y rrggbb".
KRL_EVENT(watcher, Draw_74)
{
    static int frame = 0;
    ++frame;
    if (frame == 1 || frame == 4 || frame == 9) {
        const CSequenceInstance* playing = nullptr;
        const char* layerName = "";
        for (CLayer* layer = g_RunRoom->layers.list.head; layer != nullptr; layer = layer->next)
            for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
                if (element->kind == LAYER_ELEMENT_SEQUENCE) {
                    playing = SequenceManager::GetInstance(static_cast<CLayerSequenceElement*>(element)->instanceId);
                    layerName = layer->name ? layer->name->c_str() : "";
                }
        OutputConsole->Output(
            "frame %d head %g layer %s\n", frame, playing != nullptr ? playing->headPosition : -1.0f, layerName);
        const int width = Display_State().backBufferWidth, height = Display_State().backBufferHeight;
        int format = 0;
        uint8_t* pixels = Graphics::ReadTargetPixels(0, 0, width, height, &format);
        for (int i = 0; pixels != nullptr && i < width * height; ++i) {
            const uint8_t* at = pixels + 4 * i;
            if (at[0] != 0 || at[1] != 0 || at[2] != 0)
                OutputConsole->Output("%d %d %02x%02x%02x\n", i % width, i / width, at[0], at[1], at[2]);
        }
        MemoryManager_Free(pixels);
    }
    if (frame == 9)
        krl::CallScript(EndWith, 6);
}

// The room of the profile: two probers overlap, the second drawn twice as wide; each step asks
// whether they touch (a precise test). From the third step on the room has a physics world; after the
// sixth the game ends.
KRL_EVENT(prober, Step_0) { krl::place_meeting(100, 100, 5); }

KRL_EVENT(profile_ctrl, Step_0)
{
    static int steps = 0;
    ++steps;
    if (steps == 3)
        krl::physics_world_create(0.1);
    if (steps == 6)
        krl::CallScript(EndWith, 8);
}

// The room with a physics world: its crate has a body of its own in the world; saving raises the error
// that such rooms cannot be saved whole, once the save is written.
KRL_EVENT(crate, Step_0)
{
    if (!Scenario("save-physics"))
        return;
    OutputConsole->Output("crate uses physics %g\n", krl::object_get_physics(krl::asset_get_index("crate")).Real());
    RValue mass;
    g_AnimationServices.physicsVariable(krl::CurrentSelf(), "phy_mass", ARRAY_INDEX_NONE, &mass, false);
    OutputConsole->Output("crate mass %.3f\n", mass.ToReal());
    try {
        krl::game_save("physics.sav");
        OutputConsole->Output("game_save raised nothing\n");
    } catch (const WZKRLException& exception) {
        const RValue* message = exception.value.pObj->FindMember("message");
        OutputConsole->Output("game_save raised \"%s\"\n", message != nullptr ? RValue::GetText(message) : "");
    }
    OutputConsole->Output("physics.sav exists %g\n", krl::file_exists("physics.sav").Real());
    krl::CallScript(EndWith, 10);
}

KRL_ROOM_CODE(first, Create) { OutputConsole->Output("room creation code first\n"); }

// Runs once, when a script asks for the end.
KRL_GAME_END_CODE(log) { OutputConsole->Output("game end code\n"); }
