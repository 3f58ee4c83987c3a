/*
 * Runs the text-file built-ins from open to close through the handles they return, on files
 * planted in the program area and on strings opened as files. Written text is checked on disk in
 * the save area after the close. Misuse of a handle shows up in Errors(), while a failed open
 * gives -1 and a console line in Lines(). The handle numbers expected here hold because the
 * fixture's TearDown closes all text and binary files after each test, so counting starts again at
 * 1.
 */
#include <gtest/gtest.h>

#include "Files/IO/File_TestCalls_test.h"

TEST_F(FileBuiltinsTest, TextReadsStopAtLineEndsThatReadlnThenTakes)
{
    WriteFile(root + "/program/lines.txt",
        "\xEF\xBB\xBF"
        "ab\r\ncd");
    const RValue file = Call(F_FileTextOpenRead, {Text("lines.txt")});
    ASSERT_EQ(Number(file), 1.0);
    EXPECT_EQ(TextOf(Call(F_FileTextReadString, {file})), "ab") << "the byte-order mark is skipped";
    EXPECT_EQ(Number(Call(F_FileTextEoln, {file})), 1.0);
    // The string read stopped in front of the carriage return, so only the line end is left for
    // readln to take.
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "\r\n");
    EXPECT_EQ(TextOf(Call(F_FileTextReadString, {file})), "cd");
    EXPECT_EQ(Number(Call(F_FileTextEof, {file})), 1.0);
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "") << "at the end";
    Call(F_FileTextClose, {file});

    // The close above freed the entry. The real read passes over the leading blanks, takes 12.5
    // and stops at the "x", which the next read returns.
    const RValue numbers = Call(F_FileTextOpenFromString, {Text("  12.5x")});
    EXPECT_EQ(Number(Call(F_FileTextReadReal, {numbers})), 12.5);
    EXPECT_EQ(TextOf(Call(F_FileTextReadString, {numbers})), "x");
    Call(F_FileTextClose, {numbers});
    EXPECT_EQ(Number(Call(F_FileTextOpenRead, {Text("missing.txt")})), -1.0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"ERROR!!! :: Failed to open file: missing.txt\n"});
}

TEST_F(FileBuiltinsTest, LineReadsTakeLoneCarriageReturnsOddBytesAndAnUnendedLastLine)
{
    // The literal is split because a hex escape takes every hex digit after it, and "d" is one.
    // The size is passed on less one, which keeps the NUL in the middle and drops the terminator.
    const char bytes[] = "a\rb\nc\xFF"
                         "d\r\ne\0f\ng";
    WriteFile(root + "/program/odd.txt", std::string(bytes, sizeof bytes - 1));
    const RValue file = Call(F_FileTextOpenRead, {Text("odd.txt")});
    EXPECT_EQ(TextOf(Call(F_FileTextReadString, {file})), "a") << "a carriage return ends a string";
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "\rb\n") << "only a line feed ends a line";
    EXPECT_EQ(TextOf(Call(F_FileTextReadString, {file})), "cd") << "a byte 0xFF is left out of a string";
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "\r\n");
    // The value is cut at the NUL, but the read moves past the whole line "e\0f\n", so the next
    // one starts at "g".
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "e") << "a string value ends at a NUL";
    EXPECT_EQ(Number(Call(F_FileTextEof, {file})), 0.0);
    EXPECT_EQ(TextOf(Call(F_FileTextReadln, {file})), "g") << "the last line needs no line end";
    EXPECT_EQ(Number(Call(F_FileTextEof, {file})), 1.0);
    Call(F_FileTextClose, {file});
}

TEST_F(FileBuiltinsTest, WrittenTextReachesTheDiskOnlyAtTheCloseWithCrLf)
{
    const RValue file = Call(F_FileTextOpenWrite, {Text("out/notes.txt")});
    Call(F_FileTextWriteString, {file, Text("a\nb")});
    Call(F_FileTextWriteln, {file});
    // Each real is written as "%g ", so a space follows it even at the end of the file.
    Call(F_FileTextWriteReal, {file, RValue(0.1)});
    Call(F_FileTextWriteReal, {file, RValue(1e20)});
    EXPECT_FALSE(std::filesystem::exists(root + "/save/out/notes.txt"));
    Call(F_FileTextClose, {file});
    // The lone line feed inside "a\nb" reaches the disk as "\r\n", while the pair that writeln
    // puts is not doubled.
    EXPECT_EQ(ReadFile(root + "/save/out/notes.txt"), "a\r\nb\r\n0.1 1e+20 ");

    WriteFile(root + "/program/log.txt", "old\r\n");
    const RValue log = Call(F_FileTextOpenAppend, {Text("log.txt")});
    Call(F_FileTextWriteString, {log, Text("new")});
    Call(F_FileTextClose, {log});
    EXPECT_EQ(ReadFile(root + "/save/log.txt"), "old\r\nnew") << "the bundle copy is appended to in the save area";
    EXPECT_EQ(ReadFile(root + "/program/log.txt"), "old\r\n");
}

TEST_F(FileBuiltinsTest, HandlesRunOutAtThirtyOneAndMisuseRaises)
{
    // Entry 0 is never handed out, since TakeHandle returns 0 for a full table.
    for (int i = 1; i < FILE_HANDLE_COUNT; ++i)
        ASSERT_EQ(Number(Call(F_FileTextOpenFromString, {Text("x")})), i);
    EXPECT_EQ(Number(Call(F_FileTextOpenFromString, {Text("x")})), -1.0);
    EXPECT_EQ(Number(Call(F_FileBinOpen, {Text("b.bin"), RValue(1.0)})), 1.0) << "binary handles count apart";
    Call(F_FileTextClose, {RValue(3.0)});
    EXPECT_EQ(Number(Call(F_FileTextOpenFromString, {Text("x")})), 3.0) << "the lowest free handle";
    // Handle 3 is open, but for reading, so the mode check refuses the write; 40 and 0 name no
    // open file.
    Call(F_FileTextWriteString, {RValue(3.0), Text("y")});
    Call(F_FileTextReadString, {RValue(40.0)});
    Call(F_FileTextClose, {RValue(0.0)});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{FILE_ERROR_TOO_MANY, "File not opened for writing.",
            "File is not opened for reading.", "Trying to close text file that has not been opened."}));
}
