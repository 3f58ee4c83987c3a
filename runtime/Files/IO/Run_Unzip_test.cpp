#include "Files/IO/Run_Unzip.h"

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
    const size_t data = bytes.find("tiles.chr") + 9;
    bytes[data + 20] = static_cast<char>(bytes[data + 20] ^ 0x55);
    WriteFile(root + "/save/cut.zip", bytes);
    Call(F_ZipUnzip, {Text("cut.zip"), Text("cut")});
    EXPECT_FALSE(fs::exists(root + "/save/cut/tiles.chr"));
    EXPECT_EQ(ReadFile(root + "/save/cut/sub/pal.dat"), "palette");
}

TEST_F(UnzipTest, BombsAreRefusedWithoutFillingTheDisk)
{
    // Ten entries of 4 MiB of zeros each over bzip2 streams of a few hundred bytes, then a plain
    // entry; and an archive of deflated entries that together pass a small total.
    const std::string script = "import sys,zipfile\n"
                               "z=zipfile.ZipFile(sys.argv[1]+'/bomb.zip','w',zipfile.ZIP_BZIP2)\n"
                               "for i in range(10): z.writestr('zero%d.bin'%i,bytes(4<<20))\n"
                               "z.writestr('note.txt',b'still here')\n"
                               "z.close()\n"
                               "z=zipfile.ZipFile(sys.argv[1]+'/many.zip','w',zipfile.ZIP_DEFLATED)\n"
                               "for i in range(5): z.writestr('part%d.txt'%i,bytes(range(256))*16)\n"
                               "z.close()\n";
    WriteFile(root + "/make_bomb.py", script);
    ASSERT_EQ(std::system(("python3 '" + root + "/make_bomb.py' '" + root + "/program'").c_str()), 0);

    EXPECT_EQ(Number(Call(F_ZipUnzip, {Text("bomb.zip"), Text("bomb")})), 11.0);
    for (int index = 0; index < 10; ++index)
        EXPECT_FALSE(fs::exists(root + "/save/bomb/zero" + std::to_string(index) + ".bin"));
    EXPECT_EQ(ReadFile(root + "/save/bomb/note.txt"), "still here");
    EXPECT_EQ(Lines().size(), 10u);
    EXPECT_EQ(Lines()[0].rfind("UNZIP: skipping entry 'zero0.bin': 4194304 bytes from ", 0), 0u) << Lines()[0];

    const std::string many = root + "/program/many.zip";
    Lines().clear();
    EXPECT_EQ(Run_Unzip(many.c_str(), "many", 0, 0, nullptr, UnzipLimits{100, 3 * 4096, 1100, 1 << 20}), 5);
    EXPECT_TRUE(fs::exists(root + "/save/many/part2.txt"));
    EXPECT_FALSE(fs::exists(root + "/save/many/part3.txt")) << "the total stops the extraction";
    EXPECT_EQ(Lines(),
        std::vector<std::string>{"UNZIP: stopping at entry 'part3.txt': the archive unpacks to more "
                                 "than 12288 bytes\n"});

    Lines().clear();
    EXPECT_EQ(Run_Unzip(many.c_str(), "few", 0, 0, nullptr, UnzipLimits{4, 1 << 30, 1100, 1 << 20}), 0);
    EXPECT_FALSE(fs::exists(root + "/save/few"));
    EXPECT_EQ(
        Lines(), std::vector<std::string>{"UNZIP: " + many + " holds 5 entries, more than 4; nothing is unpacked\n"});
}
