// Keyframe tables: records read back whole whichever fields vary, kept sorted by their inserts through
// growth, slices of an arena's shared blocks living on while any table holds their block.

#include "Files/Sequence/Sequence_KeyframeRecords.h"

#include "Files/Base/MemoryManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

KeyframeRecord At(float frame)
{
    KeyframeRecord record;
    record.frame = frame;
    record.length = 1;
    record.keyCount = 1;
    record.firstKey.channel = 0;
    record.firstKey.values[0] = static_cast<int32_t>(frame) * 10;
    return record;
}

void ExpectSame(const KeyframeRecord& read, const KeyframeRecord& written)
{
    EXPECT_EQ(std::memcmp(&read.frame, &written.frame, sizeof(float)), 0) << "frame bits";
    EXPECT_EQ(std::memcmp(&read.length, &written.length, sizeof(float)), 0) << "length bits";
    EXPECT_EQ(read.stretch, written.stretch);
    EXPECT_EQ(read.keyCount, written.keyCount);
    EXPECT_EQ(read.firstExtra, written.firstExtra);
    EXPECT_EQ(read.firstKey.channel, written.firstKey.channel);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(read.firstKey.values[v], written.firstKey.values[v]) << "value " << v;
}

std::vector<float> Frames(const KeyframeTable& table)
{
    std::vector<float> frames;
    for (size_t row = 0; row < table.size(); ++row) {
        EXPECT_EQ(table[row].firstKey.values[0], static_cast<int32_t>(table.Frame(row)) * 10) << "a row moved whole";
        frames.push_back(table.Frame(row));
    }
    return frames;
}

// Each field in turn differs from the rows before it, at the first row after them and in the middle
// of the table: every row still reads back as written, the shared fields of the others included.
TEST(KeyframeTableTest, RowsReadBackWholeWhicheverFieldStartsToDiffer)
{
    struct Case {
        const char* field;
        void (*change)(KeyframeRecord& record);
    };
    const Case cases[] = {
        {"length", [](KeyframeRecord& r) { r.length = -0.0f; }},
        {"stretch", [](KeyframeRecord& r) { r.stretch = 1; }},
        {"key count", [](KeyframeRecord& r) { r.keyCount = 0; }},
        {"first extra", [](KeyframeRecord& r) { r.firstExtra = 7; }},
        {"channel", [](KeyframeRecord& r) { r.firstKey.channel = 3; }},
        {"embedded flag", [](KeyframeRecord& r) { r.firstKey.values[1] = 1; }},
        {"curve index", [](KeyframeRecord& r) { r.firstKey.values[2] = 4; }},
        {"curve slot", [](KeyframeRecord& r) { r.firstKey.values[3] = 0; }},
        {"nan frame", [](KeyframeRecord& r) { r.frame = std::nanf(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KeyframeArena arena;
        KeyframeTable table;
        table.Reserve(4, &arena);
        std::vector<KeyframeRecord> written;
        for (const float frame : {1.0f, 2.0f, 4.0f})
            written.push_back(At(frame));
        c.change(written[1]);
        for (const KeyframeRecord& record : written)
            table.Insert(table.size(), record, &arena);
        KeyframeRecord middle = At(3);
        c.change(middle);
        table.Insert(2, middle, &arena);
        written.insert(written.begin() + 2, middle);
        ASSERT_EQ(table.size(), written.size());
        for (size_t row = 0; row < written.size(); ++row) {
            SCOPED_TRACE(row);
            ExpectSame(table[row], written[row]);
        }
    }
}

TEST(KeyframeTableTest, InsertsKeepTheirPlacesThroughGrowth)
{
    KeyframeArena arena;
    KeyframeTable table;
    table.Reserve(2, &arena);
    table.Insert(0, At(4), &arena);
    table.Insert(0, At(1), &arena);
    // Past the two rows reserved: the table moves into a larger block.
    table.Insert(1, At(2), nullptr);
    table.Insert(3, At(9), nullptr);
    table.Reserve(3, &arena);
    table.Insert(3, At(5), &arena);
    EXPECT_EQ(Frames(table), (std::vector<float>{1, 2, 4, 5, 9}));
    EXPECT_EQ(table.FirstAfter(4), 3u);
    EXPECT_EQ(table.FirstAfter(0), 0u);
    EXPECT_EQ(table.FirstAfter(9), 5u);
    KeyframeTable moved = std::move(table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(Frames(moved), (std::vector<float>{1, 2, 4, 5, 9}));
}

// The tables one arena fills share its block; whichever goes first, the others keep their rows (the
// address sanitizer build sees any read of a freed block).
TEST(KeyframeTableTest, TablesOfOneArenaOutliveEachOtherAndTheArena)
{
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first table goes first" : "second table goes first");
        auto first = std::make_unique<KeyframeTable>();
        auto second = std::make_unique<KeyframeTable>();
        {
            KeyframeArena arena;
            first->Reserve(2, &arena);
            second->Reserve(3, &arena);
            for (const float frame : {3.0f, 6.0f})
                first->Insert(first->size(), At(frame), &arena);
            for (const float frame : {1.0f, 2.0f, 7.0f})
                second->Insert(second->size(), At(frame), &arena);
        }
        (firstGoesFirst ? first : second).reset();
        if (first) {
            EXPECT_EQ(Frames(*first), (std::vector<float>{3, 6}));
        }
        if (second) {
            EXPECT_EQ(Frames(*second), (std::vector<float>{1, 2, 7}));
        }
    }
}

// Values the rows share are visited once; a value that varies, at every row with a key.
TEST(KeyframeTableTest, FirstKeyValuesAreVisitedOnceWhenShared)
{
    KeyframeTable table;
    table.Reserve(3, nullptr);
    for (const float frame : {1.0f, 2.0f, 3.0f}) {
        KeyframeRecord record = At(frame);
        record.firstKey.values[2] = 5;
        table.Insert(table.size(), record, nullptr);
    }
    std::vector<int32_t> curves, images;
    table.ForEachFirstKeyValue(2, [&](int32_t value) { curves.push_back(value); });
    table.ForEachFirstKeyValue(0, [&](int32_t value) { images.push_back(value); });
    EXPECT_EQ(curves, (std::vector<int32_t>{5}));
    EXPECT_EQ(images, (std::vector<int32_t>{10, 20, 30}));

    KeyframeRecord keyless = At(4);
    keyless.keyCount = 0;
    keyless.firstKey.values[2] = 9;
    table.Insert(table.size(), keyless, nullptr);
    curves.clear();
    table.ForEachFirstKeyValue(2, [&](int32_t value) { curves.push_back(value); });
    EXPECT_EQ(curves, (std::vector<int32_t>{5, 5, 5})) << "a keyframe without keys has no value";
}

// A reading of many short tracks takes a few blocks between them, not one a track.
TEST(KeyframeTableTest, AnArenaHandsOutSlicesOfFewBlocks)
{
    KeyframeArena arena;
    std::vector<KeyframeTable> tables(200);
    const int64_t before = MemoryManager_AllocationCount();
    for (KeyframeTable& table : tables) {
        table.Reserve(3, &arena);
        for (const float frame : {1.0f, 2.0f})
            table.Insert(table.size(), At(frame), &arena);
    }
    EXPECT_LT(MemoryManager_AllocationCount() - before, 10);
}

}  // namespace
