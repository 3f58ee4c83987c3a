// The memory stream over any hex text: decoded, read as every type, and inflated.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy ends the bytes with a NUL, which the C-string call below needs; a NUL inside the
    // input ends the text there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemoryStream stream(0);
    stream.FromHexString(text.c_str());
    stream.ReadInt32();
    stream.ReadInt64();
    stream.ReadDouble();
    char* string = nullptr;
    stream.ReadString(&string);
    MemoryManager_Free(string);
    // The typed reads have moved the position, so it goes back before the stream is inflated.
    stream.Seek(0, 0);
    std::unique_ptr<MemoryStream> inflated(ZDecompressStream(&stream));
    stream.Seek(0, 2);
    char* hex = nullptr;
    stream.ToHexString(&hex);
    MemoryManager_Free(hex);
    return 0;
}
