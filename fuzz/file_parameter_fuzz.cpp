// The first command-line parameter as the start-up chain reads it: a project or PPU dump named there
// is opened through a temporary copy in "temp/" of the save area (`LoadFileAsParameter`). The input
// is the parameter's text. A run that raises a runtime error stops the target, like a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzSandbox.h"
#include "harness/InProcess.h"

namespace {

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
    // A parameter is one C string.
    const std::string parameter(
        reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const std::string root = FuzzSandbox_Root();
    const qor::probe::InProcessRun run
        = qor::probe::RunInProcess({parameter, "-game", root + "/program/game.dat", "-output", root + "/output.txt"}, 1,
            [](int) { return false; });
    if (run.exitCode != 0)
        std::abort();
    return 0;
}
