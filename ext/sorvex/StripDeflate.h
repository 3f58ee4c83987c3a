// A zlib stream deflated in strips at once, each strip on a thread of its own, as pigz does: every
// strip starts afresh and ends on a byte boundary (a sync flush), the last one with the stream's end,
// so the pieces joined are one stream that any inflater reads, made in a fraction of one thread's time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorvex {

// The bytes as a zlib stream at zlib's fastest level with run-length matching, which keeps flat
// areas small and noise cheap, appended to `out`; false when zlib fails.
bool DeflateInStrips(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out);

}  // namespace sorvex
