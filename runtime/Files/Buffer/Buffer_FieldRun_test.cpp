// Records moved as runs of fields: the same bytes and values as field by field, in every kind of
// buffer, and the same stopping point where the run is cut short.

#include "Files/Buffer/Buffer_FieldRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Buffer/IBuffer.h"

namespace {

// Three four-byte fields without padding, 12 bytes in all, so Words can take the struct whole and
// sizeof(Record) is the exact length of a read run.
struct Record {
    uint32_t flags;
    int32_t count;
    float scale;
};

struct Layout {
    int kind;
    int alignment;
};

const Layout LAYOUTS[] = {{buffer_grow, 1}, {buffer_grow, 8}, {buffer_fixed, 1}, {buffer_fixed, 4}, {buffer_wrap, 1}};

// Only the used part is compared, since the bytes past usedSize were never written.
std::vector<uint8_t> Bytes(const IBuffer& buffer) { return {buffer.data, buffer.data + buffer.usedSize}; }

TEST(BufferFieldRunTest, WordsWriteWhatTheFieldsWriteOneByOne)
{
    // The set top bit and the negative count would expose a conversion that drops the high bit or
    // the sign.
    const Record record{0x8000'0001u, -7, 2.5f};
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(testing::Message() << "kind " << layout.kind << ", alignment " << layout.alignment);
        Buffer_Standard each(64, layout.kind, layout.alignment);
        Buffer_Standard run(64, layout.kind, layout.alignment);
        BufferTypedWriter byField{&each};
        BufferTypedWriter byRun{&run};
        // One byte first leaves both positions off a four-byte boundary, so the words must be
        // placed correctly from there and not only from offset 0.
        byField.U8(9);
        byRun.U8(9);
        byField.U32(record.flags);
        byField.S32(record.count);
        byField.F32(record.scale);
        byRun.Words(record);
        EXPECT_EQ(run.position, each.position);
        EXPECT_EQ(Bytes(run), Bytes(each));
    }
}

TEST(BufferFieldRunTest, RunsReadWhatTheFieldsReadOneByOne)
{
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(testing::Message() << "kind " << layout.kind << ", alignment " << layout.alignment);
        Buffer_Standard buffer(64, layout.kind, layout.alignment);
        BufferTypedWriter write{&buffer};
        write.U32(0x8000'0001u);
        write.S32(-7);
        write.F32(2.5f);
        // The writes left the position behind the last field, so it goes back to 0 before reading.
        buffer.Seek(buffer_seek_start, 0);
        BufferCheckedReader read{&buffer};
        BufferFieldRunReader run(read, sizeof(Record));
        EXPECT_EQ(run.U32(), 0x8000'0001u);
        EXPECT_EQ(run.S32(), -7);
        EXPECT_EQ(run.F32(), 2.5f);
        EXPECT_TRUE(read.ok);
    }
}

TEST(BufferFieldRunTest, AShortRunReadsWhatIsThereThenStops)
{
    // Six bytes hold one whole word and two bytes of the next, against a run of 12. U32 gives 41
    // with ok still set; S32 would need bytes 4 to 7, so it gives 0 and clears ok, and F32 after
    // it gives 0 as well.
    Buffer_Standard buffer(6, buffer_fixed, 1);
    BufferTypedWriter write{&buffer};
    write.U32(41);
    buffer.Seek(buffer_seek_start, 0);
    BufferCheckedReader read{&buffer};
    BufferFieldRunReader run(read, sizeof(Record));
    EXPECT_EQ(run.U32(), 41u);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(run.S32(), 0);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(run.F32(), 0.0f);
}

}  // namespace
