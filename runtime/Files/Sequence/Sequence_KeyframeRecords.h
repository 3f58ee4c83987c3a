#pragma once
// The compact form of a keyframe store: plain records with no object per keyframe or key, as a store
// the game data fills keeps them (Sequence_Keyframes.h turns them into objects on demand).
//
// A keyframe record holds its first key (the lowest channel), so a keyframe of one channel, the usual
// kind, needs nothing more; the others are the extra keys [firstExtra, firstExtra + keyCount - 1), by
// increasing channel.
//
// The records are kept as columns, one a field: a column holds one word for all rows while the rows
// agree on the field, and a word a row once one differs. The keyframes of a track mostly share their
// length, stretch, channel and curve words, so the usual keyframe costs its frame and its value.
//
// Storage: the varying columns of a table lie in one block that counts the tables using it. One
// reading of the game data hands the tables it fills slices of a few shared blocks (KeyframeArena),
// so a sequence's tracks cost one allocation between them, not one each. The count is atomic: the
// collector thread frees stores too.

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Sequence/Sequence_Keys.h"

class CAnimCurve;

// A keyframe as a table takes it in and gives it out: ten words, one a column.
struct KeyframeRecord {
    float frame = 0, length = 0;
    uint32_t stretch = 0;  // 1 or 0
    uint32_t keyCount = 0;
    uint32_t firstExtra = 0;
    KeyRecord firstKey;
};

// A block of words and the number of tables (and the arena) holding it; freed by the last of them.
struct KeyframeBlock {
    std::atomic<int32_t> users;
    uint32_t capacity;
    uint32_t* Words() { return reinterpret_cast<uint32_t*>(this + 1); }
    static KeyframeBlock* Make(size_t capacity);
    void Hold() { users.fetch_add(1, std::memory_order_relaxed); }
    void Release();
};

// Hands out slices of shared blocks while one reading lasts; each block goes once its last user does.
class KeyframeArena {
public:
    KeyframeArena() = default;
    ~KeyframeArena();
    KeyframeArena(const KeyframeArena&) = delete;
    KeyframeArena& operator=(const KeyframeArena&) = delete;

    // Room for count words, held once more for the caller.
    uint32_t* Take(size_t count, KeyframeBlock** block);

private:
    KeyframeBlock* m_block = nullptr;
    size_t m_used = 0;
    // The first block is the first request's size, the next ones grow while the reading goes on: a
    // short reading wastes little, a long one takes few blocks.
    size_t m_nextCapacity = 0;
};

class KeyframeTable {
public:
    KeyframeTable() = default;
    KeyframeTable(KeyframeTable&& other) noexcept { Take(other); }
    KeyframeTable& operator=(KeyframeTable&& other) noexcept;
    ~KeyframeTable() { Release(); }

    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    KeyframeRecord operator[](size_t row) const;
    float Frame(size_t row) const { return std::bit_cast<float>(Word(FRAME, row)); }
    float Length(size_t row) const { return std::bit_cast<float>(Word(LENGTH, row)); }
    bool Stretch(size_t row) const { return Word(STRETCH, row) != 0; }
    uint32_t KeyCount(size_t row) const { return Word(KEY_COUNT, row); }

    // The first row of a later frame than `frame`; the count when there is none.
    size_t FirstAfter(float frame) const;

    // Room for `more` rows beyond the count. Storage, when some column comes to need it, is a slice of
    // the arena when one is given, else a block of the table's own.
    void Reserve(size_t more, KeyframeArena* arena);
    // Inserts the record before row `at` (at most the count).
    void Insert(size_t at, const KeyframeRecord& record, KeyframeArena* arena);
    // Appends records of increasing frames, all after the last row's: a reader's run of keyframes in one
    // step, each column written in one pass.
    void Append(const KeyframeRecord* records, size_t count, KeyframeArena* arena);
    // Visits value `value` of every row's first key; a value all rows share is visited once.
    template <typename Visit>
    void ForEachFirstKeyValue(size_t value, Visit visit) const
    {
        const int column = VALUE0 + static_cast<int>(value);
        const bool shared = !Varies(column), everyRowHasKeys = !Varies(KEY_COUNT);
        if (m_count == 0 || (everyRowHasKeys && m_same[KEY_COUNT] == 0))
            return;
        if (shared && everyRowHasKeys) {
            visit(static_cast<int32_t>(m_same[column]));
            return;
        }
        for (size_t row = 0; row < m_count; ++row) {
            if (KeyCount(row) > 0)
                visit(static_cast<int32_t>(Word(column, row)));
        }
    }

private:
    enum Column { FRAME, LENGTH, STRETCH, KEY_COUNT, FIRST_EXTRA, CHANNEL, VALUE0, COLUMNS = VALUE0 + 4 };
    using Row = std::array<uint32_t, COLUMNS>;
    static_assert(sizeof(Row) == sizeof(KeyframeRecord), "a record is a row of words");

    bool Varies(int column) const { return (m_varying & (1u << column)) != 0; }
    // The column's rows in the block: the varying columns lie one after the other, in column order.
    uint32_t* Rows(int column) const
    {
        return m_words + size_t(std::popcount(m_varying & ((1u << column) - 1))) * m_capacity;
    }
    uint32_t Word(int column, size_t row) const { return Varies(column) ? Rows(column)[row] : m_same[column]; }
    // The columns in which some of the records differs from the shared words.
    uint32_t Differing(const KeyframeRecord* records, size_t count) const;
    // Moves the varying columns into storage for `capacity` rows; a newly varying column takes its
    // shared word in every row so far.
    void Relayout(uint32_t varying, size_t capacity, KeyframeArena* arena);
    void Take(KeyframeTable& other);
    void Release();

    uint32_t* m_words = nullptr;
    KeyframeBlock* m_block = nullptr;
    uint32_t m_count = 0, m_capacity = 0;
    uint32_t m_varying = 0;  // a bit a column
    Row m_same{};
};

// The rarer parts of a compact store, made when a store first needs one.
struct KeyRecordExtras {
    std::vector<KeyRecord> keys;      // the keys past each keyframe's first
    std::vector<SequenceText> texts;  // the keys' texts, by KeyRecord text slot
    std::vector<CAnimCurve*> curves;  // the keys' embedded curves, by KeyRecord curve slot
};

class KeyRecords {
public:
    KeyframeTable keyframes;

    KeyRecord Key(const KeyframeRecord& keyframe, uint32_t index) const
    {
        return index == 0 ? keyframe.firstKey : m_extras->keys[keyframe.firstExtra + index - 1];
    }
    // Visits value `value` of every key; a value the keyframes' first keys share is visited once.
    template <typename Visit>
    void ForEachKeyValue(size_t value, Visit visit) const
    {
        keyframes.ForEachFirstKeyValue(value, visit);
        if (m_extras != nullptr) {
            for (const KeyRecord& key : m_extras->keys)
                visit(key.values[value]);
        }
    }
    // The text or the embedded curve of a slot; null for none.
    const char* Text(int32_t slot) const;
    CAnimCurve* Curve(int32_t slot) const;
    const std::vector<CAnimCurve*>& Curves() const;

    // New slots, in order: a run of texts takes consecutive slots.
    int32_t AddText(const char* text);
    int32_t AddCurve(CAnimCurve* curve);
    // The extra keys, for the reader to append to or cut back.
    std::vector<KeyRecord>& ExtraKeys() { return Extras().keys; }
    size_t ExtraKeyCount() const { return m_extras != nullptr ? m_extras->keys.size() : 0; }
    void Clear();

private:
    KeyRecordExtras& Extras();

    std::unique_ptr<KeyRecordExtras> m_extras;
};
