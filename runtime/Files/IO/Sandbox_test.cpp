#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TestAreas.h"

namespace {

enum class Area { Bundle, Save };

std::string Map(Area area, const std::string& name)
{
    char out[2048];
    std::memset(out, 'x', sizeof out);
    const int result = area == Area::Bundle ? LoadSave_BundlePath(out, sizeof out, name.c_str())
                                            : LoadSave_SavePath(out, sizeof out, name.c_str());
    EXPECT_EQ(result, 0) << name;
    return out;
}

}  // namespace

using SandboxMapping = SandboxTestAreas;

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
        if (name[0] == '@')
            name.replace(0, 1, root);
        if (!expected.empty())
            expected.replace(0, 1, root);
        EXPECT_EQ(Map(entry.area, name), expected) << entry.name;
    }
}

TEST_F(SandboxMapping, DialogGrantsAreHonouredBeforeAnyRedirect)
{
    SandboxState& state = Sandbox_State();
    AllowedPaths_Add(&state.writeList, (root + "/outside/game.nss").c_str(), false);
    AllowedPaths_Add(&state.writeList, (root + "/work/here.nss").c_str(), false);
    AllowedPaths_Add(&state.readList, (root + "\\work\\open.chr").c_str(), false);

    EXPECT_EQ(Map(Area::Save, root + "/outside/game.nss"), root + "/outside/game.nss");
    EXPECT_EQ(Map(Area::Save, root + "/work/here.nss"), root + "/work/here.nss");
    EXPECT_EQ(Map(Area::Bundle, root + "/work/open.chr"), root + "/work/open.chr");
    // A grant is for writing or for reading, not both; and it is exact, letter case included.
    EXPECT_EQ(Map(Area::Bundle, root + "/outside/game.nss"), "");
    EXPECT_EQ(Map(Area::Save, root + "/outside/Game.nss"), "");
}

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
    EXPECT_FALSE(AllowedPaths_HasFolderFor(state.writeList, (root + "/outside/one.bin").c_str()));
}

TEST_F(SandboxMapping, SandboxSwitchedOffKeepsOutsidePathsButStillRedirects)
{
    Sandbox_State().sandboxOff = true;
    EXPECT_EQ(Map(Area::Bundle, root + "/outside/x"), root + "/outside/x");
    EXPECT_EQ(Map(Area::Save, root + "/outside/x"), root + "/outside/x");
    EXPECT_EQ(Map(Area::Save, "x"), root + "/save/x");
}

TEST_F(SandboxMapping, MissingNamesAndTooSmallOutputs)
{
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
    EXPECT_EQ(LoadSave_SavePath(out, sizeof out, "a_rather_long_file_name.bin"), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(SandboxMapping, DefaultSaveFolderFollowsXdgDataHome)
{
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(Sandbox_SaveFolderFor("Vornalt"), root + "/xdg/Vornalt/");
    unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty())
        EXPECT_EQ(Sandbox_SaveFolderFor("Vornalt"), Sandbox_FullPath(home.c_str()) + "/.local/share/Vornalt/");
}

// ---- Whole files ----

using SandboxFiles = SandboxTestAreas;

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
    EXPECT_EQ(size, 11);
    EXPECT_STREQ(bytes, "bundle only");
    MEM_FREE(bytes);
    EXPECT_EQ(LoadSave_ReadSaveFile("only.txt", &size), nullptr);
    // A folder is not a file.
    EXPECT_FALSE(LoadSave_FileExists((root + "/program").c_str()));
}

TEST_F(SandboxFiles, SaveReplacesTheTargetWholeAndCreatesFolders)
{
    ASSERT_TRUE(LoadSave_WriteSaveFile("projects\\deep\\a.nss", "first", 5));
    ASSERT_TRUE(LoadSave_WriteSaveFile("projects/deep/a.nss", "2nd", 3));
    EXPECT_EQ(ReadFile(root + "/save/projects/deep/a.nss"), "2nd");
    // No temporary file stays behind.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/save/projects/deep"))
        entries += entry.is_regular_file() ? 1 : 0;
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
    EXPECT_EQ(entries, 1);
    // A parent that is a file cannot become a folder.
    WriteFile(root + "/save/file", "old");
    EXPECT_FALSE(LoadSave_WriteSaveFile("file/child.bin", "x", 1));
    EXPECT_EQ(ReadFile(root + "/save/file"), "old");
    // A refused path is a failure too.
    EXPECT_FALSE(LoadSave_WriteSaveFile((root + "/outside/x.bin").c_str(), "x", 1));
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/x.bin"));
}
