#pragma once
// A 128-bit hash of bytes given slice by slice: the digest is the same however the bytes were split.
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

// The digest of bytes given at once, as a RunningHash gives it for the same bytes: for a few bytes
// gathered by the caller, without the slices' copies.
Digest DigestOf(const void* data, size_t bytes);

class RunningHash {
public:
    RunningHash();
    ~RunningHash();
    RunningHash(const RunningHash&) = delete;
    RunningHash& operator=(const RunningHash&) = delete;

    void Add(const void* data, size_t bytes);
    // The digest of everything added since the last one; the hash starts again empty.
    Digest Take();

    // Slices are gathered here before they reach the streaming state: most digests are of a few dozen
    // bytes given in two or three slices, hashed then at once for a fraction of what a streaming update
    // and digest cost, and many small slices reach the state as one update.
    static constexpr size_t GATHERED_BYTES = 1024;

private:
    struct Free {
        void operator()(XXH3_state_s* state) const;
    };
    void Stream(const void* data, size_t bytes);

    std::unique_ptr<XXH3_state_s, Free> m_state;
    bool m_streaming = false;  // the state holds bytes added before the gathered ones
    size_t m_gatheredBytes = 0;
    uint8_t m_gathered[GATHERED_BYTES];
};

}  // namespace platform::gpu
