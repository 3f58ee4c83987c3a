#pragma once
// Two-pass relocating writer of game-data files.
//
// A file is "FORM", u32 length of the rest, then chunks {four letters, u32 body length, body}.
// Chunk bodies are sequences of records. A record is a run of little-endian bytes plus fixups:
// 32-bit fields that name another record or a pooled text symbolically. Pass 1 lays every
// record out (each padded with zeros to a multiple of 4 bytes, so 32-bit fields stay aligned);
// pass 2 copies the bytes and fills each fixup with the absolute file offset it names.
//
// Texts are pooled: equal texts share one entry. Each entry lives in the "STRG" chunk as
// {u32 byte length, the bytes, NUL}, padded to 4; the "STRG" body is u32 count, then count
// u32 offsets of those entries (pointing at the length word), then the entries. A text field
// elsewhere holds the offset of the text bytes (4 past the length word), 0 for no text.
// "STRG" is written after the last chunk, and only when some text was pooled; a text's index in
// that table is the order of its first pooling.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gamedata {

inline constexpr uint32_t kNoHandle = std::numeric_limits<uint32_t>::max();

// A pooled text; the default handle is "no text" and is written as offset 0.
struct TextHandle {
    uint32_t index = kNoHandle;
    bool IsNone() const { return index == kNoHandle; }
};

// A record; the default handle is "no record" and is written as offset 0.
struct RecordHandle {
    uint32_t index = kNoHandle;
    bool IsNone() const { return index == kNoHandle; }
};

struct ChunkHandle {
    uint32_t index = kNoHandle;
};

// A 32-bit field filled in pass 2: target offset + addend, minus (this record's offset +
// anchor) for distances, merged into the bits of mask (the other bits keep what was written).
struct Fixup {
    enum class Target { Text, Record };
    enum class Form { Absolute, Distance };
    uint32_t position = 0;
    Target target = Target::Record;
    uint32_t targetIndex = kNoHandle;
    uint32_t addend = 0;
    Form form = Form::Absolute;
    uint32_t anchor = 0;
    uint32_t mask = 0xFFFFFFFFu;
};

class GameDataWriter;

class Record {
public:
    Record& U8(uint8_t value);
    Record& U16(uint16_t value);
    Record& S16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    Record& U32(uint32_t value);
    Record& S32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    Record& U64(uint64_t value);
    Record& F32(float value);
    Record& Bool32(bool value) { return U32(value ? 1u : 0u); }
    Record& Bytes(std::span<const uint8_t> bytes);
    Record& Zeros(size_t count);

    // u32 offset of a text's bytes (0 for none).
    Record& Text(TextHandle text);
    // u32 offset of a record's start plus addend (0 for none).
    Record& Offset(RecordHandle target, uint32_t addend = 0);
    // u32 count, then one offset per record (0 for none).
    Record& OffsetList(std::span<const RecordHandle> targets);

    // Fixes an already written 32-bit field at position.
    void AddFixup(const Fixup& fixup);

    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    const std::vector<Fixup>& Fixups() const { return m_fixups; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<Fixup> m_fixups;
};

// The written file and where everything landed, for callers that check or patch it.
struct GameDataImage {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> recordOffsets;  // by record handle
    std::vector<uint32_t> textOffsets;    // by text handle: offset of the text bytes
};

class GameDataWriter {
public:
    // Pools a text: the same text always gives the same handle.
    TextHandle Text(std::string_view text);
    // No text for an absent value, else the pooled text.
    TextHandle OptionalText(const std::optional<std::string>& text);

    // Appends a chunk to the file; id must be four ASCII letters.
    ChunkHandle AddChunk(std::string_view id);
    // Appends an empty record to the end of a chunk's body.
    RecordHandle AddRecord(ChunkHandle chunk);
    Record& Edit(RecordHandle record);

    // Lays out and writes the file; none when it would not fit 32-bit offsets.
    std::optional<GameDataImage> Write() const;

private:
    struct Chunk {
        uint32_t id = 0;
        std::vector<uint32_t> records;
    };
    std::vector<Chunk> m_chunks;
    std::deque<Record> m_records;  // a deque, so Edit references survive AddRecord
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, uint32_t> m_textIndex;
};

// The four letters of a chunk id as the little-endian u32 the file holds.
uint32_t ChunkId(std::string_view id);

// A chunk whose first record is a table with one offset per slot: the record addEntry(chunk, entry)
// adds for a present entry, 0 for a missing one.
template <typename Entry, typename AddEntry>
void AddSlotTableChunk(
    GameDataWriter& writer, std::string_view id, std::span<const std::optional<Entry>> entries, AddEntry addEntry)
{
    const ChunkHandle chunk = writer.AddChunk(id);
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> slots;
    for (const std::optional<Entry>& entry : entries)
        slots.push_back(entry ? addEntry(chunk, *entry) : RecordHandle{});
    writer.Edit(table).OffsetList(slots);
}

}  // namespace gamedata
