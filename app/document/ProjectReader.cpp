/*
 * Reads numbers, blocks and text out of a loaded project file, checking positions against the
 * file's size before touching a byte. Offsets are 64-bit, so large values from a damaged table can
 * be added without wrapping, and are narrowed to int only once in range. A number that does not
 * fit gives no value; the copy and the text reads just stop short.
 */
#include "document/ProjectReader.h"

#include <algorithm>
#include <span>

#include "document/Text.h"

namespace qor {

namespace {

constexpr uint8_t UNMAPPED_BYTE = 254;
constexpr const char* UNMAPPED_MARK = "■";

}  // namespace

std::optional<uint32_t> ProjectFile::U32(int64_t offset) const
{
    if (offset < 0 || offset + 4 > Size())
        return std::nullopt;
    const auto at = static_cast<int>(offset);
    return static_cast<uint32_t>(m_bytes[at]) | static_cast<uint32_t>(m_bytes[at + 1]) << 8
        | static_cast<uint32_t>(m_bytes[at + 2]) << 16 | static_cast<uint32_t>(m_bytes[at + 3]) << 24;
}

void ProjectFile::CopyTo(int64_t offset, int64_t count, double destination) const
{
    krl::BufferBytes target = krl::bytes(static_cast<int>(destination));
    // A 4096-byte block at 20000 in a file of 21148 bytes is cut to 1148.
    const int64_t length = std::min({count, Size() - offset, static_cast<int64_t>(target.Size())});
    // A negative offset needs its own test, as it makes the remaining size above larger, not
    // smaller.
    if (offset < 0 || length <= 0)
        return;
    const std::span<const uint8_t> from = m_bytes.Span(static_cast<int>(offset), static_cast<int>(length));
    const std::span<uint8_t> to = target.Span(0, static_cast<int>(length));
    std::copy(from.begin(), from.end(), to.begin());
}

std::string ProjectFile::Name(int64_t offset, int64_t limit) const
{
    std::string name;
    for (int64_t at = offset; at >= 0 && at < Size() && at < offset + limit; ++at) {
        const uint8_t code = m_bytes[static_cast<int>(at)];
        if (code == '!')
            break;
        name += CharacterOfByte(code);
    }
    return name;
}

std::string ProjectFile::Map(int64_t offset, int64_t count, bool unmappedMark, std::optional<int>& emptyTile) const
{
    std::string map;
    for (int64_t tile = 0; tile < count && offset >= 0 && offset + tile < Size(); ++tile) {
        const uint8_t code = m_bytes[static_cast<int>(offset + tile)];
        map += unmappedMark && code == UNMAPPED_BYTE ? std::string(UNMAPPED_MARK) : CharacterOfByte(code);
        if (code == ' ')
            emptyTile = static_cast<int>(tile);
    }
    return map;
}

}  // namespace qor
