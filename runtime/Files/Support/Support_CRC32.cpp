/*
 * Computes CRC-32 a byte at a time from a 256-entry table. Each entry point fetches the table
 * through one accessor, so no set-up call has to come first. The register is passed in and
 * returned, with no state kept between calls.
 */
#include "Files/Support/Support_CRC32.h"

#include <array>

namespace {

using CRC32_Table = std::array<uint32_t, 256>;

CRC32_Table CRC32_BuildTable()
{
    CRC32_Table table{};
    for (uint32_t index = 0; index < table.size(); ++index) {
        uint32_t entry = index;
        // Runs the eight single-bit steps for one index, so that a whole byte later costs one
        // lookup.
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1) ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
        table[index] = entry;
    }
    return table;
}

// Built once, on the first call from any thread.
const CRC32_Table& CRC32_GetTable()
{
    static const CRC32_Table table = CRC32_BuildTable();
    return table;
}

uint32_t CRC32_Step(const CRC32_Table& table, uint32_t crc, unsigned char byte)
{
    // The low register byte mixed with the input picks the entry: 0xFFFFFFFF with 'a' (0x61) picks
    // 0x9E.
    return (crc >> 8) ^ table[(crc ^ byte) & 0xFF];
}

}  // namespace

void CRC32_InitTable() { CRC32_GetTable(); }

uint32_t CRC32_Bytes(const void* data, int length) { return CRC32_Update(CRC32_Start, data, length); }

uint32_t CRC32_Update(uint32_t crc, const void* data, int length)
{
    const CRC32_Table& table = CRC32_GetTable();
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int index = 0; index < length; ++index)
        crc = CRC32_Step(table, crc, bytes[index]);
    return crc;
}

uint32_t CRC32_String(const char* text)
{
    if (text == nullptr)
        return CRC32_Start;
    const CRC32_Table& table = CRC32_GetTable();
    uint32_t crc = CRC32_Start;
    for (const char* cursor = text; *cursor != '\0'; ++cursor)
        crc = CRC32_Step(table, crc, static_cast<unsigned char>(*cursor));
    return crc;
}
