/*
 * Checks saving and loading of buffers against real files in a temporary save area and program
 * folder. The first tests cover which bytes are written or read and which area wins. The
 * HostileFiles fixture then sets up links, FIFOs and odd names, runs one file operation on each,
 * and compares the folder outside both areas before and after. Its cases share one tree and one
 * buffer, so each leaves its traps behind for the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_BuiltinCalls_test.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Ini.h"
#include "Files/IO/Sandbox.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Value/String.h"

using BufferFiles = SandboxTestAreas;

TEST_F(BufferFiles, SaveWritesUpToTheHighestWrittenByte)
{
    Buffer_Standard buffer(64, buffer_fixed, 1);
    // Poke raises the used size to 10 without moving the position, so the raw write still starts
    // at 0. Bytes 3 to 8 were never written and are saved as zeros.
    buffer.Poke(9, buffer_u8, RValue(0x41));
    buffer.WriteRaw(buffer_u8, "xyz", 3);
    ASSERT_TRUE(buffer.Save("chr\\page.chr", 0, -1));
    EXPECT_EQ(ReadFile(root + "/save/chr/page.chr"), std::string("xyz\0\0\0\0\0\0A", 10));
    ASSERT_TRUE(buffer.Save("part.bin", 1, 2));
    EXPECT_EQ(ReadFile(root + "/save/part.bin"), "yz");

    // The buffer has size 8 but no used bytes, so the requested 5 are cut to 0 and the file is
    // created empty.
    Buffer_Standard unused(8, buffer_fixed, 1);
    ASSERT_TRUE(unused.Save("empty.bin", 0, 5));
    EXPECT_TRUE(std::filesystem::exists(root + "/save/empty.bin"));
    EXPECT_EQ(ReadFile(root + "/save/empty.bin"), "");
    // An absolute path outside the save area is refused.
    EXPECT_FALSE(buffer.Save((root + "/outside/x.bin").c_str(), 0, -1));
}

TEST_F(BufferFiles, LoadPrefersTheSaveAreaAndGrowsToFit)
{
    // Both areas hold tiles.bin with six different bytes, so the content alone shows which was
    // read; pal.bin exists only in the program folder.
    WriteFile(root + "/program/tiles.bin", "bundle");
    WriteFile(root + "/save/tiles.bin", "saved!");
    WriteFile(root + "/program/pal.bin", "0123456789");

    IBuffer* loaded = new Buffer_Standard();
    ASSERT_TRUE(loaded->Load("tiles.bin", 0, -1, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded->data), loaded->size), "saved!");
    EXPECT_EQ(loaded->usedSize, 6);
    EXPECT_EQ(loaded->position, 0);
    delete loaded;

    Buffer_Standard fixed(4, buffer_fixed, 1);
    // From offset 3 the file offers seven bytes, "3456789", but from destination 1 the fixed
    // buffer has room for three. It takes "345" and keeps the zero in front.
    ASSERT_TRUE(fixed.Load("pal.bin", 3, -1, 1));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fixed.data), 4),
        std::string("\0"
                    "345",
            4));
    // A file read whose bytes cannot land anywhere is still a successful load.
    EXPECT_TRUE(fixed.Load("pal.bin", 0, -1, 9));

    EXPECT_FALSE(fixed.Load("missing.bin", 0, -1, 0));
    // Web addresses are turned down by their prefix, before either area is searched.
    EXPECT_FALSE(fixed.Load("http://example.invalid/x.bin", 0, -1, 0));
    EXPECT_FALSE(fixed.Load("https://example.invalid/x.bin", 0, -1, 0));
}

// ---- A hostile file system ----

class HostileFiles : public BufferBuiltinCalls {
protected:
    // Places files of known content outside both areas, so that a read which escapes has something
    // to find, and makes the buffer holding "DATA" that the saves write.
    void SetUp() override
    {
        BufferBuiltinCalls::SetUp();
        DS_InitLock();
        WriteFile(root + "/outside/secret.bin", "SECRET");
        WriteFile(root + "/outside/dir/secret.bin", "SECRET");
        data = BufferOf("DATA");
    }

    // A target starting with '@' is taken below root, so "@/outside" becomes root + "/outside";
    // others, such as /dev/zero, are used as they stand. The parent folders are made first because
    // create_symlink does not make them.
    void Link(const std::string& target, const std::string& link)
    {
        std::filesystem::create_directories(std::filesystem::path(root + link).parent_path());
        std::filesystem::create_symlink(target[0] == '@' ? root + target.substr(1) : target, root + link);
    }

    // A plain blocking open of a FIFO for reading waits until a writer appears. None ever does
    // here, so a reader that opened it that way would hang the test.
    void Fifo(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(root + path).parent_path());
        ASSERT_EQ(mkfifo((root + path).c_str(), 0600), 0);
    }

    // The two builtins report success differently: a save by the value 0, a load by an id of 0 or
    // more.
    bool Save(const std::string& name) { return Call(F_BUFFER_Save, {data, Text(name.c_str())}).val == 0.0; }
    static bool Load(const std::string& name) { return Call(F_BUFFER_Load, {Text(name.c_str())}).val >= 0.0; }

    // One group save through the asynchronous pass; true when every file was written.
    bool SaveInGroup(const char* group, const char* file)
    {
        const uint8_t bytes[] = {'D', 'A', 'T', 'A'};
        BufferAsync_Submit(true, BufferAsync_NewEntry(data, file, bytes, 4, 0), group, true);
        // The callback captures nothing, so it passes its result out through a static. That
        // outlives the call and must be cleared each time, or an earlier success would be reported
        // again.
        static bool s_written;
        s_written = false;
        Async_ProcessRequests([](int) {
            RValue key;
            RValue::SetString(&key, "status");
            // A result map without a "status" entry counts as a failure, like any status other
            // than 1.
            const DsMapNode* status = DsMap_Get(Async_CurrentMapIds.asyncLoad)->Find(&key);
            s_written = status && status->value.val == 1.0;
        });
        return s_written;
    }

    // Everything below the folder: each file's bytes, each link's target.
    static std::map<std::string, std::string> TreeOf(const std::string& folder)
    {
        std::map<std::string, std::string> tree;
        // The iterator does not descend into linked folders by default. The link test comes first
        // because is_regular_file follows links and would record the target's bytes in place of
        // the link.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string path = entry.path().string();
            if (entry.is_symlink())
                tree[path] = "-> " + std::filesystem::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                tree[path] = ReadFile(path);
            else
                tree[path] = "(folder)";
        }
        return tree;
    }

    // The id of the buffer shared by the saves, -1 until SetUp has made it.
    int data = -1;
};

// Every case runs on the same tree; whatever a case does, nothing outside the areas is read or
// written, and nothing waits on a FIFO (reads open without blocking).
TEST_F(HostileFiles, NothingOutsideTheAreasIsReadOrWrittenAndNothingHangs)
{
    // 251 characters plus the four of ".bin" make 255, the usual limit for one file name. A save
    // that wrote to a longer temporary name first would fail on it.
    const std::string longest = std::string(251, 'n') + ".bin";
    // One trap: arrange builds it, act runs the operation and tells whether it succeeded, and
    // succeeds is the answer expected.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<bool()> act;
        bool succeeds;
    };
    // The links and FIFOs stay in place from case to case, so the names must differ. If peek.bin
    // were used for both load cases, the link in the save area would be found before the one in
    // the program folder.
    const Case cases[] = {
        {"buffer_save through a folder link", [&] { Link("@/outside", "/save/lnk"); },
            [&] { return Save("lnk/x.bin"); }, false},
        {"buffer_save through a nested folder link", [&] { Link("@/outside/dir", "/save/slot/nested"); },
            [&] { return Save("slot/nested/deeper/x.bin"); }, false},
        {"buffer_save over a file link replaces the link, not its target",
            [&] { Link("@/outside/secret.bin", "/save/over.bin"); },
            [&] { return Save("over.bin") && !std::filesystem::is_symlink(root + "/save/over.bin"); }, true},
        {"buffer_save of a 255-byte name", [] {},
            [&] { return Save(longest) && ReadFile(root + "/save/" + longest) == "DATA"; }, true},
        {"temprloc \"/\" lifts nothing",
            [&] {
                // Taken as a plain path prefix, "/" would match every absolute path, so the save
                // that follows must still be refused.
                Call(F_BUFFER_Async_Group_Option, {Text("temprloc"), Text("/")});
            },
            [&] { return Save(root + "/outside/x.bin"); }, false},
        {"temprloc of a folder link inside the save area is no way out",
            [&] {
                // By its name this folder lies inside the save area, but it leads outside, so
                // comparing path text alone would let the save through.
                Link("@/outside", "/save/exports");
                Call(F_BUFFER_Async_Group_Option, {Text("temprloc"), Text((root + "/save/exports").c_str())});
            },
            [&] { return Save(root + "/save/exports/x.bin"); }, false},
        {"a group whose folder is a link", [&] { Link("@/outside", "/save/slotlink"); },
            [&] { return SaveInGroup("slotlink", "x.bin"); }, false},
        {"delete through a folder link", [&] { Link("@/outside", "/save/dellink"); },
            [] { return LoadSave_DeleteSaveFile("dellink/secret.bin"); }, false},
        {"buffer_load of a file link in the save area", [&] { Link("@/outside/secret.bin", "/save/peek.bin"); },
            [] { return Load("peek.bin"); }, false},
        {"buffer_load of a file link in the program folder",
            [&] { Link("@/outside/secret.bin", "/program/peek2.bin"); }, [] { return Load("peek2.bin"); }, false},
        {"buffer_load through a folder link in the program folder", [&] { Link("@/outside/dir", "/program/data"); },
            [] { return Load("data/secret.bin"); }, false},
        {"buffer_load of /dev/zero by a link", [&] { Link("/dev/zero", "/program/zero.bin"); },
            [] { return Load("zero.bin"); }, false},
        {"buffer_load of a FIFO", [&] { Fifo("/save/pipe.bin"); }, [] { return Load("pipe.bin"); }, false},
        {"the game file as a FIFO", [&] { Fifo("/program/game.dat"); },
            [] {
                int size = 0;
                char* bytes = LoadSave_ReadBundleFile("game.dat", &size);
                MEM_FREE(bytes);
                return bytes != nullptr;
            },
            false},
        {"a text file as a FIFO", [&] { Fifo("/save/notes.txt"); },
            [] { return LoadSave_FOpen("notes.txt", "rt") != nullptr; }, false},
        {"a digest's file as a FIFO", [&] { Fifo("/save/sum.bin"); },
            [&] {
                FILE* file = LoadSave_OpenFile((root + "/save/sum.bin").c_str(), "rb");
                if (file)
                    std::fclose(file);
                return file != nullptr;
            },
            false},
        {"options.ini as a link to /dev/zero", [&] { Link("/dev/zero", "/program/linked/options.ini"); },
            [&] { return IniFile::LoadOptions((root + "/program/linked/options.ini").c_str()).has_value(); }, false},
        {"options.ini as a FIFO", [&] { Fifo("/program/piped/options.ini"); },
            [&] { return IniFile::LoadOptions((root + "/program/piped/options.ini").c_str()).has_value(); }, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        entry.arrange();
        // Taken after arrange and before act, so that a difference can come only from the
        // operation under test.
        const std::map<std::string, std::string> outside = TreeOf(root + "/outside");
        EXPECT_EQ(entry.act(), entry.succeeds);
        // Comparing names, bytes and link targets catches a new file, a changed one and a deleted
        // one alike, even where act returned the expected answer.
        EXPECT_EQ(TreeOf(root + "/outside"), outside);
    }
    // The group save was submitted with this buffer; once it has been processed, even as a
    // failure, no use of the buffer may remain counted.
    EXPECT_EQ(Buffer_Get(data)->useCount, 0);
}
