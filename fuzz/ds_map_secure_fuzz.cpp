// The machine-bound map loads over any bytes: ds_map_secure_load from a file and
// ds_map_secure_load_buffer from a buffer. The first byte holds the choices: bit 0 puts this
// machine's tag before the bytes (taken from a save, so the decoding is reached without the fuzzer
// guessing it); bit 1 loads from a buffer instead of a file; bits 2-4 the buffer's kind (modulo
// five); bit 5 the file's area (0 bundle, 1 save). The second byte is the buffer's read position
// before the load. The rest is the file or the buffer's content.
//
// A load gives -1 or a map that exists; a map it made must save and load again, and keep the same
// JSON text over further saves and loads.

#include <cstdint>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_DS_Common.h"
#include "Files/IO/JSON.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

using builtin_calls::Call;
using builtin_calls::Text;

namespace {

constexpr const char* NAME = "secure.dat";
constexpr size_t TAG_LENGTH = 80;

// This machine's tag: the start of what a save of no map writes.
std::string MachineTag()
{
    const int id = Buffer_Create(0, buffer_grow, 1);
    Call(ds_map_secure_save_buffer, {RValue(-1.0), RValue(static_cast<double>(id))});
    const IBuffer* buffer = Buffer_Get(id);
    FuzzCheck(buffer->usedSize > static_cast<int>(TAG_LENGTH));
    std::string tag(reinterpret_cast<const char*>(buffer->data), TAG_LENGTH);
    Buffer_Free(id);
    return tag;
}

const std::string& SetUp()
{
    FuzzQuiet_Start();
    FuzzSandbox_Start();
    DS_InitLock();
    static const std::string tag = MachineTag();
    return tag;
}

int LoadFromFile(FuzzArea area, const std::string& content)
{
    FuzzSandbox_WriteInput(area, NAME, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    return static_cast<int>(Call(ds_map_secure_load, {Text(NAME)}).val);
}

// The buffer holds the content from offset 0 and is read from position.
int LoadFromBuffer(int kind, int position, const std::string& content)
{
    const int length = static_cast<int>(content.size());
    const int id = Buffer_Create(length, kind, 1);
    IBuffer* buffer = Buffer_Get(id);
    IBuffer_CopyMemory(
        buffer, reinterpret_cast<const uint8_t*>(content.data()), length, 0, length, 0, false, false, false);
    buffer->position = position;
    const int map = static_cast<int>(Call(ds_map_secure_load_buffer, {RValue(static_cast<double>(id))}).val);
    Buffer_Free(id);
    return map;
}

std::string JsonOf(int map)
{
    char* json = nullptr;
    DsMap_ToJSON(map, &json);
    FuzzCheck(json != nullptr);
    std::string text = json;
    MEM_FREE(json);
    return text;
}

// The map's secure save, loaded again.
int SavedAndLoaded(int map)
{
    const int id = Buffer_Create(0, buffer_grow, 1);
    Call(ds_map_secure_save_buffer, {RValue(static_cast<double>(map)), RValue(static_cast<double>(id))});
    const IBuffer* buffer = Buffer_Get(id);
    const std::string saved(reinterpret_cast<const char*>(buffer->data), static_cast<size_t>(buffer->usedSize));
    Buffer_Free(id);
    return LoadFromBuffer(buffer_fixed, 0, saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string& tag = SetUp();
    if (size < 2 || size > INT32_MAX / 2)
        return 0;
    const uint8_t choices = data[0];
    std::string content = choices & 1 ? tag : std::string();
    content.append(reinterpret_cast<const char*>(data) + 2, size - 2);

    const int map = choices & 2 ? LoadFromBuffer((choices >> 2 & 7) % 5, data[1], content)
                                : LoadFromFile(choices & 32 ? FuzzArea::Save : FuzzArea::Bundle, content);
    FuzzCheck(map == -1 || DsMap_Get(map) != nullptr);
    if (map >= 0) {
        // The first save may write a value in its plain form (a marker's small 64-bit integer is
        // read back as a real); from then on a save loads to the same JSON.
        const int again = SavedAndLoaded(map);
        FuzzCheck(again >= 0);
        const int third = SavedAndLoaded(again);
        FuzzCheck(third >= 0 && JsonOf(third) == JsonOf(again));
    }
    DS_FreeAll();
    return 0;
}
