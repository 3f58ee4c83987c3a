// Page-entry handles: what a script may hand back, and what it may not.

#include <gtest/gtest.h>

#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

TEST(PageEntryHandles, OnlyLiveHandlesFindTheirEntries)
{
    TPAGEntry first{}, second{};
    const int64_t a = GR_TPAGEntry_Handle(&first);
    const int64_t b = GR_TPAGEntry_Handle(&second);
    EXPECT_GE(a, PAGE_ENTRY_HANDLE_FIRST);
    EXPECT_NE(a, b);
    EXPECT_EQ(GR_TPAGEntry_Handle(&first), a);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(a), &first);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(b), &second);
    EXPECT_EQ(GR_TPAGEntry_Handle(nullptr), 0);

    // Numbers that were never handed out, and an entry's own address, find nothing.
    for (int64_t made : {int64_t{0}, int64_t{-1}, int64_t{5}, PAGE_ENTRY_HANDLE_FIRST - 1, b + 1000,
             static_cast<int64_t>(reinterpret_cast<intptr_t>(&first))})
        EXPECT_EQ(GR_TPAGEntry_From_Handle(made), nullptr) << made;

    // A forgotten entry's handle finds nothing, and the entry gets a new one if it comes back.
    GR_TPAGEntry_Forget(&first);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(a), nullptr);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(b), &second);
    const int64_t again = GR_TPAGEntry_Handle(&first);
    EXPECT_NE(again, a);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(again), &first);

    GR_TPAGEntry_Forget_All();
    EXPECT_EQ(GR_TPAGEntry_From_Handle(again), nullptr);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(b), nullptr);
    EXPECT_GT(GR_TPAGEntry_Handle(&second), again);
    GR_TPAGEntry_Forget_All();
}

}  // namespace
