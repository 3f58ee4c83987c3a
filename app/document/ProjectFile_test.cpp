// The project file: format 3 written byte for byte, read back, the older formats, and damaged files.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// 32 characters, the last of them the version digit.
constexpr const char* MAGIC = "Vornaltskeppingrove Format Ver 3";

// Reads a little-endian number: the bytes 10 40 00 00 give 0x4010, or 16400. Each char is made
// unsigned first, since a signed one from 0x80 up would spread its sign over the higher bytes. The
// caller makes sure that four bytes are there.
uint32_t U32(const std::string& file, size_t at)
{
    return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8
        | static_cast<uint8_t>(file[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(file[at + 3])) << 24;
}

class ProjectFileTest : public AppHarness {
protected:
    // Saves through the script and returns the bytes written, so tests compare whole files.
    std::string Save(const char* name, bool autobackup = false) const
    {
        krl::CallScript(SaveQor, name, autobackup);
        return SaveFile(name);
    }
};

TEST_F(ProjectFileTest, ANewProjectSavesAsTheWorkedExample)
{
    ExpectCleanRun(RunInFrame([this] {
        krl::CallScript(NewQOR, false);
        const std::string file = Save("new.qor");
        // The header of 32, the count of 4 and six table entries of 12 bytes end at 108. The last
        // chunk starts 20784 after that and is 256 long: 108 + 20784 + 256 = 21148.
        ASSERT_EQ(file.size(), 21148u);
        EXPECT_EQ(file.substr(0, 32), MAGIC);
        EXPECT_EQ(U32(file, 32), 6u);
        // Each row is type, offset and size, with offsets counted from byte 108. The PPU image at
        // offset 16 therefore starts at byte 124 of the file.
        const uint32_t table[6][3]
            = {{1, 0, 16}, {2, 16, 16384}, {3, 16400, 256}, {4, 16656, 32}, {5, 16688, 4096}, {6, 20784, 256}};
        for (int entry = 0; entry < 6; ++entry) {
            for (int field = 0; field < 3; ++field)
                EXPECT_EQ(U32(file, 36 + 12 * entry + 4 * field), table[entry][field]) << entry << " " << field;
        }
        EXPECT_EQ(file.substr(108, 16), "Untitled Project");
        // The PPU image: zero CHR and nametables, the default palette at 0x3F00, zero around it.
        for (size_t at = 124; at < 124 + 0x3F00; ++at)
            ASSERT_EQ(file[at], 0) << at;
        EXPECT_EQ(static_cast<uint8_t>(file[124 + 0x3F00]), 0x0F);
        EXPECT_EQ(static_cast<uint8_t>(file[124 + 0x3F00 + 2]), 0x10);
        // The palettes take 32 bytes, 0x3F00 to 0x3F1F, so the zeros resume at 0x3F20.
        for (size_t at = 124 + 0x3F20; at < 124 + 0x4000; ++at)
            ASSERT_EQ(file[at], 0) << at;
        // OAM below the screen, unmapped TBL tiles stored as 254.
        EXPECT_EQ(static_cast<uint8_t>(file[16508]), 240);
        EXPECT_EQ(static_cast<uint8_t>(file[21147]), 254);
        EXPECT_FALSE(g.qorunsaved());
        // A finished save leaves neither of its working buffers registered.
        EXPECT_EQ(g.zerotrackbuffer(), -1);
        EXPECT_EQ(g.databuffer(), -1);
    }));
}

// A save after one that stopped half-way: its working buffers go and the file is a clean save's.
TEST_F(ProjectFileTest, ASaveDropsTheBuffersOfAnInterruptedOne)
{
    ExpectCleanRun(RunInFrame([this] {
        krl::CallScript(NewQOR, false);
        const std::string clean = Save("clean.qor");
        const krl::Value table = krl::CallScript(BufferCreate, 1, buffer_grow, 4);
        const krl::Value data = krl::CallScript(BufferCreate, 1, buffer_grow, 16);
        // Registering the two buffers puts the editor in the state of a save that never reached
        // its end.
        g.set_zerotrackbuffer(table.Int());
        g.set_databuffer(data.Int());
        EXPECT_EQ(Save("again.qor"), clean);
        // The ids were kept so that the test sees the buffers deleted, not merely forgotten by the
        // variables.
        EXPECT_FALSE(krl::buffer_exists(table).Truthy());
        EXPECT_FALSE(krl::buffer_exists(data).Truthy());
        EXPECT_EQ(g.zerotrackbuffer(), -1);
        EXPECT_EQ(g.databuffer(), -1);
    }));
}

TEST_F(ProjectFileTest, TheNameDecidesWhereThePpuImageStarts)
{
    ExpectCleanRun(RunInFrame([this] {
        krl::CallScript(NewQOR, false);
        EXPECT_EQ(Save("auto.qor", true).size(), 21164u);
        // The PPU image starts at the name's length rounded up to a multiple of 16: 16 stays 16,
        // while 17 moves it to 32. An empty name takes no room.
        for (const auto& [length, offset] :
            std::vector<std::pair<int, uint32_t>>{{0, 0}, {16, 16}, {17, 32}, {32, 32}, {33, 48}}) {
            g.set_projname(std::string(static_cast<size_t>(length), 'n'));
            const std::string file = Save("name.qor");
            // Byte 52 is the offset field of the second entry, the PPU image.
            EXPECT_EQ(U32(file, 36 + 12 + 4), offset) << length;
            // Byte 44 is the size field of the name's entry, which holds the length without the
            // padding.
            EXPECT_EQ(U32(file, 36 + 8), static_cast<uint32_t>(length));
        }
    }));
}

// An empty file name makes the write fail; the unsaved flag and the timer must then stay as they
// were set.
TEST_F(ProjectFileTest, AFailedWriteLeavesTheProjectUnsaved)
{
    ExpectCleanRun(RunInFrame([this] {
        g.set_qorunsaved(true);
        g.set_savetimer(7);
        krl::CallScript(SaveQor, "", false);
        EXPECT_TRUE(g.qorunsaved());
        EXPECT_EQ(g.savetimer(), 7);
    }));
}

// A document with every part filled from a seed.
void FillRandomDocument(unsigned seed)
{
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same document on
    // each run.
    std::mt19937 random(seed);
    for (const int buffer : {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes()}) {
        krl::BufferBytes bytes = krl::bytes(buffer);
        for (int at = 0; at < bytes.Size(); ++at)
            bytes[at] = static_cast<uint8_t>(random());
    }
    // A save rebuilds the CHR bytes from their working copies, so these are made anew from the
    // random bytes; otherwise the old tiles would be written.
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    g.set_reg_ppuctrl(static_cast<double>(random() & 0xFF));
    g.set_reg_ppumask(static_cast<double>(random() & 0xFF));
    krl::CallScript(GetRegs);
    g.set_viewx(static_cast<double>(random() & 0xFF));
    g.set_viewy(static_cast<double>(random() & 0xFF));
    g.set_bgcolor(static_cast<int>(random() % 64));
    // Every third tile is unmapped and the others get letters: tile 0 the mark, tile 1 B, tile 2
    // C, tile 3 the mark again. The mark takes several bytes in UTF-8, so it is appended as a
    // string.
    std::string map;
    for (int tile = 0; tile < 256; ++tile)
        map += tile % 3 == 0 ? std::string("■") : std::string(1, static_cast<char>('A' + tile % 26));
    g.set_tblchrs(map);
    // 17 characters, one more than a block of 16, so this file also has a padded name.
    g.set_projname("Seeded project 42");
}

TEST_F(ProjectFileTest, ASavedProjectLoadsBackAndSavesTheSameFile)
{
    ExpectCleanRun(RunInFrame([this] {
        FillRandomDocument(42);
        // Two saves: the first composes the registers from the flags the second stores.
        Save("first.qor");
        const std::string first = Save("first.qor");
        std::vector<std::vector<uint8_t>> before;
        for (const double buffer :
            {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes(), g.buffer_reg_nes()})
            before.push_back(BufferBytes(buffer));
        const std::string map = g.tblchrs();

        // Empties the document first, so that what is compared below can only have come from the
        // file.
        krl::CallScript(NewQOR, false);
        EXPECT_TRUE(krl::CallScript(LoadQorFile, "first.qor").Truthy());
        EXPECT_EQ(Save("second.qor"), first);
        size_t index = 0;
        // The buffers are listed in the same order as when they were copied, since they are
        // matched by index.
        for (const double buffer :
            {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes(), g.buffer_reg_nes()})
            EXPECT_EQ(BufferBytes(buffer), before[index++]) << index;
        EXPECT_EQ(g.tblchrs(), map);
        EXPECT_EQ(g.projname(), "Seeded project 42");
    }));
}

TEST_F(ProjectFileTest, AnUnknownVersionDigitChangesNothing)
{
    // Three headers have the full 32 characters with a digit or letter that names no format. The
    // last ends in a 3 but is too short to have a character in the version's place.
    for (const std::string& file :
        {std::string(31, 'x') + "4", std::string(31, 'x') + "0", std::string(31, 'x') + "x", std::string("short3")}) {
        // Written to the save folder, where the load below finds it by its bare name.
        WriteFile(root + "/save/odd.qor", file);
        ExpectCleanRun(RunInFrame([this] {
            const std::vector<uint8_t> chr = BufferBytes(g.buffer_chr_nes());
            g.set_qorunsaved(true);
            EXPECT_FALSE(krl::CallScript(LoadQorFile, "odd.qor").Truthy());
            EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
            EXPECT_TRUE(g.qorunsaved());
        }));
        EXPECT_NE(Output().find("Unidentified project format"), std::string::npos) << file;
    }
}

}  // namespace
