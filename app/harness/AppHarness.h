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
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "AppLayer/Krl.h"
#include "harness/Steps.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "platform/events.h"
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
    // Runs a step list (harness/Steps.h) from frame harness::READY; the run ends after its last step.
    int RunSteps(const harness::Steps& steps, const std::vector<std::string>& arguments = {});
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
    // The RGBA bytes of a width x height surface; of a 128 x 128 CHR page picture; of the editor's
    // whole 640 x 360 frame as drawn.
    static std::vector<uint8_t> SurfaceBytes(const krl::Value& surface, int width, int height);
    static std::vector<uint8_t> PagePictureBytes(const krl::Value& surface);
    static std::vector<uint8_t> ScreenBytes();
    // The RGBA bytes of what `draw` puts on a cleared (transparent) width x height surface.
    static std::vector<uint8_t> DrawnBytes(int width, int height, const std::function<void()>& draw);
    static std::vector<krl::Value> ListEntries(const krl::Value& list);

    // ---- Documents for the tests ----
    // Every byte of each document buffer given drawn from `random`.
    static void Randomise(std::mt19937& random, std::initializer_list<int> buffers);
    // Every picture made anew from the document's bytes: the three pages, the surfaces, the sprites'
    // palette shader, the sprite picker and both sprite layers.
    static void RebuildPictures();

    // ---- Input for the frames that follow ----
    // Each call hands one event to the runtime's window procedure, as the window system's pump does;
    // the next frame's input update passes it on to the scripts, so a press made in frame n is
    // `pressed` in frame n + 1 and a release then needs a frame of its own. Positions are room
    // coordinates, where the editor's widgets are, turned into the window pixel that maps onto them
    // through the views as this frame left them.
    static void MoveMouse(int roomX, int roomY);
    static void PressMouse(int button = platform::MouseButton::Left);
    static void ReleaseMouse(int button = platform::MouseButton::Left);
    // One notch of the wheel at the pointer: up for a positive step, down for a negative one.
    static void Wheel(int step);
    // Virtual-key codes (platform/keys.h); a sided Shift, Ctrl or Alt also holds its generic key.
    static void PressKey(int key);
    static void ReleaseKey(int key);
    // Characters as the window system's text input reports them after their key's press.
    static void Type(std::u32string_view text);

private:
    std::vector<platform::Monitor> m_monitors;
    bool m_drawn = false;
};

// A run that ended by the harness, with no runtime error on the way.
void ExpectCleanRun(int exitCode);
