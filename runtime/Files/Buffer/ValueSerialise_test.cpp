// The serialised form of values: the exact typed writes, round trips and damaged input.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace {

// Records every typed write.
class RecordingBuffer : public IBuffer {
public:
    int Write(int type, const RValue& value) override
    {
        // The pair holds its own copy of the value, so the recorded writes can be checked after
        // Serialise has returned.
        writes.emplace_back(type, value);
        return BUFFER_OK;
    }

    // Reading is refused and the out value left alone, since the tests only write through this
    // buffer.
    int Read(int type, RValue* out) override { return BUFFER_NO_ROOM; }

    std::deque<std::pair<int, RValue>> writes;
};

// Sets payload and kind directly and takes no reference, so the payload must not point at a
// counted record. The array case passes 0 for that reason.
RValue Raw(uint32_t kind, int64_t payload)
{
    RValue value;
    value.v64 = payload;
    value.kind = kind;
    return value;
}

// Compares kinds first, because the written kind picks which payload field is meaningful, and
// calls itself for the elements of arrays. A failed ASSERT only leaves this call; the calling test
// carries on with its next value.
void ExpectSameValue(const RValue& read, const RValue& written)
{
    ASSERT_EQ(read.Kind(), written.Kind());
    switch (written.Kind()) {
    case VALUE_STRING:
        EXPECT_STREQ(RValue::GetText(&read), RValue::GetText(&written));
        break;
    case VALUE_ARRAY:
        ASSERT_EQ(Array_Length(read.pRefArray), Array_Length(written.pRefArray));
        // The read array must be a record of its own. An equal pointer would mean the address had
        // been carried over instead of the elements.
        EXPECT_NE(read.pRefArray, written.pRefArray);
        for (int index = 0; index < Array_Length(written.pRefArray); ++index)
            ExpectSameValue(*Array_ElementPtr(read.pRefArray, index), *Array_ElementPtr(written.pRefArray, index));
        break;
    case VALUE_REAL:
    case VALUE_BOOL:
        EXPECT_EQ(read.val, written.val);
        break;
    case VALUE_INT32:
        EXPECT_EQ(read.v32, written.v32);
        break;
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        // Compared as integers, not as doubles: the ref payload 0x7FF8000000000009 used below is a
        // NaN bit pattern, which would not even equal itself as a real.
        EXPECT_EQ(read.v64, written.v64);
        break;
    default:
        // Kinds without a payload must read back with zero bits, even where the target held a
        // string before.
        EXPECT_EQ(read.v64, 0);
        break;
    }
}

}  // namespace

TEST(ValueSerialise, AnArrayOfTwoRealsIsKindCountThenEachElement)
{
    RecordingBuffer buffer;
    RValue array = MakeArray({RValue(1.5), RValue(-2.0)});
    RValue::Serialise(&array, &buffer);

    const std::pair<int, double> expected[] = {
        {buffer_u32, 2},
        {buffer_s32, 2},
        {buffer_u32, 0},
        {buffer_f64, 1.5},
        {buffer_u32, 0},
        {buffer_f64, -2.0},
    };
    // Has to stop the test on a mismatch, as the loop below indexes the writes by the expected
    // count.
    ASSERT_EQ(buffer.writes.size(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(buffer.writes[index].first, expected[index].first) << index;
        // Each number is handed to the buffer as a real, even for the integer types; the type
        // argument alone decides the stored form.
        EXPECT_EQ(buffer.writes[index].second.Kind(), VALUE_REAL) << index;
        EXPECT_EQ(buffer.writes[index].second.val, expected[index].second) << index;
    }
}

TEST(ValueSerialise, EachKindWritesItsPayloadType)
{
    struct Case {
        const char* name;
        RValue value;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"bool", RValue(true), {buffer_u32, buffer_f64}},
        {"string", MakeString("hi"), {buffer_u32, buffer_string}},
        {"int32", Raw(VALUE_INT32, -4), {buffer_u32, buffer_s32}},
        {"int64", Raw(VALUE_INT64, 1LL << 40), {buffer_u32, buffer_u64}},
        {"ref", Raw(VALUE_REF, 12), {buffer_u32, buffer_u64}},
        {"ptr", Raw(VALUE_PTR, 64), {buffer_u32, buffer_u64}},
        {"array without record", Raw(VALUE_ARRAY, 0), {buffer_u32}},
        {"undefined", Raw(VALUE_UNDEFINED, 0), {buffer_u32}},
        {"unset", RValue(), {buffer_u32}},
    };
    for (const Case& c : cases) {
        RecordingBuffer buffer;
        RValue::Serialise(&c.value, &buffer);
        std::vector<int> types;
        for (const auto& write : buffer.writes)
            types.push_back(write.first);
        EXPECT_EQ(types, c.types) << c.name;
        // The kind goes first, so a reader knows which payload follows, if there is one.
        EXPECT_EQ(buffer.writes.front().second.val, static_cast<double>(c.value.Kind())) << c.name;
    }
}

TEST(ValueSerialise, EveryKindReadsBackAsWritten)
{
    RValue values[] = {
        RValue(0.25),
        RValue(false),
        MakeString("text"),
        Raw(VALUE_INT32, -7),
        Raw(VALUE_INT64, -(1LL << 50)),
        Raw(VALUE_REF, 0x7FF8000000000009LL),
        Raw(VALUE_PTR, 0x123456789ALL),
        Raw(VALUE_UNDEFINED, 0),
        RValue(),
        MakeArray({RValue(1.0), MakeArray({MakeString("inner"), Raw(VALUE_INT32, 3)}), MakeArray({})}),
    };
    // Starts too small on purpose of the data: the first real takes 4 + 8 = 12 bytes, so the
    // second value already needs the buffer to grow past 16.
    Buffer_Standard buffer(16, buffer_grow, 1);
    for (const RValue& value : values)
        RValue::Serialise(&value, &buffer);
    buffer.Seek(buffer_seek_start, 0);
    // All values lie back to back, so reading one byte too many or too few for one kind upsets the
    // values after it.
    for (const RValue& written : values) {
        // The target starts as a string, so the read has to replace an earlier value and not
        // merely fill an unset one.
        RValue read = MakeString("overwritten");
        RValue::Deserialise(&read, &buffer);
        ExpectSameValue(read, written);
    }
}

TEST(ValueSerialise, AKindWrittenWithoutItsObjectReadsBackUndefined)
{
    for (const uint32_t kind : {uint32_t{VALUE_OBJECT}, uint32_t{VALUE_ACCESSOR}, uint32_t{VALUE_ITERATOR}}) {
        Buffer_Standard buffer(16, buffer_grow, 1);
        // Only the kind word is stored, with no payload after it. The read must not answer with
        // that kind, as there is no object to point to.
        buffer.Write(buffer_u32, RValue(static_cast<double>(kind)));
        buffer.Seek(buffer_seek_start, 0);
        RValue read = MakeString("overwritten");
        RValue::Deserialise(&read, &buffer);
        EXPECT_EQ(read.Kind(), VALUE_UNDEFINED) << kind;
    }
}

TEST(ValueSerialise, AnArrayContainingItselfIsWrittenEmptyAtTheSecondVisit)
{
    // Element 1 is a placeholder, replaced on the next line by the array itself.
    RValue array = MakeArray({RValue(1.0), RValue(0.0)});
    *Array_ElementPtr(array.pRefArray, 1) = array;
    Buffer_Standard buffer(16, buffer_grow, 1);
    RValue::Serialise(&array, &buffer);
    buffer.Seek(buffer_seek_start, 0);
    RValue read;
    RValue::Deserialise(&read, &buffer);
    ASSERT_EQ(read.Kind(), VALUE_ARRAY);
    ASSERT_EQ(Array_Length(read.pRefArray), 2);
    const RValue* inner = Array_ElementPtr(read.pRefArray, 1);
    ASSERT_EQ(inner->Kind(), VALUE_ARRAY);
    // The outer array keeps both elements; the inner one has the array kind but no elements, which
    // is where the recursion ended.
    EXPECT_EQ(Array_Length(inner->pRefArray), 0);
}

TEST(ValueDeserialise, ACountBeyondTheBytesLeftAllocatesNothing)
{
    struct Case {
        const char* name;
        int32_t count;
    };
    const Case cases[] = {{"huge", 0x7FFFFFFF}, {"negative", -5}, {"more than the data", 3}};
    for (const Case& c : cases) {
        // Sixteen bytes in all, so 8 remain after kind and count. Three elements would need at
        // least 3 * 4 = 12 bytes for their kinds alone.
        uint32_t words[] = {VALUE_ARRAY, static_cast<uint32_t>(c.count), VALUE_REAL, 0};
        Buffer_Standard buffer(words, sizeof words, buffer_fixed, 1, false);
        RValue read;
        RValue::Deserialise(&read, &buffer);
        // Either outcome passes. The kind is tested first, so the array pointer is not used for an
        // undefined value.
        EXPECT_TRUE(read.Kind() == VALUE_UNDEFINED || Array_Length(read.pRefArray) == 0) << c.name;
    }
}

TEST(ValueDeserialise, ATruncatedBufferLeavesUndefinedOrZeros)
{
    RValue array = MakeArray({RValue(1.0), RValue(2.0), MakeString("tail")});
    Buffer_Standard full(16, buffer_grow, 1);
    RValue::Serialise(&array, &full);
    // Tries each length short of the full one, from no bytes at all, through a lone kind, to a
    // string missing its last byte.
    for (int cut = 0; cut < full.usedSize; ++cut) {
        Buffer_Standard truncated(full.data, cut, buffer_fixed, 1, false);
        RValue read;
        RValue::Deserialise(&read, &truncated);
        EXPECT_TRUE(read.Kind() == VALUE_UNDEFINED || read.Kind() == VALUE_ARRAY) << cut;
    }
}

TEST(ValueDeserialise, DeepNestingStopsAtTheLimit)
{
    // 100000 nested arrays of one element each: kind 2, count 1, ...
    std::vector<uint32_t> words;
    for (int level = 0; level < 100000; ++level) {
        words.push_back(VALUE_ARRAY);
        words.push_back(1);
    }
    // The innermost element, giving 2 * 100000 + 1 = 200001 words, or 800004 bytes. Reading calls
    // for one level of nesting per 8 bytes, so unlimited recursion could exhaust the stack.
    words.push_back(VALUE_UNDEFINED);
    Buffer_Standard buffer(words.data(), static_cast<int>(words.size() * 4), buffer_fixed, 1, false);
    RValue read;
    RValue::Deserialise(&read, &buffer);
    EXPECT_EQ(read.Kind(), VALUE_ARRAY);
}
