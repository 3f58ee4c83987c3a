// A response's body over any bytes, as the worker receives it and each kind of request completes it:
// the bytes appended in the pieces libcurl hands over (`Http_AppendBody`), then the text completion
// (`Http_CompleteText`: "result" the bytes up to the first NUL), the file one (`Http_CompleteFile`:
// the save file holds the bytes) or the buffer one (`Http_CompleteBuffer`: the buffer holds them from
// its position on, "result" the position after them).
//
// Input: first byte: completion (modulo 3: text, file, buffer); second: the piece size (1 + byte);
// third: where the buffer's position starts (modulo 64); then the body.

#include <cstdint>
#include <cstring>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

namespace {

constexpr const char* FILE_NAME = "download.bin";

const RValue* Field(int map, const char* key)
{
    const CDS_Map* container = DsMap_Get(map);
    FuzzCheck(container != nullptr);
    for (const DsMapNode* node = container->FindFirst(); node; node = container->Next(node)) {
        if (node->key.Kind() == VALUE_STRING && RValue::GetText(&node->key) == std::string(key))
            return &node->value;
    }
    std::abort();
}

std::string SavedFile()
{
    int size = 0;
    char* block = LoadSave_ReadSaveFile(FILE_NAME, &size);
    FuzzCheck(block != nullptr);
    std::string bytes(block, static_cast<size_t>(size));
    MEM_FREE(block);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (FuzzQuiet_Start(), FuzzSandbox_Start(), DS_InitLock(), true);
    (void)ready;
    if (size < 3)
        return 0;
    const int kind = data[0] % 3;
    const size_t piece = 1 + size_t{data[1]};
    const int start = data[2] % 64;
    const std::string body(reinterpret_cast<const char*>(data) + 3, size - 3);

    auto* context = new HTTP_REQ_CONTEXT_FULL(
        HttpKind::Get, "http://localhost/", "GET", {}, nullptr, 0, false, nullptr, nullptr, nullptr);
    for (size_t at = 0; at < body.size(); at += piece) {
        FuzzCheck(Http_AppendBody(context, body.data() + at, std::min(piece, body.size() - at)));
        FuzzCheck(context->data[context->received] == 0);
    }
    FuzzCheck(context->received == static_cast<int32_t>(body.size()));
    FuzzCheck(std::memcmp(context->data, body.data(), body.size()) == 0);

    const double arrived = body.empty() ? -1.0 : 0.0;
    int map = -1;
    if (kind == 0) {
        FuzzCheck(Http_CompleteText(context, nullptr, &map) == ASYNC_HTTP_EVENT);
        FuzzCheck(RValue::GetText(Field(map, "result")) == std::string(body.c_str()));
    } else if (kind == 1) {
        FuzzCheck(Http_CompleteFile(context, new HttpFileTarget{FILE_NAME, FILE_NAME}, &map) == ASYNC_HTTP_EVENT);
        if (!body.empty())
            FuzzCheck(SavedFile() == body);
        LoadSave_DeleteSaveFile(FILE_NAME);
    } else {
        const int id = Buffer_Create(1, buffer_grow, 1);
        IBuffer* buffer = Buffer_Get(id);
        buffer->Resize(start + 1);
        buffer->position = start;
        buffer->useCount = 1;
        FuzzCheck(Http_CompleteBuffer(context, reinterpret_cast<void*>(intptr_t{id}), &map) == ASYNC_HTTP_EVENT);
        FuzzCheck(Field(map, "result")->val == start + static_cast<double>(body.size()));
        FuzzCheck(std::memcmp(buffer->data + start, body.data(), body.size()) == 0);
        Buffer_Free(id);
    }
    FuzzCheck(Field(map, "status")->val == arrived);
    DsMap_Destroy(map);
    Http_RemoveRequest(context);
    return 0;
}
