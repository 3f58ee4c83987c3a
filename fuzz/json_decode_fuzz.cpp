// json_decode over any text: the map it makes is written back as JSON and destroyed with everything
// nested in it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/JSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool locked = (DS_InitLock(), true);
    (void)locked;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int map = JSON_DecodeText(text.c_str(), text.size());
    char* json = nullptr;
    DsMap_ToJSON(map, &json);
    MemoryManager_Free(json);
    DS_FreeAll();
    return 0;
}
