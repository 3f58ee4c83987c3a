// Buffers made and freed through the tracking wrappers.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

using TrackedBuffers = AppHarness;

krl::Value Create() { return krl::CallScript(BufferCreate, 16, buffer_grow, 1); }

// The buffers the start-up records: the two blank tiles, the twelve document buffers and the ten of
// the first undo level.
constexpr long START_UP_BUFFERS = 24;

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
