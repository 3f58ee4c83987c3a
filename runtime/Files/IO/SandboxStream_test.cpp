/*
 * Exercises the LoadSave stream calls on the temporary folders that the fixture installs as the
 * sandbox areas. The tests plant files and read them back directly on disk, so the expectations
 * compare what a stream reports with the real bytes. Input opened read-only is planted under
 * program, while whatever a stream writes is looked for under save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TestAreas.h"

using SandboxStream = SandboxTestAreas;

TEST_F(SandboxStream, WritableFilesReachTheDiskOnlyWhenClosed)
{
    LoadSaveFile* file = LoadSave_FOpen("notes.txt", "w");
    ASSERT_NE(file, nullptr);
    // The count is of bytes after line ends are translated: ten go in, the two lone \n gain a \r
    // each and the existing \r\n stays as it is, which makes 12.
    EXPECT_EQ(LoadSave_FPuts(file, "\none\r\ntwo\n"), 12);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/notes.txt"));
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_EQ(ReadFile(root + "/save/notes.txt"), "\r\none\r\ntwo\r\n");

    file = LoadSave_FOpen("empty.txt", "w");
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_TRUE(std::filesystem::exists(root + "/save/empty.txt"));
    EXPECT_EQ(ReadFile(root + "/save/empty.txt"), "");
}

TEST_F(SandboxStream, ReadWriteFileClosedUntouchedKeepsItsContents)
{
    WriteFile(root + "/save/keep.bin", "abc");
    LoadSaveFile* file = LoadSave_FOpen("keep.bin", "rw");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_EQ(ReadFile(root + "/save/keep.bin"), "abc");

    // Append mode starts behind the three existing bytes, so the write extends the file.
    file = LoadSave_FOpen("keep.bin", "a+");
    EXPECT_EQ(LoadSave_FTell(file), 3);
    LoadSave_FWrite("de", 1, 2, file);
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_EQ(ReadFile(root + "/save/keep.bin"), "abcde");
}

TEST_F(SandboxStream, TextModeSkipsTheByteOrderMark)
{
    WriteFile(root + "/program/bom.txt", "\xEF\xBB\xBFhi");
    LoadSaveFile* text = LoadSave_FOpen("bom.txt", "rt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(LoadSave_FGetc(text), 'h');
    LoadSave_FClose(text);
    LoadSaveFile* binary = LoadSave_FOpen("bom.txt", "rb");
    EXPECT_EQ(LoadSave_FGetc(binary), 0xEF);
    LoadSave_FClose(binary);
    EXPECT_EQ(LoadSave_FOpen("missing.txt", "rb"), nullptr);
}

TEST_F(SandboxStream, ReadingBytesNumbersAndLineEnds)
{
    WriteFile(root + "/program/values.txt", "  12.5e1\r\n-3");
    LoadSaveFile* file = LoadSave_FOpen("values.txt", "rt");
    double value = -1;
    LoadSave_FReadReal(file, &value);
    EXPECT_EQ(value, 125.0);
    EXPECT_TRUE(LoadSave_FIsEoln(file));
    // Reading the number stopped at position 8, right before the line end; this steps over its two
    // bytes.
    LoadSave_FSeek(file, 2, 1);
    LoadSave_FReadReal(file, &value);
    EXPECT_EQ(value, -3.0);
    EXPECT_TRUE(LoadSave_FEof(file));
    EXPECT_EQ(LoadSave_FGetc(file), 0xFF);
    EXPECT_TRUE(LoadSave_FEof(file));
    LoadSave_FReadReal(file, &value);
    EXPECT_EQ(value, 0.0);

    // Origin 2 counts back from the end: the file has 12 bytes, so 4 leads to position 8.
    EXPECT_EQ(LoadSave_FSeek(file, 4, 2), 8);
    char bytes[8] = {};
    EXPECT_EQ(LoadSave_FRead(bytes, 1, 8, file), 4);
    EXPECT_STREQ(bytes, "\r\n-3");
    // A seek to before the start stops at 0.
    EXPECT_EQ(LoadSave_FSeek(file, -100, 1), 0);

    // At the last position there is, reads past the end leave it there.
    EXPECT_EQ(LoadSave_FSeek(file, INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(LoadSave_FGetc(file), 0xFF);
    EXPECT_EQ(LoadSave_FTell(file), INT32_MAX);
    EXPECT_TRUE(LoadSave_FIsEoln(file));
    EXPECT_TRUE(LoadSave_FEof(file));
    LoadSave_FClose(file);
    // A read-only file is not written back.
    EXPECT_FALSE(std::filesystem::exists(root + "/save/values.txt"));
}
