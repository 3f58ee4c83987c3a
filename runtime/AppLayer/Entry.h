#pragma once
// The program entry for a program's main: the runtime's passes over the command line, in the window
// system the program chose.

namespace platform {
class DialogBackend;
class WindowSystem;
}  // namespace platform

namespace krl {

// Installs the window system for the run, runs it and removes the window system again; returns the
// exit code. The run's dialogs are the window system's own unless others are given (the harness
// answers them from a script).
int RunProgram(int argc, char** argv, platform::WindowSystem& windows, platform::DialogBackend* dialogs = nullptr);

}  // namespace krl
