// The project file's readers: `LoadQorFile`, which picks `LoadQor`, `LoadQorRaw` or `LoadQorVer2`
// by the version digit. Their scripts run on the editor's game data, so each input starts the editor
// in this process, is written as a project file of the save area and is loaded in the first frame.
// A load that raises a runtime error ends the run with a failure and stops the target, like a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSandbox.h"
#include "document/Document.h"
#include "harness/InProcess.h"

namespace {

constexpr const char* INPUT_NAME = "input.qor";

bool SetUp()
{
    FuzzSandbox_Start();
    std::filesystem::copy_file(VORNALT_PROBE_GAME_DATA, FuzzSandbox_PathOf(FuzzArea::Bundle, "game.dat"));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    FuzzSandbox_WriteInput(FuzzArea::Save, INPUT_NAME, data, size);
    const std::string root = FuzzSandbox_Root();
    const qor::probe::InProcessRun run
        = qor::probe::RunInProcess({"-game", root + "/program/game.dat", "-output", root + "/output.txt",
                                       "-debugoutput", root + "/debug.txt", "-noerrors"},
            2, [](int) {
                krl::CallScript(LoadQorFile, INPUT_NAME);
                return false;
            });
    if (run.exitCode != 0)
        std::abort();
    return 0;
}
