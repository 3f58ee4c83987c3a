/*
 * Checks the whole-file, folder, search and file-name built-ins against real files, and the choice
 * of the temporary folder. The fixture's root holds a program folder for the bundle area and a
 * save folder for the save area. Tests also make an "outside" folder there to show that deleting
 * does not leave the save area. The last test uses no fixture, since it changes only environment
 * variables and the stored temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/FileFolders.h"
#include "Files/IO/File_TestCalls_test.h"

namespace fs = std::filesystem;

TEST_F(FileBuiltinsTest, WholeFilesDeleteRenameAndCopyOnlyInTheSaveArea)
{
    WriteFile(root + "/program/shipped.chr", "bundle");
    WriteFile(root + "/save/mine.chr", "save");
    EXPECT_EQ(Number(Call(F_FileExists, {Text("shipped.chr")})), 1.0);
    EXPECT_EQ(Number(Call(F_FileDelete, {Text("shipped.chr")})), 0.0);
    EXPECT_TRUE(fs::exists(root + "/program/shipped.chr"));

    // The old name exists only in the bundle area, so the built-in returns before it sets a
    // result.
    EXPECT_EQ(Call(F_FileRename, {Text("shipped.chr"), Text("x.chr")}).Kind(), VALUE_UNDEFINED);
    WriteFile(root + "/save/taken.chr", "taken");
    EXPECT_EQ(Number(Call(F_FileRename, {Text("mine.chr"), Text("taken.chr")})), 0.0) << "never replaces a file";
    EXPECT_EQ(Number(Call(F_FileRename, {Text("mine.chr"), Text("renamed.chr")})), 1.0);
    EXPECT_EQ(ReadFile(root + "/save/renamed.chr"), "save");

    // The folders "new" and "folder" do not exist yet, so this also shows that a copy creates
    // them.
    EXPECT_EQ(Number(Call(F_FileCopy, {Text("shipped.chr"), Text("new/folder/copy.chr")})), 0.0);
    EXPECT_EQ(ReadFile(root + "/save/new/folder/copy.chr"), "bundle");
    EXPECT_EQ(Number(Call(F_FileCopy, {Text("absent.chr"), Text("copy2.chr")})), -1.0);
    EXPECT_EQ(Number(Call(F_FileDelete, {Text("renamed.chr")})), 1.0);
    EXPECT_FALSE(fs::exists(root + "/save/renamed.chr"));
}

TEST_F(FileBuiltinsTest, DirectoryDestroyStaysStrictlyInsideTheSaveArea)
{
    WriteFile(root + "/save/autosave/a/b.qor", "b");
    WriteFile(root + "/save/autosave/locked.qor", "l");
    // A read-only file inside the tree must not stop the delete; the whole folder has to be gone
    // at the end.
    chmod((root + "/save/autosave/locked.qor").c_str(), 0444);
    WriteFile(root + "/outside/keep.txt", "keep");
    fs::create_directory_symlink(root + "/outside", root + "/save/autosave/link");
    // This link is itself the folder named for deletion, while the one above lies inside a deleted
    // tree. The first must be refused, the second removed without touching its target.
    fs::create_directory_symlink(root + "/outside", root + "/save/linked");
    EXPECT_EQ(Number(Call(F_DirectoryExists, {Text("autosave")})), 1.0);

    // These are the save area itself, a link that leads out of it, and a path that climbs out of
    // it.
    for (const char* refused : {".", "linked", "../outside"})
        Call(F_DirectoryDestroy, {Text(refused)});
    // With the sandbox off an absolute name is tried as well, and the delete must still spare a
    // folder outside the save area. The flag is restored at once because the later calls rely on
    // the normal mapping.
    Sandbox_State().sandboxOff = true;
    Call(F_DirectoryDestroy, {Text(root + "/outside")});
    Sandbox_State().sandboxOff = false;
    EXPECT_TRUE(fs::exists(root + "/outside/keep.txt"));
    EXPECT_TRUE(fs::exists(root + "/save/autosave/a/b.qor"));

    Call(F_DirectoryDestroy, {Text("autosave")});
    EXPECT_FALSE(fs::exists(root + "/save/autosave"));
    EXPECT_TRUE(fs::exists(root + "/outside/keep.txt")) << "the link inside was removed, not followed";
    EXPECT_EQ(Number(Call(F_DirectoryCreate, {Text("made/deep")})), 1.0);
    EXPECT_TRUE(fs::is_directory(root + "/save/made/deep"));
}

TEST_F(FileBuiltinsTest, SearchListsBothAreasOnceByTheAttributesAsked)
{
    WriteFile(root + "/save/a.qor", "");
    WriteFile(root + "/save/ro.qor", "");
    // The attribute comes from the mode bits, so the test holds even for a user who may write to
    // the file anyway.
    chmod((root + "/save/ro.qor").c_str(), 0444);
    WriteFile(root + "/program/a.qor", "");
    WriteFile(root + "/program/b.qor", "");
    WriteFile(root + "/program/note.txt", "");
    fs::create_directory(root + "/save/folder.qor");
    fs::create_symlink(root + "/outside", root + "/save/link.qor");
    const auto list = [&](int attributes) {
        std::vector<std::string> names;
        // An empty name ends the loop, both when nothing matches and after the last match.
        for (std::string name = TextOf(Call(F_FileFindFirst, {Text("*.qor"), RValue(attributes)})); !name.empty();
             name = TextOf(Call(F_FileFindNext)))
            names.push_back(name);
        Call(F_FileFindClose);
        return names;
    };
    // The save names come first, so "b.qor" follows "ro.qor". The second "a.qor", the folder and
    // the link are left out, and "note.txt" does not fit the mask.
    EXPECT_EQ(list(0), (std::vector<std::string>{"a.qor", "ro.qor", "b.qor"}));
    // The folder bit adds folders to the plain files instead of choosing folders alone.
    EXPECT_EQ(list(16), (std::vector<std::string>{"a.qor", "folder.qor", "ro.qor", "b.qor"}));
    EXPECT_EQ(list(1), std::vector<std::string>{"ro.qor"});
    EXPECT_EQ(Number(Call(F_FileAttributes, {Text("ro.qor"), RValue(0x37)})), 1.0);
    EXPECT_EQ(Number(Call(F_FileAttributes, {Text("folder.qor"), RValue(16)})), 16.0);
    EXPECT_EQ(Number(Call(F_FileAttributes, {Text("none.qor"), RValue(0x37)})), 0.0);
}

TEST_F(FileBuiltinsTest, FileNameTexts)
{
    struct Case {
        BuiltinFunction function;
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Gives the bare name "found.chr" a file to be found, while "lost.chr" has none and yields an
    // empty path.
    WriteFile(root + "/program/found.chr", "");
    const Case cases[] = {
        {F_FilenameName, {"dir\\sub/file.chr"}, "file.chr"},
        {F_FilenameName, {"file.chr"}, "file.chr"},
        {F_FilenamePath, {"dir\\file.chr"}, "dir\\"},
        {F_FilenamePath, {"found.chr"}, root + "/program/"},
        {F_FilenamePath, {"lost.chr"}, ""},
        {F_FilenameDir, {"dir/sub/file.chr"}, "dir/sub"},
        {F_FilenameDir, {"found.chr"}, root + "/program"},
        {F_FilenameDrive, {"C:\\x"}, "C:"},
        {F_FilenameDrive, {"/x"}, ""},
        {F_FilenameExt, {"my.dir/file"}, ".dir/file"},
        {F_FilenameChangeExt, {"a.chr", "nam"}, "anam"},
        {F_FilenameChangeExt, {"a.chr", ".nam"}, "a.nam"},
        {F_FilenameChangeExt, {"a", "nam"}, "a.nam"},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args;
        for (const std::string& argument : c.arguments)
            args.push_back(Text(argument));
        // The first argument is printed on a failure, since all cases share this one line.
        EXPECT_EQ(TextOf(Call(c.function, args)), c.expected) << c.arguments[0];
    }
}

TEST(FileFolders, TemporaryFolderFromTheEnvironmentInOrder)
{
    const char* names[] = {"temp", "tmp", "TMPDIR"};
    // Cleared first, so that values from the machine running the test cannot decide the outcome.
    for (const char* name : names)
        unsetenv(name);
    const auto folder = [] {
        // The variables are read again on each call; the text is then copied before its memory is
        // given back.
        File_InitTempDirectory();
        char* text = File_GetTempDirectory();
        std::string copy = text;
        MemoryManager_Free(text);
        return copy;
    };
    EXPECT_EQ(folder(), "/tmp");
    setenv("TMPDIR", "/t3", 1);
    setenv("tmp", "/t2", 1);
    // "TMPDIR" is still set to "/t3" here, so "/t2" shows that "tmp" goes before it. Below, "temp"
    // wins over both.
    EXPECT_EQ(folder(), "/t2");
    setenv("temp", "/t1", 1);
    EXPECT_EQ(folder(), "/t1");
    for (const char* name : names)
        unsetenv(name);
    // Run once more after the variables are removed, so that "/t1" does not stay behind as the
    // stored folder for later tests.
    File_InitTempDirectory();
}
