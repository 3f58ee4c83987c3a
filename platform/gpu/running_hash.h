#pragma once
// A 128-bit hash of bytes given piece by piece: the digest is the same however the bytes were split.
// Used where keeping the bytes themselves to compare them later would cost a copy of each.

#include <cstddef>
#include <cstdint>
#include <memory>

struct XXH3_state_s;

namespace platform::gpu {

struct Digest {
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator==(const Digest&) const = default;
};

class RunningHash {
public:
    RunningHash();
    ~RunningHash();
    RunningHash(const RunningHash&) = delete;
    RunningHash& operator=(const RunningHash&) = delete;

    void Add(const void* data, size_t bytes);
    // The digest of everything added since the last one; the hash starts again empty.
    Digest Take();

private:
    struct Free {
        void operator()(XXH3_state_s* state) const;
    };
    std::unique_ptr<XXH3_state_s, Free> m_state;
};

}  // namespace platform::gpu
