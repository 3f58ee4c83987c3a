#pragma once
// One of the editor's format readers over one input: the editor is started in this process on its
// game data, the input is written as a file of the save area, and the reader runs on it in the first
// frame. A read that raises a runtime error ends the run with a failure and stops the target, like a
// crash. The reader's other arguments come from the input's first byte where it has any.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "FuzzSandbox.h"
#include "formats/Formats.h"
#include "harness/InProcess.h"

// Whether the input's first byte chooses the reader's other arguments (and is then not part of the file).
enum class FuzzChoice { None, FirstByte };

// The sandbox with the editor's game data in its program folder, made once per process.
inline void EditorFuzz_PrepareOnce()
{
    static const bool ready = [] {
        FuzzSandbox_Start();
        std::filesystem::copy_file(VORNALT_PROBE_GAME_DATA, FuzzSandbox_PathOf(FuzzArea::Bundle, "game.dat"));
        return true;
    }();
    (void)ready;
}

// `read(choice)` runs the reader on the file named `name`; choice is the first byte, or 0.
inline int FormatReaderFuzz(
    const uint8_t* data, size_t size, const char* name, FuzzChoice takes, const std::function<void(int choice)>& read)
{
    EditorFuzz_PrepareOnce();
    int choice = 0;
    if (takes == FuzzChoice::FirstByte) {
        if (size == 0)
            return 0;
        choice = data[0];
        ++data;
        --size;
    }
    FuzzSandbox_WriteInput(FuzzArea::Save, name, data, size);
    const std::string root = FuzzSandbox_Root();
    const qor::probe::InProcessRun run
        = qor::probe::RunInProcess({"-game", root + "/program/game.dat", "-output", root + "/output.txt",
                                       "-debugoutput", root + "/debug.txt", "-noerrors"},
            2, [&](int) {
                read(choice);
                return false;
            });
    if (run.exitCode != 0)
        std::abort();
    return 0;
}
