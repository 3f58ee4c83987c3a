/*
 * Exercises the text helpers, the power-of-two rounding and the release-mode switch. Returned
 * texts go into a smart pointer that frees them through the memory manager, so a failed check does
 * not leak them. The release-mode test changes process-wide state and puts the default back at its
 * end.
 */
#include "Files/Support/Support_Various.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Files/Base/MemoryManager.h"

namespace {

// The texts come from the memory manager, so the default delete of unique_ptr would not match
// their allocation.
struct OwnedTextDeleter {
    void operator()(char* text) const { MemoryManager_Free(text); }
};
using OwnedText = std::unique_ptr<char, OwnedTextDeleter>;

}  // namespace

TEST(NextPowerOfTwo, RoundsUpAndKeepsPowers)
{
    // Covers zero, exact powers, values one past a power, and the highest power that 32 bits hold.
    const unsigned cases[][2]
        = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {4096, 4096}, {4097, 8192}, {0x80000000u, 0x80000000u}};
    for (const auto& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

struct DirectoryCase {
    const char* path;
    bool keep;
    const char* expected;
};

TEST(FilenameGetDirectory, CutsAtLastSeparator)
{
    const DirectoryCase cases[] = {
        {"saves/slot1/data.ini", false, "saves/slot1"},
        {"saves/slot1/data.ini", true, "saves/slot1/"},
        {"C:\\games\\mix/data.ini", false, "C:\\games\\mix"},
        {"data.ini", false, ""},
        {"data.ini", true, ""},
        {"/data.ini", false, ""},
        {"/data.ini", true, "/"},
        {"", true, ""},
        {nullptr, true, ""},
    };
    for (const DirectoryCase& c : cases) {
        OwnedText directory(Filename_GetDirectory(c.path, c.keep));
        // A missing separator or a null path must still give an empty text, not null.
        ASSERT_NE(directory, nullptr);
        EXPECT_STREQ(directory.get(), c.expected) << (c.path ? c.path : "(null)") << " keep " << c.keep;
    }
}

TEST(EnvironmentVariable, CopiesValueOrGivesNull)
{
    ASSERT_EQ(setenv("VORNALT_TEST_VARIABLE", "caf\xC3\xA9", 1), 0);
    OwnedText value(GetEnvironmentVariableUTF8("VORNALT_TEST_VARIABLE"));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value.get(), "caf\xC3\xA9");
    // Removed so that the next lookup takes the unset path; the copy already made is a separate
    // block.
    unsetenv("VORNALT_TEST_VARIABLE");
    EXPECT_EQ(GetEnvironmentVariableUTF8("VORNALT_TEST_VARIABLE"), nullptr);
    EXPECT_EQ(GetEnvironmentVariableUTF8(nullptr), nullptr);
}

TEST(TextNarrowCopy, KeepsLowByteOfEachUnit)
{
    // U+0141 keeps only its low byte 0x41, which is 'A'.
    OwnedText narrow(Text_NarrowCopy(u"Ab\u00E9\u0141"));
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(std::string(narrow.get()), std::string("Ab\xE9\x41"));
    OwnedText empty(Text_NarrowCopy(u""));
    EXPECT_STREQ(empty.get(), "");
    EXPECT_EQ(Text_NarrowCopy(nullptr), nullptr);
}

namespace {
// A listener is a plain function pointer and can carry no state, so it reports through these
// globals.
int g_ListenerCalls = 0;
bool g_ListenerRelease = true;
void RecordReleaseMode(bool release)
{
    ++g_ListenerCalls;
    g_ListenerRelease = release;
}
}  // namespace

TEST(ReleaseMode, StartsOnAndTellsListeners)
{
    EXPECT_TRUE(Runner_IsReleaseMode());
    // Listeners stay for the run: a repeated run of the test adds none again.
    static const bool added = (Runner_AddReleaseModeListener(RecordReleaseMode), true);
    (void)added;
    // Cleared because a repeated run in the same process would still hold the earlier count.
    g_ListenerCalls = 0;
    Runner_SetReleaseMode(false);
    EXPECT_FALSE(Runner_IsReleaseMode());
    EXPECT_EQ(g_ListenerCalls, 1);
    EXPECT_FALSE(g_ListenerRelease);
    // Also restores the default, which the first check of this test relies on when it is repeated.
    Runner_SetReleaseMode(true);
    EXPECT_TRUE(Runner_IsReleaseMode());
    EXPECT_TRUE(g_ListenerRelease);
}
