// The machine-bound map loads over any bytes: ds_map_secure_load from a file and
// ds_map_secure_load_buffer from a buffer. The first byte holds the choices: bit 0 puts this
// machine's tag before the bytes (taken from a save, so the decoding is reached without the fuzzer
// guessing it); bit 1 loads from a buffer instead of a file; bits 2-4 the buffer's kind (modulo
// five); bit 5 the file's area (0 bundle, 1 save). The second byte is the buffer's read position
// before the load. The rest is the file or the buffer's content.
//
// The JSON reader stands in: it measures the text it gets, which cannot be longer than what the
// bytes decode to, and gives a map id; the load must report that id exactly when it read a text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Error.h"
#include "Files/Function/Function_DS.h"
#include "Files/Function/Function_DS_Common.h"
#include "FuzzSandbox.h"

namespace {

constexpr const char* NAME = "secure.dat";
constexpr size_t TAG_LENGTH = 80;
constexpr double PARSED_MAP = 7;

struct Parse {
    int calls = 0;
    size_t length = 0;
};
Parse s_parse;

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

RValue Call(BuiltinFunction function, RValue* args, int count)
{
    RValue result;
    result.kind = VALUE_UNDEFINED;
    function(result, nullptr, nullptr, count, args);
    return result;
}

RValue Text(const std::string& text)
{
    RValue value;
    RValue::InitString(&value, text.c_str());
    return value;
}

// This machine's tag: the start of what a save of no map writes.
std::string MachineTag()
{
    const int id = Buffer_Create(0, buffer_grow, 1);
    RValue args[] = {RValue(-1.0), RValue(static_cast<double>(id))};
    Call(ds_map_secure_save_buffer, args, 2);
    const IBuffer* buffer = Buffer_Get(id);
    Check(buffer->usedSize > static_cast<int>(TAG_LENGTH));
    std::string tag(reinterpret_cast<const char*>(buffer->data), TAG_LENGTH);
    Buffer_Free(id);
    return tag;
}

const std::string& SetUp()
{
    Error_SetReporter([](const char*) {});
    FuzzSandbox_Start();
    g_DsMapFromJSON = [](const char* json, int) {
        ++s_parse.calls;
        s_parse.length = std::strlen(json);
        return static_cast<int>(PARSED_MAP);
    };
    static const std::string tag = MachineTag();
    return tag;
}

double LoadFromFile(FuzzArea area, const std::string& content)
{
    FuzzSandbox_WriteInput(area, NAME, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    RValue args[] = {Text(NAME)};
    return Call(ds_map_secure_load, args, 1).val;
}

double LoadFromBuffer(int kind, int position, const std::string& content)
{
    const int length = static_cast<int>(content.size());
    const int id = Buffer_Create(length, kind, 1);
    IBuffer* buffer = Buffer_Get(id);
    IBuffer_CopyMemory(
        buffer, reinterpret_cast<const uint8_t*>(content.data()), length, 0, length, 0, false, false, false);
    buffer->position = position;
    RValue args[] = {RValue(static_cast<double>(id))};
    const double result = Call(ds_map_secure_load_buffer, args, 1).val;
    Buffer_Free(id);
    return result;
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

    s_parse = Parse{};
    const double result = choices & 2 ? LoadFromBuffer((choices >> 2 & 7) % 5, data[1], content)
                                      : LoadFromFile(choices & 32 ? FuzzArea::Save : FuzzArea::Bundle, content);
    Check(s_parse.calls <= 1);
    Check(result == (s_parse.calls == 1 ? PARSED_MAP : -1.0));
    // Four Base64 characters give three bytes at most; the text cannot outgrow the bytes after the tag.
    Check(s_parse.length <= content.size() * 3 / 4);
    return 0;
}
