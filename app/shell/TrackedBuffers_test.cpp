// Buffers made and freed through the tracking wrappers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using TrackedBuffers = AppHarness;

krl::Value Create() { return krl::CallScript(BufferCreate, 16, buffer_grow, 1); }

// The buffers the start-up records: the two blank tiles, the twelve document buffers, the two default
// CHR assets of the first project and the ten of the first undo level.
constexpr long START_UP_BUFFERS = 26;

// The recorded ids after those of the start-up.
std::vector<double> Recorded()
{
    std::vector<double> ids;
    for (const krl::Value& id : AppHarness::ListEntries(g.buffers()))
        ids.push_back(id.Real());
    return std::vector<double>(ids.begin() + START_UP_BUFFERS, ids.end());
}

TEST_F(TrackedBuffers, ADeleteDropsOneRecordAndFreesTheBuffer)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value a = Create();
        const krl::Value b = Create();
        EXPECT_EQ(Recorded(), (std::vector<double>{a.Real(), b.Real()}));
        krl::CallScript(BufferDelete, a);
        EXPECT_EQ(Recorded(), (std::vector<double>{b.Real()}));
        EXPECT_FALSE(krl::buffer_exists(a));
        // A second delete, or one of an id never recorded, does nothing.
        krl::CallScript(BufferDelete, a);
        const krl::Value untracked = krl::buffer_create(8, buffer_grow, 1);
        krl::CallScript(BufferDelete, untracked);
        EXPECT_TRUE(krl::buffer_exists(untracked));
        EXPECT_EQ(Recorded(), (std::vector<double>{b.Real()}));
    }));
}

TEST_F(TrackedBuffers, AnIdRecordedTwiceNeedsTwoDeletes)
{
    ExpectCleanRun(RunInFrame([] {
        // Freed directly, the id stays recorded; the runtime hands it out again.
        const krl::Value first = Create();
        krl::buffer_delete(first);
        const krl::Value again = Create();
        ASSERT_TRUE(again == first);
        EXPECT_EQ(Recorded(), (std::vector<double>{first.Real(), first.Real()}));

        krl::CallScript(BufferDelete, again);
        EXPECT_FALSE(krl::buffer_exists(again));
        EXPECT_EQ(Recorded(), (std::vector<double>{first.Real()}));
        krl::CallScript(BufferDelete, again);
        EXPECT_TRUE(Recorded().empty());
    }));
}

// The recorded ids after those of the start-up, in increasing order: a free may move records.
std::vector<double> RecordedSet()
{
    std::vector<double> ids = Recorded();
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(TrackedBuffers, FreesFindTheirRecordsWhereverTheyAreAndWhateverChangedTheList)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value a = Create();
        const krl::Value b = Create();
        const krl::Value c = Create();
        krl::CallScript(BufferDelete, b);
        EXPECT_EQ(RecordedSet(), (std::vector<double>{a.Real(), c.Real()}));
        EXPECT_FALSE(krl::buffer_exists(b));
        EXPECT_TRUE(krl::buffer_exists(a) && krl::buffer_exists(c));

        // Recorded behind the wrappers: the list grew, and its free still finds it.
        const krl::Value direct = krl::buffer_create(8, buffer_grow, 1);
        krl::ds_list_add(g.buffers(), direct);
        krl::CallScript(BufferDelete, direct);
        EXPECT_FALSE(krl::buffer_exists(direct));

        // A record overwritten behind the wrappers (the list keeps its length): the overwritten id is
        // no longer recorded, the new one is.
        const krl::Value other = krl::buffer_create(8, buffer_grow, 1);
        const double list = g.buffers();
        const krl::Value place = krl::ds_list_find_index(list, c);
        krl::ds_list_replace(list, place, other);
        krl::CallScript(BufferDelete, c);
        EXPECT_TRUE(krl::buffer_exists(c));
        krl::CallScript(BufferDelete, other);
        EXPECT_FALSE(krl::buffer_exists(other));
        krl::CallScript(BufferDelete, a);
        EXPECT_TRUE(Recorded().empty());
        krl::buffer_delete(c);
    }));
}

TEST_F(TrackedBuffers, LoadedBuffersAreRecordedEvenWhenTheLoadFails)
{
    WriteFile(root + "/save/four.bin", "1234");
    ExpectCleanRun(RunInFrame([] {
        const krl::Value loaded = krl::CallScript(BufferLoad, krl::Value("four.bin"));
        EXPECT_EQ(BufferBytes(loaded), (std::vector<uint8_t>{'1', '2', '3', '4'}));
        const krl::Value failed = krl::CallScript(BufferLoad, krl::Value("missing.bin"));
        EXPECT_TRUE(failed == -1);
        EXPECT_EQ(Recorded(), (std::vector<double>{loaded.Real(), -1}));
    }));
}

}  // namespace
