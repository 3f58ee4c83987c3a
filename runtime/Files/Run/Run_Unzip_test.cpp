/*
 * Builds a small archive with Python and unpacks it through the script call F_ZipUnzip and through
 * Run_Unzip directly, then checks the returned count, the files on disk and the debug lines.
 * MakeArchive mixes ordinary entries with ones that must not be written. Both tests use it, the
 * second after changing one byte.
 */
#include "Files/Run/Run_Unzip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Files/IO/File_TestCalls_test.h"
#include "Files/IO/JSON_Builtins.h"

namespace {

namespace fs = std::filesystem;

class UnzipTest : public FileBuiltinsTest {
protected:
    // An archive written by Python's zipfile: two files (one in a folder), an empty file, a climbing
    // and an absolute name, and a symbolic link to /etc.
    void MakeArchive(const std::string& path)
    {
        // The upper 16 bits of external_attr carry the Unix mode, and 0o120777 marks a symbolic
        // link whose content is its target. The link must precede link/passwd: were it created,
        // that later write would pass through it.
        const std::string script = "import sys,zipfile\n"
                                   "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                                   "z.writestr('tiles.chr',b'N'*5000)\n"
                                   "z.writestr('sub/pal.dat',b'palette')\n"
                                   "z.writestr('empty.txt',b'')\n"
                                   "z.writestr('../up.txt',b'up')\n"
                                   "z.writestr('/abs.txt',b'abs')\n"
                                   "i=zipfile.ZipInfo('link')\n"
                                   "i.external_attr=(0o120777<<16)\n"
                                   "z.writestr(i,'/etc')\n"
                                   "z.writestr('link/passwd',b'through the link')\n"
                                   "z.close()\n";
        const std::string scriptPath = root + "/make_zip.py";
        WriteFile(scriptPath, script);
        // ASSERT_EQ returns from this helper only, so the calling test carries on after a failed
        // script.
        ASSERT_EQ(std::system(("python3 '" + scriptPath + "' '" + path + "'").c_str()), 0);
    }
};

}  // namespace

TEST_F(UnzipTest, EntriesLandInTheFolderAndNothingLeavesIt)
{
    MakeArchive(root + "/program/pack.zip");
    EXPECT_EQ(Number(Call(F_ZipUnzip, {Text("pack.zip"), Text("unpacked")})), 7.0);
    EXPECT_EQ(ReadFile(root + "/save/unpacked/tiles.chr"), std::string(5000, 'N'));
    EXPECT_EQ(ReadFile(root + "/save/unpacked/sub/pal.dat"), "palette");
    EXPECT_FALSE(fs::exists(root + "/save/unpacked/empty.txt")) << "empty entries are listed, not created";
    EXPECT_FALSE(fs::exists(root + "/save/up.txt"));
    EXPECT_FALSE(fs::exists(root + "/save/unpacked/abs.txt"));
    // The link entry is skipped, so the later entry below its name makes a real folder.
    EXPECT_FALSE(fs::is_symlink(root + "/save/unpacked/link"));
    EXPECT_EQ(ReadFile(root + "/save/unpacked/link/passwd"), "through the link");
    const int skipped = static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
        [](const std::string& line) { return line.rfind("UNZIP: skipping entry", 0) == 0; }));
    EXPECT_EQ(skipped, 3);

    char names[7][64];
    // Asking for three names does not limit the count: 7 includes the skipped and empty entries,
    // and slot 2 holds the third.
    EXPECT_EQ(Run_Unzip((root + "/program/pack.zip").c_str(), "dest", 3, 64, &names[0][0]), 7);
    EXPECT_STREQ(names[2], "dest/empty.txt");
}

TEST_F(UnzipTest, MissingOrDamagedArchivesGiveZero)
{
    EXPECT_EQ(Number(Call(F_ZipUnzip, {Text("missing.zip"), Text("out")})), 0.0);
    EXPECT_EQ(Lines().back(), "Unable to open " + root + "/save/missing.zip for decompression\n");
    WriteFile(root + "/save/bad.zip", "PK not really");
    EXPECT_EQ(Number(Call(F_ZipUnzip, {Text("bad.zip"), Text("out")})), 0.0);

    // An entry whose data is cut short writes nothing for that entry.
    MakeArchive(root + "/save/cut.zip");
    std::string bytes = ReadFile(root + "/save/cut.zip");
    // The first match is the name in the entry's local header; adding 9 steps past its nine
    // characters.
    const size_t data = bytes.find("tiles.chr") + 9;
    // Flipping bits in place keeps the archive's length and offsets, so the next entry can still
    // be found.
    bytes[data + 20] = static_cast<char>(bytes[data + 20] ^ 0x55);
    WriteFile(root + "/save/cut.zip", bytes);
    Call(F_ZipUnzip, {Text("cut.zip"), Text("cut")});
    EXPECT_FALSE(fs::exists(root + "/save/cut/tiles.chr"));
    EXPECT_EQ(ReadFile(root + "/save/cut/sub/pal.dat"), "palette");
}
