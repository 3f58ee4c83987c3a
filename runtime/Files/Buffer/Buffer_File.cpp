/*
 * Moves bytes between a buffer and a file: Save clips the request to the used part and writes it,
 * Load reads the whole file into a temporary block and copies the wanted part in.
 */
#include <algorithm>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Region.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/IO/Sandbox.h"

// Buffer files live in the save area when written and are read from the save area first, then
// from the program's bundle.

bool IBuffer::Save(const char* fileName, int offset, int count)
{
    const BufferRegion region = Buffer_UsedPartRegion(this, offset, count);
    return LoadSave_WriteSaveFile(fileName, region.count > 0 ? data + region.offset : nullptr, region.count);
}

bool IBuffer::Load(const char* fileName, int fileOffset, int count, int destinationOffset)
{
    if (!fileName || std::strncmp(fileName, "http://", 7) == 0 || std::strncmp(fileName, "https://", 8) == 0)
        return false;
    int length = 0;
    char* bytes = LoadSave_SaveFileExists(fileName) ? LoadSave_ReadSaveFile(fileName, &length)
        : LoadSave_BundleFileExists(fileName)       ? LoadSave_ReadBundleFile(fileName, &length)
                                                    : nullptr;
    if (!bytes)
        return false;
    // An empty file skips the copy, as length - 1 would be no valid offset, but still counts as
    // loaded.
    if (length > 0) {
        if (count < 0)
            count = length;
        // For 10 bytes, offset 3 and count -1, count becomes 10 and is then cut to 7. An offset
        // past the end falls back to the last byte.
        fileOffset = std::min(std::max(fileOffset, 0), length - 1);
        count = std::min(count, length - fileOffset);
        IBuffer_CopyMemory(this, reinterpret_cast<const uint8_t*>(bytes), length, fileOffset, count,
            std::max(destinationOffset, 0), kind == buffer_grow, kind == buffer_wrap, false);
    }
    MEM_FREE(bytes);
    return true;
}
