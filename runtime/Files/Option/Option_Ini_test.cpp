/*
 * Checks how an options INI beside the game data reaches the run options, and which library of a
 * pre-graphics list is tried. The settings tests write options.ini into a temporary folder and
 * pass a game path in that folder to GameData_ApplyOptionsIni, or give INI text straight to
 * Options_ApplyIni. The library tests make the same folder the program's folder; since no call
 * there succeeds, the console text is what tells one failure from another. They clear the folder
 * setting themselves, as the fixture resets only the options.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/IO/Ini.h"
#include "Files/IO/Sandbox.h"
#include "Files/Option/CommandLine.h"
#include "Files/Option/Option_Main.h"

namespace {

namespace fs = std::filesystem;

class OptionsIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options_Reset();
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("vornalt-options-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void WriteIni(const std::string& text) { std::ofstream(folder / "options.ini") << text; }

    fs::path folder;
    ConsoleRecorder consoles;
};

TEST_F(OptionsIniTest, IniBesideTheGameDataSetsItsWindowsAndDefaultSections)
{
    // A comment line and the spaces around one equals sign are part of the test: neither may
    // disturb the keys.
    WriteIni("; written by the packer\n[Windows]\nSleepMargin = 3\nVertexBufferMethod=2\nAlternateSyncMethod=1\n"
             "[DEFAULT]\nOrientPortrait=True\nOrientLandscape=False\nDebug=1\nTrace=0\n");
    // The game file itself is never created; the folder part of its path is enough to find
    // options.ini.
    GameData_ApplyOptionsIni((folder / "my game.dat").string());
    const RunOptions& options = Options_State();
    EXPECT_EQ(options.sleepMargin, 3);
    EXPECT_EQ(options.vertexBufferMethod, VertexBufferMethod::None);
    EXPECT_TRUE(options.manualVSync);
    EXPECT_TRUE(options.orientPortrait);
    EXPECT_FALSE(options.orientLandscape);
    EXPECT_TRUE(options.debug);
    EXPECT_EQ(options.debugFlags, 2u);
    EXPECT_EQ(GameData_State().iniPath, (folder / "options.ini").string());
}

TEST_F(OptionsIniTest, CommandLineChoicesWinOverTheIni)
{
    WriteIni("[Windows]\nSleepMargin=3\nVertexBufferMethod=2\nAlternateSyncMethod=0\n");
    // Parsed before the INI is applied, as in a real run. Each option contradicts its key: 7
    // against 3, Several against 2, and on against 0.
    CommandLine_Parse("vornalt -sleepmargin 7 -multivb -manualvsync");
    GameData_ApplyOptionsIni((folder / "game.dat").string());
    const RunOptions& options = Options_State();
    EXPECT_EQ(options.sleepMargin, 7);
    EXPECT_EQ(options.vertexBufferMethod, VertexBufferMethod::Several);
    EXPECT_TRUE(options.manualVSync);
}

TEST_F(OptionsIniTest, NegativeSleepMarginBecomesZeroAndUnknownBufferMethodChangesNothing)
{
    IniFile ini;
    ini.OpenFromString("[Windows]\nSleepMargin=-5\nVertexBufferMethod=9\n");
    Options_ApplyIni(ini);
    EXPECT_EQ(Options_State().sleepMargin, 0);
    EXPECT_EQ(Options_State().vertexBufferMethod, VertexBufferMethod::Single);

    // The options file is read by the scripts' INI reader: names compare exactly.
    Options_Reset();
    ini.OpenFromString("[windows]\nsleepmargin=3\n");
    // Section and key differ from the expected names only in case, so the margin has to stay at
    // its default of 10.
    Options_ApplyIni(ini);
    EXPECT_EQ(Options_State().sleepMargin, 10);
}

TEST_F(OptionsIniTest, MissingIniOrPathWithoutFolderReadsNothing)
{
    GameData_ApplyOptionsIni((folder / "game.dat").string());
    GameData_ApplyOptionsIni("game.dat");
    // 10 is the default in RunOptions, so it shows that neither call applied anything.
    EXPECT_EQ(Options_State().sleepMargin, 10);
}

TEST_F(OptionsIniTest, OptionsFileThatIsNotAPlainFileIsNotRead)
{
    const fs::path ini = folder / "options.ini";
    const fs::path elsewhere = folder / "elsewhere.ini";
    std::ofstream(elsewhere) << "[Windows]\nSleepMargin=3\n";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Reading /dev/zero would never end, and opening a FIFO for reading can wait for a writer for
    // ever. The other two hold a margin of 3, so following the link or reading the 2 MiB file
    // would show up as 3 instead of 10.
    const Case cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", ini); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0); }},
        {"a link to a good file", [&] { fs::create_symlink(elsewhere, ini); }},
        {"larger than any options file",
            [&] { std::ofstream(ini) << "[Windows]\nSleepMargin=3\n"
                                     << std::string(2 << 20, ';'); }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        Options_Reset();
        entry.make();
        GameData_ApplyOptionsIni((folder / "game.dat").string());
        EXPECT_EQ(Options_State().sleepMargin, 10);
        // Every case creates the same name, so it must be free again. Removing a link leaves its
        // target alone, which keeps elsewhere.ini in place.
        fs::remove(ini);
    }
}

TEST_F(OptionsIniTest, PreGraphicsListTriesOnlyTheFirstLibraryThatExists)
{
    Sandbox_State().programFolder = folder.string() + "/";
    // The files hold plain text, so loading one fails, and the error message then tells which of
    // them was tried.
    std::ofstream(folder / "first.so") << "text";
    std::ofstream(folder / "second.so") << "text";
    // The link points at an existing file and stands before first.so in the list, so a search that
    // followed links would name it in the log.
    fs::create_symlink(folder / "second.so", folder / "linked.so");

    // The empty entries, the path with a folder, the missing file and the link are passed over.
    // first.so is the first real file; its failure to load ends the search, with second.so never
    // tried.
    EXPECT_FALSE(Extension_PreGraphicsInit(
        "|sub/lib.so||missing.so|linked.so|first.so|second.so", "PreGraphicsInitialisation", ""));
    const std::string log = ConsoleRecorder::Joined(consoles.Output()) + ConsoleRecorder::Joined(consoles.Debug());
    EXPECT_NE(log.find("first.so\") for function \"PreGraphicsInitialisation\" failed"), std::string::npos) << log;
    // A link in the program folder is not followed, and nothing after the first library is tried.
    EXPECT_EQ(log.find("linked.so\")"), std::string::npos) << log;
    EXPECT_EQ(log.find("second.so\")"), std::string::npos) << log;
    EXPECT_EQ(log.find("sub/lib.so"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to initialized"), std::string::npos) << log;

    consoles.Clear();
    // Here no entry is left to try, so the whole list is reported in one message, unlike above,
    // where a file was found but failed to load.
    EXPECT_FALSE(Extension_PreGraphicsInit("missing.so|linked.so", "PreGraphicsInitialisation", ""));
    EXPECT_EQ(consoles.Debug(),
        std::vector<std::string>{"Failed to initialized extension, tried files: missing.so|linked.so.\n"});
    Sandbox_State().programFolder.clear();
    DLL_FreeAll();
}

TEST_F(OptionsIniTest, PreGraphicsLibraryMustBeAPlainNameInTheProgramsFolder)
{
    Sandbox_State().programFolder = folder.string() + "/";
    std::ofstream(folder / "notalibrary.so") << "text";
    // The first five names leave the folder or contain a separator, then come an empty name, a
    // missing file and a file that is there but is no library. Each has to fail without help from
    // another entry, since every call passes a single name.
    for (const char* name : {"../libc.so.6", "/lib/x86_64-linux-gnu/libc.so.6", "sub/lib.so", "..\\lib.so", "..", "",
             "libmissing.so", "notalibrary.so"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Extension_PreGraphicsInit(name, "PreGraphicsInitialisation", ""));
    }
    Sandbox_State().programFolder.clear();
    DLL_FreeAll();
}

}  // namespace
