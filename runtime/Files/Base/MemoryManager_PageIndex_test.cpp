#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Base/MemoryManager_Internal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Pages laid out by hand in one region aligned to 128 KiB (the granule of the index's fast table): two
// large pages sharing a granule, then small pages crowding another granule. They stay entered in the
// manager's index for the rest of the run, so the region is never freed and nothing frees into it.
constexpr size_t Granule = 131072;
constexpr size_t LargePage = 200000;
constexpr size_t SmallPage = 4096;

struct Layout {
    unsigned char* region;
    unsigned char* large[2];
    unsigned char* small[3];
};

CBucket<64, SmallPage, true> g_owners[5];

void EnterPage(unsigned char* page, size_t bytes, CBucketBase* owner)
{
    const PageHeader header{nullptr, owner};
    std::memcpy(page, &header, sizeof header);
    ScopedLock hold(MemoryManager_Lock());
    ASSERT_TRUE(PageIndex_Insert(page, bytes));
}

const Layout& Pages()
{
    static const Layout layout = [] {
        Layout made{};
        made.region = static_cast<unsigned char*>(std::aligned_alloc(Granule, 6 * Granule));
        made.large[0] = made.region + 96;           // pages start 16-aligned, as heap blocks do
        made.large[1] = made.large[0] + LargePage;  // its first byte shares a granule with the first page's last
        unsigned char* crowded = made.region + 5 * Granule;  // granule 4 stays empty
        made.small[0] = crowded + 16;
        made.small[1] = crowded + 16 + 2 * SmallPage;  // a gap of one page between
        made.small[2] = made.small[1] + SmallPage;
        // Entered out of address order, as pools add pages.
        EnterPage(made.large[1], LargePage, &g_owners[1]);
        EnterPage(made.small[2], SmallPage, &g_owners[4]);
        EnterPage(made.large[0], LargePage, &g_owners[0]);
        EnterPage(made.small[0], SmallPage, &g_owners[2]);
        EnterPage(made.small[1], SmallPage, &g_owners[3]);
        return made;
    }();
    return layout;
}

CBucketBase* Find(const void* pointer)
{
    ScopedLock hold(MemoryManager_Lock());
    return PageIndex_Find(pointer);
}

struct LookupCase {
    const char* where;
    unsigned char* pointer;
    CBucketBase* owner;
};

TEST(PageIndex, EveryByteOfAPageAndNoByteOutsideFindsItsPool)
{
    const Layout& layout = Pages();
    const LookupCase cases[] = {
        {"before the first page", layout.large[0] - 1, nullptr},
        {"first page, first byte", layout.large[0], &g_owners[0]},
        {"first page, last byte", layout.large[1] - 1, &g_owners[0]},
        {"second page, first byte", layout.large[1], &g_owners[1]},
        {"second page, a granule in", layout.large[1] + Granule, &g_owners[1]},
        {"second page, last byte", layout.large[1] + LargePage - 1, &g_owners[1]},
        {"after the second page", layout.large[1] + LargePage, nullptr},
        {"after the second page, in its last granule", layout.region + 4 * Granule - 8, nullptr},
        {"granule with no page", layout.region + 4 * Granule + 8, nullptr},
        {"crowded granule, before its pages", layout.small[0] - 1, nullptr},
        {"crowded granule, first small page", layout.small[0] + SmallPage - 1, &g_owners[2]},
        {"crowded granule, gap", layout.small[0] + SmallPage, nullptr},
        {"crowded granule, second small page", layout.small[1], &g_owners[3]},
        {"crowded granule, third small page", layout.small[2] + SmallPage - 1, &g_owners[4]},
        {"crowded granule, after its pages", layout.small[2] + SmallPage, nullptr},
    };
    for (const LookupCase& lookup : cases) {
        EXPECT_EQ(Find(lookup.pointer), lookup.owner) << lookup.where;
    }
}

}  // namespace
