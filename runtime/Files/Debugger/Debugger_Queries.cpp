/*
 * Answers the IDE's queries by reading a request and writing the running state into a reply.
 * Debug_AnswerRequest frames and sends one reply, while Debug_ReadCommand picks the handler and is
 * called again by a batch for the queries inside it, so handlers simply append to the reply they
 * are given. Requests and replies carry no field names, so the order and width of every read and
 * write is the protocol. Some queries also change state: they take the log or the output text,
 * switch profiling and frame waiting, or replace a container element.
 */
#include "Files/Debugger/Debugger_Queries.h"

#include <algorithm>

#include "Files/Base/GCObjectTable.h"
#include "Files/Base/Object.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Encode.h"
#include "Files/Debugger/Debugger_Eval.h"
#include "Files/Debugger/Debugger_Graphics.h"
#include "Files/Debugger/Debugger_LinkState.h"
#include "Files/Debugger/Debugger_Memory.h"
#include "Files/Debugger/Debugger_Reply.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_FrameTiming.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Frames.h"
#include "Files/Value/Array.h"
#include "Files/Value/Value.h"

namespace {

// These numbers travel in the request. A new query needs its case in both Debug_IsQuery and
// Debug_ReadCommand.
enum Query : uint32_t {
    QUERY_FRAME_STATUS = 1,
    QUERY_INSTANCES = 7,
    QUERY_STRUCTS = 8,
    QUERY_WATCHES = 10,
    QUERY_SNAPSHOT = 11,
    QUERY_ARRAYS = 12,
    QUERY_CONTAINERS = 13,
    QUERY_BUFFERS = 16,
    QUERY_SET_VALUE = 17,
    QUERY_PIXELS = 18,
    QUERY_BATCH = 19,
};

constexpr int32_t BUFFER_PAGE = 1024;
// Cells, not columns: the largest grid that is sent whole when the IDE names no column.
constexpr int32_t GRID_WHOLE_LIMIT = 400;
// Counted for each run separately, not for the whole call stack.
constexpr int32_t NESTED_RECORD_LIMIT = 100;
// Stands where a count or size would be when the container or buffer does not exist, or when the
// call stack was not asked for. It differs from 0, which means present but empty.
constexpr uint32_t MISSING = 0xFFFFFFFFu;


// A batch inside a batch is answered as far as this depth.
int s_batchDepth = 0;
constexpr int BATCH_DEPTH_LIMIT = 4;

// The object the collector holds at the address, or null: the IDE's addresses are never followed
// blindly.
WZObjectBase* LiveObjectAt(uint64_t address)
{
    if (address == 0)
        return nullptr;
    // Only compares addresses and never reads through the one that was sent, so an address the
    // table does not hold gives null. Each lookup may pass over the whole table.
    for (int slot = 0; slot < g_GCObjectTable.Capacity(); ++slot) {
        WZObjectBase* object = g_GCObjectTable.At(slot);
        if (object != nullptr && reinterpret_cast<uintptr_t>(object) == address)
            return object;
    }
    return nullptr;
}

// A count the IDE sent: never more items than the bytes left could hold.
uint32_t ItemCount(DebugRequest& request, uint32_t count, size_t itemBytes)
{
    // With 40 bytes left and 8 bytes an item, a claimed count of 1000 becomes 5, which bounds both
    // the loop and the reply.
    return static_cast<uint32_t>(std::min<size_t>(count, request.Remaining() / itemBytes));
}

// What the link itself holds (the reply being built and the output text) is not the game's.
void WriteMemory(DebugReply& out)
{
    const DebugMemoryStats stats = Debug_GetMemoryStats();
    const uint64_t link = out.Size() + DEBUG_OUTPUT_SIZE;
    // With 1000000 bytes used and 232 in the reply so far, the link's share is 232 + 32768 = 33000
    // and 967000 is reported. The comparison keeps the unsigned subtraction from wrapping, and
    // larger figures stop at the 32-bit maximum.
    out.U32(static_cast<uint32_t>(std::min<uint64_t>(stats.used > link ? stats.used - link : 0, UINT32_MAX)));
    out.U64(stats.pooled);
}

void WriteFrameStatus(DebugReply& out, DebugRequest& request)
{
    const uint32_t echo = request.U32();
    const int32_t flags = request.S32();
    out.U32(g_DebugLink.paused ? 1 : 0);
    out.U32(echo);
    // Read once because it decides three parts of the layout. Without version 2 the reply has one
    // average instead of the samples, no frame rate and no log, so the log stays stored.
    const bool version2 = Debug_Version2();
    Debug_WriteFrameSamples(out, version2);
    if (version2)
        out.S32(g_FrameTiming.framesPerSecond);
    WriteMemory(out);
    if (version2)
        Debug_WriteLog(out);
    Debug_WriteOutput(out);
    // Bit 0 turns profiling on and bit 1 turns frame waiting off: flags 3 mean profiling without
    // waiting, flags 0 the opposite.
    Profiler_SetEnabled((flags & 1) != 0);
    g_DebugLink.frameSync = (flags & 2) == 0;
    g_FrameTiming.frameWait = g_DebugLink.frameSync;
    Profiler_WriteFrameData(out);
}

void WriteInstances(DebugReply& out, DebugRequest& request)
{
    const uint32_t count = ItemCount(request, request.U32(), 4);
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto id = static_cast<int32_t>(request.U32());
        // The id is repeated before the found mark, so the IDE can match answers to its list even
        // when some instances are gone.
        out.U32(static_cast<uint32_t>(id));
        CInstance* instance = id >= 0 ? Instance_FindById(id) : nullptr;
        if (instance == nullptr) {
            out.U32(0);
            continue;
        }
        out.U32(1);
        Debug_WriteInstance(out, instance);
    }
}

void WriteStructs(DebugReply& out, DebugRequest& request)
{
    const uint32_t count = ItemCount(request, request.U32(), 8);
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t address = request.U64();
        out.U64(address);
        WZObjectBase* object = LiveObjectAt(address);
        // An object that has been collected since the IDE learned its address is answered with 0,
        // and the rest of the list goes on.
        if (object == nullptr) {
            out.U32(0);
            continue;
        }
        out.U32(1);
        Debug_WriteNamedVariables(out, object);
    }
}

void WriteArrays(DebugReply& out, DebugRequest& request)
{
    const uint32_t count = ItemCount(request, request.U32(), 12);
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t address = request.U64();
        // These four bytes have no effect but belong to the 12-byte item; without this read the
        // next address would start in the wrong place.
        request.S32();
        out.U64(address);
        WZObjectBase* object = LiveObjectAt(address);
        // The kind is tested before the cast, because the table holds other objects too. Anything
        // but a live array is answered as one of length 0.
        auto* array = object != nullptr && object->objectKind == OBJECT_KIND_ARRAY
            ? static_cast<RefDynamicArrayOfRValue*>(object)
            : nullptr;
        const int32_t length = array != nullptr && array->items != nullptr ? array->length : 0;
        // The array is sent whole: its length, a start of 0, and the length again as the number of
        // values that follow.
        out.U32(static_cast<uint32_t>(length));
        out.U32(0);
        out.U32(static_cast<uint32_t>(length));
        for (int32_t element = 0; element < length; ++element)
            Debug_WriteValue(out, array->items[element]);
    }
}

template <typename Element>
void WritePage(DebugReply& out, int32_t length, int32_t start, Element element)
{
    // Debug_WritePageCount settles the first index and the count. The element function then turns
    // a position as the IDE sees it into the container's storage, for example counting a stack
    // from its top.
    int32_t first = 0;
    const int32_t count = Debug_WritePageCount(out, length, start, &first);
    for (int32_t i = 0; i < count; ++i)
        Debug_WriteValue(out, element(first + i));
}

void WriteMapPage(DebugReply& out, const CDS_Map* map, int32_t start)
{
    // Held for the whole walk, since the current node must stay valid from one step to the next.
    DsLockGuard lock;
    int32_t first = 0;
    const int32_t count = Debug_WritePageCount(out, map->Size(), start, &first);
    DsMapWalk walk(map);
    DsMapNode* node = walk.Next();
    // A map has no positions of its own, so a page is reached by walking from the start: a first
    // entry of 200 means stepping over 200 nodes.
    for (int32_t skipped = 0; skipped < first && node != nullptr; ++skipped)
        node = walk.Next();
    for (int32_t i = 0; i < count; ++i) {
        if (node == nullptr) {
            DebugConsole->Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", map->Size(), first, count);
            continue;
        }
        Debug_WriteValue(out, node->key);
        Debug_WriteValue(out, node->value);
        node = walk.Next();
    }
}

void WriteGridPage(DebugReply& out, const CDS_Grid* grid, int32_t start)
{
    out.U32(static_cast<uint32_t>(grid->width));
    out.U32(static_cast<uint32_t>(grid->height));
    int32_t firstColumn = 0;
    int32_t columns = 0;
    // A negative start asks for the whole grid: 20 by 20 is 400 cells and is sent, 20 by 21 sends
    // no columns. Otherwise the start names a single column, and one past the width gives none.
    // The width and height are written either way.
    if (start < 0)
        columns = grid->CellCount() <= GRID_WHOLE_LIMIT ? grid->width : 0;
    else if (start < grid->width)
        firstColumn = start, columns = 1;
    out.U32(static_cast<uint32_t>(columns));
    // Column by column, each from top to bottom, so the IDE can place the cells using the height
    // alone.
    for (int32_t x = firstColumn; x < firstColumn + columns; ++x) {
        for (int32_t y = 0; y < grid->height; ++y)
            Debug_WriteValue(out, *grid->Cell(x, y));
    }
}

void WriteContainerPage(DebugReply& out, uint32_t kind, int32_t index, int32_t start)
{
    // A case that finds its container returns after writing the page. An unknown kind or a missing
    // container falls through to the mark at the end.
    switch (kind) {
    case 0:
        if (const CDS_List* list = g_DsLists.Get(index); list != nullptr)
            return WritePage(out, list->Size(), start, [&](int32_t i) -> const RValue& { return *list->GetItem(i); });
        break;
    case 1:
        if (const CDS_Map* map = g_DsMaps.Get(index); map != nullptr)
            return WriteMapPage(out, map, start);
        break;
    case 2:
        // Position 0 is the top: with 5 items it reads items[4].
        if (const CDS_Stack* stack = g_DsStacks.Get(index); stack != nullptr)
            return WritePage(out, stack->Size(), start,
                [&](int32_t i) -> const RValue& { return stack->items[stack->count - 1 - i]; });
        break;
    case 3:
        // Position 0 is the head: with the head at 3 it reads items[3], so entries before the head
        // are not shown.
        if (const CDS_Queue* queue = g_DsQueues.Get(index); queue != nullptr)
            return WritePage(
                out, queue->Size(), start, [&](int32_t i) -> const RValue& { return queue->items[queue->head + i]; });
        break;
    case 4:
        // Each value is followed by its priority as a 64-bit float, which is why this case does
        // not use WritePage. The entries come in storage order, not sorted by priority.
        if (const CDS_Priority* priority = g_DsPriorities.Get(index); priority != nullptr) {
            int32_t first = 0;
            const int32_t count = Debug_WritePageCount(out, priority->Size(), start, &first);
            for (int32_t i = first; i < first + count; ++i) {
                Debug_WriteValue(out, priority->values[i]);
                out.F64(priority->priorities[i].val);
            }
            return;
        }
        break;
    case 5:
        if (const CDS_Grid* grid = g_DsGrids.Get(index); grid != nullptr)
            return WriteGridPage(out, grid, start);
        break;
    default:
        break;
    }
    out.U32(MISSING);
}

void WriteContainers(DebugReply& out, DebugRequest& request)
{
    const uint32_t count = ItemCount(request, request.U32(), 12);
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = request.U32();
        const auto index = static_cast<int32_t>(request.U32());
        const int32_t start = request.S32();
        out.U32(kind);
        out.U32(static_cast<uint32_t>(index));
        // The repeated start is raised to 0, but the page function gets the original, because a
        // negative start has its own meaning for grids.
        out.U32(static_cast<uint32_t>(std::max(start, 0)));
        WriteContainerPage(out, kind, index, start);
    }
}

// The slot of an element that exists, or null: list, stack (from the top), queue (from the head),
// priority queue (storage order) and grid (column and row). Maps are set through their key.
RValue* ElementSlot(uint32_t kind, int32_t index, int32_t element, int32_t row)
{
    // The kind numbers are those of WriteContainerPage, and positions count the same way, so an
    // element the IDE saw at a position is the one it sets. The range tests come before the index
    // arithmetic; only grids use the row.
    switch (kind) {
    case 0:
        if (CDS_List* list = g_DsLists.Get(index); list != nullptr && element >= 0 && element < list->Size())
            return list->GetItem(element);
        break;
    case 2:
        if (CDS_Stack* stack = g_DsStacks.Get(index); stack != nullptr && element >= 0 && element < stack->Size())
            return &stack->items[stack->count - 1 - element];
        break;
    case 3:
        if (CDS_Queue* queue = g_DsQueues.Get(index); queue != nullptr && element >= 0 && element < queue->Size())
            return &queue->items[queue->head + element];
        break;
    case 4:
        if (CDS_Priority* priority = g_DsPriorities.Get(index);
            priority != nullptr && element >= 0 && element < priority->Size())
            return &priority->values[element];
        break;
    case 5:
        if (CDS_Grid* grid = g_DsGrids.Get(index); grid != nullptr && grid->Inside(element, row))
            return grid->Cell(element, row);
        break;
    default:
        break;
    }
    return nullptr;
}

// Replaces an element through its container, which counts the new value's references and gives the
// container its collector proxy when the value needs one.
bool StoreElement(uint32_t kind, int32_t index, int32_t element, int32_t row, const RValue& value)
{
    // A map element is named by its position in the walk, as in WriteMapPage. The walk finds the
    // key and the value is then replaced through that key.
    if (kind == 1) {
        CDS_Map* map = g_DsMaps.Get(index);
        if (map == nullptr || element < 0 || element >= map->Size())
            return false;
        DsLockGuard lock;
        DsMapWalk walk(map);
        DsMapNode* node = walk.Next();
        for (int32_t skipped = 0; skipped < element && node != nullptr; ++skipped)
            node = walk.Next();
        if (node == nullptr)
            return false;
        // A copy, so the key does not depend on the node while the map is being changed.
        const RValue key = node->key;
        return map->Replace(&key, &value);
    }
    // A slot proves that the container exists and the element is in range, so the lookups below
    // need no test of their own. It also leaves grids as the only kind that can reach the default
    // case.
    RValue* slot = ElementSlot(kind, index, element, row);
    if (slot == nullptr)
        return false;
    switch (kind) {
    case 0:
        g_DsLists.Get(index)->Replace(element, &value);
        break;
    case 2:
        g_DsStacks.Get(index)->Store(slot, &value);
        break;
    case 3:
        g_DsQueues.Get(index)->Store(slot, &value);
        break;
    case 4:
        g_DsPriorities.Get(index)->Store(slot, &value);
        break;
    default:
        g_DsGrids.Get(index)->Store(slot, &value);
        break;
    }
    return true;
}

// {u32 kind, u32 index, u32 element, u32 row, u32 value kind, the value: a request text for kind 1,
// else an f64} answered u32 1 when the element was set, else 0.
void SetContainerValue(DebugReply& out, DebugRequest& request)
{
    const uint32_t kind = request.U32();
    const auto index = static_cast<int32_t>(request.U32());
    const auto element = static_cast<int32_t>(request.U32());
    const auto row = static_cast<int32_t>(request.U32());
    const uint32_t valueKind = request.U32();
    RValue value;
    if (valueKind == VALUE_STRING)
        RValue::SetString(&value, request.Text().c_str());
    else
        value = request.F64();
    // The failure test comes first, so a request that ends too early changes nothing and is
    // answered with 0.
    out.U32(!request.Failed() && StoreElement(kind, index, element, row, value) ? 1 : 0);
}

void WriteBuffers(DebugReply& out, DebugRequest& request)
{
    // A negative count is taken as 0 instead of turning into a huge unsigned one.
    const auto count = static_cast<uint32_t>(std::max(request.S32(), 0));
    const uint32_t items = ItemCount(request, count, 8);
    out.U32(items);
    for (uint32_t i = 0; i < items; ++i) {
        const int32_t index = request.S32();
        const uint32_t page = request.U32();
        out.U32(static_cast<uint32_t>(index));
        const IBuffer* buffer = Buffer_Get(index);
        if (buffer == nullptr) {
            out.U32(MISSING);
            continue;
        }
        const int64_t size = buffer->size;
        // Widened to 64 bits so that a large page number cannot overflow. A page past the end
        // becomes the last one: with 2500 bytes, page 5 would start at 5120, so the start becomes
        // 2499 / 1024 * 1024 = 2048 and 452 bytes follow. A buffer of exactly 2048 bytes gives its
        // full second page, not an empty third.
        int64_t start = int64_t{page} * BUFFER_PAGE;
        if (start >= size)
            start = size > 0 ? (size - 1) / BUFFER_PAGE * BUFFER_PAGE : 0;
        const int64_t bytes = std::clamp<int64_t>(size - start, 0, BUFFER_PAGE);
        out.U32(static_cast<uint32_t>(size));
        out.U32(static_cast<uint32_t>(buffer->kind));
        out.U32(static_cast<uint32_t>(buffer->alignment));
        out.U32(static_cast<uint32_t>(buffer->position));
        out.U32(static_cast<uint32_t>(start));
        out.U32(static_cast<uint32_t>(bytes));
        out.Bytes(buffer->data + start, static_cast<size_t>(bytes));
    }
}

// One record of the call stack: where a frame is, its self and other, arguments and locals.
struct FrameView {
    const VMBuffer* buffer;
    // An offset into the bytecode, not an instruction ordinal; 0 when no position is known.
    int32_t offset;
    WZObjectBase* self;
    WZObjectBase* other;
    const RValue* args;
    int32_t argCount;
    WZObjectBase* locals;
};

void WriteFrameRecord(DebugReply& out, const FrameView& frame)
{
    // The address of the bytecode block tells the IDE which code the frame runs; 0 stands for a
    // frame without a buffer.
    out.U64(frame.buffer != nullptr ? reinterpret_cast<uintptr_t>(frame.buffer->block) : 0);
    out.U32(static_cast<uint32_t>(frame.offset));
    Debug_WriteSelfOther(out, frame.self);
    Debug_WriteSelfOther(out, frame.other);
    out.U32(static_cast<uint32_t>(frame.argCount));
    for (int32_t i = 0; i < frame.argCount; ++i)
        Debug_WriteValue(out, frame.args[i]);
    Debug_WriteVariables(out, frame.locals, true);
}

int32_t OffsetOfOrdinal(const VMBuffer* buffer, int32_t ordinal)
{
    // Ordinals count from 1 and the offset table from 0: ordinal 3 reads offsets[2], and ordinal 0
    // gives offset 0.
    if (buffer == nullptr || buffer->offsets == nullptr || ordinal <= 0 || ordinal > buffer->instructionCount)
        return 0;
    return buffer->offsets[ordinal - 1];
}

// The frames of every run from the current one outwards; the innermost is the snapshot's own.
void WriteCallStack(DebugReply& out, bool enabled)
{
    // Must not be null when the stack is enabled, since its arguments are read without a test;
    // WriteSnapshot calls this only while a run exists.
    const VMExec* current = g_VMCurrentRun;
    if (!enabled) {
        out.U32(MISSING);
        return;
    }
    out.U32(static_cast<uint32_t>(current->argCount));
    for (int32_t i = 0; i < current->argCount; ++i)
        Debug_WriteValue(out, current->args[i]);
    // The number of records is known only after the walk, so its place is reserved here and filled
    // at the end.
    const size_t count = out.Placeholder();
    uint32_t records = 0;
    for (const VMExec* run = current; run != nullptr; run = run->older) {
        // WriteSnapshot has already written where the current run is, so only the older runs add a
        // record for their own position.
        if (run != current) {
            WriteFrameRecord(out, {run->buffer, run->ordinal > 0 ? VM_Executing(run) : 0, run->self, run->other,
                                      run->args, run->argCount, run->locals});
            ++records;
        }
        uint8_t* at = run->frame;
        // Follows the saved callers of this run from the innermost outwards. Deep recursion is cut
        // off: at a depth of 250 the 100 innermost callers are written, and the walk then goes on
        // with the next older run.
        for (int32_t depth = run->depth, written = 0; depth > 0 && at != nullptr && written < NESTED_RECORD_LIMIT;
             --depth, ++written) {
            const VMFrame* frame = VM_FrameAt(at);
            WriteFrameRecord(out, {frame->buffer, OffsetOfOrdinal(frame->buffer, frame->resumeOrdinal), frame->self,
                                      frame->other, frame->callerArgs, frame->argCount, frame->locals});
            ++records;
            at = frame->callerFrame;
        }
    }
    out.Fill(count, records);
}

void WriteContainerCounts(DebugReply& out)
{
    // The order differs from the kind numbers of WriteContainerPage: stacks come before maps here.
    out.U32(static_cast<uint32_t>(g_DsLists.length));
    out.U32(static_cast<uint32_t>(g_DsStacks.length));
    out.U32(static_cast<uint32_t>(g_DsMaps.length));
    out.U32(static_cast<uint32_t>(g_DsQueues.length));
    out.U32(static_cast<uint32_t>(g_DsPriorities.length));
    out.U32(static_cast<uint32_t>(g_DsGrids.length));
}

void WriteInstanceList(DebugReply& out, bool enabled)
{
    // The count is filled in after the walk. With the list not asked for or no room running it is
    // 0, so the reply keeps its layout.
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    if (enabled && g_RunRoom != nullptr) {
        for (const CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext) {
            out.U32(static_cast<uint32_t>(instance->id));
            out.U32(static_cast<uint32_t>(instance->object_index));
            ++written;
        }
    }
    out.Fill(count, written);
}

void WriteSnapshot(DebugReply& out, DebugRequest& request)
{
    // Each bit asks for one part: 1 instances, 2 graphics state, 4 textures and surfaces, 8
    // globals, 16 locals, 32 the self instance, 64 the call stack. Flags 9 therefore ask for
    // globals and instances.
    const int32_t flags = request.S32();
    out.U32(g_DebugLink.paused ? 1 : 0);
    // A running game gets the short form. The output text and the last error are not taken here
    // and stay stored for a later reply.
    if (!g_DebugLink.paused) {
        Debug_WriteGlobals(out, (flags & 8) != 0);
        WriteContainerCounts(out);
        WriteInstanceList(out, (flags & 1) != 0);
        return;
    }
    WriteMemory(out);
    if (const VMExec* run = g_VMCurrentRun; run != nullptr) {
        out.U64(reinterpret_cast<uintptr_t>(run->block));
        out.U32(static_cast<uint32_t>(run->ordinal > 0 ? VM_Executing(run) : 0));
        Debug_WriteSelfOther(out, run->self);
        Debug_WriteSelfOther(out, run->other);
        Debug_WriteVariables(out, run->locals, (flags & 16) != 0);
        // Self can also be something other than an instance, so the kind is tested before the
        // cast; otherwise a 0 takes the instance's place.
        if ((flags & 32) != 0 && run->self != nullptr && run->self->objectKind == OBJECT_KIND_INSTANCE) {
            out.U32(1);
            Debug_WriteInstance(out, static_cast<CInstance*>(run->self));
        } else {
            out.U32(0);
        }
        WriteCallStack(out, (flags & 64) != 0);
    } else {
        // All ones in place of the code address says that no bytecode is running, and the fields
        // of the run are left out.
        out.U64(~uint64_t{0});
    }
    Debug_WriteGlobals(out, (flags & 8) != 0);
    Debug_WriteOutput(out);
    WriteContainerCounts(out);
    WriteInstanceList(out, (flags & 1) != 0);
    Debug_WriteGraphicsState(out, (flags & 2) != 0);
    Debug_WriteTexturesAndSurfaces(out, (flags & 4) != 0);
    out.Text(g_DebugLink.lastError.c_str());
    // Taken with this snapshot: the next one carries an empty text unless another error has come
    // in.
    g_DebugLink.lastError.clear();
}

void WriteBatch(DebugReply& out, DebugRequest& request)
{
    // Four bytes is the smallest item, a command without a payload.
    const uint32_t count = ItemCount(request, static_cast<uint32_t>(std::max(request.S32(), 0)), 4);
    out.U32(count);
    ++s_batchDepth;
    for (uint32_t i = 0; i < count && !request.Failed(); ++i) {
        const uint32_t command = request.U32();
        out.U32(command);
        // The outermost batch runs at depth 1, so batches may nest down to depth 4, and one more
        // inside that is refused. Leaving by break and not by return matters, because the depth
        // must be counted down again below.
        if (command == QUERY_BATCH && s_batchDepth >= BATCH_DEPTH_LIMIT)
            break;
        Debug_ReadCommand(command, out, request);
    }
    --s_batchDepth;
}

}  // namespace

bool Debug_IsQuery(uint32_t command)
{
    switch (command) {
    case QUERY_FRAME_STATUS:
    case QUERY_INSTANCES:
    case QUERY_STRUCTS:
    case QUERY_WATCHES:
    case QUERY_SNAPSHOT:
    case QUERY_ARRAYS:
    case QUERY_CONTAINERS:
    case QUERY_BUFFERS:
    case QUERY_SET_VALUE:
    case QUERY_PIXELS:
    case QUERY_BATCH:
        return true;
    default:
        return false;
    }
}

void Debug_AnswerRequest(uint32_t command, wzSocket* connection, DebugRequest& request)
{
    DebugReply reply;
    Debug_BeginReply(reply, command);
    Debug_ReadCommand(command, reply, request);
    // Sent only after the handler is done, because the header carries the total length of the
    // reply.
    Debug_SendReply(connection, reply);
}

void Debug_ReadCommand(uint32_t command, DebugReply& out, DebugRequest& request)
{
    switch (command) {
    case QUERY_FRAME_STATUS:
        return WriteFrameStatus(out, request);
    case QUERY_INSTANCES:
        return WriteInstances(out, request);
    case QUERY_STRUCTS:
        return WriteStructs(out, request);
    case QUERY_WATCHES:
        return Debug_EvalWatches(out, request);
    case QUERY_SNAPSHOT:
        return WriteSnapshot(out, request);
    case QUERY_ARRAYS:
        return WriteArrays(out, request);
    case QUERY_CONTAINERS:
        return WriteContainers(out, request);
    case QUERY_BUFFERS:
        return WriteBuffers(out, request);
    case QUERY_SET_VALUE:
        return SetContainerValue(out, request);
    case QUERY_PIXELS:
        return Debug_WritePixels(out, request);
    case QUERY_BATCH:
        return WriteBatch(out, request);
    default:
        // Nothing is added to the reply, so the IDE gets an answer with an empty payload when such
        // a command arrives on its own.
        DebugConsole->Output("Debug_ReadCommand: unknown command %d\n", static_cast<int>(command));
        break;
    }
}
