// Keyframe record lists: slices of an arena's shared blocks, kept sorted by their inserts, growing
// into blocks of their own, and each list's records living on while any list holds their block.

#include "Files/TimeLine/Sequence_KeyframeRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

KeyframeRecord At(float frame)
{
    KeyframeRecord record;
    record.frame = frame;
    record.firstKey.values[0] = static_cast<int32_t>(frame) * 10;
    return record;
}

std::vector<float> Frames(const KeyframeRecordList& list)
{
    std::vector<float> frames;
    for (const KeyframeRecord& record : list) {
        EXPECT_EQ(record.firstKey.values[0], static_cast<int32_t>(record.frame) * 10) << "a record moved whole";
        frames.push_back(record.frame);
    }
    return frames;
}

TEST(KeyframeRecordListTest, InsertsKeepTheirPlacesThroughGrowth)
{
    KeyframeArena arena;
    KeyframeRecordList list;
    list.Reserve(2, &arena);
    list.Insert(list.end(), At(4));
    list.Insert(list.begin(), At(1));
    // Past the two records of its slice: the list copies itself into a block of its own.
    list.Insert(list.begin() + 1, At(2));
    list.Insert(list.end(), At(9));
    list.Reserve(3, &arena);
    list.Insert(list.begin() + 3, At(5));
    EXPECT_EQ(Frames(list), (std::vector<float>{1, 2, 4, 5, 9}));
    KeyframeRecordList moved = std::move(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Frames(moved), (std::vector<float>{1, 2, 4, 5, 9}));
}

// The lists one arena fills share its block; whichever goes first, the others keep their records
// (the address sanitizer build sees any read of a freed block).
TEST(KeyframeRecordListTest, ListsOfOneArenaOutliveEachOtherAndTheArena)
{
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first list goes first" : "second list goes first");
        auto first = std::make_unique<KeyframeRecordList>();
        auto second = std::make_unique<KeyframeRecordList>();
        {
            KeyframeArena arena;
            // The first request's block is its own size; the next ones are shared.
            KeyframeRecordList opening;
            opening.Reserve(1, &arena);
            first->Reserve(2, &arena);
            second->Reserve(3, &arena);
            EXPECT_EQ(first->end() + 2, second->begin()) << "one block, one slice after the other";
            for (const float frame : {3.0f, 6.0f})
                first->Insert(first->end(), At(frame));
            for (const float frame : {1.0f, 2.0f, 7.0f})
                second->Insert(second->end(), At(frame));
        }
        (firstGoesFirst ? first : second).reset();
        if (first)
            EXPECT_EQ(Frames(*first), (std::vector<float>{3, 6}));
        if (second)
            EXPECT_EQ(Frames(*second), (std::vector<float>{1, 2, 7}));
    }
}

// A reading of many short tracks takes a few blocks between them, not one a track.
TEST(KeyframeRecordListTest, AnArenaHandsOutSlicesOfFewBlocks)
{
    KeyframeArena arena;
    std::vector<KeyframeRecordList> lists(200);
    for (KeyframeRecordList& list : lists) {
        list.Reserve(3, &arena);
        list.Insert(list.end(), At(1));
    }
    size_t blocks = 1;
    for (size_t i = 1; i < lists.size(); ++i) {
        if (lists[i].begin() != lists[i - 1].begin() + 3)
            ++blocks;
    }
    EXPECT_LT(blocks, 10u);
}

}  // namespace
