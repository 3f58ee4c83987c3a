// Files opened for writing whose save cannot happen: refused at the open, where the caller hears of
// it, and a save that fails at the close anyway is named on the console.

#include <gtest/gtest.h>

#include "Files/IO/File_TestCalls_test.h"

namespace {

using Opener = RValue (*)(const std::string& name);

// The four openers share one signature so that the tests can loop over them. The second argument
// of the binary open is the mode: 1 writes, 2 reads and writes.
RValue BinaryWrite(const std::string& name) { return Call(F_FileBinOpen, {Text(name), RValue(1.0)}); }
RValue BinaryReadWrite(const std::string& name) { return Call(F_FileBinOpen, {Text(name), RValue(2.0)}); }
RValue TextWrite(const std::string& name) { return Call(F_FileTextOpenWrite, {Text(name)}); }
RValue TextAppend(const std::string& name) { return Call(F_FileTextOpenAppend, {Text(name)}); }

// One row per way of writing a file. The write and close built-ins of a row must belong to the
// same handle table as its opener, because text and binary handles are counted apart.
const struct {
    const char* what;
    Opener open;
    const char* failedOpen;  // the console line, before the name
    BuiltinFunction write;
    BuiltinFunction close;
} WRITERS[] = {
    {"binary write", BinaryWrite, "Error opening binary file ", F_FileBinWriteByte, F_FileBinClose},
    {"binary read-write", BinaryReadWrite, "Error opening binary file ", F_FileBinWriteByte, F_FileBinClose},
    {"text write", TextWrite, "ERROR!!! :: Failed to open file: ", F_FileTextWriteString, F_FileTextClose},
    {"text append", TextAppend, "ERROR!!! :: Failed to open file: ", F_FileTextWriteString, F_FileTextClose},
};

TEST_F(FileBuiltinsTest, AWriteTheSandboxRefusesFailsAtTheOpen)
{
    const std::string readOnlyGrant = root + "/outside/chosen.chr";
    WriteFile(readOnlyGrant, "CHR");
    AllowedPaths_Add(&Sandbox_State().readList, readOnlyGrant.c_str(), false);
    std::filesystem::create_directory(root + "/save/folder");
    for (const auto& writer : WRITERS) {
        // Three names that cannot be saved to: a path outside with no grant, a path granted for
        // reading only, and a name that a folder in the save area already has.
        for (const std::string& name : {root + "/outside/new.chr", readOnlyGrant, std::string("folder")}) {
            SCOPED_TRACE(std::string(writer.what) + " " + name);
            Lines().clear();
            EXPECT_EQ(Number(writer.open(name)), -1.0);
            // The line carries the name as the caller gave it, not the mapped path: "folder" stays
            // "folder".
            EXPECT_EQ(Lines(), std::vector<std::string>{writer.failedOpen + name + "\n"});
        }
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/new.chr"));
    EXPECT_EQ(ReadFile(readOnlyGrant), "CHR");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/save/folder"));
    // Handle 1 also shows that none of the refused binary opens kept an entry.
    EXPECT_EQ(Number(Call(F_FileBinOpen, {Text(readOnlyGrant), RValue(0.0)})), 1.0) << "reading stays allowed";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(FileBuiltinsTest, ASaveThatFailsAtTheCloseIsNamedOnTheConsole)
{
    for (const auto& writer : WRITERS) {
        SCOPED_TRACE(writer.what);
        // The round before left a folder named x.bin here, and with it in place the open itself
        // would be refused.
        std::filesystem::remove_all(root + "/save/late");
        const RValue file = writer.open("late/x.bin");
        ASSERT_EQ(Number(file), 1.0);
        Call(writer.write, {file, RValue(65.0)});
        // Something takes the name between the open and the close.
        std::filesystem::create_directories(root + "/save/late/x.bin");
        Lines().clear();
        Call(writer.close, {file});
        // A failed save is reported with the full save-area path, unlike a refused open.
        EXPECT_EQ(Lines(), std::vector<std::string>{"ERROR!!! :: Failed to save file: " + root + "/save/late/x.bin\n"});
        EXPECT_TRUE(std::filesystem::is_directory(root + "/save/late/x.bin"));
        // The entry is reset whether or not the save worked, so the same handle comes back.
        // Closing it again below lets the next row start at handle 1.
        EXPECT_EQ(Number(writer.open("late/y.bin")), 1.0) << "the handle was freed";
        Call(writer.close, {RValue(1.0)});
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(FileBuiltinsTest, AFileTooBigToReadIsNeverWrittenOver)
{
    // Only the modes that keep the old contents are listed, since they have to read the file
    // before they can write it.
    const struct {
        const char* what;
        Opener open;
        int64_t limit;
    } cases[] = {
        {"binary read-write", BinaryReadWrite, SANDBOX_FILE_LIMIT},
        {"text append", TextAppend, SANDBOX_FILE_LIMIT},
    };
    for (const auto& entry : cases) {
        // In the save area the file itself is too big to open; in the program area the append has
        // to copy it to the save area first, and that copy must fail as a whole.
        for (const char* area : {"/save/", "/program/"}) {
            SCOPED_TRACE(std::string(entry.what) + area);
            // Just over the size its reader takes; sparse, so it costs no disk.
            const std::string path = root + area + "big.dat";
            WriteFile(path, "precious");
            std::filesystem::resize_file(path, static_cast<uintmax_t>(entry.limit) + 1);
            EXPECT_EQ(Number(entry.open("big.dat")), -1.0) << "the open fails rather than start from nothing";
            EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(entry.limit) + 1);
            // Removed before the check below, because in the save-area round this path is the very
            // one checked. In the program-area round the check then shows that no partial copy was
            // left behind.
            std::filesystem::remove(path);
            EXPECT_FALSE(std::filesystem::exists(root + "/save/big.dat")) << "no copy stands for it";
        }
    }
    EXPECT_EQ(Number(BinaryWrite("big.dat")), 1.0) << "a plain write still replaces";
    Call(F_FileBinClose, {RValue(1.0)});
}

}  // namespace
