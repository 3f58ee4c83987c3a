/*
 * Gathers each player's input for a frame, steps the frame counter and runs the step again to
 * check it. Input collects in m_currentInputs through SubmitLocalInput, ReadInputs hands it out
 * and keeps a copy in m_lastInputs, and AdvanceFrame records the outcome in m_underTest. Verify
 * then loads the previous state and runs the listener's frame again; while m_rollingBack is set,
 * ReadInputs serves the recorded inputs and AdvanceFrame returns before recording. ReadInputs must
 * come before AdvanceFrame, which records whatever was handed out last.
 */
#include "Files/Rollback/Core/SyncTestBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

SyncTestBackend::SyncTestBackend(
    SessionListener* listener, int32_t playerCount, int32_t inputSize, bool useManualStart, bool usePlayerPrefs)
    : LocalBackend(listener, useManualStart, usePlayerPrefs),
      m_sync(listener),
      m_playerCount(playerCount),
      m_inputSize(inputSize),
      m_currentInputs(static_cast<size_t>(playerCount)),
      m_lastInputs(static_cast<size_t>(playerCount))
{
    for (GameInput& input : m_currentInputs)
        input.Init(nullptr, inputSize);
}

int32_t SyncTestBackend::AddPlayer(const PlayerDescription& player, int32_t* handle)
{
    // Player numbers start at 1 and handles at 0, so number 2 gets handle 1; a refused player
    // leaves the handle untouched.
    if (player.number < 1 || player.number > m_playerCount)
        return ROLLBACK_INVALID_PLAYER;
    *handle = player.number - 1;
    return ROLLBACK_OK;
}

int32_t SyncTestBackend::SubmitLocalInput(int32_t player, const void* bytes, int32_t size)
{
    if (!Running())
        return ROLLBACK_NOT_RUNNING;
    if (player < 0 || player >= m_playerCount)
        return ROLLBACK_INVALID_PLAYER;
    const auto* source = static_cast<const uint8_t*>(bytes);
    GameInput& input = m_currentInputs[static_cast<size_t>(player)];
    // Bits are merged, not replaced: submitting 0x01 and then 0x04 in one frame gives 0x05.
    // AdvanceFrame clears them for the next frame.
    for (int32_t i = 0; i < std::clamp(size, 0, GAMEINPUT_MAX_BYTES); ++i)
        input.bits[i] |= source[i];
    return ROLLBACK_OK;
}

int32_t SyncTestBackend::ReadInputs(void* destination, int32_t, int32_t* disconnectFlags)
{
    const std::vector<GameInput>* source = &m_underTest.inputs;
    if (!m_rollingBack) {
        // Verify can only return to a saved frame, and m_lastVerified starts at 0, so frame 0 is
        // saved before the first step.
        if (m_sync.FrameCount() == 0)
            m_sync.SaveCurrentFrame();
        if (m_randomInput && m_playerCount >= 2) {
            for (size_t player = 1; player < m_currentInputs.size(); ++player)
                for (int32_t i = 0; i < m_inputSize; ++i)
                    m_currentInputs[player].bits[i] = static_cast<uint8_t>(std::rand() & 0xFF);
        }
        source = &m_currentInputs;
    }
    m_lastInputs = *source;
    auto* out = static_cast<uint8_t*>(destination);
    for (const GameInput& input : m_lastInputs) {
        std::memcpy(out, input.bits, static_cast<size_t>(m_inputSize));
        out += m_inputSize;
    }
    if (disconnectFlags != nullptr)
        *disconnectFlags = 0;
    return ROLLBACK_OK;
}

int32_t SyncTestBackend::AdvanceFrame()
{
    const int32_t previousFrame = m_sync.FrameCount();
    m_sync.IncrementFrame();
    for (GameInput& input : m_currentInputs)
        input.Clear();
    // The rerun started by Verify ends here; going on would overwrite the record it is compared
    // with and start another check.
    if (m_rollingBack)
        return ROLLBACK_OK;

    const int32_t frame = m_sync.FrameCount();
    const SavedFrame& saved = m_sync.GetLastSavedFrame();
    m_underTest.frame = frame;
    m_underTest.inputs = m_lastInputs;
    m_underTest.state.assign(saved.state, saved.state + (saved.state != nullptr ? saved.stateLength : 0));
    m_underTest.checksum = saved.checksum;

    // The frame in which a sync on a frame was asked for, and the one after it, are not verified; with
    // no such request this skips the first frame.
    if (previousFrame == m_checkFrame || previousFrame == m_checkFrame + 1) {
        // With m_checkFrame at 10, the steps to 11 and 12 only move the starting point, and the
        // step to 13 is the first one checked, from frame 12.
        m_lastVerified = frame;
        return ROLLBACK_OK;
    }
    if (frame > m_lastVerified)
        Verify(frame);
    return ROLLBACK_OK;
}

void SyncTestBackend::Verify(int32_t frame)
{
    m_sync.LoadFrame(m_lastVerified);
    m_rollingBack = true;
    m_listener->AdvanceFrame();

    if (m_underTest.frame != m_sync.FrameCount())
        std::cerr << "Frame number " << m_underTest.frame << " does not match saved frame number " << frame << std::endl;
    const SavedFrame& rerun = m_sync.GetLastSavedFrame();
    if (m_underTest.checksum != rerun.checksum) {
        const auto length = static_cast<int32_t>(m_underTest.state.size());
        m_listener->LogState("state-original.log", m_underTest.state.data(), length);
        m_listener->LogState("state-rollback.log", rerun.state, rerun.stateLength);
        m_listener->CompareStates(m_underTest.state.data(), length, rerun.state, rerun.stateLength);
        std::cerr << "Checksum for frame " << frame << " does not match saved (" << rerun.checksum
                  << " != " << m_underTest.checksum << ")" << std::endl;
    }
    m_lastVerified = frame;
    m_rollingBack = false;
}

int32_t SyncTestBackend::SetRandomInput(bool on)
{
    m_randomInput = on;
    return ROLLBACK_OK;
}

int32_t SyncTestBackend::SyncOnFrame(int32_t)
{
    m_checkFrame = m_sync.FrameCount();
    return ROLLBACK_OK;
}

int32_t SyncTestBackend::SendTaggedCustomData(const void* data, uint32_t length, int32_t player)
{
    return PostCustomData(data, length, player);
}

int32_t SyncTestBackend::GetCurrentFrame()
{
    // Counts 0 and 1 both give 0 outside a rerun; during one the count is returned as it is.
    return std::max(0, m_rollingBack ? m_sync.FrameCount() : m_sync.FrameCount() - 1);
}
