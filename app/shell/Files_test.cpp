// Whole-file text transfer in the save area, and what a file that cannot be opened does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Files = AppHarness;

// Each test calls the file scripts from inside a frame and compares their results with what lies
// on disk under root + "/save". Input files are written there before the run, and saved files are
// read back after it. The failure tests also count the entries of g.logmsgs around each call. This
// helper turns a script's result into a std::string for comparison.
std::string Text(const krl::Value& result) { return result.Text(); }

TEST_F(Files, SavedTextsAreOneBytePerCharacterAndLoadBack)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(StringSave, krl::Value("AB"), krl::Value("two.bin"));
        EXPECT_EQ(Text(krl::CallScript(StringLoad, krl::Value("two.bin"))), "AB");
        // U+0141 is code point 321: its low byte is 65.
        krl::CallScript(StringSave, krl::Value("\xC5\x81"), krl::Value("wide.bin"));
    }));
    EXPECT_EQ(SaveFile("two.bin"), "AB");
    EXPECT_EQ(SaveFile("wide.bin"), "A");
}

TEST_F(Files, LoadedBytesAboveAsciiBecomeTheirCharactersAndZeroAddsNothing)
{
    // The explicit length 3 keeps the byte after the embedded 0, where a plain C string would end
    // at "a". StringLoad turns byte 0xE9 into U+00E9, which is C3 A9 in UTF-8.
    WriteFile(root + "/save/bytes.bin", std::string("a\0\xE9", 3));
    ExpectCleanRun(
        RunInFrame([] { EXPECT_EQ(Text(krl::CallScript(StringLoad, krl::Value("bytes.bin"))), "a\xC3\xA9"); }));
}

TEST_F(Files, TextLinesEndInOneLineFeedWhateverTheFileUsed)
{
    WriteFile(root + "/save/crlf.txt", "first\r\nsecond\r\n");
    // The last line has no line end of its own; FileGetText appends one after every line it reads,
    // so "two" comes back as "two\n".
    WriteFile(root + "/save/last.txt", "one\ntwo");
    ExpectCleanRun(RunInFrame([] {
        EXPECT_EQ(Text(krl::CallScript(FileGetText, krl::Value("crlf.txt"))), "first\nsecond\n");
        EXPECT_EQ(Text(krl::CallScript(FileGetText, krl::Value("last.txt"))), "one\ntwo\n");
    }));
}

TEST_F(Files, AFileThatCannotBeReadGivesTheEmptyTextAndOneLogLine)
{
    ExpectCleanRun(RunInFrame([] {
        for (const ScriptFunction script : {StringLoad, FileGetText}) {
            // The log script drops its oldest entries above a fixed limit, so a growth of exactly
            // one shows only while the list is below that limit.
            const size_t before = ListEntries(g.logmsgs()).size();
            EXPECT_EQ(Text(krl::CallScript(script, krl::Value("missing.txt"))), "");
            ASSERT_EQ(ListEntries(g.logmsgs()).size(), before + 1);
            // The log joins its values with ", ", which puts the file name right after "cannot
            // open".
            EXPECT_NE(ListEntries(g.logmsgs()).back().Text().find("cannot open, missing.txt"), std::string::npos);
        }
    }));
}

// A save is made whole or not at all: a target that cannot be written keeps what it was, and the
// log says the save did not happen.
TEST_F(Files, ATextThatCannotBeSavedLeavesTheTargetAsItWasWithOneLogLine)
{
    // A folder already holds this name, so it cannot be opened as a file for writing; the second
    // target lies outside the save area.
    std::filesystem::create_directory(root + "/save/folder");
    const std::string outside = root + "/outside/tiles.bin";
    ExpectCleanRun(RunInFrame([outside] {
        for (const std::string& target : {std::string("folder"), outside}) {
            SCOPED_TRACE(target);
            const size_t before = ListEntries(g.logmsgs()).size();
            krl::CallScript(StringSave, krl::Value("AB"), krl::Value(target));
            ASSERT_EQ(ListEntries(g.logmsgs()).size(), before + 1);
            EXPECT_NE(
                ListEntries(g.logmsgs()).back().Text().find("StringSave, cannot open, " + target), std::string::npos);
        }
    }));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/save/folder"));
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(Files, CopyDeleteAndFolders)
{
    WriteFile(root + "/save/a.txt", "kept");
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(FileCopy, krl::Value("a.txt"), krl::Value("b.txt"));
        EXPECT_TRUE(krl::CallScript(FileDelete, krl::Value("a.txt")) == 1);
        // The second delete finds no file and gives 0, where the first gave 1.
        EXPECT_TRUE(krl::CallScript(FileDelete, krl::Value("a.txt")) == 0);
        krl::CallScript(DirectoryCreate, krl::Value("made"));
    }));
    EXPECT_EQ(SaveFile("b.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(root + "/save/a.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/save/made"));
}

}  // namespace
