/*
 * Gives out text copies made in memory-manager blocks, rounds sizes up to powers of two, and holds
 * the release-mode flag with its listeners. Changing the flag calls the listeners in the order
 * they were added.
 */
#include "Files/Support/Support_Various.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Support/Support_UTF8.h"

namespace {

char* CopyText(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(MEM_ALLOC(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

bool g_ReleaseMode = true;

// Built on first use, so a listener can be added during static initialisation in another source
// file.
std::vector<void (*)(bool)>& ReleaseModeListeners()
{
    static std::vector<void (*)(bool)> listeners;
    return listeners;
}

}  // namespace

// Linux keeps the environment as UTF-8 bytes already: no conversion is needed.
char* GetEnvironmentVariableUTF8(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const char* value = std::getenv(name);
    return value ? CopyText(value, std::strlen(value)) : nullptr;
}

char* Filename_GetDirectory(const char* path, bool keep)
{
    const char* separator = path ? UTF8_FindLastOf(path, '\\', '/') : nullptr;
    // For "a/b" the separator is at offset 1, so the length is 1, or 2 with keep.
    const size_t length = separator ? static_cast<size_t>(separator - path) + (keep ? 1 : 0) : 0;
    return CopyText(path ? path : "", length);
}

unsigned NextPowerOfTwo(unsigned n)
{
    // Taking 1 off first keeps exact powers: 8 becomes 7, fills to 7 and returns to 8. For 0 it
    // wraps to all ones, and the final addition wraps back to 0.
    n -= 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

char* Text_NarrowCopy(const char16_t* wide)
{
    if (wide == nullptr)
        return nullptr;
    size_t length = 0;
    while (wide[length] != 0)
        ++length;
    auto* narrow = static_cast<char*>(MEM_ALLOC(length + 1));
    for (size_t index = 0; index < length; ++index)
        narrow[index] = static_cast<char>(wide[index] & 0xFF);
    narrow[length] = '\0';
    return narrow;
}

void Runner_SetReleaseMode(bool on)
{
    // Set before the calls, so a listener that asks for the mode sees the new one.
    g_ReleaseMode = on;
    for (void (*listener)(bool) : ReleaseModeListeners())
        listener(on);
}

bool Runner_IsReleaseMode() { return g_ReleaseMode; }

void Runner_AddReleaseModeListener(void (*listener)(bool release)) { ReleaseModeListeners().push_back(listener); }
