/*
 * Tests the buffer table through its public functions: how ids are handed out and reused, which
 * class each kind gets, who owns wrapped memory, what bad ids report, and how serials and the
 * generation move. Many checks name exact ids, which works because each test starts with no
 * buffers and a creation takes the lowest free slot. The table's length carries over between
 * tests, so it is read and not assumed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_BuiltinCalls_test.h"

using BufferTable = BufferBuiltinCalls;

namespace {

// Buffer_Count writes through both pointers unconditionally, so locals stand in and callers may
// leave out what they do not need.
int Occupied(int* lastId = nullptr, int* capacity = nullptr)
{
    int last = 0;
    int length = 0;
    const int count = Buffer_Count(&last, &length);
    if (lastId)
        *lastId = last;
    if (capacity)
        *capacity = length;
    return count;
}

}  // namespace

// The table never shrinks. No other test of this program holds more than 32 buffers, so in one run
// the table is 32 slots long here and the 33rd buffer makes it 64; a repeated run (--gtest_repeat)
// finds it longer already and checks the same doubling from there.
TEST_F(BufferTable, FillingTheTableDoublesItAndDeletedIdsAreReused)
{
    ASSERT_EQ(Buffer_Create(4, buffer_fixed, 1), 0);
    int lastId = 0;
    int capacity = 0;
    Occupied(&lastId, &capacity);
    ASSERT_GE(capacity, BUFFER_TABLE_INITIAL_CAPACITY);
    // Fills the slots that are left; with a table of 32 these are ids 1 to 31.
    for (int expected = 1; expected < capacity; ++expected)
        ASSERT_EQ(Buffer_Create(4, buffer_fixed, 1), expected);
    int full = 0;
    EXPECT_EQ(Occupied(&lastId, &full), capacity);
    EXPECT_EQ(full, capacity);

    // With a table of 32 this buffer gets id 32, the count becomes 33 and the length 64.
    EXPECT_EQ(Buffer_Create(4, buffer_grow, 1), capacity);
    int doubled = 0;
    EXPECT_EQ(Occupied(&lastId, &doubled), capacity + 1);
    EXPECT_EQ(lastId, capacity);
    EXPECT_EQ(doubled, 2 * capacity);

    // Two gaps below the last id: the next creations must take 5, then 9, and only the third goes
    // on to capacity + 1.
    Buffer_Free(5);
    Buffer_Free(9);
    EXPECT_EQ(Buffer_Get(5), nullptr);
    EXPECT_EQ(Buffer_Create(8, buffer_wrap, 1), 5);
    EXPECT_EQ(Buffer_Get(5)->kind, buffer_wrap);
    EXPECT_EQ(Buffer_Create(8, buffer_fast, 1), 9);
    EXPECT_EQ(Buffer_Create(8, buffer_fast, 1), capacity + 1);

    // Emptying the table keeps its doubled length, and ids begin at 0 again.
    Buffer_FreeAll();
    EXPECT_EQ(Occupied(&lastId, &full), 0);
    EXPECT_EQ(lastId, -1);
    EXPECT_EQ(full, 2 * capacity);
    EXPECT_EQ(Buffer_Create(4, buffer_fixed, 1), 0);
}

TEST_F(BufferTable, CreateMakesTheClassOfTheKindAndRefusesUnknownKinds)
{
    const int fast = Buffer_Create(4, buffer_fast, 1);
    // A vertex buffer has no class of its own; it is a standard buffer that keeps the alignment it
    // was given.
    const int vertex = Buffer_Create(4, buffer_vbuffer, 8);
    EXPECT_NE(dynamic_cast<Buffer_Fast*>(Buffer_Get(fast)), nullptr);
    EXPECT_NE(dynamic_cast<Buffer_Standard*>(Buffer_Get(vertex)), nullptr);
    EXPECT_EQ(Buffer_Get(vertex)->alignment, 8);

    // No kind has the value 9. The fixture collects errors and lets the call go on, so the -1
    // after the report can be checked.
    EXPECT_EQ(Buffer_Create(16, 9, 1), -1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0],
        "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer");
    EXPECT_EQ(Occupied(), 2);
    // The refused slot is free again.
    EXPECT_EQ(Buffer_Create(4, buffer_fixed, 1), 2);
}

TEST_F(BufferTable, LookupsOutsideTheTableFindNothing)
{
    Buffer_Create(4, buffer_fixed, 1);
    // Only id 0 holds a buffer. -1 and 1 << 30 lie outside the table, 1 and 31 are empty slots,
    // and 64 may be either, depending on how far the table has grown by now.
    for (int id : {-1, 1, 31, 64, 1 << 30})
        EXPECT_EQ(Buffer_Get(id), nullptr) << id;
    // Freeing an id outside the table does nothing, and the one buffer stays.
    Buffer_Free(-3);
    Buffer_Free(1 << 30);
    EXPECT_EQ(Occupied(), 1);
}

TEST_F(BufferTable, CreateFromMemoryWrapsOrCopiesByKind)
{
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(5));
    std::memcpy(block, "hello", 5);
    // Ownership passes to the buffer here, so the test does not free the block itself. The equal
    // data pointer shows that nothing was copied.
    const int wrapped = Buffer_CreateFromMemory(block, 5, true, buffer_grow, 4);
    EXPECT_EQ(Buffer_Get(wrapped)->data, block);
    EXPECT_EQ(Buffer_Get(wrapped)->usedSize, 5);
    EXPECT_EQ(Buffer_Get(wrapped)->position, 0);

    // A fast buffer gets a copy; the owned block is freed (the sanitizer build sees a leak otherwise).
    auto* copied = static_cast<uint8_t*>(MEM_ALLOC(3));
    std::memcpy(copied, "abc", 3);
    const int fast = Buffer_CreateFromMemory(copied, 3, true, buffer_fast, 1);
    EXPECT_EQ(BytesOf(fast), "abc");
    EXPECT_EQ(Buffer_Get(fast)->usedSize, 3);
    EXPECT_EQ(Buffer_Get(fast)->position, 3);

    // A block the caller keeps is neither copied for a standard kind nor freed with the buffer.
    uint8_t kept[4] = {1, 2, 3, 4};
    // The memory is a local array, which must never reach the memory manager; passing false for
    // owns keeps the free below from releasing it.
    const int borrowed = Buffer_CreateFromMemory(kept, 4, false, buffer_fixed, 1);
    Buffer_Free(borrowed);
    EXPECT_EQ(kept[3], 4);
}

TEST_F(BufferTable, WriteAndAppendByIdReportBadIds)
{
    const int id = Buffer_Create(8, buffer_grow, 4);
    EXPECT_EQ(Buffer_Write(id, buffer_u8, RValue(7)), BUFFER_OK);
    EXPECT_EQ(Buffer_AppendBytes(id, "xyz", 3), BUFFER_OK);
    // One byte and three raw bytes end at position 4: despite the alignment of 4, no padding was
    // put between them.
    EXPECT_EQ(Buffer_Get(id)->position, 4);
    EXPECT_EQ(BytesOf(id).substr(0, 4), "\x07xyz");

    // Id 7 is an empty slot inside the table and -2 lies outside it; both give the same error with
    // the id filled in.
    EXPECT_EQ(Buffer_Write(7, buffer_u8, RValue(7)), -1);
    EXPECT_EQ(Buffer_AppendBytes(-2, "xyz", 3), -1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Illegal Buffer Index 7", "Illegal Buffer Index -2"}));
}

TEST_F(BufferTable, EveryStoredBufferGetsANewSerialAndEveryFreeRaisesTheGeneration)
{
    const int first = Buffer_Create(4, buffer_fixed, 1);
    const int second = Buffer_Add(new Buffer_Standard(4, buffer_grow, 1));
    const uint64_t firstSerial = Buffer_Serial(first);
    EXPECT_NE(firstSerial, 0u);
    EXPECT_NE(Buffer_Serial(second), firstSerial);
    for (const int id : {-1, second + 1, 1 << 30})
        EXPECT_EQ(Buffer_Serial(id), 0u) << id;

    // Refusals and frees of nothing free no buffer.
    const uint64_t before = g_bufferGeneration;
    // A refused kind takes a slot and clears it again without Buffer_Free, so the generation
    // stands still.
    EXPECT_EQ(Buffer_Create(4, 9, 1), -1);
    Buffer_Free(second + 1);
    Buffer_Free(-1);
    EXPECT_EQ(g_bufferGeneration, before);

    Buffer_Free(first);
    EXPECT_EQ(g_bufferGeneration, before + 1);
    EXPECT_EQ(Buffer_Serial(first), 0u);
    // The new buffer gets the same id as the freed one; only the higher serial tells them apart.
    ASSERT_EQ(Buffer_CreateFromMemory(MEM_ALLOC(4), 4, true, buffer_fixed, 1), first);
    EXPECT_GT(Buffer_Serial(first), firstSerial);

    Buffer_FreeAll();
    // One free earlier and two now, for the replacement in the first slot and for the second
    // buffer, make three.
    EXPECT_EQ(g_bufferGeneration, before + 3);
}
