#include <gtest/gtest.h>

#include <climits>

#include "AppLayer/BufferView.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/ErrorRecorder_test.h"

namespace {

class BufferViewTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Buffer_FreeAll();
    }
    void TearDown() override
    {
        Buffer_FreeAll();
        ErrorRecorder::TearDown();
    }

    // A buffer of `size` bytes 0, 1, 2, ... written through the buffer itself.
    static int Counting(int size, int kind = buffer_fixed)
    {
        const int id = Buffer_Create(size, kind, 1);
        for (int i = 0; i < size; ++i)
            Buffer_Get(id)->Poke(i, buffer_u8, RValue(i));
        return id;
    }

    static int Peeked(int id, int offset)
    {
        RValue out;
        Buffer_Get(id)->Peek(offset, buffer_u8, &out);
        return out.ToInt32();
    }
};

}  // namespace

TEST_F(BufferViewTest, ReadsAndWritesTheBytesThatPeekAndPokeSee)
{
    const int id = Counting(16);
    krl::BufferBytes view = krl::bytes(id);
    ASSERT_EQ(view.Size(), 16);
    EXPECT_EQ(view[0], 0);
    EXPECT_EQ(view[15], 15);

    view[3] = 0xA5;
    view[4] = view[15];  // the value, not the place
    view[15] = 0;
    EXPECT_EQ(Peeked(id, 3), 0xA5);
    EXPECT_EQ(Peeked(id, 4), 15);
    EXPECT_EQ(view[4], 15);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BufferViewTest, AWriteRaisesTheUsedSizeAsPokeDoes)
{
    const int id = Buffer_Create(4096, buffer_fixed, 1);
    IBuffer* buffer = Buffer_Get(id);
    ASSERT_EQ(buffer->usedSize, 0);
    krl::BufferBytes chr = krl::bytes(id);
    chr[100] = 1;
    EXPECT_EQ(buffer->usedSize, 101);
    chr[10] = 1;
    EXPECT_EQ(buffer->usedSize, 101);
    chr[4095] = 1;
    EXPECT_EQ(buffer->usedSize, 4096);
}

TEST_F(BufferViewTest, FollowsAResize)
{
    const int id = Counting(8, buffer_grow);
    krl::BufferBytes view = krl::bytes(id);
    Buffer_Get(id)->Resize(32);
    ASSERT_EQ(view.Size(), 32);
    view[31] = 7;
    EXPECT_EQ(Peeked(id, 31), 7);
    EXPECT_EQ(view[7], 7);
    Buffer_Get(id)->Resize(4);
    EXPECT_EQ(view.Size(), 4);
    EXPECT_EQ(view[7], 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"byte 7 is outside buffer 0 of 4 bytes"});
}

TEST_F(BufferViewTest, AnIndexOutsideReportsReadsZeroAndWritesNothing)
{
    // Every kind, the wrap buffer included, has the bytes 0 to size - 1 and no others.
    for (const int kind : {buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer}) {
        Buffer_FreeAll();
        const int id = Counting(8, kind);
        krl::BufferBytes view = krl::bytes(id);
        for (const int index : {-1, 8, 9, INT_MIN, INT_MAX}) {
            Reports().clear();
            EXPECT_EQ(view[index], 0) << kind << " " << index;
            view[index] = 0xFF;
            const std::string expected = "byte " + std::to_string(index) + " is outside buffer 0 of 8 bytes";
            EXPECT_EQ(Reports(), std::vector<std::string>(2, expected)) << kind;
        }
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Peeked(id, i), i) << kind;
        EXPECT_EQ(Buffer_Get(id)->usedSize, 8) << kind;
    }
}

TEST_F(BufferViewTest, AMissingBufferIsReportedAndHasNoBytes)
{
    for (const int id : {-1, 0, 1000}) {
        Reports().clear();
        krl::BufferBytes view = krl::bytes(id);
        EXPECT_EQ(view.Size(), 0);
        EXPECT_EQ(view[0], 0);
        view[0] = 1;
        EXPECT_EQ(Reports(),
            (std::vector<std::string>{"Illegal Buffer Index " + std::to_string(id),
                "byte 0 is outside buffer " + std::to_string(id) + " of 0 bytes",
                "byte 0 is outside buffer " + std::to_string(id) + " of 0 bytes"}));
    }
}

TEST_F(BufferViewTest, ASpanIsCheckedOnceAndCoversItsRun)
{
    const int id = Buffer_Create(32, buffer_fixed, 1);
    krl::BufferBytes view = krl::bytes(id);
    std::span<uint8_t> run = view.Span(8, 16);
    ASSERT_EQ(run.size(), 16u);
    for (uint8_t& byte : run)
        byte = 0x5A;
    EXPECT_EQ(Buffer_Get(id)->usedSize, 24);
    EXPECT_EQ(Peeked(id, 7), 0);
    EXPECT_EQ(Peeked(id, 8), 0x5A);
    EXPECT_EQ(Peeked(id, 23), 0x5A);
    EXPECT_EQ(Peeked(id, 24), 0);
    const krl::BufferBytes& reading = view;
    EXPECT_EQ(reading.Span(0, 32).size(), 32u);
    EXPECT_EQ(reading.Span(32, 0).size(), 0u);
    EXPECT_TRUE(Reports().empty());

    struct Case {
        int offset, count;
    };
    for (const Case c : {Case{-1, 4}, Case{30, 3}, Case{0, 33}, Case{4, -1}, Case{INT_MAX, 2}, Case{2, INT_MAX}}) {
        Reports().clear();
        EXPECT_TRUE(view.Span(c.offset, c.count).empty());
        EXPECT_TRUE(reading.Span(c.offset, c.count).empty());
        const std::string expected = std::to_string(c.count) + " bytes from byte " + std::to_string(c.offset)
            + " are outside buffer 0 of 32 bytes";
        EXPECT_EQ(Reports(), std::vector<std::string>(2, expected));
    }
    EXPECT_EQ(Buffer_Get(id)->usedSize, 24);
}
