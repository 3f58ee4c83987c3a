// The project file's readers: `LoadQorFile`, which picks `LoadQor`, `LoadQorRaw` or `LoadQorVer2`
// by the version digit. Their scripts run on the editor's game data, so each input starts the editor
// in this process, is written as a project file of the save area and is loaded in the first frame.
// A load that raises a runtime error ends the run with a failure and stops the target, like a crash.

#include <cstddef>
#include <cstdint>

#include "FormatReaderFuzz.h"
#include "document/Document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FormatReaderFuzz(
        data, size, "input.qor", FuzzChoice::None, [](int) { krl::CallScript(LoadQorFile, "input.qor"); });
}
