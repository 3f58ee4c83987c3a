/*
 * Checks the sandboxed open functions against a real directory tree in /tmp. The fixture builds an
 * area with links leading out of it and a secret beside it, then holds a descriptor of the area
 * that the opens start from. One parameterised test runs the same table of paths through two
 * openers, so both must give the same answers. The remaining tests share the fixture and cover
 * folder creation, the message for a refused link, opens during concurrent renames, and the size
 * limit of whole-file reads and mappings.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/IO/MappedFile.h"
#include "Files/IO/SandboxOpen.h"

namespace {

namespace fs = std::filesystem;

using Opener = int (*)(int root, std::string_view rest, int flags, mode_t mode);

// Fixes the missing-folder policy to Fail so that the walk has the same signature as
// Sandbox_OpenBeneath and both fit the Opener parameter.
int WalkOnly(int root, std::string_view rest, int flags, mode_t mode)
{
    return Sandbox_WalkBeneath(root, rest, flags, mode, MissingFolders::Fail);
}

// An area with every kind of thing that must not be followed, and a secret outside it.
class SandboxOpen : public ::testing::TestWithParam<Opener> {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vornalt_open_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top = pattern;
        area = top + "/area";
        fs::create_directories(area + "/real/deeper");
        fs::create_directories(top + "/outside/inner");
        std::ofstream(area + "/real/file.txt") << "inside";
        std::ofstream(top + "/outside/secret") << "secret";
        std::ofstream(top + "/outside/inner/secret") << "secret";
        fs::create_symlink(top + "/outside/secret", area + "/linkfile");
        fs::create_symlink(top + "/outside", area + "/linkdir");
        fs::create_symlink(top + "/outside", area + "/real/nested");
        // A relative target resolves from the link's own folder, so this one leads to
        // real/file.txt and stays inside the area.
        fs::create_symlink("file.txt", area + "/real/samefolder");
        fs::create_symlink(top + "/nowhere", area + "/dangling");
        ASSERT_EQ(mkfifo((area + "/pipe").c_str(), 0600), 0);
        // O_PATH gives a descriptor that serves as a starting point for lookups but cannot itself
        // be read.
        root = open(area.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(root, 0);
    }

    void TearDown() override
    {
        close(root);
        // remove_all deletes symbolic links themselves without entering their targets.
        fs::remove_all(top);
    }

    std::string top;
    std::string area;
    int root = -1;
};

}  // namespace

TEST_P(SandboxOpen, NoLinkBelowTheRootIsFollowedAndOnlyRegularFilesRead)
{
    // Refused means the opener returns a negative value. NotRegular means the open succeeds, but
    // the regular-file check and the whole-file read must both turn the descriptor down.
    enum class Outcome { Refused, Regular, NotRegular };
    struct Case {
        const char* rest;
        Outcome outcome;
    };
    const Case cases[] = {
        {"real/file.txt", Outcome::Regular},
        {"real//file.txt", Outcome::Regular},
        {"linkfile", Outcome::Refused},
        {"linkdir/secret", Outcome::Refused},
        {"linkdir/inner/secret", Outcome::Refused},
        {"real/nested/inner/secret", Outcome::Refused},
        // Even a link that stays inside is not followed.
        {"real/samefolder", Outcome::Refused},
        {"dangling", Outcome::Refused},
        {"../outside/secret", Outcome::Refused},
        {"/etc/hostname", Outcome::Refused},
        {"missing", Outcome::Refused},
        // A FIFO opens at once without a writer and is then recognised.
        {"pipe", Outcome::NotRegular},
        {"real", Outcome::NotRegular},
        {"", Outcome::NotRegular},
    };
    const Opener opener = GetParam();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.rest);
        // Without O_NONBLOCK the read-only open of the pipe would wait for a writer, and none ever
        // comes.
        const int descriptor = opener(root, entry.rest, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
        if (entry.outcome == Outcome::Refused) {
            EXPECT_LT(descriptor, 0);
            continue;
        }
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(Sandbox_IsRegularFile(descriptor), entry.outcome == Outcome::Regular);
        int size = -1;
        char* bytes = Sandbox_ReadWholeFile(descriptor, entry.rest, SANDBOX_FILE_LIMIT, &size);
        EXPECT_EQ(bytes != nullptr, entry.outcome == Outcome::Regular);
        if (bytes) {
            EXPECT_STREQ(bytes, "inside");
        }
        MEM_FREE(bytes);
        close(descriptor);
    }
}

// The names go by position: index 0 is the first entry in Values, so reordering the openers means
// changing the names too.
INSTANTIATE_TEST_SUITE_P(OpenAt2AndWalk, SandboxOpen, ::testing::Values(&Sandbox_OpenBeneath, &WalkOnly),
    [](const auto& info) { return info.index == 0 ? std::string("OpenAt2") : std::string("Walk"); });

using SandboxWalk = SandboxOpen;

// The alias gives these tests their own suite name on the same fixture. They run without a
// parameter, so GetParam() cannot be used in them.
TEST_F(SandboxWalk, CreatesMissingFoldersButNeverThroughALink)
{
    const int made = Sandbox_WalkBeneath(root, "fresh/a/b", O_RDONLY | O_DIRECTORY, 0, MissingFolders::Create);
    ASSERT_GE(made, 0);
    close(made);
    EXPECT_TRUE(fs::is_directory(area + "/fresh/a/b"));

    for (const char* rest : {"linkdir/new", "real/nested/new/deeper", "linkfile/new", "../escape"}) {
        SCOPED_TRACE(rest);
        EXPECT_LT(Sandbox_WalkBeneath(root, rest, O_RDONLY | O_DIRECTORY, 0, MissingFolders::Create), 0);
    }
    // A negative result alone would not show this: a walk could create a folder beyond the link
    // and fail afterwards.
    EXPECT_FALSE(fs::exists(top + "/outside/new"));
    EXPECT_FALSE(fs::exists(top + "/escape"));
}

// The file a user linked into an area is refused, and the refusal names the link to replace.
TEST_F(SandboxWalk, ARefusalForALinkNamesTheLink)
{
    // link is the part of the path up to the first link met, written from the area:
    // linkdir/inner/secret stops at /linkdir.
    const struct {
        const char* rest;
        const char* link;
    } cases[]
        = {{"linkfile", "/linkfile"}, {"linkdir/inner/secret", "/linkdir"}, {"real/nested/secret", "/real/nested"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        ::testing::internal::CaptureStderr();
        EXPECT_LT(Sandbox_OpenIn(area, c.rest, O_RDONLY | O_NONBLOCK), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("'" + area + c.link + "' is a symbolic link"), std::string::npos) << said;
    }
    ::testing::internal::CaptureStderr();
    // A file that is simply missing also fails to open, but without a message.
    EXPECT_LT(Sandbox_OpenIn(area, "missing", O_RDONLY), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The kernel answers a '..' looked up beneath a folder with EAGAIN when a rename anywhere on the
// system crossed it; an open must not fail for another program's renames.
TEST_F(SandboxWalk, RenamesElsewhereDoNotFailAnOpen)
{
    fs::create_directories(top + "/moving");
    std::atomic<bool> done = false;
    std::thread renamer([&] {
        // Even turns rename moving to moved and odd turns rename it back, so the source exists
        // each time. An exception from fs::rename would end the whole process, as nothing in the
        // thread catches it.
        for (int turn = 0; !done; ++turn)
            fs::rename(top + (turn % 2 ? "/moved" : "/moving"), top + (turn % 2 ? "/moving" : "/moved"));
    });
    int failures = 0;
    for (int attempt = 0; attempt < 20000; ++attempt) {
        // The '..' in the middle is what exposes the lookup to renames; a plain downward path
        // would not test it.
        const int descriptor = Sandbox_OpenBeneath(root, "real/deeper/../deeper", O_RDONLY | O_DIRECTORY, 0);
        // Failures are counted rather than asserted here, since a fatal assertion would return
        // while the thread is still joinable, and destroying it then terminates the program.
        if (descriptor < 0)
            ++failures;
        else
            close(descriptor);
    }
    // Must come before the join, or the renamer would loop forever.
    done = true;
    renamer.join();
    EXPECT_EQ(failures, 0);
}

// The read into bytes and the mapping keep the block form's rules: what it refuses leaves the bytes
// empty, whatever they held, and maps nothing.
TEST_F(SandboxWalk, WholeFileReadsIntoBytesAndMappingsFollowTheBlockFormsRules)
{
    struct Case {
        const char* name;
        const char* rest;
        int flags;
        int64_t limit;
        bool read;
    };
    // The file holds the 6 bytes of "inside", so a limit of 6 accepts it and 5 refuses it: the
    // limit is inclusive. The folder opens fine and is refused by the reads.
    const Case cases[] = {
        {"a file within the limit", "real/file.txt", O_RDONLY | O_NONBLOCK, 6, true},
        {"a file past the limit", "real/file.txt", O_RDONLY | O_NONBLOCK, 5, false},
        {"a folder", "real", O_RDONLY | O_DIRECTORY, SANDBOX_FILE_LIMIT, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int descriptor = Sandbox_OpenBeneath(root, test.rest, test.flags, 0);
        ASSERT_GE(descriptor, 0);
        // Starting with content shows that a successful read replaces the bytes instead of
        // appending to them.
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(Sandbox_ReadWholeFileInto(descriptor, test.rest, test.limit, &bytes), test.read);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), test.read ? "inside" : "");
        // Uses the descriptor that was just read from, so the mapping must cover the whole file
        // regardless of that earlier read.
        const std::shared_ptr<MappedFile> mapped = Sandbox_MapWholeFile(descriptor, test.rest, test.limit);
        ASSERT_EQ(mapped != nullptr, test.read);
        if (mapped) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->Data()), mapped->Size()), "inside");
        }
        close(descriptor);
    }
}

TEST_F(SandboxWalk, WholeFileReadsStopAtTheLimit)
{
    const int descriptor = Sandbox_OpenBeneath(root, "real/file.txt", O_RDONLY | O_NONBLOCK, 0);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(Sandbox_ReadWholeFile(descriptor, "file.txt", 5, nullptr), nullptr);
    int size = 0;
    // Same descriptor as the refused read above: the refusal must leave it fit for a complete read
    // of all 6 bytes.
    char* bytes = Sandbox_ReadWholeFile(descriptor, "file.txt", 6, &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 6);
    MEM_FREE(bytes);
    close(descriptor);
}
