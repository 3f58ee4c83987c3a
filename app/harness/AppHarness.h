#pragma once
// The editor run inside the test's process, as the program runs it: the runtime's own entry on the
// harness's game data (the editor's plus the probe object), with the null window system and fresh
// program and save folders per test. The controller's Create event runs the start-up chain; then
// frames run through the runtime's step, and in each the probe instance runs the test's code inside
// its Step, where the controller's variables, buffers and scripts are reached by name.
//
//     TEST_F(AppHarness, StartsOnTheNametableModule)
//     {
//         ExpectCleanRun(RunInFrame([] { EXPECT_EQ(g.currentmodule(), 1); }));
//     }
//
// The runtime's state lives only while a run lasts: check it inside the frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AppLayer/Krl.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "platform/null/scripted_dialogs.h"
#include "platform/window_system.h"

class AppHarness : public SandboxTestAreas {
protected:
    // A run that never ends its frames stops after this many.
    static constexpr int FRAME_LIMIT = 600;

    void SetUp() override;
    void TearDown() override;

    // Runs the editor until step returns false; step gets the frame's number, from 1. The result is
    // the program's exit code. More command-line arguments may follow the harness's own.
    int Run(const std::function<bool(int frame)>& step, const std::vector<std::string>& arguments = {});
    // Runs the code inside the first frame's Step, then ends the game.
    int RunInFrame(const std::function<void()>& code);

    // The chain's `public` in the next runs: true as in the program unless a test says otherwise.
    static void SetPublic(bool isPublic);
    // The primary display of the next runs; the null window system's 1024 x 768 until set.
    void SetDisplay(int width, int height);
    // The next runs draw: SDL's offscreen driver with OpenGL in software, frames still unpaced.
    void SetDrawn(bool drawn) { m_drawn = drawn; }

    // Every run's dialogs: answers the test queued, in order; a dialog with none left is cancelled.
    platform::ScriptedDialogs dialogs;

    // What the output console printed in the last run (show_debug_message), and what the debug
    // console printed ("-trace" lines).
    std::string Output() const;
    std::string DebugOutput() const;
    std::string SaveFile(const std::string& name) const { return ReadFile(root + "/save/" + name); }

public:
    // ---- Inside a frame ----
    // A variable of the controller instance by its name.
    static krl::Value Variable(const char* name);
    static std::vector<uint8_t> BufferBytes(const krl::Value& buffer);
    static std::vector<krl::Value> ListEntries(const krl::Value& list);

private:
    std::vector<platform::Monitor> m_monitors;
    bool m_drawn = false;
};

// A run that ended by the harness, with no runtime error on the way.
void ExpectCleanRun(int exitCode);
