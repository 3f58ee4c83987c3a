/*
 * Checks how names turn into paths in the program and save areas, how dialog grants and the
 * sandbox switch change that, where the save folder lies, and how whole files are read, replaced
 * and deleted. Tests built on the fixture work with real files under a temporary root. They may
 * change Sandbox_State freely, because TearDown frees the grants and resets it. The save folder
 * tests run without the fixture, so they guard the environment variables they change or do their
 * work in a child process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TestAreas.h"

namespace {

// Selects which of the two mapping calls Map makes.
enum class Area { Bundle, Save };

// Maps a name and returns the path, or an empty string when the name is refused. A refusal also
// returns 0 from the mapping call, so callers tell it by the empty path and not by the result.
std::string Map(Area area, const std::string& name)
{
    char out[2048];
    // Without this fill, a mapping call that left the buffer alone could pass for a refusal if the
    // memory happened to start with a zero.
    std::memset(out, 'x', sizeof out);
    const int result = area == Area::Bundle ? LoadSave_BundlePath(out, sizeof out, name.c_str())
                                            : LoadSave_SavePath(out, sizeof out, name.c_str());
    EXPECT_EQ(result, 0) << name;
    return out;
}

}  // namespace

using SandboxMapping = SandboxTestAreas;

// Covers the rewriting of names: backslashes become slashes, "." and ".." and doubled slashes are
// folded away, and an absolute path inside a known area is cut down to its relative part before it
// is redirected. The fixture makes "work" the current directory, so "@\work\sub\x.bin" counts as
// "sub/x.bin" and lands in the save folder.
TEST_F(SandboxMapping, TableOfNames)
{
    // '@' stands for the temporary root; an empty expectation means refused.
    struct Case {
        Area area;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {Area::Bundle, "level.chr", "@/program/level.chr"},
        {Area::Save, "level.chr", "@/save/level.chr"},
        {Area::Bundle, "chr\\level.chr", "@/program/chr/level.chr"},
        {Area::Save, "chr\\pages/../level.chr", "@/save/chr/level.chr"},
        {Area::Save, "./autosave//a.nss", "@/save/autosave/a.nss"},
        {Area::Bundle, "@/program/data/font.png", "@/program/data/font.png"},
        {Area::Save, "@/program/data/font.png", "@/save/data/font.png"},
        {Area::Save, "@\\work\\sub\\x.bin", "@/save/sub/x.bin"},
        {Area::Save, "@/save/prefs.ini", "@/save/prefs.ini"},
        {Area::Bundle, "@/outside/x.chr", ""},
        {Area::Save, "@/outside/x.chr", ""},
        // The current directory "work" does not cover its sibling "workshop".
        {Area::Save, "@/workshop/x.chr", ""},
        {Area::Bundle, "@/programs/x.chr", ""},
    };
    for (const Case& entry : cases) {
        std::string name = entry.name;
        std::string expected = entry.expected;
        // Names without the mark stay relative, which is what the first rows of the table test.
        if (name[0] == '@')
            name.replace(0, 1, root);
        // An empty expectation has to stay empty: replacing at position 0 of an empty string would
        // insert the root and turn a refusal into a path.
        if (!expected.empty())
            expected.replace(0, 1, root);
        EXPECT_EQ(Map(entry.area, name), expected) << entry.name;
    }
}

// A root whose test process has gone (a child made and waited for here) is removed; this process's
// own, and a folder not named after a process, stay.
TEST_F(SandboxMapping, RootsOfTestProcessesThatHaveGoneAreRemoved)
{
    const pid_t gone = fork();
    // _exit ends the child at once, without running the test program's exit handlers or the
    // fixture's TearDown, which would remove the root under the parent.
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // The wait is needed for more than order: until it is reaped, an ended child still counts as
    // an existing process for kill(pid, 0), and its root would be kept.
    waitpid(gone, nullptr, 0);
    const std::string folder = root + "/outside";
    const std::string left = folder + "/vornalt_sandbox_" + std::to_string(gone) + "_aB3xYz";
    const std::string mine = folder + "/vornalt_sandbox_" + std::to_string(getpid()) + "_aB3xYz";
    // The number parses as 1 but is followed by 'a' instead of '_', so the name does not have the
    // form of a root and the folder stays.
    const std::string unnamed = folder + "/vornalt_sandbox_1aB3xY";
    for (const std::string& path : {left, mine, unnamed})
        WriteFile(path + "/save/file.dat", "bytes");
    // The sweep is pointed at a folder inside this test's root, so it never meets the real roots
    // beside it.
    Sandbox_RemoveLeftRoots(folder);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(mine));
    EXPECT_TRUE(std::filesystem::exists(unnamed));
}

// A granted path comes back unchanged even where a redirect would apply: "work/here.nss" lies in
// the current directory and would otherwise be moved to the save folder.
TEST_F(SandboxMapping, DialogGrantsAreHonouredBeforeAnyRedirect)
{
    SandboxState& state = Sandbox_State();
    AllowedPaths_Add(&state.writeList, (root + "/outside/game.nss").c_str(), false);
    AllowedPaths_Add(&state.writeList, (root + "/work/here.nss").c_str(), false);
    // The grant is added with backslashes and looked up below with slashes, so both spellings must
    // compare equal.
    AllowedPaths_Add(&state.readList, (root + "\\work\\open.chr").c_str(), false);

    EXPECT_EQ(Map(Area::Save, root + "/outside/game.nss"), root + "/outside/game.nss");
    EXPECT_EQ(Map(Area::Save, root + "/work/here.nss"), root + "/work/here.nss");
    EXPECT_EQ(Map(Area::Bundle, root + "/work/open.chr"), root + "/work/open.chr");
    // A grant is for writing or for reading, not both; and it is exact, letter case included.
    EXPECT_EQ(Map(Area::Bundle, root + "/outside/game.nss"), "");
    EXPECT_EQ(Map(Area::Save, root + "/outside/Game.nss"), "");
}

// The refusal's line goes to the console for an operation refused, never for a file an open dialog
// granted, however often the save area is looked at for it.
TEST_F(SandboxMapping, OnlyARefusedOperationSaysItIsRefused)
{
    const std::string opened = root + "/outside/opened.chr";
    WriteFile(opened, "tiles");
    AllowedPaths_Add(&Sandbox_State().readList, opened.c_str(), false);
    constexpr const char* REFUSAL = "Error! not allowing file operation";

    ::testing::internal::CaptureStderr();
    char path[2048];
    // The save area does not cover this path, but merely asking whether a file is there must not
    // print the refusal.
    EXPECT_FALSE(LoadSave_SaveFileExists(opened.c_str()));
    EXPECT_TRUE(LoadSave_ResolveReadPath(path, sizeof path, opened.c_str()));
    int size = 0;
    char* bytes = LoadSave_ReadBundleFile(opened.c_str(), &size);
    EXPECT_NE(bytes, nullptr);
    // The buffer belongs to the caller and is released with the memory manager's own call.
    MEM_FREE(bytes);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find(REFUSAL), std::string::npos);

    ::testing::internal::CaptureStderr();
    // The same folder without a grant: the write fails, and the message must name the full path.
    EXPECT_FALSE(LoadSave_WriteSaveFile((root + "/outside/written.chr").c_str(), "x", 1));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  REFUSAL + std::string(" with filename '") + root + "/outside/written.chr'"),
        std::string::npos);
}

// A folder grant covers the folder itself and what lies beneath it. "outside/Database" shares the
// leading letters of "outside/Data" but has no separator after them, so it is not covered.
TEST_F(SandboxMapping, FolderGrantsNeedASeparatorBoundary)
{
    SandboxState& state = Sandbox_State();
    AllowedPaths_Add(&state.writeList, (root + "/outside/Data").c_str(), true);
    EXPECT_TRUE(AllowedPaths_HasFolderFor(state.writeList, (root + "/outside/Data/a/b.bin").c_str()));
    EXPECT_TRUE(AllowedPaths_Contains(state.writeList, (root + "/outside/Data").c_str()));
    EXPECT_FALSE(AllowedPaths_Contains(state.writeList, (root + "/outside/Database/b.bin").c_str()));
    EXPECT_EQ(Map(Area::Save, root + "/outside/Data/b.bin"), root + "/outside/Data/b.bin");
    EXPECT_EQ(Map(Area::Save, root + "/outside/Database"), "");

    AllowedPaths_Add(&state.writeList, (root + "/outside/one.bin").c_str(), false);
    // A grant for a single file does not count as a folder grant, not even for its own path.
    EXPECT_FALSE(AllowedPaths_HasFolderFor(state.writeList, (root + "/outside/one.bin").c_str()));
}

// With the switch off, paths outside the areas come back unchanged instead of being refused, while
// relative names still go to the save folder.
TEST_F(SandboxMapping, SandboxSwitchedOffKeepsOutsidePathsButStillRedirects)
{
    Sandbox_State().sandboxOff = true;
    EXPECT_EQ(Map(Area::Bundle, root + "/outside/x"), root + "/outside/x");
    EXPECT_EQ(Map(Area::Save, root + "/outside/x"), root + "/outside/x");
    EXPECT_EQ(Map(Area::Save, "x"), root + "/save/x");
}

// Two kinds of failure are told apart here: a missing name gives -1, a path that does not fit
// gives 0. Both leave an empty string in the output, so a caller that tests only the result would
// miss the second kind.
TEST_F(SandboxMapping, MissingNamesAndTooSmallOutputs)
{
    // Refilled before each call, so that an empty string afterwards proves that the call itself
    // cleared the buffer.
    char out[16] = "unchanged";
    EXPECT_EQ(LoadSave_SavePath(out, sizeof out, ""), -1);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "unchanged");
    EXPECT_EQ(LoadSave_SavePath(out, sizeof out, nullptr), -1);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "unchanged");
    EXPECT_EQ(LoadSave_BundlePath(out, sizeof out, nullptr), -1);
    EXPECT_STREQ(out, "");
    // A path longer than the output is refused, never cut into another path.
    std::strcpy(out, "unchanged");
    // The name alone has 27 characters, so it cannot fit into 16 bytes even before the folder is
    // put in front.
    EXPECT_EQ(LoadSave_SavePath(out, sizeof out, "a_rather_long_file_name.bin"), 0);
    EXPECT_STREQ(out, "");
}

// ---- The save folder ----

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentGuard {
public:
    // A null value removes the variable. Names must not repeat in one list: values are put back in
    // the order they were saved, so a second entry would restore what the first one had set.
    EnvironmentGuard(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            // The old value is copied into a string before the variable changes, because a later
            // setenv or unsetenv may invalidate the pointer from getenv.
            const char* old = std::getenv(name);
            m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means that the variable was not set, which differs from one set to an
    // empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Gives an empty string when the user has no entry or the entry has no folder. The text is copied,
// since getpwuid may reuse its storage on the next call.
std::string PasswordHomeOf(uid_t user)
{
    const passwd* entry = getpwuid(user);
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

// The data home wins, then the home, then the password entry's home, and a candidate that is
// missing, empty or not absolute is passed over. The last two get "/.local/share" added; for
// example "relative" with "/home/u" gives "/home/u/.local/share/Vornalt/". A closing slash on the
// input is not doubled.
TEST(SandboxSaveFolder, ChoiceOfTheDataHome)
{
    struct Case {
        const char* dataHome;
        const char* home;
        const char* passwordHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/pw", "/data/Vornalt/"},
        {"/data/", nullptr, nullptr, "/data/Vornalt/"},
        {"relative", "/home/u", "/pw", "/home/u/.local/share/Vornalt/"},
        {nullptr, "", "/pw", "/pw/.local/share/Vornalt/"},
        {nullptr, nullptr, "/pw/", "/pw/.local/share/Vornalt/"},
        {"", "relative", "/pw", "/pw/.local/share/Vornalt/"},
        // No home of the user's own: no save folder, never a shared one such as /tmp.
        {nullptr, nullptr, "", ""},
        {nullptr, "", nullptr, ""},
        {"data", "home", "pw", ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.dataHome ? entry.dataHome : "(unset)") + " | "
            + (entry.home ? entry.home : "(unset)") + " | " + (entry.passwordHome ? entry.passwordHome : "(none)"));
        EXPECT_EQ(Sandbox_SaveFolderFrom(entry.dataHome, entry.home, entry.passwordHome, "Vornalt"), entry.expected);
    }
}

TEST(SandboxSaveFolder, EnvironmentFirstThenThePasswordDatabase)
{
    {
        // The inner blocks end the guard's life early, so the variables are back to their old
        // values before the next guard saves them.
        const EnvironmentGuard environment{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/someone"}};
        EXPECT_EQ(Sandbox_SaveFolderFor("Vornalt"), "/xdg/Vornalt/");
    }
    {
        const EnvironmentGuard environment{{"XDG_DATA_HOME", nullptr}, {"HOME", "/home/someone"}};
        EXPECT_EQ(Sandbox_SaveFolderFor("Vornalt"), "/home/someone/.local/share/Vornalt/");
    }
    const std::string home = PasswordHomeOf(getuid());
    // The fallback needs an absolute home folder, so without one there is nothing to compare with.
    if (home.empty() || home[0] != '/')
        GTEST_SKIP() << "the running user has no home folder in the password database";
    // An unset HOME and an empty one must both lead to the password database.
    for (const char* unsetHome : {static_cast<const char*>(nullptr), ""}) {
        const EnvironmentGuard environment{{"XDG_DATA_HOME", nullptr}, {"HOME", unsetHome}};
        EXPECT_EQ(Sandbox_SaveFolderFor("Vornalt"), Sandbox_FullPath((home + "/.local/share/Vornalt").c_str()) + "/");
    }
}

// Run in a child process as a user that the password database does not know.
TEST(SandboxSaveFolder, WithoutAnyHomeFolderNothingIsSaved)
{
    // Only a privileged process may take on an arbitrary user id.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to switch to a user without a password entry";
    // Counts up from an arbitrary start until it meets an id without an entry in the password
    // database.
    uid_t stranger = 54321;
    while (getpwuid(stranger))
        ++stranger;
    // The child changes its environment, its state and its user, none of which could be undone
    // here. The group is switched first, because after setuid the process no longer has the right
    // to do so. Exit code 2 means the switch failed, 1 that something was saved or a path was
    // given, and 0 the expected refusal; the message is matched against the child's error output.
    EXPECT_EXIT(
        {
            unsetenv("HOME");
            unsetenv("XDG_DATA_HOME");
            Sandbox_State().saveFolder.clear();
            if (setgid(stranger) != 0 || setuid(stranger) != 0)
                std::_Exit(2);
            const bool saved = LoadSave_WriteSaveFile("prefs.ini", "x", 1);
            char path[2048] = "unchanged";
            LoadSave_SavePath(path, sizeof path, "prefs.ini");
            std::_Exit(!saved && path[0] == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "no save folder");
}

// ---- Whole files ----

using SandboxFiles = SandboxTestAreas;

// With the same name in both areas the save file is found first, and the program's file is used
// when the save area has none.
TEST_F(SandboxFiles, ReadsPreferTheSaveAreaAndWritesGoThere)
{
    WriteFile(root + "/program/both.txt", "bundle");
    WriteFile(root + "/save/both.txt", "save");
    WriteFile(root + "/program/only.txt", "bundle only");

    char path[2048];
    ASSERT_TRUE(LoadSave_ResolveReadPath(path, sizeof path, "both.txt"));
    EXPECT_EQ(std::string(path), root + "/save/both.txt");
    ASSERT_TRUE(LoadSave_ResolveReadPath(path, sizeof path, "only.txt"));
    EXPECT_EQ(std::string(path), root + "/program/only.txt");
    EXPECT_FALSE(LoadSave_ResolveReadPath(path, sizeof path, "none.txt"));

    int size = -1;
    char* bytes = LoadSave_ReadBundleFile("only.txt", &size);
    ASSERT_NE(bytes, nullptr);
    // The size counts the 11 bytes of the text and not the terminator behind them, which the
    // string comparison below relies on.
    EXPECT_EQ(size, 11);
    EXPECT_STREQ(bytes, "bundle only");
    MEM_FREE(bytes);
    // Reading from the save area does not fall back to the program folder.
    EXPECT_EQ(LoadSave_ReadSaveFile("only.txt", &size), nullptr);
    std::vector<uint8_t> read;
    ASSERT_TRUE(LoadSave_ReadBundleFileInto("only.txt", &read));
    EXPECT_EQ(std::string(read.begin(), read.end()), "bundle only");
    ASSERT_TRUE(LoadSave_ReadSaveFileInto("both.txt", &read));
    EXPECT_EQ(std::string(read.begin(), read.end()), "save");
    EXPECT_FALSE(LoadSave_ReadSaveFileInto("only.txt", &read));
    // The vector still held "save" from the read before, so a failed read has to empty it.
    EXPECT_TRUE(read.empty());
    // A folder is not a file.
    EXPECT_FALSE(LoadSave_FileExists((root + "/program").c_str()));
}

TEST_F(SandboxFiles, SaveReplacesTheTargetWholeAndCreatesFolders)
{
    ASSERT_TRUE(LoadSave_WriteSaveFile("projects\\deep\\a.nss", "first", 5));
    // The second text is shorter on purpose: written over the first in place, it would leave
    // "2ndst". The slashes also show that both spellings of the name reach the same file.
    ASSERT_TRUE(LoadSave_WriteSaveFile("projects/deep/a.nss", "2nd", 3));
    EXPECT_EQ(ReadFile(root + "/save/projects/deep/a.nss"), "2nd");
    // No temporary file stays behind.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/save/projects/deep"))
        entries += entry.is_regular_file() ? 1 : 0;
    // A temporary file left beside the target would raise this count to 2.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(LoadSave_DeleteSaveFile("projects/deep/a.nss"));
    EXPECT_FALSE(LoadSave_SaveFileExists("projects/deep/a.nss"));
}

TEST_F(SandboxFiles, FailedSavesReportFailureAndKeepTheOldFile)
{
    // The target is a folder: the rename fails and nothing is left behind.
    std::filesystem::create_directories(root + "/save/taken/inner");
    EXPECT_FALSE(LoadSave_WriteSaveFile("taken", "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/save/taken"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root + "/save"))
        ++entries;
    // Only the folder "taken" is expected; a leftover temporary would be counted too, as the
    // iterator also lists names that begin with a dot.
    EXPECT_EQ(entries, 1);
    // A parent that is a file cannot become a folder.
    WriteFile(root + "/save/file", "old");
    EXPECT_FALSE(LoadSave_WriteSaveFile("file/child.bin", "x", 1));
    EXPECT_EQ(ReadFile(root + "/save/file"), "old");
    // A refused path is a failure too.
    EXPECT_FALSE(LoadSave_WriteSaveFile((root + "/outside/x.bin").c_str(), "x", 1));
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/x.bin"));
}

TEST_F(SandboxFiles, NamesUpToTheSystemLimitSaveAndLongerOnesFailCleanly)
{
    // 251 letters and 4 for the extension make 255, the usual limit for one file name on Linux.
    const std::string longest = std::string(251, 'n') + ".chr";
    ASSERT_EQ(longest.size(), 255u);
    // This save would fail if the temporary file's name were made by lengthening the target's
    // name.
    ASSERT_TRUE(LoadSave_WriteSaveFile(("pages/" + longest).c_str(), "tiles", 5));
    EXPECT_EQ(ReadFile(root + "/save/pages/" + longest), "tiles");
    // One more letter makes 256, which the system refuses; the count below shows that the failed
    // save leaves nothing behind.
    EXPECT_FALSE(LoadSave_WriteSaveFile(("pages/x" + longest).c_str(), "tiles", 5));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root + "/save/pages"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// A save clears old temporaries from the folder it writes to, but only regular files that have the
// exact name form and that no other writer has locked. The files planted here each miss one of
// these conditions, except for the one named by "left".
TEST_F(SandboxFiles, TemporariesOfInterruptedSavesGoOnTheNextSaveToTheirFolder)
{
    const std::string slot = root + "/save/slot/";
    const std::string left = ".krl_save_4242_7.tmp";
    const std::string inFlight = ".krl_save_4242_8.tmp";
    // Names a user may have chosen, and a link that merely looks like ours.
    const char* userFiles[] = {".krl_save_notes.tmp", "krl_save_1_2.tmp", ".krl_save_1_2.tmp.bak", ".krl_save__1.tmp",
        ".krl_save_12345678901_1.tmp", "a.chr.tmp123_0"};
    WriteFile(slot + left, "half");
    WriteFile(slot + inFlight, "being written");
    for (const char* name : userFiles)
        WriteFile(slot + name, "mine");
    WriteFile(root + "/outside/keep", "keep");
    // The link's name has the right form, so it is its being a link that must protect it, along
    // with the file it points to.
    std::filesystem::create_symlink(root + "/outside/keep", slot + ".krl_save_9_9.tmp");
    WriteFile(root + "/save/other/" + left, "another folder");
    // Another writer still holds its temporary.
    const int held = open((slot + inFlight).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file and not to the process, so this lock also holds against a
    // separate open made by the save below.
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_TRUE(LoadSave_WriteSaveFile("slot/a.chr", "new", 3));
    // Closing drops the lock, so it has to wait until the save has finished.
    close(held);

    EXPECT_FALSE(std::filesystem::exists(slot + left));
    EXPECT_TRUE(std::filesystem::exists(slot + inFlight));
    for (const char* name : userFiles)
        EXPECT_EQ(ReadFile(slot + name), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(slot + ".krl_save_9_9.tmp"));
    EXPECT_EQ(ReadFile(root + "/outside/keep"), "keep");
    EXPECT_TRUE(std::filesystem::exists(root + "/save/other/" + left));
    EXPECT_EQ(ReadFile(slot + "a.chr"), "new");
}

// The form is two decimal numbers between fixed parts, with nothing before, after or between them.
// Signs, spaces, a missing number or a third one make it a foreign name, which the clearing of old
// temporaries must leave alone.
TEST(SandboxTemporaryNames, OnlyOurOwnFormIsRecognised)
{
    const std::string made = Sandbox_SaveTemporaryName();
    EXPECT_TRUE(Sandbox_IsSaveTemporaryName(made)) << made;
    EXPECT_NE(Sandbox_SaveTemporaryName(), made);
    // Two numbers of ten digits give 10 + 10 + 1 + 10 + 4 = 35 characters, well below this bound.
    EXPECT_LE(made.size(), 40u);
    for (const char* name : {".krl_save_0_0.tmp", ".krl_save_4294967295_4294967295.tmp"})
        EXPECT_TRUE(Sandbox_IsSaveTemporaryName(name)) << name;
    for (const char* name : {"", ".krl_save_.tmp", ".krl_save_1_.tmp", ".krl_save_1_2", ".krl_save_1_2.tmpx",
             ".krl_save_1_2_3.tmp", ".krl_save_-1_2.tmp", ".krl_save_1 _2.tmp", "x.krl_save_1_2.tmp"})
        EXPECT_FALSE(Sandbox_IsSaveTemporaryName(name)) << name;
}
