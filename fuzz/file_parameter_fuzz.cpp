// The first command-line parameter as the start-up chain reads it: a project or PPU dump named there
// is opened through a temporary copy in "temp/" of the save area (`OpenFileParameter`, which
// `LoadFileAsParameter` calls with it). The input is the parameter's text. A run that raises a
// runtime error stops the target, like a crash.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "EditorFuzz.h"
#include "formats/Formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A parameter is one C string.
    const std::string parameter(
        reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    PersistentEditor::Run([&] { krl::CallScript(OpenFileParameter, parameter); });
    return 0;
}
