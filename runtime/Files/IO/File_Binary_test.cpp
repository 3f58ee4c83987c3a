/*
 * Drives the binary built-ins through the fixture's Call helper and compares the handles, the
 * raised errors and the bytes on disk. Files are prepared or checked under the program and save
 * folders of the fixture's root. The disk is compared after a close or after File_FreeAll, since
 * written bytes reach it only then.
 */
#include <gtest/gtest.h>

#include "Files/IO/File_TestCalls_test.h"

TEST_F(FileBuiltinsTest, BinaryBytesReadWriteSeekAndSize)
{
    const RValue file = Call(F_FileBinOpen, {Text("data/chr.bin"), RValue(1.0)});
    ASSERT_EQ(Number(file), 1.0);
    for (double byte : {1.0, 300.0, 255.0})
        Call(F_FileBinWriteByte, {file, RValue(byte)});
    EXPECT_EQ(Number(Call(F_FileBinSize, {file})), 3.0);
    EXPECT_EQ(Number(Call(F_FileBinPosition, {file})), 3.0);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/data/chr.bin"));
    Call(F_FileBinClose, {file});
    EXPECT_EQ(ReadFile(root + "/save/data/chr.bin"), std::string("\x01\x2C\xFF", 3)) << "300 writes 44";

    const RValue reading = Call(F_FileBinOpen, {Text("data/chr.bin"), RValue(0.0)});
    // Offset 2 is the third and last byte, so the first read gives 255 and the second meets the
    // end and gives 0.
    Call(F_FileBinSeek, {reading, RValue(2.0)});
    EXPECT_EQ(Number(Call(F_FileBinReadByte, {reading})), 255.0);
    EXPECT_EQ(Number(Call(F_FileBinReadByte, {reading})), 0.0);
    Call(F_FileBinWriteByte, {reading, RValue(7.0)});
    Call(F_FileBinClose, {reading});
    EXPECT_EQ(ReadFile(root + "/save/data/chr.bin"), std::string("\x01\x2C\xFF", 3)) << "a read-only file stays";
    Call(F_FileBinPosition, {reading});
    // Two errors only: the read past the end and the position of a closed handle. The refused
    // write adds none.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Error reading byte.", "File is not opened."}));
}

TEST_F(FileBuiltinsTest, BundleOnlyFileOpenedReadWriteLandsInTheSaveArea)
{
    WriteFile(root + "/program/palette.pal", "ABC");
    const RValue file = Call(F_FileBinOpen, {Text("palette.pal"), RValue(2.0)});
    // Reading 'A' moves the position to 1, so the write replaces 'B' and leaves 'C'.
    EXPECT_EQ(Number(Call(F_FileBinReadByte, {file})), 'A');
    Call(F_FileBinWriteByte, {file, RValue('z')});
    Call(F_FileBinClose, {file});
    EXPECT_EQ(ReadFile(root + "/save/palette.pal"), "AzC");
    EXPECT_EQ(ReadFile(root + "/program/palette.pal"), "ABC");

    const RValue rewritten = Call(F_FileBinOpen, {Text("palette.pal"), RValue(2.0)});
    Call(F_FileBinRewrite, {rewritten});
    Call(F_FileBinWriteByte, {rewritten, RValue('Q')});
    File_FreeAll();
    EXPECT_EQ(ReadFile(root + "/save/palette.pal"), "Q") << "game end saves what is still open";
}
