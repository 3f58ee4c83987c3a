/*
 * Gathers slices in a fixed buffer and hashes them in one call while they fit, turning to XXH3's
 * streaming state only once they overflow it.
 */
#include "platform/gpu/running_hash.h"

#include <xxh_x86dispatch.h>

#include <cstring>
#include <new>
#include <utility>

namespace platform::gpu {

Digest DigestOf(const void* data, size_t bytes)
{
    const XXH128_hash_t hash = XXH3_128bits_dispatch(data, bytes);
    return {hash.low64, hash.high64};
}

void RunningHash::Free::operator()(XXH3_state_s* state) const { XXH3_freeState(state); }

RunningHash::RunningHash() : m_state(XXH3_createState())
{
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state.get());
}

RunningHash::~RunningHash() = default;

void RunningHash::Stream(const void* data, size_t bytes)
{
    if (bytes > 0)
        XXH3_128bits_update_dispatch(m_state.get(), data, bytes);
    m_streaming = true;
}

void RunningHash::Add(const void* data, size_t bytes)
{
    // A sum of exactly 1024 still gathers: with 1000 bytes held, 24 more stay here, while 25 send
    // the 1000 on first.
    if (m_gatheredBytes + bytes <= GATHERED_BYTES) {
        // An empty slice may come with a null pointer, which memcpy must not get even for zero
        // bytes.
        if (bytes > 0)
            std::memcpy(m_gathered + m_gatheredBytes, data, bytes);
        m_gatheredBytes += bytes;
        return;
    }
    Stream(m_gathered, m_gatheredBytes);
    m_gatheredBytes = 0;
    if (bytes >= GATHERED_BYTES)
        return Stream(data, bytes);
    std::memcpy(m_gathered, data, bytes);
    m_gatheredBytes = bytes;
}

Digest RunningHash::Take()
{
    // XXH3 answers the same for bytes hashed at once as for the same bytes streamed.
    const size_t gathered = std::exchange(m_gatheredBytes, 0);
    if (!m_streaming)
        return DigestOf(m_gathered, gathered);
    // The last gathered bytes must reach the state before the digest is read, or it would leave
    // them out.
    Stream(m_gathered, gathered);
    const XXH128_hash_t hash = XXH3_128bits_digest(m_state.get());
    XXH3_128bits_reset(m_state.get());
    m_streaming = false;
    return {hash.low64, hash.high64};
}

}  // namespace platform::gpu
