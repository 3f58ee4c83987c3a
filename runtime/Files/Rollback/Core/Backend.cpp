/*
 * Runs a local session from its start to its frames. With preferences in use, custom data must go
 * out first, then StartGame is accepted, and the next Poll posts the running event. From then on
 * submissions gather in one record, ReadInputs copies it out and AdvanceFrame empties it.
 */
#include "Files/Rollback/Core/Backend.h"

#include <algorithm>
#include <cstring>

namespace {

// The first bytes of a submission that fit an input record.
int32_t FittingBytes(int32_t size) { return std::clamp(size, 0, GAMEINPUT_MAX_BYTES); }

}  // namespace

// ---- LocalBackend ----

int32_t LocalBackend::Poll()
{
    // m_running is set before the event goes out, so a listener that polls again from OnEvent gets
    // no second running event.
    if (!m_running && ((!m_useManualStart && !m_usePlayerPrefs) || m_startRequested)) {
        m_running = true;
        SessionEvent event;
        event.code = EVENT_RUNNING;
        m_listener->OnEvent(event);
    }
    return ROLLBACK_OK;
}

int32_t LocalBackend::StartGame()
{
    if (m_usePlayerPrefs && !m_prefsSent)
        return ROLLBACK_INVALID_REQUEST;
    m_startRequested = true;
    return ROLLBACK_OK;
}

int32_t LocalBackend::SendChat(const char* text, int32_t toPlayer)
{
    SessionEvent event;
    event.code = EVENT_CHAT;
    event.SetInt(0, 0);
    event.SetInt(1, toPlayer);
    // strncpy adds no terminator to a text of 128 bytes or more; the zeroed fields supply it at
    // byte 136.
    std::strncpy(reinterpret_cast<char*>(event.fields + 8), text != nullptr ? text : "", ROLLBACK_CHAT_LIMIT);
    m_listener->OnEvent(event);
    return ROLLBACK_OK;
}

int32_t LocalBackend::SendCustomData(const void* data, uint32_t length) { return PostCustomData(data, length, 0); }

int32_t LocalBackend::PostCustomData(const void* data, uint32_t length, int32_t player)
{
    if (!m_usePlayerPrefs || m_running)
        return ROLLBACK_INVALID_REQUEST;
    if (length > ROLLBACK_CUSTOM_DATA_LIMIT)
        return ROLLBACK_TOO_LARGE;
    SessionEvent event;
    event.code = EVENT_CUSTOM_DATA;
    event.SetInt(0, player);
    event.SetInt(1, static_cast<int32_t>(length));
    if (length > 0)
        std::memcpy(event.fields + 8, data, length);
    m_listener->OnEvent(event);
    // Even an empty submission (length 0) counts as sent and unlocks StartGame.
    m_prefsSent = true;
    return ROLLBACK_OK;
}

// ---- SinglePlayerBackend ----

int32_t SinglePlayerBackend::AddPlayer(const PlayerDescription& player, int32_t* handle)
{
    if (player.number != 1)
        return ROLLBACK_INVALID_PLAYER;
    *handle = 0;
    return ROLLBACK_OK;
}

int32_t SinglePlayerBackend::SubmitLocalInput(int32_t, const void* bytes, int32_t size)
{
    if (!Running())
        return ROLLBACK_NOT_RUNNING;
    const auto* source = static_cast<const uint8_t*>(bytes);
    // Submissions within a frame combine by OR: 0x01 and then 0x02 read back as 0x03.
    for (int32_t i = 0; i < FittingBytes(size); ++i)
        m_input.bits[i] |= source[i];
    return ROLLBACK_OK;
}

int32_t SinglePlayerBackend::ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags)
{
    // Bytes of the destination past the 30th keep what the caller put there.
    std::memcpy(destination, m_input.bits, static_cast<size_t>(FittingBytes(size)));
    if (disconnectFlags != nullptr)
        *disconnectFlags = 0;
    return ROLLBACK_OK;
}

int32_t SinglePlayerBackend::AdvanceFrame()
{
    ++m_currentFrame;
    // Without this, the OR in SubmitLocalInput would carry old bits into every later frame.
    m_input.Clear();
    return ROLLBACK_OK;
}
