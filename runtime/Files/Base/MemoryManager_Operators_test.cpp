/*
 * Checks that the global operator new and delete, in their plain, array, aligned and nothrow
 * forms, work on top of the memory manager. The fixture initialises the manager before each test.
 * The tests then cover zero filling, zero-byte requests, alignment, failure and ordinary container
 * use.
 */
#include "Files/Base/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

namespace {

class OperatorNewTest : public testing::Test {
protected:
    void SetUp() override { MemoryManager_Init(); }
};

TEST_F(OperatorNewTest, ReturnsZeroFilledMemoryEvenWhenReused)
{
    void* dirty = MEM_ALLOC(48);
    std::memset(dirty, 0xEE, 48);
    MEM_FREE(dirty);
    auto* bytes = static_cast<unsigned char*>(::operator new(48));
    // Without the same address, the zero check below would say nothing about reused memory, hence
    // an assertion that stops the test.
    ASSERT_EQ(static_cast<void*>(bytes), dirty) << "the freed pool element comes back";
    EXPECT_TRUE(std::all_of(bytes, bytes + 48, [](unsigned char byte) { return byte == 0; }));
    ::operator delete(bytes, 48);
}

TEST_F(OperatorNewTest, ZeroBytesGiveDistinctAddresses)
{
    void* first = ::operator new(0);
    void* second = ::operator new[](0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ::operator delete(first);
    ::operator delete[](second);
}

TEST_F(OperatorNewTest, OverAlignedTypesAreAligned)
{
    struct alignas(256) Wide {
        unsigned char bytes[300];
    };
    auto single = std::make_unique<Wide>();
    // sizeof(Wide) is 300 rounded up to a multiple of 256, so 512, and the array asks for 2560
    // bytes.
    auto many = std::make_unique<Wide[]>(5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(single.get()) % 256, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(many.get()) % 256, 0u);
    void* raw = ::operator new (100, std::align_val_t{4096}, std::nothrow);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(raw) % 4096, 0u);
    ::operator delete (raw, std::align_val_t{4096}, std::nothrow);
}

TEST_F(OperatorNewTest, FailureThrowsOrGivesNull)
{
    volatile size_t hugeSize = SIZE_MAX - 8;  // hidden from the compiler's own size warnings
    EXPECT_THROW(static_cast<void>(::operator new(hugeSize)), std::bad_alloc);
    // Adding the alignment to this size would wrap round: SIZE_MAX - 8 + 64 gives 55, a request
    // small enough to succeed by mistake.
    EXPECT_THROW(static_cast<void>(::operator new[](hugeSize, std::align_val_t{64})), std::bad_alloc);
    EXPECT_EQ(::operator new(hugeSize, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](hugeSize, std::align_val_t{64}, std::nothrow), nullptr);
}

TEST_F(OperatorNewTest, StandardContainersWorkOnTop)
{
    std::map<int, std::string> names;
    for (int index = 0; index < 2000; ++index) {
        // Lengths run from 0 to 699, mixing strings short enough to need no heap block with ones
        // that allocate.
        names[index] = std::string(static_cast<size_t>(index % 700), 'x');
    }
    // Erases 0, 3, ... 1998, which is 667 keys, leaving 1333. Key 1999 is not a multiple of 3 and
    // survives with length 599.
    for (int index = 0; index < 2000; index += 3) {
        names.erase(index);
    }
    EXPECT_EQ(names.size(), 1333u);
    EXPECT_EQ(names[1999].size(), 1999u % 700);
}

}  // namespace
