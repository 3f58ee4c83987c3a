/*
 * Passes each session operation to the current back end, or answers with a fixed value when there
 * is none. The two start functions build a back end and hand it to Replace, which swaps it in. A
 * small byte record, filled by NoteInstanceSection, is kept beside the back end and given to it
 * after each poll; replacing the back end does not clear it.
 */
#include "Files/Rollback/Rollback_Session.h"

#include <cstring>

#include "Files/Rollback/Core/SyncTestBackend.h"

namespace {

// Where the state save's two numbers lie in the session information record.
constexpr size_t INFO_SECTION_BYTES = 0;
// Directly after the four bytes of the size, so the two numbers fill bytes 0 to 7 of the record.
constexpr size_t INFO_SECTION_COUNT = 4;

}  // namespace

int32_t RollbackSession::AddPlayer(const PlayerDescription& player, int32_t* handle)
{
    return m_backend ? m_backend->AddPlayer(player, handle) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::SubmitLocalInput(int32_t player, const void* bytes, int32_t size)
{
    return m_backend ? m_backend->SubmitLocalInput(player, bytes, size) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags)
{
    return m_backend ? m_backend->ReadInputs(destination, size, disconnectFlags) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::AdvanceFrame() { return m_backend ? m_backend->AdvanceFrame() : ROLLBACK_NO_BACKEND; }

int32_t RollbackSession::Poll()
{
    if (!m_backend)
        return ROLLBACK_NO_BACKEND;
    const int32_t result = m_backend->Poll();
    // Done whatever Poll returned; the caller still gets Poll's own result.
    m_backend->SetSessionInfo(m_sessionInfo);
    return result;
}

int32_t RollbackSession::GetCurrentFrame() { return m_backend ? m_backend->GetCurrentFrame() : -1; }

int32_t RollbackSession::SetInputFrameDelay(int32_t frames)
{
    return m_backend ? m_backend->SetInputFrameDelay(frames) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::SetExtraLatency(int32_t value)
{
    return m_backend ? m_backend->SetExtraLatency(value) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::SetRandomInput(bool on) { return m_backend ? m_backend->SetRandomInput(on) : ROLLBACK_NO_BACKEND; }

int32_t RollbackSession::SyncOnFrame(int32_t value)
{
    return m_backend ? m_backend->SyncOnFrame(value) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::StartGame() { return m_backend ? m_backend->StartGame() : ROLLBACK_NO_BACKEND; }

int32_t RollbackSession::SendCustomData(const void* data, uint32_t length)
{
    return m_backend ? m_backend->SendCustomData(data, length) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::SendTaggedCustomData(const void* data, uint32_t length, int32_t player)
{
    return m_backend ? m_backend->SendTaggedCustomData(data, length, player) : ROLLBACK_NO_BACKEND;
}

int32_t RollbackSession::StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePlayerPrefs)
{
    Replace(std::make_unique<SinglePlayerBackend>(listener, manualStart, usePlayerPrefs));
    return ROLLBACK_OK;
}

int32_t RollbackSession::StartSyncTest(
    SessionListener* listener, int32_t playerCount, int32_t inputSize, bool manualStart, bool usePlayerPrefs)
{
    Replace(std::make_unique<SyncTestBackend>(listener, playerCount, inputSize, manualStart, usePlayerPrefs));
    return ROLLBACK_OK;
}

// The argument was constructed before this call, so for a while both back ends exist, and the old
// one is still current while the new one is being constructed.
void RollbackSession::Replace(std::unique_ptr<Backend> backend)
{
    std::unique_ptr<Backend> old = std::move(m_backend);
    m_backend = std::move(backend);
    // Destroyed last, so anything its destructor does through this session reaches the new back
    // end.
    old.reset();
}

void RollbackSession::NoteInstanceSection(int32_t bytes, int32_t count)
{
    // Copied as bytes, because the record is a plain byte array with no alignment promised for an
    // int32_t.
    std::memcpy(m_sessionInfo + INFO_SECTION_BYTES, &bytes, sizeof bytes);
    std::memcpy(m_sessionInfo + INFO_SECTION_COUNT, &count, sizeof count);
}
