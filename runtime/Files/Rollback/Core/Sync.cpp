/*
 * Keeps recent game states so that the game can be put back into one. Saving fills the slot of the
 * current frame, and loading also moves the frame count back, so the next increments overwrite the
 * frames that followed.
 */
#include "Files/Rollback/Core/Sync.h"

#include "Files/Rollback/Core/Rollback_Checksum.h"
#include "Files/Rollback/Core/Rollback_Log.h"

Sync::~Sync()
{
    for (SavedFrame& slot : m_frames)
        Release(slot);
}

void Sync::Release(SavedFrame& slot)
{
    if (slot.state != nullptr)
        m_listener->FreeBuffer(slot.state);
    if (slot.ids != nullptr)
        m_listener->FreeBuffer(slot.ids);
    slot.state = nullptr;
    slot.ids = nullptr;
    slot.stateLength = 0;
    slot.idsLength = 0;
}

void Sync::IncrementFrame()
{
    ++m_frameCount;
    SaveCurrentFrame();
}

void Sync::SaveCurrentFrame()
{
    SavedFrame& slot = m_frames[m_frameCount % SYNC_SAVED_FRAMES];
    // Frame 22 reuses the slot of frame 0, whose buffers must go back first or they would leak.
    Release(slot);
    slot.frame = m_frameCount;
    m_listener->SaveState(&slot.state, &slot.stateLength, &slot.ids, &slot.idsLength);
    slot.checksum = Rollback_Checksum(slot.state, slot.state != nullptr ? static_cast<size_t>(slot.stateLength) : 0);
    Rollback_Log("=== Saved frame info %d (size: %d  checksum: %08x).\n", slot.frame, slot.stateLength, slot.checksum);
    m_lastSaved = m_frameCount;
}

void Sync::LoadFrame(int32_t frame)
{
    const SavedFrame& slot = m_frames[frame % SYNC_SAVED_FRAMES];
    // After frame 25 is saved, slot 3 no longer holds frame 3, and asking for it stops here.
    ROLLBACK_ASSERT(slot.frame == frame, "state->frame == frame");
    Rollback_Log("=== Loading frame info %d (size: %d  checksum: %08x).\n", frame, slot.stateLength, slot.checksum);
    // An unused slot also says frame 0, so only this check catches loading frame 0 before any
    // save.
    ROLLBACK_ASSERT(slot.state != nullptr && slot.stateLength != 0, "state->state && state->state_size");
    m_listener->LoadState(slot.state, slot.stateLength, slot.ids, slot.idsLength);
    m_frameCount = slot.frame;
    m_lastSaved = slot.frame;
}
