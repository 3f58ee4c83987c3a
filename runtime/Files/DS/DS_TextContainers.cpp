// The record of each container kind: written in the newest version, read in any of the three.

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Text.h"
#include "Files/DS/DS_TextStream.h"

namespace {

// Three consecutive codes belong to a kind, and the fields go out low byte first: the newest list
// code is 301 + 2 = 303 = 0x12F, so a written list text begins with "2F010000".
constexpr int32_t STACK_VERSION = 101;
constexpr int32_t QUEUE_VERSION = 201;
constexpr int32_t LIST_VERSION = 301;
constexpr int32_t MAP_VERSION = 401;
constexpr int32_t PRIORITY_VERSION = 501;
constexpr int32_t GRID_VERSION = 601;
// Writers add this to the kind's first version code: the newest layout.
constexpr int32_t NEWEST = 2;

// Writes the values back to back with no count; the caller writes the count or capacity that lets
// a reader find the end.
void WriteValues(DsTextWriter* stream, const RValue* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        DS_WriteValue(stream, &values[i]);
}

// Values read ahead of the container, so a record that fails halfway changes nothing.
class ParsedValues {
public:
    // Also runs after a failed Read. When the count was refused, m_count is still 0 and the loop
    // releases nothing.
    ~ParsedValues()
    {
        for (int64_t i = 0; i < m_count; ++i)
            m_values[i].FreeOwned();
        MEM_FREE(m_values);
    }

    // False when the count cannot be sound for the bytes left or a value fails.
    bool Read(DsTextReader* stream, DsValueLayout layout, int64_t count)
    {
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 8 bytes
        // left and 4 bytes as the minimum, at most 2 values pass, so a forged count of 0x7FFFFFFF
        // is refused before the allocation.
        if (count < 0 || count > stream->Remaining() / DS_MinimumValueBytes(layout))
            return false;
        // The memory must be cleared, because DS_ReadValue first releases what its target holds. A
        // count of 0 still allocates one slot.
        m_values = static_cast<RValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count > 0 ? count : 1) * sizeof(RValue)));
        // Set before the loop, so that a value failing halfway leaves the destructor to release
        // the ones already read.
        m_count = count;
        for (int64_t i = 0; i < count; ++i)
            if (!DS_ReadValue(&m_values[i], stream, layout))
                return false;
        return true;
    }

    // The pointer is good only while this object lives; the index is not checked.
    const RValue* At(int64_t index) const { return &m_values[index]; }

private:
    RValue* m_values = nullptr;
    int64_t m_count = 0;
};

// Reads the version code; false when it is not one of the kind's three. The layout follows its last
// digit unless the legacy flag asks for the older runtime's.
bool ReadVersion(DsTextReader* stream, int32_t firstVersion, bool legacy, DsValueLayout* layout)
{
    // A text too short for the code reads as 0, which lies in no kind's range, so an empty or null
    // text fails here.
    int32_t version = stream->ReadInt32();
    if (version < firstVersion || version > firstVersion + NEWEST)
        return false;
    // The check above keeps the index within 0 to 2: for a list, 302 - 301 = 1 picks Version2. The
    // legacy flag replaces the layout but does not excuse a wrong version code.
    static constexpr DsValueLayout byDigit[]
        = {DsValueLayout::Version1, DsValueLayout::Version2, DsValueLayout::Version3};
    *layout = legacy ? DsValueLayout::Legacy : byDigit[version - firstVersion];
    return true;
}

// The stack and list record: the count, then the values in order.
char* WriteCountedValues(int32_t firstVersion, const RValue* values, int32_t count)
{
    // The container's spare capacity is not recorded; the writer's destructor releases the byte
    // block after the hex text has been made from it.
    DsTextWriter stream;
    stream.WriteInt32(firstVersion + NEWEST);
    stream.WriteInt32(count);
    WriteValues(&stream, values, count);
    return stream.ToHexString();
}

// Shared by stack and list, which differ in their first version code and in how one value is
// appended. All values are parsed before the container is touched, so every failing return comes
// before Clear.
template <typename Container, typename Append>
bool ReadCountedValues(Container* container, const char* text, bool legacy, int32_t firstVersion, Append append)
{
    DsTextReader stream(text);
    DsValueLayout layout;
    if (!ReadVersion(&stream, firstVersion, legacy, &layout))
        return false;
    int32_t count = stream.ReadInt32();
    ParsedValues values;
    if (!values.Read(&stream, layout, count))
        return false;
    container->Clear();
    container->Reserve(count);
    // The values still belong to the parsed buffer, which releases them on return; append must not
    // keep the pointer.
    for (int32_t i = 0; i < count; ++i)
        append(values.At(i));
    return true;
}

}  // namespace

// ---- Writers ----

char* DS_WriteStack(const CDS_Stack* stack) { return WriteCountedValues(STACK_VERSION, stack->items, stack->count); }

// Writes capacity slots, not just the waiting ones, because tail and head are positions in the
// slot array and would point at other values if consumed slots were dropped.
char* DS_WriteQueue(const CDS_Queue* queue)
{
    DsTextWriter stream;
    stream.WriteInt32(QUEUE_VERSION + NEWEST);
    stream.WriteInt32(queue->tail);
    stream.WriteInt32(queue->head);
    stream.WriteInt32(queue->capacity);
    WriteValues(&stream, queue->items, queue->capacity);
    return stream.ToHexString();
}

char* DS_WriteList(const CDS_List* list) { return WriteCountedValues(LIST_VERSION, list->items, list->count); }

// The count comes from Size() and the entries from the node walk; the reader relies on the two
// agreeing.
char* DS_WriteMap(const CDS_Map* map)
{
    DsTextWriter stream;
    stream.WriteInt32(MAP_VERSION + NEWEST);
    stream.WriteInt32(map->Size());
    for (DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
        DS_WriteValue(&stream, &node->key);
        DS_WriteValue(&stream, &node->value);
    }
    return stream.ToHexString();
}

// All priorities come before all values, and both runs share the one count; the reader has to take
// them in the same order.
char* DS_WritePriority(const CDS_Priority* priority)
{
    DsTextWriter stream;
    stream.WriteInt32(PRIORITY_VERSION + NEWEST);
    stream.WriteInt32(priority->count);
    WriteValues(&stream, priority->priorities, priority->count);
    WriteValues(&stream, priority->values, priority->count);
    return stream.ToHexString();
}

char* DS_WriteGrid(const CDS_Grid* grid)
{
    DsTextWriter stream;
    stream.WriteInt32(GRID_VERSION + NEWEST);
    stream.WriteInt32(grid->width);
    stream.WriteInt32(grid->height);
    // Without cells the record ends after the two sizes. The test also spares a grid of huge width
    // and height 0 from walking its empty columns.
    if (grid->CellCount() > 0)
        for (int x = 0; x < grid->width; ++x)
            for (int y = 0; y < grid->height; ++y)
                DS_WriteValue(&stream, grid->Cell(x, y));
    return stream.ToHexString();
}

// ---- Readers ----

bool DS_ReadStack(CDS_Stack* stack, const char* text, bool legacy)
{
    return ReadCountedValues(stack, text, legacy, STACK_VERSION, [stack](const RValue* value) { stack->Push(value); });
}

bool DS_ReadQueue(CDS_Queue* queue, const char* text, bool legacy)
{
    DsTextReader stream(text);
    DsValueLayout layout;
    if (!ReadVersion(&stream, QUEUE_VERSION, legacy, &layout))
        return false;
    int32_t tail = stream.ReadInt32();
    int32_t head = stream.ReadInt32();
    int32_t capacity = stream.ReadInt32();
    // Head and tail index the slots: they must lie inside the record's capacity, in order.
    if (head < 0 || head > tail || tail > capacity)
        return false;
    ParsedValues values;
    // A negative capacity cannot get this far: 0 <= head <= tail <= capacity already holds. Here
    // the capacity is held against the bytes left.
    if (!values.Read(&stream, layout, capacity))
        return false;
    queue->Clear();
    queue->Reserve(capacity);
    // Fills slots by position instead of enqueueing, so consumed slots keep their places. With
    // tail 2, head 1 and capacity 2, slot 0 is restored although the queue holds one waiting
    // value.
    for (int32_t i = 0; i < capacity; ++i)
        queue->Store(&queue->items[i], values.At(i));
    queue->head = head;
    queue->tail = tail;
    return true;
}

bool DS_ReadList(CDS_List* list, const char* text, bool legacy)
{
    return ReadCountedValues(list, text, legacy, LIST_VERSION, [list](const RValue* value) { list->Add(value); });
}

bool DS_ReadPriority(CDS_Priority* priority, const char* text, bool legacy)
{
    DsTextReader stream(text);
    DsValueLayout layout;
    if (!ReadVersion(&stream, PRIORITY_VERSION, legacy, &layout))
        return false;
    int32_t count = stream.ReadInt32();
    if (count < 0)
        return false;
    ParsedValues priorities;
    ParsedValues values;
    // The order of the two reads is the order of the record. The second checks the count again,
    // against what the priorities left over.
    if (!priorities.Read(&stream, layout, count) || !values.Read(&stream, layout, count))
        return false;
    priority->Clear();
    priority->Reserve(count);
    // Add takes the value first and the priority second, the reverse of their order in the record.
    for (int32_t i = 0; i < count; ++i)
        priority->Add(values.At(i), priorities.At(i));
    return true;
}

bool DS_ReadGrid(CDS_Grid* grid, const char* text, bool legacy)
{
    DsTextReader stream(text);
    DsValueLayout layout;
    if (!ReadVersion(&stream, GRID_VERSION, legacy, &layout))
        return false;
    int32_t width = stream.ReadInt32();
    int32_t height = stream.ReadInt32();
    // Both signs are tested before multiplying, since two negative sides would give a positive
    // count: -2 x -3 = 6.
    if (width < 0 || height < 0)
        return false;
    // The product is taken in 64 bits, so a huge width and height cannot wrap to a small count.
    int64_t cells = static_cast<int64_t>(width) * height;
    ParsedValues values;
    if (!values.Read(&stream, layout, cells))
        return false;
    grid->Reset(width, height);
    // A grid without cells stores nothing; walking its huge other side would only stall the read.
    if (cells == 0)
        return true;
    // Follows the writer's column order: in a 2 x 2 grid, index 1 is cell (0,1) and index 2 is
    // cell (1,0).
    int64_t index = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            grid->Store(grid->Cell(x, y), values.At(index++));
    return true;
}

// Unlike the other readers, this one clears first, so a failed read leaves the map empty. The
// second character tells the two forms apart: a record has a hex digit there, the older text a
// ':'.
bool DS_ReadMap(CDS_Map* map, const char* text)
{
    map->Clear();
    // Tested left to right, so text[1] is looked at only when text[0] is not the terminator.
    if (text == nullptr || text[0] == '\0' || text[1] == '\0')
        return false;
    if (text[1] == ':')
        return DS_ReadOldMapText(map, text);
    DsTextReader stream(text);
    DsValueLayout layout;
    if (!ReadVersion(&stream, MAP_VERSION, false, &layout))
        return false;
    int32_t count = stream.ReadInt32();
    // An entry is two values, hence at least 8 bytes in these layouts: 16 bytes left allow no more
    // than 2 entries.
    if (count < 0 || count > stream.Remaining() / (2 * DS_MinimumValueBytes(layout)))
        return false;
    ParsedValues entries;
    if (!entries.Read(&stream, layout, static_cast<int64_t>(count) * 2))
        return false;
    // Keys sit at even indexes, their values right after them; adding in text order repeats the
    // order in which the entries were written.
    for (int32_t i = 0; i < count; ++i)
        map->Add(entries.At(i * 2), entries.At(i * 2 + 1));
    return true;
}
