/*
 * Keeps a track's keyframes as columns of words and gives storage only to the columns whose rows
 * differ. Insert and Append compare new records with the shared words; when a column starts to
 * differ or the rows run out, Relayout copies the table into a new slice, and the records are then
 * written column by column. The arena and the tables each hold the blocks they use, and the last
 * to let go frees the block. Texts, curves and further keys lie beside the table, and the records
 * name them by number.
 */
#include "Files/Sequence/Sequence_KeyframeRecords.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "Files/Base/MemoryManager.h"

static_assert(sizeof(KeyframeBlock) % alignof(uint32_t) == 0, "words follow the block's header");

// ---- Blocks ----

KeyframeBlock* KeyframeBlock::Make(size_t capacity)
{
    // Header and words are one allocation; the words are left unset, and the tables write a row
    // before counting it.
    void* bytes = MEM_ALLOC(sizeof(KeyframeBlock) + capacity * sizeof(uint32_t));
    auto* block = new (bytes) KeyframeBlock;
    // The first hold belongs to the caller of Make, who must release it.
    block->users.store(1, std::memory_order_relaxed);
    block->capacity = static_cast<uint32_t>(capacity);
    return block;
}

void KeyframeBlock::Release()
{
    // Acquire and release together make what other threads did with the block before letting go
    // visible to the thread that frees it.
    if (users.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The block was built by placement new in raw memory, so it is destroyed by hand before the
    // memory goes back.
    this->~KeyframeBlock();
    MEM_FREE(this);
}

// ---- The arena ----

KeyframeArena::~KeyframeArena()
{
    // Drops the arena's own hold; tables with slices of the block keep it alive.
    if (m_block != nullptr)
        m_block->Release();
}

uint32_t* KeyframeArena::Take(size_t count, KeyframeBlock** block)
{
    // m_used stays at or below the capacity, so the subtraction can't wrap. What is left of a
    // block too short for the request stays unused.
    if (m_block == nullptr || m_block->capacity - m_used < count) {
        if (m_block != nullptr)
            m_block->Release();
        m_block = KeyframeBlock::Make(std::max(count, m_nextCapacity));
        m_used = 0;
        // A first request of 40 words gets a block of 40, then come blocks of 256, 512 and so on
        // up to 10240. A single request above that still gets a block of its full size.
        m_nextCapacity = std::min<size_t>(std::max<size_t>(2 * m_block->capacity, 256), 10240);
    }
    uint32_t* words = m_block->Words() + m_used;
    m_used += count;
    // This hold is the caller's, apart from the arena's own, and ends with the table's Release.
    m_block->Hold();
    *block = m_block;
    return words;
}

// ---- Tables ----

KeyframeTable& KeyframeTable::operator=(KeyframeTable&& other) noexcept
{
    // Moving a table onto itself would otherwise release its block and leave it empty.
    if (this != &other) {
        Release();
        Take(other);
    }
    return *this;
}

// The block's hold passes over with the pointer, so the count stays as it is. This table's own
// storage must be released beforehand. The other table keeps stale shared words, which its next
// first row overwrites.
void KeyframeTable::Take(KeyframeTable& other)
{
    m_words = other.m_words;
    m_block = other.m_block;
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    m_varying = other.m_varying;
    m_same = other.m_same;
    other.m_words = nullptr;
    other.m_block = nullptr;
    other.m_count = other.m_capacity = other.m_varying = 0;
}

void KeyframeTable::Release()
{
    if (m_block != nullptr)
        m_block->Release();
    m_words = nullptr;
    m_block = nullptr;
    m_count = m_capacity = m_varying = 0;
}

KeyframeRecord KeyframeTable::operator[](size_t row) const
{
    Row words;
    for (int column = 0; column < COLUMNS; ++column)
        words[static_cast<size_t>(column)] = Word(column, row);
    return std::bit_cast<KeyframeRecord>(words);
}

// Rows at exactly `frame` count as not after it: with frames 0, 10, 10, 20 the answer for 10 is
// row 3.
size_t KeyframeTable::FirstAfter(float frame) const
{
    // The game data lists keyframes in order, so the usual answer is the end.
    if (m_count == 0 || Frame(m_count - 1) < frame)
        return m_count;
    size_t low = 0, high = m_count;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (frame < Frame(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// `varying` must include the columns that vary already, or their rows would be lost; callers add
// bits to m_varying. With rows of FRAME and VALUE0 and a capacity of 4, the frames take words 0-3
// and the values words 4-7.
void KeyframeTable::Relayout(uint32_t varying, size_t capacity, KeyframeArena* arena)
{
    KeyframeBlock* block = nullptr;
    uint32_t* words = nullptr;
    if (varying != 0) {
        const size_t count = size_t(std::popcount(varying)) * capacity;
        if (arena != nullptr) {
            words = arena->Take(count, &block);
        } else {
            block = KeyframeBlock::Make(count);
            words = block->Words();
        }
        uint32_t* to = words;
        for (int column = 0; column < COLUMNS; ++column) {
            if ((varying & (1u << column)) == 0)
                continue;
            // Varies and Rows still describe the old layout here, so the members may change only
            // after the copying, and the old block is released after it too.
            if (Varies(column))
                std::memcpy(to, Rows(column), m_count * sizeof(uint32_t));
            else
                std::fill_n(to, m_count, m_same[column]);
            to += capacity;
        }
    }
    if (m_block != nullptr)
        m_block->Release();
    m_block = block;
    m_words = words;
    m_varying = varying;
    m_capacity = static_cast<uint32_t>(capacity);
}

// While no column varies this just notes the capacity; the storage comes once a column starts to
// differ.
void KeyframeTable::Reserve(size_t more, KeyframeArena* arena)
{
    const size_t wanted = m_count + more;
    if (wanted > m_capacity)
        Relayout(m_varying, wanted, arena);
}

// Compares bits, not numbers, so 0.0 and -0.0 count as different.
uint32_t KeyframeTable::Differing(const KeyframeRecord* records, size_t count) const
{
    // Four words at a time: the differences of all records gathered, then tested once.
    static_assert(COLUMNS == 10, "two full vectors and a half");
    const auto* same = reinterpret_cast<const __m128i*>(m_same.data());
    // The third load takes just the 8 bytes of columns 8 and 9, so nothing past a record's end is
    // read. Its upper half is zero on both sides and compares equal.
    const __m128i same0 = _mm_loadu_si128(same), same1 = _mm_loadu_si128(same + 1), same2 = _mm_loadl_epi64(same + 2);
    __m128i differ0 = _mm_setzero_si128(), differ1 = differ0, differ2 = differ0;
    for (size_t r = 0; r < count; ++r) {
        const auto* words = reinterpret_cast<const __m128i*>(records + r);
        differ0 = _mm_or_si128(differ0, _mm_xor_si128(_mm_loadu_si128(words), same0));
        differ1 = _mm_or_si128(differ1, _mm_xor_si128(_mm_loadu_si128(words + 1), same1));
        differ2 = _mm_or_si128(differ2, _mm_xor_si128(_mm_loadl_epi64(words + 2), same2));
    }
    const __m128i zero = _mm_setzero_si128();
    const auto sameBits = [&](__m128i differ) {
        return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(differ, zero))));
    };
    const uint32_t shared = sameBits(differ0) | sameBits(differ1) << 4 | sameBits(differ2) << 8;
    // Bits 10 and 11 belong to the empty half vector and are cut off. If just the frames differ,
    // the result is 1.
    return ~shared & ((1u << COLUMNS) - 1);
}

void KeyframeTable::Insert(size_t at, const KeyframeRecord& record, KeyframeArena* arena)
{
    const auto row = std::bit_cast<Row>(record);
    // The first row supplies the shared words, so it differs in no column and a table of one row
    // needs no block.
    if (m_count == 0)
        m_same = row;
    const uint32_t varying = m_varying | Differing(&record, 1);
    // Doubling, so that inserting one by one stays linear.
    if (m_count == m_capacity)
        Relayout(varying, std::max<size_t>(m_count + 1, size_t{2} * m_capacity), arena);
    else if (varying != m_varying)
        Relayout(varying, m_capacity, arena);
    uint32_t* rows = m_words;
    // Lowest bit first, the order in which the columns lie in the block. m_varying is read again
    // here because Relayout may have widened it.
    for (uint32_t columns = m_varying; columns != 0; columns &= columns - 1) {
        std::memmove(rows + at + 1, rows + at, (m_count - at) * sizeof(uint32_t));
        rows[at] = row[static_cast<size_t>(std::countr_zero(columns))];
        rows += m_capacity;
    }
    ++m_count;
}

void KeyframeTable::Append(const KeyframeRecord* records, size_t count, KeyframeArena* arena)
{
    if (count == 0)
        return;
    if (m_count == 0)
        m_same = std::bit_cast<Row>(records[0]);
    const uint32_t varying = m_varying | Differing(records, count);
    // Grows to just what the run needs, without doubling; a Reserve beforehand spares the copying
    // between runs.
    if (m_count + count > m_capacity || varying != m_varying)
        Relayout(varying, std::max<size_t>(m_count + count, m_capacity), arena);
    uint32_t* rows = m_words + m_count;
    for (uint32_t columns = m_varying; columns != 0; columns &= columns - 1) {
        // Starts at the column's word in the first record and then steps by whole records.
        const auto* word = reinterpret_cast<const char*>(records) + std::countr_zero(columns) * sizeof(uint32_t);
        for (size_t r = 0; r < count; ++r, word += sizeof(KeyframeRecord))
            std::memcpy(rows + r, word, sizeof(uint32_t));
        rows += m_capacity;
    }
    m_count += static_cast<uint32_t>(count);
}

// ---- The tables of a compact store ----

const char* KeyRecords::Text(int32_t slot) const
{
    if (m_extras == nullptr || slot < 0 || static_cast<size_t>(slot) >= m_extras->texts.size())
        return nullptr;
    return m_extras->texts[static_cast<size_t>(slot)].Get();
}

CAnimCurve* KeyRecords::Curve(int32_t slot) const
{
    if (m_extras == nullptr || slot < 0 || static_cast<size_t>(slot) >= m_extras->curves.size())
        return nullptr;
    return m_extras->curves[static_cast<size_t>(slot)];
}

const std::vector<CAnimCurve*>& KeyRecords::Curves() const
{
    // Lets a store without extras return a reference without making any.
    static const std::vector<CAnimCurve*> none;
    return m_extras != nullptr ? m_extras->curves : none;
}

// The slot is the text's position in the list; the first one gets 0.
int32_t KeyRecords::AddText(const char* text)
{
    std::vector<SequenceText>& texts = Extras().texts;
    texts.emplace_back().Set(text);
    return static_cast<int32_t>(texts.size() - 1);
}

int32_t KeyRecords::AddCurve(CAnimCurve* curve)
{
    std::vector<CAnimCurve*>& curves = Extras().curves;
    curves.push_back(curve);
    return static_cast<int32_t>(curves.size() - 1);
}

KeyRecordExtras& KeyRecords::Extras()
{
    if (m_extras == nullptr)
        m_extras = std::make_unique<KeyRecordExtras>();
    return *m_extras;
}

void KeyRecords::Clear()
{
    // Both go together, since the records' slots and firstExtra point into the extras.
    keyframes = KeyframeTable();
    m_extras.reset();
}
