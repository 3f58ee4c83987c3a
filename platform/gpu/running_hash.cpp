#include "platform/gpu/running_hash.h"

#include <xxh_x86dispatch.h>

#include <new>

namespace platform::gpu {

void RunningHash::Free::operator()(XXH3_state_s* state) const { XXH3_freeState(state); }

RunningHash::RunningHash() : m_state(XXH3_createState())
{
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state.get());
}

RunningHash::~RunningHash() = default;

void RunningHash::Add(const void* data, size_t bytes)
{
    if (bytes > 0)
        XXH3_128bits_update_dispatch(m_state.get(), data, bytes);
}

Digest RunningHash::Take()
{
    const XXH128_hash_t hash = XXH3_128bits_digest(m_state.get());
    XXH3_128bits_reset(m_state.get());
    return {hash.low64, hash.high64};
}

}  // namespace platform::gpu
