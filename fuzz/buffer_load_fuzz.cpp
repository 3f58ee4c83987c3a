// The buffer built-ins that read a file into a buffer, over any file and any offsets:
// buffer_load, buffer_load_ext, buffer_load_partial and buffer_load_async (with the asynchronous pass
// that does its work). Each result is checked against a model of the documented rules: where the
// bytes land, what the buffer keeps, its size, used size and position.
//
// Input, little-endian:
//   byte 0    bits 0-1: the built-in (load, ext, partial, async); bit 2: the file's area (0 bundle,
//             1 save); bits 3-5: the buffer's kind (modulo five)
//   byte 1    the buffer's position before the load
//   2-3       the buffer's size (modulo 1024)
//   4-5, 6-7, 8-9  file offset, count and destination offset as 16-bit numbers, where 0x7FFF stands
//             for INT32_MAX and 0x8000 for INT32_MIN; a grow buffer takes the destination offset as
//             it is, since it grows to reach it
//   then      the file

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzSandbox.h"

using builtin_calls::Call;
using builtin_calls::Text;

namespace {

constexpr const char* NAME = "load.bin";
constexpr size_t HEADER = 10;

enum Entry { LOAD, LOAD_EXT, LOAD_PARTIAL, LOAD_ASYNC };

int Number(const uint8_t* bytes, bool edges)
{
    const auto value = static_cast<int16_t>(bytes[0] | bytes[1] << 8);
    if (edges && value == INT16_MAX)
        return INT32_MAX;
    if (edges && value == INT16_MIN)
        return INT32_MIN;
    return value;
}

// What a buffer should hold after a load.
struct Model {
    std::vector<uint8_t> bytes;
    int usedSize;
    int position;

    static Model Of(const IBuffer& buffer)
    {
        return {std::vector<uint8_t>(buffer.data, buffer.data + buffer.size), buffer.usedSize, buffer.position};
    }

    void MarkUsed(int64_t end) { usedSize = static_cast<int>(std::clamp<int64_t>(end, usedSize, Size())); }
    int Size() const { return static_cast<int>(bytes.size()); }

    // The file's bytes from fileOffset, count of them, placed at destinationOffset: a grow buffer
    // grows to take them all, a wrapping one goes on at 0, others keep what fits.
    void Load(
        const std::vector<uint8_t>& file, int fileOffset, int count, int destinationOffset, bool grows, bool wraps)
    {
        const int length = static_cast<int>(file.size());
        if (length == 0)
            return;
        if (count < 0)
            count = length;
        fileOffset = std::clamp(fileOffset, 0, length - 1);
        count = std::min(count, length - fileOffset);
        destinationOffset = std::max(destinationOffset, 0);
        if (grows) {
            const int64_t end = int64_t{destinationOffset} + count;
            if (end > INT32_MAX)
                return;
            if (Size() < end)
                bytes.resize(static_cast<size_t>(end), 0);
        }
        if (Size() < 1 || (!wraps && destinationOffset >= Size()))
            return;
        if (wraps)
            destinationOffset %= Size();
        else
            count = std::min(count, Size() - destinationOffset);
        for (int index = 0; index < count; ++index)
            bytes[static_cast<size_t>((int64_t{destinationOffset} + index) % Size())] = file[fileOffset + index];
        MarkUsed(wraps ? std::min<int64_t>(int64_t{destinationOffset} + count, Size()) : destinationOffset + count);
    }

    bool Matches(const IBuffer& buffer) const
    {
        return buffer.size == Size() && buffer.usedSize == usedSize && buffer.position == position
            && std::equal(bytes.begin(), bytes.end(), buffer.data);
    }
};

// The frame's asynchronous pass, reduced to what a load needs: the work, and the event map's status.
void RunAsyncPass()
{
    Async_ProcessRequests([](int) {
        RValue key;
        RValue::SetString(&key, "status");
        const DsMapNode* status = DsMap_Get(Async_CurrentMapIds.asyncLoad)->Find(&key);
        FuzzCheck(status != nullptr && status->value.val == 1.0);
    });
}

bool SetUp()
{
    FuzzQuiet_Start();
    DS_InitLock();
    FuzzSandbox_Start();
    return true;
}

// buffer_load: a new grow buffer holding the whole file.
void LoadWhole(const std::vector<uint8_t>& file)
{
    const RValue id = Call(F_BUFFER_Load, {Text(NAME)});
    const IBuffer* buffer = Buffer_Get(static_cast<int>(id.val));
    FuzzCheck(buffer != nullptr);
    Model model{{}, 0, 0};
    model.Load(file, 0, -1, 0, true, false);
    FuzzCheck(model.Matches(*buffer));
}

void LoadInto(Entry entry, int kind, const uint8_t* header, const std::vector<uint8_t>& file)
{
    const int size = (header[2] | header[3] << 8) % 1024;
    const int fileOffset = Number(header + 4, true);
    const int count = Number(header + 6, true);
    const int destinationOffset = Number(header + 8, kind != buffer_grow);
    const int id = Buffer_Create(size, kind, 1);
    IBuffer* buffer = Buffer_Get(id);
    for (int index = 0; index < size; ++index)
        buffer->data[index] = static_cast<uint8_t>(index * 7 + 1);
    buffer->MarkUsed(size / 2);
    buffer->position = header[1];
    Model model = Model::Of(*buffer);

    const RValue bufferId(static_cast<double>(id));
    switch (entry) {
    case LOAD_EXT:
        Call(F_BUFFER_Load_Ext, {bufferId, Text(NAME), RValue(destinationOffset)});
        model.Load(file, 0, -1, destinationOffset, kind == buffer_grow, kind == buffer_wrap);
        break;
    case LOAD_PARTIAL:
        Call(F_BUFFER_Load_Partial,
            {bufferId, Text(NAME), RValue(fileOffset), RValue(count), RValue(destinationOffset)});
        model.Load(file, fileOffset, count, destinationOffset, kind == buffer_grow, kind == buffer_wrap);
        break;
    default:
        // The asynchronous load takes the file from its start and never wraps.
        Call(F_BUFFER_Load_Async, {bufferId, Text(NAME), RValue(destinationOffset), RValue(count)});
        RunAsyncPass();
        FuzzCheck(buffer->useCount == 0);
        model.Load(file, 0, count, destinationOffset, kind == buffer_grow, false);
        break;
    }
    FuzzCheck(model.Matches(*buffer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    if (size < HEADER)
        return 0;
    const auto entry = static_cast<Entry>(data[0] & 3);
    const FuzzArea area = data[0] & 4 ? FuzzArea::Save : FuzzArea::Bundle;
    const int kind = (data[0] >> 3 & 7) % 5;
    const std::vector<uint8_t> file(data + HEADER, data + size);
    FuzzSandbox_WriteInput(area, NAME, file.data(), file.size());
    if (entry == LOAD)
        LoadWhole(file);
    else
        LoadInto(entry, kind, data, file);
    Buffer_FreeAll();
    return 0;
}
