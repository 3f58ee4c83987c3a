/*
 * Checks krl::BufferBytes against the buffer's own Poke and Peek, so a wrong byte in the view
 * cannot vouch for itself. Each test starts from an empty buffer table, takes views of buffers by
 * id, then compares stored bytes, used size and the exact list of recorded reports. That list
 * shows that a failed access reports once, and whether the buffer was missing or the index outside
 * it. Resizes and frees come after the view is made, because the view notices them on its next
 * access.
 */
#include <gtest/gtest.h>

#include <climits>

#include "AppLayer/BufferView.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

class BufferViewTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        // With the table empty, the first buffer made gets id 0, the number the expected reports
        // name.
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
        // Poking every byte also raises the used size to `size`, so tests that expect it at 0
        // create their buffer directly.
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
    // Clearing the source afterwards proves the copy: byte 4 still holds 15, where a kept place
    // would now read 0.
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
    // A write below the used size leaves it alone: byte 10 needs only 11, and 101 stands.
    chr[10] = 1;
    EXPECT_EQ(buffer->usedSize, 101);
    chr[4095] = 1;
    EXPECT_EQ(buffer->usedSize, 4096);
}

TEST_F(BufferViewTest, FollowsAResize)
{
    const int id = Counting(8, buffer_grow);
    krl::BufferBytes view = krl::bytes(id);
    // The resize changes the buffers' generation but not this buffer's serial, so the next access
    // takes the new data pointer and size instead of reporting a loss.
    Buffer_Get(id)->Resize(32);
    ASSERT_EQ(view.Size(), 32);
    view[31] = 7;
    EXPECT_EQ(Peeked(id, 31), 7);
    EXPECT_EQ(view[7], 7);
    Buffer_Get(id)->Resize(4);
    EXPECT_EQ(view.Size(), 4);
    // Index 7 was valid before the shrink; the size is taken again first, so it is tested against
    // 4.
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
        // One unsigned compare rejects both ends: -1 becomes 4294967295 and INT_MIN 2147483648,
        // neither below 8.
        for (const int index : {-1, 8, 9, INT_MIN, INT_MAX}) {
            Reports().clear();
            EXPECT_EQ(view[index], 0) << kind << " " << index;
            view[index] = 0xFF;
            const std::string expected = "byte " + std::to_string(index) + " is outside buffer 0 of 8 bytes";
            EXPECT_EQ(Reports(), std::vector<std::string>(2, expected)) << kind;
        }
        // Had the wrap buffer wrapped here, the write at -1 would have landed on byte 7 and the
        // one at 8 on byte 0.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Peeked(id, i), i) << kind;
        EXPECT_EQ(Buffer_Get(id)->usedSize, 8) << kind;
    }
}

TEST_F(BufferViewTest, AMissingBufferIsReportedAndHasNoBytes)
{
    // Id 0 is missing too, as the table is empty. Only making the view reports the illegal id;
    // Size() is silent, and the read and the write each report their index against 0 bytes.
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
    // Taking the span raised the used size to 8 + 16 = 24; writes through the plain span cannot do
    // it.
    EXPECT_EQ(Buffer_Get(id)->usedSize, 24);
    EXPECT_EQ(Peeked(id, 7), 0);
    EXPECT_EQ(Peeked(id, 8), 0x5A);
    EXPECT_EQ(Peeked(id, 23), 0x5A);
    EXPECT_EQ(Peeked(id, 24), 0);
    // The const reference picks the read-only overload, which leaves the used size alone;
    // otherwise Span(0, 32) would raise it to 32 and the last check would fail.
    const krl::BufferBytes& reading = view;
    EXPECT_EQ(reading.Span(0, 32).size(), 32u);
    // An empty run right at the end is allowed: 32 is not greater than 32 - 0.
    EXPECT_EQ(reading.Span(32, 0).size(), 0u);
    EXPECT_TRUE(Reports().empty());

    struct Case {
        int offset, count;
    };
    // The bound is tested as offset > size - count, so 30 is refused against 32 - 3 = 29, and the
    // INT_MAX cases never form offset + count, which would overflow.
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

TEST_F(BufferViewTest, AViewOfADeletedBufferIsLostEvenWhenANewBufferTakesItsId)
{
    // How buffer 24 goes and what takes its id after. A new buffer of the same size and kind is
    // likely to get the deleted one's addresses, so the view cannot tell them apart by pointer.
    struct Case {
        const char* what;
        bool freeAll;
        int replacementSize;  // 0: the id stays free
    };
    for (const Case c : {Case{"deleted, same size after", false, 128}, Case{"deleted, other size after", false, 4096},
             Case{"deleted, id left free", false, 0}, Case{"game end, same size after", true, 128}}) {
        Buffer_FreeAll();
        // Ids 0 to 23 are filled so that the buffer under test gets 24, and after Buffer_FreeAll
        // the same filling brings its replacement to 24 again.
        for (int id = 0; id < 24; ++id)
            Buffer_Create(8, buffer_fixed, 1);
        ASSERT_EQ(Counting(128), 24) << c.what;
        krl::BufferBytes old = krl::bytes(24);
        const krl::BufferBytes& oldReading = old;
        ASSERT_EQ(old[100], 100) << c.what;

        if (c.freeAll) {
            Buffer_FreeAll();
            for (int id = 0; id < 24; ++id)
                Buffer_Create(8, buffer_fixed, 1);
        } else {
            Buffer_Free(24);
        }
        if (c.replacementSize > 0) {
            ASSERT_EQ(Buffer_Create(c.replacementSize, buffer_fixed, 1), 24) << c.what;
        }

        Reports().clear();
        old[100] = 7;
        EXPECT_EQ(old[100], 0) << c.what;
        EXPECT_EQ(oldReading[100], 0) << c.what;
        EXPECT_EQ(old.Size(), 0) << c.what;
        EXPECT_TRUE(old.Span(0, 8).empty()) << c.what;
        EXPECT_TRUE(oldReading.Span(0, 0).empty()) << c.what;
        // One report for each of the six accesses above. A lost view keeps its old generation, so
        // each looks for the buffer again and fails on the serial, and the range check then stays
        // silent.
        EXPECT_EQ(Reports(), std::vector<std::string>(6, "Illegal Buffer Index 24")) << c.what;
        if (c.replacementSize > 0) {
            EXPECT_EQ(Peeked(24, 100), 0) << c.what;
            EXPECT_EQ(Buffer_Get(24)->usedSize, 0) << c.what;
            // A view made now is a view of the new buffer.
            krl::bytes(24)[100] = 9;
            EXPECT_EQ(Peeked(24, 100), 9) << c.what;
        }
    }
}

TEST_F(BufferViewTest, AViewOfAMissingIdNeverReachesABufferMadeLater)
{
    krl::BufferBytes early = krl::bytes(0);
    const int id = Counting(8);
    ASSERT_EQ(id, 0);
    Buffer_Free(Counting(8));  // a free makes the view look again
    Reports().clear();
    early[3] = 0xFF;
    EXPECT_EQ(early[3], 0);
    EXPECT_EQ(Peeked(id, 3), 3);
    // The reports name the index, not an illegal id: with serial 0 the view has no buffer to lose,
    // so it takes the current generation and only the range check fails.
    EXPECT_EQ(Reports(), std::vector<std::string>(2, "byte 3 is outside buffer 0 of 0 bytes"));
}

TEST_F(BufferViewTest, AViewOutlivesTheFreeOfOtherBuffersAndItsOwnResize)
{
    const int kept = Counting(16, buffer_grow);
    const int other = Counting(16);
    krl::BufferBytes view = krl::bytes(kept);
    // Freeing another buffer also changes the generation; the view finds its own serial unchanged
    // and goes on without a report.
    Buffer_Free(other);
    ASSERT_EQ(Counting(16), other);
    view[3] = 0xA5;
    EXPECT_EQ(Peeked(kept, 3), 0xA5);
    EXPECT_EQ(Peeked(other, 3), 3);

    Buffer_Get(kept)->Resize(64);
    // Two changes come between accesses, and the one look made by Size() has to cover both.
    Buffer_Free(other);
    ASSERT_EQ(view.Size(), 64);
    view[63] = 1;
    EXPECT_EQ(Peeked(kept, 63), 1);
    EXPECT_EQ(view.Span(0, 64).size(), 64u);
    EXPECT_EQ(view[3], 0xA5);
    EXPECT_TRUE(Reports().empty());
}
