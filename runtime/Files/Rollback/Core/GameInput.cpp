/*
 * Sets up an input record, checking the size before the copy that depends on it.
 */
#include "Files/Rollback/Core/GameInput.h"

#include <cstring>

#include "Files/Rollback/Core/Rollback_Log.h"

void GameInput::Init(const void* source, int32_t newSize)
{
    // Size 0 fails here and 31 fails below, so the report tells the two apart.
    ROLLBACK_ASSERT(newSize != 0, "new_size");
    ROLLBACK_ASSERT(newSize > 0 && newSize <= GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS,
        "new_size <= GAMEINPUT_MAX_BYTES * GAMEINPUT_MAX_PLAYERS");
    frame = -1;
    frameMarker = -1;
    size = newSize;
    Clear();
    if (source != nullptr)
        std::memcpy(bits, source, static_cast<size_t>(newSize));
}

void GameInput::Clear() { std::memset(bits, 0, sizeof bits); }
