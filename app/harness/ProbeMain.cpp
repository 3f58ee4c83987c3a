// The probe program: the editor with the probe object, on SDL's window system like the program
// itself, running the scenario named by its first argument in the probe instance's Step. Each
// scenario prints what it found on standard output and ends the game; scenario tests run the program
// out of process and read that.
//
//     vornalt_probe SCENARIO [runtime arguments...]

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppLayer/Entry.h"
#include "Files/Run/Run_Room.h"
#include "GameNames.h"
#include "commands/Commands.h"
#include "document/Document.h"
#include "harness/Probe.h"
#include "platform/null/scripted_dialogs.h"
#include "platform/sdl/sdl_window_system.h"
#include "shell/Controller.h"
#include "shell/Public.h"
#include "shell/Shell.h"

namespace {

struct Scenario {
    bool isPublic;
    // Runs in each frame's Step; false ends the game.
    std::function<bool(int frame)> step;
    // The answers of the run's dialogs, Yes or No in order; a dialog with none left is cancelled.
    std::vector<bool> answers = {};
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
    Print("historypos " + krl::Value(g.historypos()).Text());
    Print(std::string("qorunsaved ") + (g.qorunsaved() ? "true" : "false"));
    return false;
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
                    Print("module " + krl::Value(g.currentmodule()).Text());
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
                    Print("module " + krl::Value(g.currentmodule()).Text());
                    Print(std::string("public ") + (g.public_() ? "true" : "false"));
                    return false;
                }}},
        // The palette library's panel, which no control of the editor opens: opened on the Palette tab
        // and worked through the scripts its buttons' definitions name, a sub-palette of the second
        // slot picked; the project saved before and after.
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
                        Print("assets " + krl::Value(g.assetlistsize()).Text());
                        Print("selected " + krl::Value(g.assetlistselected()).Text());
                        return false;
                    }
                    return true;
                }}},
        // The start after an unclean exit, answering the restore question with Yes or with No.
        {"restore-yes", {true, PrintRestore, {true}}},
        {"restore-no", {true, PrintRestore, {false}}},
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
    return krl::RunProgram(argc, argv, system, &s_dialogs);
}
