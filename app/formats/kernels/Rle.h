#pragma once
// The nametable run-length stream. Byte 0 is the tag, a byte value the nametable does not use where
// one exists; then tokens: a byte other than the tag is a literal; the tag and 0 ends the data; the
// tag and 1 is the tag itself as a literal; the tag and c (2 to 255) repeats the last byte c more times.

#include <cstdint>
#include <span>
#include <vector>

namespace qor::formats {

// The stream of a 1024-byte nametable. Runs are cut at 255 bytes, except that the nametable's last
// byte always joins the run before it when equal, so a run may end at 256.
std::vector<uint8_t> RlePack(std::span<const uint8_t> nametable);

// Decodes the stream into target from its start; bytes past the target's end are dropped, and a
// stream that ends without its end mark stops at its last byte. The last byte starts as 0.
void RleUnpack(std::span<const uint8_t> stream, std::span<uint8_t> target);

// True when the bytes are one complete stream of exactly `decoded` bytes: its end mark is its last
// two bytes. A stream exported from a nametable of many values can be longer than the nametable, so
// size alone cannot tell it from a raw file.
bool IsWholeStream(std::span<const uint8_t> stream, size_t decoded);

}  // namespace qor::formats
