#pragma once
// What the three project readers share: reads of the loaded file that never reach past its end.
// A block that the file holds only in part is copied as far as the file reaches; one that starts
// at or past the end copies nothing, and the rest of the destination keeps its bytes.

#include <cstdint>
#include <optional>
#include <string>

#include "AppLayer/Krl.h"

namespace qor {

class ProjectFile {
public:
    explicit ProjectFile(const krl::Value& buffer) : m_bytes(krl::bytes(buffer)) { }

    int64_t Size() const { return m_bytes.Size(); }
    // The unsigned 32-bit little-endian number at `offset`, if the file holds all four bytes.
    std::optional<uint32_t> U32(int64_t offset) const;
    // Copies up to `count` bytes from `offset` into `destination` at 0, clipped to both buffers.
    void CopyTo(int64_t offset, int64_t count, double destination) const;
    // Up to `limit` characters from `offset`, one a byte, ending before the first "!" and at the
    // end of the file; a zero byte adds nothing.
    std::string Name(int64_t offset, int64_t limit) const;
    // The TBL map at `offset`: one character per byte for `count` bytes, ending at the end of the
    // file. `emptyTile` receives the last tile whose character is a space. With `unmappedMark`,
    // the byte 254 reads back as the unmapped mark, the form the writer stores it from.
    std::string Map(int64_t offset, int64_t count, bool unmappedMark, std::optional<int>& emptyTile) const;

private:
    krl::BufferBytes m_bytes;
};

}  // namespace qor
