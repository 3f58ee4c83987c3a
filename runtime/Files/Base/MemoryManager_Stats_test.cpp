/*
 * Checks the manager's reported figures against allocations of known size, and the text printed
 * for them and for a failed request. A callback gathers the figures into a small record, and
 * captured standard output shows what was printed. The figures belong to the whole process, so the
 * tests compare with a value taken beforehand instead of expecting absolute numbers. Failure
 * handler and frame pool are global too and are reset, so that one test does not affect the next.
 */
#include "Files/Base/MemoryManager.h"

#include "Files/Base/MemoryManager_Bucket.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Holds the key pointers without copying the text, which works because the reporter passes string
// literals.
struct Reported {
    const char* keys[3];
    int64_t values[3];
    int count;
};

void Record(void* userData, const char* key, int64_t value)
{
    auto* reported = static_cast<Reported*>(userData);
    // A fourth figure would write past the arrays; the assertion returns from Record before that
    // happens.
    ASSERT_LT(reported->count, 3);
    reported->keys[reported->count] = key;
    reported->values[reported->count] = value;
    ++reported->count;
}

Reported ReportSilently()
{
    Reported reported{};
    MemoryManager_ReportStats(Record, &reported, true);
    return reported;
}

class MemoryStatsTest : public testing::Test {
protected:
    void SetUp() override
    {
        MemoryManager_Init();
        MemoryManager_SetFailureHandler(nullptr);
    }
    void TearDown() override { MemoryManager_SetFailureHandler(nullptr); }
};

TEST_F(MemoryStatsTest, ReportsUsedFreeAndPeakInOrder)
{
    void* pooled = MEM_ALLOC(8);  // makes sure the pools hold free elements
    const Reported before = ReportSilently();
    // Zero figures are left out of the report, so a count of three also shows that none of them is
    // zero.
    ASSERT_EQ(before.count, 3);
    EXPECT_STREQ(before.keys[0], "totalUsed");
    EXPECT_STREQ(before.keys[1], "free");
    EXPECT_STREQ(before.keys[2], "peakUsage");
    EXPECT_EQ(before.values[1], static_cast<int64_t>(MemoryManager_PoolFreeBytes()));

    void* large = MEM_ALLOC(1 << 20);
    const Reported during = ReportSilently();
    // Used bytes are tracked bytes less free pool bytes. The large block adds exactly its
    // requested 1048576, as its header is not counted, and leaves the pools alone.
    EXPECT_EQ(during.values[0], before.values[0] + (1 << 20));
    EXPECT_GE(during.values[2], during.values[0] + during.values[1]) << "the peak counts every tracked byte";
    MEM_FREE(large);
    EXPECT_EQ(ReportSilently().values[0], before.values[0]);
    MEM_FREE(pooled);
}

TEST_F(MemoryStatsTest, WritesTheThreeLinesUnlessSilent)
{
    testing::internal::CaptureStdout();
    MemoryManager_ReportStats(nullptr, nullptr, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    Reported reported{};
    testing::internal::CaptureStdout();
    MemoryManager_ReportStats(Record, &reported, false);
    const std::string output = testing::internal::GetCapturedStdout();

    const char* labels[] = {"Total memory used", "Free memory", "Peak memory used"};
    size_t position = 0;
    for (int index = 0; index < 3; ++index) {
        const int64_t value = reported.values[index];
        char expected[160];
        std::snprintf(expected, sizeof expected, "%s = %" PRId64 " (0x%08" PRIx64 ") bytes %.2fMB\n", labels[index],
            value, value, static_cast<double>(value) / 1048576.0);
        // Comparing at a running position, with the end checked after the loop, proves the order
        // of the lines and that nothing stands between or after them.
        EXPECT_EQ(output.compare(position, std::strlen(expected), expected), 0) << output;
        position += std::strlen(expected);
    }
    EXPECT_EQ(position, output.size());
}

TEST_F(MemoryStatsTest, PoolFreeBytesFollowsPoolElements)
{
    void* warm = MEM_ALLOC(64);
    const size_t before = MemoryManager_PoolFreeBytes();
    void* block = MEM_ALLOC(60);
    // The 60-byte request takes a whole 64-byte element, so 64 bytes leave the free total.
    EXPECT_EQ(MemoryManager_PoolFreeBytes(), before - 64);
    MEM_FREE(block);
    EXPECT_EQ(MemoryManager_PoolFreeBytes(), before);
    MEM_FREE(warm);
}

TEST_F(MemoryStatsTest, AllocationCountCountsEveryKindOfBlockButNotFrees)
{
    const int64_t before = MemoryManager_AllocationCount();
    void* small = MEM_ALLOC(24);
    void* tracked = MEM_ALLOC(100000);
    void* aligned = MemoryManager_AllocAligned(40, 64, __FILE__, __LINE__, false);
    auto* object = new int(7);
    // One each for the pool, tracked and aligned blocks and for operator new, which the manager
    // therefore counts as well.
    EXPECT_EQ(MemoryManager_AllocationCount(), before + 4);
    delete object;
    MEM_FREE(aligned);
    MEM_FREE(tracked);
    MEM_FREE(small);
    EXPECT_EQ(MemoryManager_AllocationCount(), before + 4);
}

TEST_F(MemoryStatsTest, PoolFreeBytesCountsTheRegisteredFramePool)
{
    static CBucket<32768, 1048576, true> frames;
    const size_t before = MemoryManager_PoolFreeBytes();
    void* frame = frames.Alloc(false);
    MemoryManager_RegisterFramePool(&frames);
    // A page of this pool yields 31 elements, not 1048576 / 32768 = 32. One is in use at
    // registration, which leaves 30 free.
    EXPECT_EQ(MemoryManager_PoolFreeBytes(), before + 30 * 32768);
    frames.Free(frame);
    EXPECT_EQ(MemoryManager_PoolFreeBytes(), before + 31 * 32768);
    // Later tests would otherwise count this pool in their figures.
    MemoryManager_RegisterFramePool(nullptr);
}

std::string g_failure;

void RememberFailure(const char* message) { g_failure = message; }

TEST_F(MemoryStatsTest, FailureGoesToTheHandlerAfterTheStatistics)
{
    g_failure.clear();
    // Adding the 32-byte tracked header to this size would overflow, so the request fails without
    // reaching the heap.
    EXPECT_EQ(MEM_ALLOC(SIZE_MAX - 8), nullptr);
    EXPECT_EQ(g_failure, "") << "without a handler a failure is silent";

    MemoryManager_SetFailureHandler(RememberFailure);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MEM_ALLOC(SIZE_MAX - 8), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_failure, "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n");
    // Searching backwards from position 0 can match only at the very start of the output.
    EXPECT_EQ(output.rfind("Total memory used = ", 0), 0u) << output;

    // The message must name the caller's size, not one enlarged for the alignment.
    EXPECT_EQ(MemoryManager_AllocAligned(SIZE_MAX - 8, 64, __FILE__, __LINE__, false), nullptr);
    EXPECT_EQ(g_failure, "Memory allocation failed: Attempting to allocate 18446744073709551607 bytes\n");
}

TEST_F(MemoryStatsTest, LogEventWithoutALogDoesNothing)
{
    testing::internal::CaptureStdout();
    MemoryManager_LogEvent("SwitchRoom to %s", "room_main");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
