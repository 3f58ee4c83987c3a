/*
 * Exercises allocation, reallocation, freeing and aligned requests through the public calls, and
 * tells pool elements from tracked heap blocks by MemoryManager_IsOwnBlock, by address and by the
 * words in front of a block. Many checks rely on a freed pool element being the next one handed
 * out, so the order of frees and allocations inside a test matters. Cases that must end the
 * process, or need one where the manager was never initialised, run in a child process. The last
 * tests put the manager under several threads and under fork.
 */
#include "Files/Base/MemoryManager.h"

#include <gtest/gtest.h>

#include "Files/Base/MemoryManager_Poison.h"
#include "Files/Base/MemoryManager_Stat_test.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

// Initialises before each test, so MemoryManager_Init runs many times in one process and has to
// bear that.
class MemoryManagerTest : public testing::Test {
protected:
    void SetUp() override { MemoryManager_Init(); }
};

bool AllBytesAre(const void* block, size_t size, unsigned char value)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + size, [value](unsigned char byte) { return byte == value; });
}

// Reads header words in front of a block. It copies instead of dereferencing, so the address needs
// no alignment, but the bytes there must be readable.
uint32_t WordBefore(const void* pointer, size_t distance)
{
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const unsigned char*>(pointer) - distance, sizeof word);
    return word;
}

// ---- Which sizes come from which pool ----

struct PoolCase {
    // The element size is also the expected alignment and the size at which a reallocation keeps
    // the block.
    size_t request;
    size_t elementSize;
};

class PoolSelection : public MemoryManagerTest, public testing::WithParamInterface<PoolCase> { };

TEST_P(PoolSelection, RequestComesFromItsPool)
{
    const PoolCase poolCase = GetParam();
    void* block = MEM_ALLOC(poolCase.request);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(block)) << "a pool element carries no tracked header";
    // Elements lie at multiples of their own size: a 33-byte request gets a 64-byte element at a
    // multiple of 64.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % poolCase.elementSize, 0u);
    // Reallocating to the element size keeps the block: its old size is the element size.
    EXPECT_EQ(MEM_REALLOC(block, poolCase.elementSize), block);
    MEM_FREE(block);
    EXPECT_EQ(MEM_ALLOC(poolCase.request), block) << "a freed element is the next one handed out";
    MEM_FREE(block);
}

// The pairs sit on both sides of the pool limits, such as 8 and 9 or 256 and 257, where a wrong
// comparison would pick the neighbouring pool.
INSTANTIATE_TEST_SUITE_P(Sizes, PoolSelection,
    testing::Values(PoolCase{1, 8}, PoolCase{8, 8}, PoolCase{9, 16}, PoolCase{16, 16}, PoolCase{17, 32},
        PoolCase{33, 64}, PoolCase{64, 64}, PoolCase{65, 128}, PoolCase{129, 256}, PoolCase{256, 256},
        PoolCase{257, 512}, PoolCase{512, 512}, PoolCase{16384, 16384}));

TEST_F(MemoryManagerTest, SizesNoPoolServesAreTrackedBlocks)
{
    // 513 is just past the 512-byte pool. 16383 and 16385 surround 16384, which does have a pool:
    // a request one byte smaller is not rounded up into it.
    for (size_t size : {513, 16383, 16385, 100000}) {
        void* block = MEM_ALLOC(size);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(MemoryManager_IsOwnBlock(block)) << size;
        // The 32-byte header holds its markers at offsets 12 and 16, which is 20 and 16 bytes
        // before the caller's pointer.
        EXPECT_EQ(WordBefore(block, 20), 0xDEADC0DEu);
        EXPECT_EQ(WordBefore(block, 16), 0xBAADB00Bu);
        std::memset(block, 0x5A, size);
        MEM_FREE(block);
    }
}

TEST_F(MemoryManagerTest, ZeroSizeGivesNull)
{
    EXPECT_EQ(MEM_ALLOC(0), nullptr);
    EXPECT_EQ(MemoryManager_AllocAligned(0, 64, __FILE__, __LINE__, false), nullptr);
}

TEST_F(MemoryManagerTest, ClearFlagZeroesReusedElement)
{
    void* block = MEM_ALLOC(200);
    std::memset(block, 0xCD, 200);
    MEM_FREE(block);
    // 200 and 256 bytes share the 256-byte pool, so the dirty element comes back. Clearing has to
    // cover all 256 bytes, not just the 200 written before.
    void* again = MEM_ALLOC_CLEAR(256);
    ASSERT_EQ(again, block);
    EXPECT_TRUE(AllBytesAre(again, 256, 0));
    MEM_FREE(again);
}

TEST_F(MemoryManagerTest, ManyPagesStayFindableAndAreReused)
{
    // 300 blocks of 16384 bytes need 20 pages of 15 elements: the page index grows past its first 16 entries.
    std::vector<void*> blocks;
    // All blocks stay live together, which forces new pages instead of reuse of a few elements.
    for (int index = 0; index < 300; ++index) {
        blocks.push_back(MEM_ALLOC(16384));
    }
    std::set<void*> addresses(blocks.begin(), blocks.end());
    EXPECT_EQ(addresses.size(), blocks.size());
    for (void* block : blocks) {
        ASSERT_FALSE(MemoryManager_IsOwnBlock(block));
        ASSERT_EQ(MEM_REALLOC(block, 16384), block);  // aborts unless the page index finds the block's pool
        MEM_FREE(block);
    }
    for (void*& block : blocks) {
        block = MEM_ALLOC(16384);
        EXPECT_TRUE(addresses.count(block)) << "no new page while freed elements remain";
    }
    for (void* block : blocks) {
        MEM_FREE(block);
    }
}

// ---- Reallocation ----

TEST_F(MemoryManagerTest, ReallocWithinElementSizeKeepsBlock)
{
    auto* block = static_cast<char*>(MEM_ALLOC(5));
    std::memcpy(block, "abcde", 5);
    // Besides keeping the address, this must open bytes 5 to 7, which an AddressSanitizer build
    // poisoned for the 5-byte request.
    EXPECT_EQ(MEM_REALLOC(block, 8), block);
    std::memcpy(block, "abcdefgh", 8);  // all eight bytes are the caller's now
    MEM_FREE(block);
}

TEST_F(MemoryManagerTest, ReallocToOtherSizeCopiesAndFreesOld)
{
    auto* block = static_cast<char*>(MEM_ALLOC(5));
    ASSERT_EQ(MEM_REALLOC(block, 8), block);
    std::memcpy(block, "abcdefgh", 8);
    // Six bytes would fit the same element, but the old size counts as 8, so the sizes differ and
    // the block moves. The old element is still in use during the copy, hence the new address.
    auto* grown = static_cast<char*>(MEM_REALLOC(block, 6));
    ASSERT_NE(grown, block);
    EXPECT_EQ(std::memcmp(grown, "abcdef", 6), 0);
    EXPECT_EQ(MEM_ALLOC(8), block) << "the old element went back to its pool";
    MEM_FREE(block);
    MEM_FREE(grown);
}

TEST_F(MemoryManagerTest, ReallocAcrossPoolAndHeapCopiesTheSmallerSize)
{
    auto* block = static_cast<unsigned char*>(MEM_ALLOC(100));
    ASSERT_EQ(MEM_REALLOC(block, 128), block) << "the rest of the element is the caller's too";
    std::memset(block, 0x11, 128);
    auto* tracked = static_cast<unsigned char*>(MEM_REALLOC(block, 3000));
    ASSERT_TRUE(MemoryManager_IsOwnBlock(tracked));
    EXPECT_TRUE(AllBytesAre(tracked, 128, 0x11)) << "a pool block's old size is its element size";
    EXPECT_TRUE(AllBytesAre(tracked + 128, 3000 - 128, 0)) << "the new block is zero-filled";

    std::memset(tracked, 0x22, 3000);
    // From 3000 bytes down to 40, only the first 40 are copied; the rest of the 64-byte element
    // must be zero and not show the 0x22 fill.
    auto* shrunk = static_cast<unsigned char*>(MEM_REALLOC(tracked, 40));
    ASSERT_FALSE(MemoryManager_IsOwnBlock(shrunk));
    EXPECT_TRUE(AllBytesAre(shrunk, 40, 0x22));
    ASSERT_EQ(MEM_REALLOC(shrunk, 64), shrunk);
    EXPECT_TRUE(AllBytesAre(shrunk + 40, 24, 0)) << "the whole new element was cleared";
    MEM_FREE(shrunk);
}

TEST_F(MemoryManagerTest, ReallocEdgeSizes)
{
    // Reallocating null acts as an allocation, and the new block comes zero-filled.
    auto* created = static_cast<unsigned char*>(MEM_REALLOC(nullptr, 700));
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(AllBytesAre(created, 700, 0));
    EXPECT_EQ(MEM_REALLOC(created, 700), created);

    std::memset(created, 0x33, 700);
    EXPECT_EQ(MEM_REALLOC(created, SIZE_MAX - 8), nullptr);
    EXPECT_TRUE(AllBytesAre(created, 700, 0x33)) << "a failed reallocation leaves the old block";

    void* pointer = created;
    // Replaces the caller's pointer in place. A tracked block of 700 bytes shrinks into a pool
    // element, so the address has to change.
    MemoryManager_ReallocPtr(&pointer, 20, __FILE__, __LINE__);
    ASSERT_NE(pointer, created);
    EXPECT_TRUE(AllBytesAre(pointer, 20, 0x33));
    // Size zero leaves null in the caller's variable, so no stale pointer remains there.
    MemoryManager_ReallocPtr(&pointer, 0, __FILE__, __LINE__);
    EXPECT_EQ(pointer, nullptr);
}


// A heap block grows where it is: never both sizes at once, as a copy would hold them.
TEST_F(MemoryManagerTest, ReallocOfAHeapBlockHoldsOneSizeAtATime)
{
    constexpr int64_t MIB = int64_t{1} << 20;
    auto* block = static_cast<unsigned char*>(MEM_ALLOC(32 * MIB));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x44, 32 * MIB);
    // Used plus free gives all tracked bytes, the quantity the peak is measured in.
    const int64_t held = MemoryStat("totalUsed") + MemoryStat("free");
    // Held already includes the 32 MiB block. Growing in place peaks at held - 32 + 64, or held +
    // 32 MiB, while a copy would reach held + 64 MiB. A peak already that high could not tell the
    // two apart.
    if (MemoryStat("peakUsage") >= held + 64 * MIB)
        GTEST_SKIP() << "an earlier peak hides this one";
    auto* grown = static_cast<unsigned char*>(MEM_REALLOC(block, 64 * MIB));
    ASSERT_NE(grown, nullptr);
    EXPECT_LT(MemoryStat("peakUsage"), held + 64 * MIB) << "the old size was not held beside the new";
    EXPECT_TRUE(AllBytesAre(grown, 32 * MIB, 0x44));
    EXPECT_TRUE(AllBytesAre(grown + 32 * MIB, 32 * MIB, 0)) << "the new part is zero-filled";
    auto* shrunk = static_cast<unsigned char*>(MEM_REALLOC(grown, 16 * MIB));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_TRUE(AllBytesAre(shrunk, 16 * MIB, 0x44));
    MEM_FREE(shrunk);
}

TEST_F(MemoryManagerTest, ReallocOfForeignPointerHalts)
{
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static unsigned char foreign[64];
    // Pointing into the middle of the array keeps the bytes in front of the pointer inside it.
    // They are zero, so no marker is found and the manager must halt.
    EXPECT_DEATH(MEM_REALLOC(foreign + 32, 10), "Why are we reallocing a block that we didn't alloc\\?!");
}

// ---- AddressSanitizer: bytes inside the pools that no caller may touch ----

class PoolPoisoningTest : public MemoryManagerTest {
protected:
    void SetUp() override
    {
        // Without poisoning the stray writes below would go unreported and the death tests would
        // fail. Skipping in SetUp keeps the test body from running.
        if (!MemoryManager_PoolsArePoisoned) {
            GTEST_SKIP() << "only an AddressSanitizer build poisons the pools";
        }
        MemoryManagerTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(PoolPoisoningTest, StrayAccessesInsidePoolElementsAreReported)
{
    struct Case {
        const char* what;
        size_t size;
        size_t offset;
        bool freedFirst;
    };
    // AddressSanitizer tracks memory in 8-byte granules. Offset 40 starts a new granule, while
    // offset 20 lies within bytes 16 to 23, of which only the first four may be touched, so that
    // case needs a partly poisoned granule.
    const Case cases[] = {
        {"the byte after a 40-byte block of the 64-byte pool", 40, 40, false},
        {"the last byte of that element", 40, 63, false},
        {"the byte after a 20-byte block, inside its last 8-byte granule", 20, 20, false},
        {"a freed block of the 128-byte pool", 100, 0, true},
    };
    for (const Case& test : cases) {
        // The allocation happens inside the child, so the parent's pools stay as they were. The
        // volatile write keeps the compiler from dropping a store whose result is not used.
        EXPECT_DEATH(
            {
                auto* bytes = static_cast<unsigned char*>(MEM_ALLOC(test.size));
                if (test.freedFirst) {
                    MEM_FREE(bytes);
                }
                static_cast<volatile unsigned char*>(bytes)[test.offset] = 1;
            },
            "AddressSanitizer: use-after-poison")
            << test.what;
    }
}

// ---- Freeing what the manager did not hand out ----

TEST_F(MemoryManagerTest, FreeIgnoresNullAndPassesForeignBlocksToTheHeap)
{
    MEM_FREE(nullptr);
    // Small, mapped-on-its-own and page-aligned heap blocks: the words before the large ones lie on
    // another page. The leak checker reports any that the manager failed to free.
    MEM_FREE(std::malloc(24));
    MEM_FREE(std::malloc(4 << 20));
    // A page-aligned block puts the words that would hold markers on the page before it, which may
    // not be readable.
    MEM_FREE(std::aligned_alloc(4096, 8192));
}

TEST_F(MemoryManagerTest, IsOwnBlockAnswersFalseForForeignPointers)
{
    EXPECT_FALSE(MemoryManager_IsOwnBlock(nullptr));
    void* foreign = std::malloc(40);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(foreign));
    std::free(foreign);

    // A pointer at the start of a mapping whose preceding page is gone.
    const auto pageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Maps two pages and gives back the first, so the second begins right after a hole. Reading
    // the marker 20 bytes before it would crash unless the page is probed first.
    auto* mapping = static_cast<unsigned char*>(
        mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapping, MAP_FAILED);
    munmap(mapping, pageSize);
    EXPECT_FALSE(MemoryManager_IsOwnBlock(mapping + pageSize));
    munmap(mapping + pageSize, pageSize);
}

// ---- Aligned blocks ----

struct AlignedCase {
    size_t size;
    size_t alignment;
};

class AlignedAllocation : public MemoryManagerTest, public testing::WithParamInterface<AlignedCase> { };

TEST_P(AlignedAllocation, IsAlignedClearedAndFreed)
{
    const AlignedCase alignedCase = GetParam();
    auto* block = static_cast<unsigned char*>(
        MemoryManager_AllocAligned(alignedCase.size, alignedCase.alignment, __FILE__, __LINE__, true));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignedCase.alignment, 0u);
    // Only the requested size is checked; padding that the alignment adds is not the caller's.
    EXPECT_TRUE(AllBytesAre(block, alignedCase.size, 0));
    std::memset(block, 0x44, alignedCase.size);
    MEM_FREE(block);  // the address checker reports a free of anything but the block's real start
}

// The request grows by alignment - 1 before a source is chosen. 300 + 255 = 555 becomes a tracked
// block, while 16384 - 255 + 255 is exactly 16384 and comes from that pool.
INSTANTIATE_TEST_SUITE_P(Cases, AlignedAllocation,
    testing::Values(AlignedCase{1, 8}, AlignedCase{100, 64}, AlignedCase{300, 256}, AlignedCase{1000, 4096},
        AlignedCase{5000, 32}, AlignedCase{70000, 65536}, AlignedCase{16384 - 255, 256}));

TEST_F(MemoryManagerTest, AlignedBlockThatMovedCarriesMarker)
{
    void* block = MemoryManager_AllocAligned(1000, 4096, __FILE__, __LINE__, false);
    ASSERT_NE(block, nullptr);
    // Whether the block moves depends on where the heap put it, so both outcomes are accepted. A
    // start 16 bytes into a page moves by 4080, and the word 4 bytes before the result is then
    // 0x80000FF0: the distance with its top bit set as a flag.
    if (WordBefore(block, 8) == 0x1234ABCDu) {
        const uint32_t distance = WordBefore(block, 4);
        EXPECT_NE(distance & 0x80000000u, 0u);
        EXPECT_LT(distance & 0x7FFFFFFFu, 4096u);
        EXPECT_TRUE(MemoryManager_IsOwnBlock(block));
    } else {
        EXPECT_TRUE(MemoryManager_IsOwnBlock(block)) << "landed aligned: an ordinary tracked block";
    }
    MEM_FREE(block);
}

TEST_F(MemoryManagerTest, AlignedRequestThatHappensToBeAlignedIsAnOrdinaryBlock)
{
    // 100 + 15 bytes come from the 128-byte pool, whose elements are 128-aligned.
    void* pooled = MemoryManager_AllocAligned(100, 16, __FILE__, __LINE__, false);
    MEM_FREE(pooled);
    EXPECT_EQ(MEM_ALLOC(128), pooled) << "freed as the element itself";
    MEM_FREE(pooled);

    // Tracked blocks start 16-aligned; the whole request is the block's size.
    void* tracked = MemoryManager_AllocAligned(1000, 16, __FILE__, __LINE__, false);
    EXPECT_TRUE(MemoryManager_IsOwnBlock(tracked));
    EXPECT_NE(WordBefore(tracked, 8), 0x1234ABCDu);
    // 1000 + 15 = 1015 is the recorded size, so this is a reallocation to the same size and must
    // keep the address.
    EXPECT_EQ(MEM_REALLOC(tracked, 1015), tracked);
    MEM_FREE(tracked);
}

TEST_F(MemoryManagerTest, AlignmentMustBeAPowerOfTwo)
{
    EXPECT_EQ(MemoryManager_AllocAligned(64, 0, __FILE__, __LINE__, false), nullptr);
    // Rounding up by masking works only for powers of two. With 48, address 64 would give (64 +
    // 47) & ~47 = 64, which is not a multiple of 48.
    EXPECT_EQ(MemoryManager_AllocAligned(64, 48, __FILE__, __LINE__, false), nullptr);
}

// ---- Before initialisation ----

TEST(MemoryManagerBeforeInit, EverySizeIsATrackedBlock)
{
    // A fresh process: no MemoryManager_Init has run there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code. This is a plain TEST without the fixture, because
    // the fixture's SetUp would initialise the manager.
    EXPECT_EXIT(
        {
            bool allTracked = true;
            for (size_t size : {1, 8, 100, 512, 16384}) {
                // These sizes all have a pool once the manager is initialised; before that each
                // one must fall back to the heap and still be freed correctly.
                void* block = MEM_ALLOC(size);
                allTracked = allTracked && MemoryManager_IsOwnBlock(block);
                MEM_FREE(block);
            }
            std::exit(allTracked ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// ---- Threads ----

TEST_F(MemoryManagerTest, ConcurrentAllocationsKeepTheirContents)
{
    constexpr int ThreadCount = 8;
    constexpr int Rounds = 4000;
    // Mixes sizes from the pools with sizes that become tracked blocks, so reallocations also
    // cross between the two.
    constexpr size_t Sizes[] = {1, 7, 16, 24, 60, 100, 200, 500, 513, 2000, 16384, 20000};
    // Each thread writes only its own element, so the counters need no lock.
    std::vector<int> failures(ThreadCount, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < ThreadCount; ++thread) {
        threads.emplace_back([thread, &failures, &Sizes] {
            std::mt19937 random(static_cast<unsigned>(thread));
            // A fill byte of its own for each thread, 0xA0 to 0xA7, makes a block handed to two
            // threads at once show up as foreign bytes.
            const auto fill = static_cast<unsigned char>(0xA0 + thread);
            struct Live {
                unsigned char* block;
                size_t size;
            };
            std::vector<Live> live;
            for (int round = 0; round < Rounds; ++round) {
                // About two rounds in three allocate, until 64 blocks are live; the others release
                // or resize one.
                if (live.size() < 64 && random() % 3 != 0) {
                    const size_t size = Sizes[random() % std::size(Sizes)];
                    auto* block = static_cast<unsigned char*>(MEM_ALLOC(size));
                    std::memset(block, fill, size);
                    live.push_back({block, size});
                    continue;
                }
                if (live.empty()) {
                    continue;
                }
                const size_t pick = random() % live.size();
                Live chosen = live[pick];
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
                // Checked before the block is freed or moved, while its contents must still be
                // what this thread wrote.
                failures[thread] += AllBytesAre(chosen.block, chosen.size, fill) ? 0 : 1;
                if (random() % 2 == 0) {
                    MEM_FREE(chosen.block);
                    continue;
                }
                const size_t size = Sizes[random() % std::size(Sizes)];
                auto* moved = static_cast<unsigned char*>(MEM_REALLOC(chosen.block, size));
                // Grown bytes are not the fill value yet, so the whole new size is written again
                // for the next check.
                std::memset(moved, fill, size);
                live.push_back({moved, size});
            }
            for (const Live& remaining : live) {
                failures[thread] += AllBytesAre(remaining.block, remaining.size, fill) ? 0 : 1;
                MEM_FREE(remaining.block);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(ThreadCount, 0));
}

TEST_F(MemoryManagerTest, ForkedChildCanAllocateWhileOtherThreadsWereAllocating)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&stop] {
            while (!stop.load()) {
                // 40 bytes go through a pool and 3000 through the tracked heap path, so a fork can
                // catch a thread inside either one.
                MEM_FREE(MEM_ALLOC(40));
                MEM_FREE(MEM_ALLOC(3000));
            }
        });
    }
    bool childrenFinished = true;
    for (int attempt = 0; attempt < 20 && childrenFinished; ++attempt) {
        // Only the forking thread exists in the child. A lock that another thread held at that
        // moment would never be released there unless the manager deals with fork.
        const pid_t child = fork();
        if (child == 0) {
            alarm(5);  // a child stuck on a lock held by a thread that fork left behind ends by the alarm
            MEM_FREE(MEM_ALLOC(40));
            MEM_FREE(MEM_ALLOC(3000));
            // Leaves without running exit handlers or flushing output buffers copied from the
            // parent.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by the alarm died from a signal, so WIFEXITED is false and the loop stops.
        childrenFinished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // The threads must be stopped and joined before the result is checked, because destroying a
    // joinable std::thread terminates the program.
    stop = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(childrenFinished);
}

}  // namespace
