// The debug-information reader over any bytes, as start-up keeps the ".wzdebug" file beside the
// game; then every code index the index table can hold is looked up, with the indexes around it,
// and the first byte of each entry found is read, so an entry outside the file is caught.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/GameData/GameDataFile.h"
#include "FuzzQuiet.h"

namespace {

void LookUp(int codeIndex)
{
    if (const uint8_t* entry = Code_GetEntry(codeIndex)) {
        const volatile uint8_t first = *entry;
        (void)first;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    if (!GameData_KeepDebugInformation(std::vector<uint8_t>(data, data + size)))
        return 0;
    // The index table's words lie in the file, so a quarter of its size bounds the indexes.
    const int64_t last = static_cast<int64_t>(size / 4) + 1;
    for (int64_t index = -1; index <= last && index < INT_MAX; ++index)
        LookUp(static_cast<int>(index));
    LookUp(INT_MIN);
    LookUp(INT_MAX);
    return 0;
}
