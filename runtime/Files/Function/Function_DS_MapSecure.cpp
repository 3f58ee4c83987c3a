// Machine-bound map files: an 80-character machine tag, then the map's JSON text and its zero byte
// in Base64. Only the machine that saved a file can load it. These four take no lock of their own:
// the JSON conversion takes "DsMutex" while it reads or builds the map.

#include <cstdio>
#include <cstring>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_DS_Common.h"
#include "Files/IO/Digest.h"
#include "Files/IO/JSON.h"
#include "Files/IO/MachineId.h"
#include "Files/IO/Sandbox.h"
#include "Files/Support/Support_Base64.h"

namespace {

constexpr int TAG_LENGTH = 80;

// 80 lower-case hex digits: MD5 of the identifier under three salts, cut to length. Stable on one
// machine, different between machines.
std::string MachineTag()
{
    std::string identifier = Platform_GetMachineId();
    std::string tag;
    for (char salt = '0'; tag.size() < TAG_LENGTH; ++salt) {
        std::string salted = identifier + ":ds_map_secure:" + salt;
        MD5_Context context;
        MD5_Init(&context);
        MD5_Update(&context, salted.data(), static_cast<unsigned>(salted.size()));
        MD5_Final(&context);
        char text[33];
        MD5_ToText(&context, text);
        tag += text;
    }
    tag.resize(TAG_LENGTH);
    return tag;
}

// The tag followed by the Base64 of the map's JSON and its zero byte ("{ }" for an id naming no map).
std::string SecureText(int map)
{
    char* json = nullptr;
    DsMap_ToJSON(map, &json);
    const char* text = json != nullptr ? json : "{ }";
    int length = static_cast<int>(std::strlen(text)) + 1;
    size_t encodedSize = static_cast<size_t>(length + 2) / 3 * 4 + 1;
    std::string encoded(encodedSize, '\0');
    Base64_EncodeToBuffer(text, length, encoded.data(), encodedSize);
    encoded.resize(std::strlen(encoded.c_str()));
    MEM_FREE(json);
    return MachineTag() + encoded;
}

// Decodes the Base64 after the tag and parses it into a new map; its id or -1.
int MapFromEncoded(const char* encoded, int length)
{
    std::string text(encoded, static_cast<size_t>(length));
    size_t decodedSize = static_cast<size_t>(length) * 3 / 4 + 4;
    std::string decoded(decodedSize, '\0');
    Base64_DecodeToBuffer(text.c_str(), decodedSize, decoded.data(), true);
    return DsMap_FromJSON(decoded.c_str(), -1);
}

}  // namespace

void ds_map_secure_save(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int map = WZGI32(args, 0);
    const char* name = WZGS(args, 1);
    std::string text = SecureText(map);
    // A save the sandbox refuses, or that fails, must not read as done.
    result = LoadSave_WriteSaveFile(name, text.data(), static_cast<int>(text.size())) ? 0.0 : -1.0;
}

void ds_map_secure_save_buffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int map = WZGI32(args, 0);
    int buffer = WZGI32(args, 1);
    RValue text;
    RValue::InitString(&text, SecureText(map).c_str());
    result = static_cast<double>(Buffer_Write(buffer, buffer_text, text));
}

void ds_map_secure_load(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    LoadSaveFile* file = LoadSave_FOpen(WZGS(args, 0), "rb");
    if (file == nullptr)
        return;
    LoadSave_FSeek(file, 0, 2);
    int length = LoadSave_FTell(file);
    LoadSave_FSeek(file, 0, 0);
    std::string tag(TAG_LENGTH, '\0');
    if (length >= TAG_LENGTH && LoadSave_FRead(tag.data(), 1, TAG_LENGTH, file) == TAG_LENGTH && tag == MachineTag()) {
        std::string rest(static_cast<size_t>(length - TAG_LENGTH), '\0');
        int read = LoadSave_FRead(rest.data(), 1, length - TAG_LENGTH, file);
        result = static_cast<double>(MapFromEncoded(rest.data(), read > 0 ? read : 0));
    }
    LoadSave_FClose(file);
}

void ds_map_secure_load_buffer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    IBuffer* buffer = Buffer_Get(WZGI32(args, 0));
    if (buffer == nullptr)
        return;
    std::string tag(TAG_LENGTH, '\0');
    if (buffer->ReadBytes(tag.data(), 1, TAG_LENGTH) != TAG_LENGTH || tag != MachineTag())
        return;
    int available = buffer->size - buffer->position;
    if (available <= 0)
        return;
    std::string rest(static_cast<size_t>(available), '\0');
    int read = buffer->ReadBytes(rest.data(), 1, available);
    result = static_cast<double>(MapFromEncoded(rest.data(), read > 0 ? read : 0));
}
