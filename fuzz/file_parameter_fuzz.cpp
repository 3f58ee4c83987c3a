// The first command-line parameter as the start-up chain reads it: a project or PPU dump named there
// is opened through a temporary copy in "temp/" of the save area (`LoadFileAsParameter`). The input
// is the parameter's text. A run that raises a runtime error stops the target, like a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EditorFuzz_PrepareOnce();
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
