/*
 * Reads and patches little-endian values in the file's bytes. The accessors go through Require,
 * which tests the range and records the fault, so on failure no byte is touched and the caller
 * gets false.
 */
#include "Files/GameData/GameDataView.h"

#include <cstdio>
#include <cstring>

bool GameDataView::Require(uint64_t offset, uint64_t length, const char* what) const
{
    if (Contains(offset, length))
        return true;
    Damage(what, offset);
    return false;
}

// Keeps the first fault and ignores later ones, which are often consequences of it.
void GameDataView::Damage(const char* what, uint64_t offset) const
{
    if (!m_damage.empty())
        return;
    char text[256];
    snprintf(text, sizeof text, "%s at offset %llu does not fit in the file (%zu bytes)", what,
        static_cast<unsigned long long>(offset), m_size);
    m_damage = text;
}

bool GameDataView::U32(uint64_t offset, uint32_t* out, const char* what) const
{
    if (!Require(offset, 4, what))
        return false;
    // Assembling the word byte by byte works at odd offsets and on any host byte order.
    const uint8_t* bytes = m_base + offset;
    *out = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return true;
}

bool GameDataView::S32(uint64_t offset, int32_t* out, const char* what) const
{
    uint32_t word = 0;
    if (!U32(offset, &word, what))
        return false;
    *out = static_cast<int32_t>(word);
    return true;
}

bool GameDataView::U64(uint64_t offset, uint64_t* out, const char* what) const
{
    uint32_t low = 0;
    uint32_t high = 0;
    // Checking all 8 bytes first makes a fault name the start of the value, not its upper half.
    if (!Require(offset, 8, what) || !U32(offset, &low, what) || !U32(offset + 4, &high, what))
        return false;
    *out = uint64_t{high} << 32 | low;
    return true;
}

bool GameDataView::F32(uint64_t offset, float* out, const char* what) const
{
    uint32_t word = 0;
    if (!U32(offset, &word, what))
        return false;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    memcpy(out, &word, sizeof word);
    return true;
}

bool GameDataView::WriteU32(uint64_t offset, uint32_t value, const char* what) const
{
    if (!Require(offset, 4, what))
        return false;
    uint8_t* bytes = m_base + offset;
    for (int shift = 0; shift < 32; shift += 8)
        *bytes++ = static_cast<uint8_t>(value >> shift);
    return true;
}

bool GameDataView::Text(uint32_t offset, const char** out, const char* what) const
{
    *out = nullptr;
    if (offset == 0)
        return true;
    // Ensures the offset is below the size, so the search length that follows is at least 1.
    if (!Require(offset, 1, what))
        return false;
    // The search stops at the end of the file, so an unterminated text is reported instead of
    // being read past the end.
    const void* end = memchr(m_base + offset, 0, m_size - offset);
    if (end == nullptr) {
        Damage(what, offset);
        return false;
    }
    *out = reinterpret_cast<const char*>(m_base + offset);
    return true;
}
