/*
 * Builds a game-data file in memory from chunks, records and pooled texts. Callers hold handles,
 * which are indexes, and fill records with little-endian fields; a field that points somewhere is
 * written as 0 and noted as a fixup, because no position is known until everything has been added.
 * Write then gives every record and text its offset in a first pass, and copies the bytes and
 * patches the fixups in a second.
 */
#include "Writer.h"

#include <cassert>
#include <cstring>

namespace gamedata {

namespace {

constexpr uint64_t kLargestOffset = std::numeric_limits<uint32_t>::max();

// Rounds up to a multiple of 4: 5 becomes 8, while 0 and 8 stay as they are.
uint64_t PaddedTo4(uint64_t size) { return (size + 3) & ~uint64_t{3}; }

void PutU32(std::vector<uint8_t>& bytes, size_t position, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes[position++] = static_cast<uint8_t>(value >> shift);
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t position)
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= uint32_t{bytes[position++]} << shift;
    return value;
}

}  // namespace

// The first letter goes in the lowest byte, so PutU32 writes the letters in reading order; "FORM"
// is 0x4D524F46.
uint32_t ChunkId(std::string_view id)
{
    assert(id.size() == 4);
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && i < id.size(); ++i)
        value |= uint32_t{static_cast<uint8_t>(id[i])} << (8 * i);
    return value;
}

// ---- Record ----

Record& Record::U8(uint8_t value)
{
    m_bytes.push_back(value);
    return *this;
}

Record& Record::U16(uint16_t value)
{
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

Record& Record::U32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
}

Record& Record::U64(uint64_t value)
{
    // The low word goes first, which keeps all eight bytes little-endian.
    U32(static_cast<uint32_t>(value));
    return U32(static_cast<uint32_t>(value >> 32));
}

Record& Record::F32(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}

Record& Record::Bytes(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

Record& Record::Zeros(size_t count)
{
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
}

Record& Record::Text(TextHandle text)
{
    // The position is taken before the placeholder is appended, so it names the placeholder's
    // first byte. A none handle gets no fixup and its field stays 0.
    if (!text.IsNone())
        m_fixups.push_back({.position = static_cast<uint32_t>(m_bytes.size()),
            .target = Fixup::Target::Text,
            .targetIndex = text.index});
    return U32(0);
}

// The addend moves the pointer into the target: 8 points eight bytes past the record's start. It
// is dropped for a none handle.
Record& Record::Offset(RecordHandle target, uint32_t addend)
{
    if (!target.IsNone())
        m_fixups.push_back({.position = static_cast<uint32_t>(m_bytes.size()),
            .target = Fixup::Target::Record,
            .targetIndex = target.index,
            .addend = addend});
    return U32(0);
}

Record& Record::OffsetList(std::span<const RecordHandle> targets)
{
    U32(static_cast<uint32_t>(targets.size()));
    for (RecordHandle target : targets)
        Offset(target);
    return *this;
}

void Record::AddFixup(const Fixup& fixup)
{
    // A fixup patches a word already in the record, so the four bytes must be appended before this
    // call.
    assert(fixup.position + 4 <= m_bytes.size());
    m_fixups.push_back(fixup);
}

// ---- Writer ----

TextHandle GameDataWriter::Text(std::string_view text)
{
    // The index offered is the one the text would take if new; for a text already pooled the
    // insertion does nothing and the earlier index is returned.
    auto [entry, added] = m_textIndex.try_emplace(std::string(text), static_cast<uint32_t>(m_texts.size()));
    if (added)
        m_texts.emplace_back(text);
    return TextHandle{entry->second};
}

TextHandle GameDataWriter::OptionalText(const std::optional<std::string>& text)
{
    // An absent text gives offset 0, whereas a present but empty one is pooled and gets a real
    // offset.
    return text ? Text(*text) : TextHandle{};
}

ChunkHandle GameDataWriter::AddChunk(std::string_view id)
{
    m_chunks.push_back({ChunkId(id), {}});
    return ChunkHandle{static_cast<uint32_t>(m_chunks.size() - 1)};
}

RecordHandle GameDataWriter::AddRecord(ChunkHandle chunk)
{
    assert(chunk.index < m_chunks.size());
    m_records.emplace_back();
    const auto index = static_cast<uint32_t>(m_records.size() - 1);
    // This list sets the file order within the chunk, so records of several chunks may be added in
    // turns.
    m_chunks[chunk.index].records.push_back(index);
    return RecordHandle{index};
}

Record& GameDataWriter::Edit(RecordHandle record)
{
    assert(record.index < m_records.size());
    return m_records[record.index];
}

std::optional<GameDataImage> GameDataWriter::Write() const
{
    // ---- Pass 1: layout ----
    GameDataImage image;
    image.recordOffsets.assign(m_records.size(), 0);
    image.textOffsets.assign(m_texts.size(), 0);
    std::vector<uint64_t> chunkLengths;
    // Starts after the "FORM" id and length. Offsets are kept in 64 bits so that passing the
    // 32-bit limit is noticed before they are narrowed.
    uint64_t offset = 8;
    for (const Chunk& chunk : m_chunks) {
        const uint64_t bodyStart = offset + 8;
        offset = bodyStart;
        for (uint32_t record : chunk.records) {
            if (offset > kLargestOffset)
                return std::nullopt;
            image.recordOffsets[record] = static_cast<uint32_t>(offset);
            // The padding keeps the next record on a multiple of 4 and counts in the chunk's
            // length.
            offset += PaddedTo4(m_records[record].Size());
        }
        chunkLengths.push_back(offset - bodyStart);
    }
    const uint64_t stringChunkStart = offset;
    std::vector<uint64_t> textEntries;
    if (!m_texts.empty()) {
        // Room for the chunk header, the text count and one offset per text.
        offset += 8 + 4 + 4 * uint64_t{m_texts.size()};
        for (size_t i = 0; i < m_texts.size(); ++i) {
            textEntries.push_back(offset);
            if (offset + 4 > kLargestOffset)
                return std::nullopt;
            // Records point at the characters, just past the length word.
            image.textOffsets[i] = static_cast<uint32_t>(offset + 4);
            // Length word, characters and a terminating NUL, padded: "abc" takes 8 bytes and
            // "abcd" 12.
            offset += PaddedTo4(4 + uint64_t{m_texts[i].size()} + 1);
        }
    }
    if (offset > kLargestOffset)
        return std::nullopt;

    // ---- Pass 2: bytes and relocation ----
    std::vector<uint8_t>& bytes = image.bytes;
    // The zero fill supplies all padding and the NUL after each text, which are not written again.
    bytes.assign(offset, 0);
    PutU32(bytes, 0, ChunkId("FORM"));
    PutU32(bytes, 4, static_cast<uint32_t>(offset - 8));
    uint64_t chunkStart = 8;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        PutU32(bytes, chunkStart, m_chunks[c].id);
        PutU32(bytes, chunkStart + 4, static_cast<uint32_t>(chunkLengths[c]));
        chunkStart += 8 + chunkLengths[c];
    }
    for (size_t r = 0; r < m_records.size(); ++r) {
        const Record& record = m_records[r];
        const uint32_t start = image.recordOffsets[r];
        std::memcpy(bytes.data() + start, record.Bytes().data(), record.Size());
        for (const Fixup& fixup : record.Fixups()) {
            const bool isText = fixup.target == Fixup::Target::Text;
            const std::vector<uint32_t>& targets = isText ? image.textOffsets : image.recordOffsets;
            if (fixup.targetIndex >= targets.size() || fixup.position + 4 > record.Size())
                return std::nullopt;
            // An absolute offset unless the fixup asks for a distance. For a record at 100 with
            // anchor 4, a target at 300 gives 196; one at 60 wraps to the 32-bit form of -44.
            uint32_t value = targets[fixup.targetIndex] + fixup.addend;
            if (fixup.form == Fixup::Form::Distance)
                value -= start + fixup.anchor;
            // Only the bits in the mask are replaced; the others keep what the record stored
            // there, so a field can share its word with an offset.
            const uint32_t kept = GetU32(bytes, start + fixup.position) & ~fixup.mask;
            PutU32(bytes, start + fixup.position, kept | (value & fixup.mask));
        }
    }
    if (!m_texts.empty()) {
        PutU32(bytes, stringChunkStart, ChunkId("STRG"));
        PutU32(bytes, stringChunkStart + 4, static_cast<uint32_t>(offset - stringChunkStart - 8));
        PutU32(bytes, stringChunkStart + 8, static_cast<uint32_t>(m_texts.size()));
        for (size_t i = 0; i < m_texts.size(); ++i) {
            // The table points at the length word, four bytes before the offset that records use
            // for the same text.
            PutU32(bytes, stringChunkStart + 12 + 4 * i, static_cast<uint32_t>(textEntries[i]));
            PutU32(bytes, textEntries[i], static_cast<uint32_t>(m_texts[i].size()));
            std::memcpy(bytes.data() + textEntries[i] + 4, m_texts[i].data(), m_texts[i].size());
        }
    }
    return image;
}

}  // namespace gamedata
