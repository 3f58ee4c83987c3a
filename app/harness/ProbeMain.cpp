// The probe program: the editor with the probe object, on SDL's window system like the program
// itself, running the scenario named by its first argument in the probe instance's Step. Each
// scenario prints what it found on standard output and ends the game; scenario tests run the program
// out of process and read that.
//
//     vornalt_probe SCENARIO [runtime arguments...]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppLayer/Entry.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Run/Run_Room.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Document.h"
#include "harness/Probe.h"
#include "platform/null/scripted_dialogs.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/sdl_window_system.h"
#include "shell/Public.h"
#include "shell/kernels/KeyCodes.h"

namespace {

struct Scenario {
    bool isPublic;
    // Runs in each frame's Step; false ends the game.
    std::function<bool(int frame)> step;
    // The answers of the run's dialogs, Yes or No in order; a dialog with none left is cancelled.
    std::vector<bool> answers = {};
    // Runs once the game has ended.
    std::function<void()> ended = {};
};

// The dialogs of every scenario: scripted, so that no run waits for a person.
platform::ScriptedDialogs s_dialogs;

void Print(const std::string& line)
{
    std::printf("probe: %s\n", line.c_str());
    std::fflush(stdout);
}

// What the start-up left after an unclean exit: the questions asked and the project open once the
// editor room shows.
bool PrintRestore(int frame)
{
    if (frame < 2)
        return true;
    for (const platform::DialogRequest& shown : s_dialogs.Shown())
        Print("asked " + shown.text);
    Print("project " + g.projname());
    Print("levels " + krl::Value(krl::ds_list_size(g.actionhistory())).Text());
    Print("historypos " + std::to_string(g.historypos()));
    Print(std::string("qorunsaved ") + (g.qorunsaved() ? "true" : "false"));
    return false;
}

// Input as SDL delivers it to the window, taken in by the next frame: a key by its virtual-key code
// with the modifiers held then, the pointer at a room position of the first view.
void PushKey(int key, bool down, Uint16 modifiers = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = platform::sdl::ScancodeFromVirtualKey(key);
    event.key.keysym.mod = KMOD_NUM | modifiers;
    SDL_PushEvent(&event);
}

void PushPress(float roomX, float roomY, bool down)
{
    int x = 0, y = 0;
    View_RoomToWindow(0, roomX, roomY, x, y);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.x = x;
    button.button.y = y;
    SDL_PushEvent(&button);
}

// The save area's real path of a file: a dialog's answer is a path outside the game's sandbox.
std::filesystem::path InSaveArea(const char* name)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    return std::filesystem::path(data == nullptr ? "." : data) / "Vornalt" / name;
}

// The hex module's edit through the window's input: palette byte 3 clicked (the viewer's first row,
// fourth cell), 1 and F typed, Ctrl+S answered with hex-edit.qor in the save area; then 2 and 0
// typed into byte 4 and the game ended with that edit unsaved, Game End's question answered No.
bool HexEdit(int frame)
{
    constexpr float BYTE_3_X = 25 + 40 + 10 * 3 + 3, BYTE_3_Y = 43 + 10 + 3;
    // A key's press and release each take a frame of their own.
    static const std::vector<std::function<void()>> steps = {
        [] { krl::With(qor::object::g, [] { krl::CallScript(BtScrModuleHex); }); },
        [] { PushPress(BYTE_3_X, BYTE_3_Y, true); },
        [] { PushPress(BYTE_3_X, BYTE_3_Y, false); },
        [] { PushKey('1', true); },
        [] { PushKey('1', false); },
        [] { PushKey('F', true); },
        [] { PushKey('F', false); },
        [] {
            s_dialogs.QueueAnswer({.confirmed = true, .text = InSaveArea("hex-edit.qor").string()});
            s_dialogs.QueueAnswer({.confirmed = false});
            PushKey(qor::key::CTRL, true, KMOD_LCTRL);
            PushKey('S', true, KMOD_LCTRL);
        },
        [] {
            PushKey('S', false, KMOD_LCTRL);
            PushKey(qor::key::CTRL, false);
        },
        [] { Print(std::string("after the save qorunsaved ") + (g.qorunsaved() ? "true" : "false")); },
        [] { PushKey('2', true); },
        [] { PushKey('2', false); },
        [] { PushKey('0', true); },
        [] { PushKey('0', false); },
        [] {
            const auto byte = [](int at) { return krl::buffer_peek(g.buffer_dat_nes(), at, buffer_u8).Text(); };
            Print("bytes 3 4 " + byte(3) + " " + byte(4));
            Print(std::string("qorunsaved ") + (g.qorunsaved() ? "true" : "false"));
        },
    };
    if (frame > static_cast<int>(steps.size()))
        return false;
    steps[static_cast<size_t>(frame - 1)]();
    return true;
}

// The pointer pressed or let go a few pixels into the top-left of the button that runs `script`;
// false when there is none.
bool PushButtonPress(const char* script, bool down)
{
    const krl::Value wanted = krl::asset_get_index(script);
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (krl::variable_instance_get(button, "myscript") == wanted) {
            PushPress(static_cast<float>(button.Member("x").Real() + 4),
                static_cast<float>(button.Member("y").Real() + 4), down);
            return true;
        }
    }
    Print(std::string("no button runs ") + script);
    return false;
}

// The metatile module through its tab and buttons in a build that is not public: nametable 0's top
// rows given distinct tiles and Ctrl+S (answered with metatiles.qor, then kept aside as
// metatiles-before.qor); then the Mtt tab, "Generate", "Clear selected", "Generate", the count of
// metatile sprites printed after each, and Ctrl+S again into the same file.
bool Metatiles(int frame)
{
    const auto press
        = [](const char* script) { return std::function<void()>([script] { PushButtonPress(script, true); }); };
    const auto release
        = [](const char* script) { return std::function<void()>([script] { PushButtonPress(script, false); }); };
    const auto count = [](const char* after) {
        return std::function<void()>([after] {
            Print(std::string(after) + " " + std::to_string(g.activemttsprs().ArrayLength()) + " metatiles, module "
                + std::to_string(g.currentmodule()));
        });
    };
    const std::function<void()> save = [] {
        PushKey(qor::key::CTRL, true, KMOD_LCTRL);
        PushKey('S', true, KMOD_LCTRL);
    };
    const std::function<void()> saved = [] {
        PushKey('S', false, KMOD_LCTRL);
        PushKey(qor::key::CTRL, false);
    };
    static const std::vector<std::function<void()>> steps = {
        [save] {
            // Distinct tiles in the nametable's top two rows, blank below: more than one block.
            for (int at = 0; at < 64; ++at)
                krl::buffer_poke(g.buffer_nam_nes(), at, buffer_u8, at);
            s_dialogs.QueueAnswer({.confirmed = true, .text = InSaveArea("metatiles.qor").string()});
            save();
        },
        saved,
        [] {
            std::error_code error;
            std::filesystem::rename(InSaveArea("metatiles.qor"), InSaveArea("metatiles-before.qor"), error);
            PushButtonPress("BtScrModuleMtt", true);
        },
        release("BtScrModuleMtt"),
        count("entered"),
        press("BtScrMttGen"),
        release("BtScrMttGen"),
        count("generated"),
        press("BtScrMttClearSel"),
        release("BtScrMttClearSel"),
        count("cleared"),
        press("BtScrMttGen"),
        release("BtScrMttGen"),
        count("generated"),
        save,
        saved,
        [] { Print(std::string("qorunsaved ") + (g.qorunsaved() ? "true" : "false")); },
    };
    if (frame > static_cast<int>(steps.size()))
        return false;
    steps[static_cast<size_t>(frame - 1)]();
    return true;
}

void PrintQuestions()
{
    for (const platform::DialogRequest& shown : s_dialogs.Shown())
        Print("asked " + shown.text);
}

const std::map<std::string, Scenario>& Scenarios()
{
    static const std::map<std::string, Scenario> scenarios = {
        // Where the start-up left the editor after two frames.
        {"start",
            {true,
                [](int frame) {
                    if (frame < 2)
                        return true;
                    Print("room " + std::to_string(Run_CurrentRoomIndex()) + ", the editor room is "
                        + std::to_string(qor::room::rm_editor));
                    Print("module " + std::to_string(g.currentmodule()));
                    Print(std::string("public ") + (g.public_() ? "true" : "false"));
                    return false;
                }}},
        // File logging on, as in a build that is not public: one line more in the log file.
        {"log-file",
            {false,
                [](int) {
                    krl::CallScript(log, krl::Value("from the probe"));
                    Print("log file " + g.logfilepath());
                    return false;
                }}},
        // Leaves an autosave of a named project and runs until it is killed.
        {"autosave-and-wait",
            {true,
                [](int frame) {
                    if (frame == 1) {
                        g.set_projname("Autosaved");
                        krl::CallScript(SaveQor, g.autosavefile(), true);
                        Print("running");
                    }
                    return true;
                }}},
        // The debug module entered in a build that is not public, and drawn for a few frames.
        {"debug-module",
            {false,
                [](int frame) {
                    if (frame == 1)
                        krl::With(qor::object::g, [] { krl::CallScript(BtScrModuleDebug); });
                    if (frame < 4)
                        return true;
                    Print("module " + std::to_string(g.currentmodule()));
                    Print(std::string("public ") + (g.public_() ? "true" : "false"));
                    return false;
                }}},
        // The palette library's panel, opened on the Palette tab and worked through the scripts its
        // buttons' definitions name, a sub-palette of the second slot picked; the project saved before
        // and after.
        {"library-panel",
            {true,
                [](int frame) {
                    const auto press = [](const krl::Value& definition) {
                        krl::With(qor::object::g, [&] { krl::script_execute(definition[1]); });
                    };
                    switch (frame) {
                    case 1:
                        krl::With(qor::object::g, [] { krl::CallScript(BtScrModulePal); });
                        break;
                    case 2:
                        krl::CallScript(SaveQor, "library-before.qor", false);
                        g.set_librariestoggle(true);
                        break;
                    case 3:
                        press(g.lib_btn_new_asset());
                        break;
                    case 4:
                        press(g.lib_btn_dupli_asset());
                        break;
                    case 5:
                        press(g.lib_btn_moveup_asset());
                        break;
                    case 6:
                        press(g.lib_btn_sizedown_asset());
                        g.set_activecolindex(6);
                        break;
                    case 7:
                        press(g.lib_btn_slot_asset());
                        break;
                    case 9:
                        krl::CallScript(SaveQor, "library-after.qor", false);
                        Print("assets " + std::to_string(g.assetlistsize()));
                        Print("selected " + std::to_string(g.assetlistselected()));
                        return false;
                    }
                    return true;
                }}},
        // The start after an unclean exit, answering the restore question with Yes or with No.
        {"restore-yes", {true, PrintRestore, {true}}},
        {"restore-no", {true, PrintRestore, {false}}},
        {"hex-edit", {false, HexEdit, {}, PrintQuestions}},
        {"metatiles", {false, Metatiles}},
    };
    return scenarios;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto scenario = argc > 1 ? Scenarios().find(argv[1]) : Scenarios().end();
    if (scenario == Scenarios().end()) {
        std::fprintf(stderr, "usage: vornalt_probe SCENARIO [runtime arguments...]; scenarios:");
        for (const auto& [name, unused] : Scenarios())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (!scenario->second.isPublic)
        qor::SetPublicAnswer([] { return false; });
    bool ending = false;
    int frame = 0;
    qor::probe::SetStep([&] {
        if (!ending && !scenario->second.step(++frame)) {
            ending = true;
            krl::game_end(0);
        }
    });

    for (const bool answer : scenario->second.answers)
        s_dialogs.QueueAnswer({.confirmed = answer});

    platform::sdl::SdlWindowSystem system;
    const int status = krl::RunProgram(argc, argv, system, &s_dialogs);
    if (scenario->second.ended)
        scenario->second.ended();
    return status;
}
