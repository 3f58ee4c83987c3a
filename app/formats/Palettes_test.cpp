// Palette files: .dat halves, raw RGB system palettes, JASC text palettes, and the system palette in
// use with greyscale and emphasis.

#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using Palettes = AppHarness;

// What the palette bytes and the background colour hold before an import. The .dat files that
// follow never contain it (their bytes run from 0x30 to 0x57, or from 1 to 0x1F), so an entry
// still at 0x2D was left alone.
constexpr uint8_t BEFORE = 0x2D;

// Consecutive values, so a byte that lands at the wrong offset shows at once; past 255 they wrap
// to 0.
Bytes Counting(size_t size, uint8_t from)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(from + i);
    return bytes;
}

// Resets both places an import may write, the buffer and the separate `bgcolor`, so that no case
// passes on what the one before left behind.
void FillPalette()
{
    krl::BufferBytes palette = krl::bytes(g.buffer_dat_nes());
    for (int i = 0; i < 32; ++i)
        palette[i] = BEFORE;
    g.set_bgcolor(BEFORE);
}

// The exact text for a refused file, line break and tabs included. `size` is what the file holds,
// `required` what its kind needs.
std::string Warning(int size, int required)
{
    return "Error: File is " + std::to_string(size) + " bytes long.\r\n\t\tIt must be at least "
        + std::to_string(required) + " bytes big.";
}

// Red lies in the low byte, then green, then blue: Rgb(255, 182, 138) is 0x8AB6FF. Nothing is
// masked, so a part above 255 would run into the next one.
int Rgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }

// ---- .dat files ----

TEST_F(Palettes, DatImportsTakeTheirHalfWithTheBackgroundColourRule)
{
    const struct {
        const char* name;
        int kind;
        size_t size;
        int offset;  // where the file's bytes land
        size_t count;
        bool takesBackground;
    } cases[] = {
        {"background, 16 bytes", 0, 16, 0, 16, true},
        {"background, 40 bytes: the first 16", 0, 40, 0, 16, true},
        {"sprites, 16 bytes", 1, 16, 16, 16, false},
        {"sprites from a 32-byte file: its first 16", 1, 32, 16, 16, false},
        {"both, 32 bytes", 2, 32, 0, 32, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(root + "/save/palette" + std::to_string(i) + ".dat", AsText(Counting(cases[i].size, 0x30)));
    ExpectCleanRun(RunInFrame([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(c.name);
            const Bytes file = Counting(c.size, 0x30);
            FillPalette();
            EXPECT_TRUE(krl::CallScript(LoadColorDatFile, c.kind, "palette" + std::to_string(i) + ".dat").Truthy());
            // Kinds 0 and 2 make the file's first byte the background colour; a sprite import
            // drops that byte and keeps the colour already set.
            const uint8_t universal = c.takesBackground ? file[0] : BEFORE;
            Bytes expected(32, BEFORE);
            // A sub-palette's first entry takes the background colour, not its own byte. From a
            // background file entry 4 becomes 0x30 instead of 0x34, and entry 5 is 0x35; from a
            // sprite file entry 16 stays 0x2D and entry 17 is 0x31.
            for (size_t i = 0; i < c.count; ++i)
                expected[c.offset + i] = i % 4 == 0 ? universal : file[i];
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), expected);
            EXPECT_EQ(g.bgcolor(), universal);
        }
    }));
}

TEST_F(Palettes, ShortDatFilesAreRefusedAndChangeNothing)
{
    // Kind 2 needs all 32 bytes: a file of 16, enough for kind 0 or 1, is refused instead of
    // filling one half.
    const struct {
        int kind;
        int size;
        int required;
    } cases[] = {{0, 15, 16}, {1, 0, 16}, {2, 31, 32}, {2, 16, 32}, {2, 20, 32}};
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(root + "/save/palette" + std::to_string(i) + ".dat",
            AsText(Counting(static_cast<size_t>(cases[i].size), 1)));
    ExpectCleanRun(RunInFrame([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.size));
            FillPalette();
            EXPECT_EQ(krl::CallScript(LoadColorDatFile, c.kind, "palette" + std::to_string(i) + ".dat").Raw().kind,
                VALUE_UNDEFINED);
            EXPECT_EQ(g.warning_txt(), Warning(c.size, c.required));
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), Bytes(32, BEFORE));
            EXPECT_EQ(g.bgcolor(), BEFORE);
        }
    }));
}

TEST_F(Palettes, DatExportsWriteTheBytesAsStored)
{
    // Here entry 4 holds 0x44 and not entry 0's 0x40, so files equal to these bytes show that an
    // export does not apply the background rule.
    const Bytes memory = Counting(32, 0x40);
    ExpectCleanRun(RunInFrame([&] {
        krl::BufferBytes palette = krl::bytes(g.buffer_dat_nes());
        for (int i = 0; i < 32; ++i)
            palette[i] = memory[i];
        krl::CallScript(SaveColorDatFile, 0, "bg.dat");
        krl::CallScript(SaveColorDatFile, 1, "spr.dat");
        krl::CallScript(SaveColorDatFile, 2, "all.dat");
        // A 32-byte round trip gives the memory back with the universal colour in every first entry.
        krl::CallScript(LoadColorDatFile, 2, "all.dat");
        // Entry 20 is the first of its sub-palette, so its 0x54 has become 0x40; entry 21 keeps
        // 0x55.
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes())[20], memory[0]);
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes())[21], memory[21]);
    }));
    EXPECT_EQ(AsBytes(SaveFile("bg.dat")), Bytes(memory.begin(), memory.begin() + 16));
    EXPECT_EQ(AsBytes(SaveFile("spr.dat")), Bytes(memory.begin() + 16, memory.end()));
    EXPECT_EQ(AsBytes(SaveFile("all.dat")), memory);
}

// ---- Raw RGB system palettes ----

Bytes RgbTable(size_t size)
{
    // As 5 is odd, the first 256 bytes all differ, so a colour read from a wrong offset cannot
    // match.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 5 + 1);
    return bytes;
}

// Sets only the loaded palette. The one in use, `nespalette`, keeps its colours until a load or
// CreateEmphasisPalette makes it anew.
void SetSystemPalette(int colour)
{
    krl::Value palette = krl::Value::Array();
    for (int n = 0; n < 64; ++n)
        palette.SetAt(n, colour);
    g.set_nespalettefile(palette);
}

TEST_F(Palettes, RawSystemPalettesNeed192BytesAndReadOnlyThose)
{
    // 192 bytes are 64 colours of three bytes. The larger file holds eight times as much, and just
    // its first 192 bytes count.
    for (const size_t size : {192, 1536}) {
        SCOPED_TRACE(size);
        const Bytes table = RgbTable(size);
        WriteFile(root + "/save/system.pal", AsText(table));
        ExpectCleanRun(RunInFrame([&] {
            SetSystemPalette(0);
            // With greyscale and emphasis off, the palette in use must equal the loaded one, so
            // one colour serves for both checks.
            g.set_graymode(0);
            g.set_emphred(0);
            g.set_emphgreen(0);
            g.set_emphblue(0);
            krl::CallScript(LoadNESPalFile, "system.pal");
            for (int n = 0; n < 64; ++n) {
                const int colour = Rgb(table[3 * n], table[3 * n + 1], table[3 * n + 2]);
                ASSERT_EQ(g.nespalettefile(n).Int(), colour) << n;
                ASSERT_EQ(g.nespalette(n).Int(), colour) << n;
            }
            EXPECT_EQ(g.nespalette().ArrayLength(), 64);
        }));
    }
    WriteFile(root + "/save/short.pal", AsText(RgbTable(191)));
    ExpectCleanRun(RunInFrame([] {
        SetSystemPalette(7);
        krl::CallScript(LoadNESPalFile, "short.pal");
        // A call without a path must neither replace the warning the short file left nor touch the
        // palette.
        krl::CallScript(LoadNESPalFile);
        EXPECT_EQ(g.warning_txt(), Warning(191, 192));
        EXPECT_EQ(g.nespalettefile(63).Int(), 7);
    }));
}

TEST_F(Palettes, EmphasisAndGreyscaleMakeThePaletteInUse)
{
    // Products are cut, not rounded: 255 x 0.715 is 182.325 and gives 182, 255 x 0.75 is 191.25
    // and gives 191, and half of 255 gives 127.
    const struct {
        const char* name;
        bool grey, red, green, blue;
        int white;  // what 255, 255, 255 becomes
    } cases[] = {
        {"nothing", false, false, false, false, Rgb(255, 255, 255)},
        {"red: 255 x 0.715 and x 0.543 truncated", false, true, false, false, Rgb(255, 182, 138)},
        {"all three: 0.75", false, true, true, true, Rgb(191, 191, 191)},
        {"green: red and blue halved", false, false, true, false, Rgb(127, 255, 127)},
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SetSystemPalette(Rgb(255, 255, 255));
            g.set_graymode(c.grey);
            g.set_emphred(c.red);
            g.set_emphgreen(c.green);
            g.set_emphblue(c.blue);
            krl::CallScript(CreateEmphasisPalette);
            EXPECT_EQ(g.nespalette(17).Int(), c.white);
            // The tint goes into `nespalette` alone; the loaded colours stay, so other flags can
            // start again from them.
            EXPECT_EQ(g.nespalettefile(17).Int(), Rgb(255, 255, 255));
        }
    }));
}

// Greyscale: every colour of a row shows the row's first colour; then the emphasis tints the greys.
TEST_F(Palettes, GreyscaleTakesEachRowsFirstColour)
{
    ExpectCleanRun(RunInFrame([] {
        krl::Value palette = krl::Value::Array();
        for (int n = 0; n < 64; ++n)
            palette.SetAt(n, Rgb(n, 2 * n, 100));
        g.set_nespalettefile(palette);
        g.set_graymode(1);
        g.set_emphred(0);
        g.set_emphgreen(0);
        g.set_emphblue(1);
        krl::CallScript(CreateEmphasisPalette);
        for (int n = 0; n < 64; ++n) {
            // Index 37 gives 32, whose loaded colour is 32, 64, 100. The blue emphasis turns that
            // into 28.96, 65.664 and 127.7, cut to 28, 65 and 127, the same for all 16 entries of
            // the row.
            const int first = n - n % 16;
            ASSERT_EQ(g.nespalette(n).Int(),
                Rgb(static_cast<int>(first * 0.905), static_cast<int>(2 * first * 1.026),
                    static_cast<int>(100 * 1.277)))
                << n;
        }
    }));
}

// ---- JASC text palettes ----

std::string Jasc(int count, int lines, const char* end = "\r\n")
{
    // `count` is what the header claims and `lines` how many colour lines follow, so a file can
    // promise more or fewer than it holds.
    std::string text = std::string("JASC-PAL") + end + "0100" + end + std::to_string(count) + end;
    for (int n = 0; n < lines; ++n)
        text += std::to_string(n) + " " + std::to_string(n + 100) + " " + std::to_string(200 - n) + end;
    return text;
}

// The entry that file colour n lands in: colours 0 to 3 go to 0x30, 0x20, 0x10 and 0x00, colour 4
// to 0x31, colour 63 to 0x0F. No two of the 64 share an entry.
int JascEntry(int n) { return n / 4 + 16 * (3 - n % 4); }

TEST_F(Palettes, JascColoursGoFourToAHueColumnBrightestFirst)
{
    const struct {
        const char* name;
        std::string file;
        int colours;
    } cases[] = {
        {"64 colours, CR LF", Jasc(64, 64), 64},
        {"16 colours, LF", Jasc(16, 16, "\n"), 16},
        {"a count of 0", Jasc(0, 0), 0},
        {"lines past the count are not read", Jasc(2, 5), 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(root + "/save/colours" + std::to_string(i) + ".pal", cases[i].file);
    ExpectCleanRun(RunInFrame([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            SetSystemPalette(7);
            krl::CallScript(LoadJASCPalFile, "colours" + std::to_string(i) + ".pal");
            // Entries that no colour reaches keep their 7: a count of 2 changes just 0x30 and
            // 0x20.
            std::vector<int> expected(64, 7);
            for (int n = 0; n < cases[i].colours; ++n)
                expected[JascEntry(n)] = Rgb(n, n + 100, 200 - n);
            for (int entry = 0; entry < 64; ++entry)
                ASSERT_EQ(g.nespalettefile(entry).Int(), expected[entry]) << entry;
            EXPECT_EQ(g.nespalette(JascEntry(0)).Int(), expected[JascEntry(0)]);
        }
    }));
}

TEST_F(Palettes, JascValuesAreNotClamped)
{
    WriteFile(root + "/save/colours.pal", "JASC-PAL\r\n0100\r\n2\r\n255 0 0\r\n256 0 0");
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(LoadJASCPalFile, "colours.pal");
        EXPECT_EQ(g.nespalettefile(0x30).Int(), 255);
        // 256 does not fit the red byte, so the stored number is the same as Rgb(0, 1, 0).
        EXPECT_EQ(g.nespalettefile(0x20).Int(), 256);
    }));
}

// A wrong header, a field that is no number, a colour line short of the count or a line too long:
// the warning, and the system palette as it was.
TEST_F(Palettes, BadJascFilesAreRefusedWithAWarning)
{
    const struct {
        const char* name;
        std::string file;
        std::string warning;
    } cases[] = {
        {"lower-case header", "jasc-pal\r\n0100\r\n1\r\n1 2 3\r\n",
            "JASC file type not recognized (wrong header: jasc-pal)"},
        {"header with a trailing space", "JASC-PAL \r\n0100\r\n1\r\n1 2 3\r\n",
            "JASC file type not recognized (wrong header: JASC-PAL )"},
        {"a count that is no number", "JASC-PAL\r\n0100\r\nmany\r\n1 2 3\r\n",
            "JASC file: the colour count is not a number (many)"},
        {"a field that is no number", Jasc(2, 1) + "1 two 3\r\n",
            "JASC file: colour line 2 is not three numbers (1 two 3)"},
        {"two spaces in a row", Jasc(1, 0) + "1  3\r\n", "JASC file: colour line 1 is not three numbers (1  3)"},
        {"fewer than three numbers", Jasc(1, 0) + "1 2\r\n", "JASC file: colour line 1 is not three numbers (1 2)"},
        {"fewer lines than the count", Jasc(4, 3), "JASC file: 3 colour lines where the count says 4"},
        {"CR line ends", "JASC-PAL\r0100\r1\r1 2 3\r", ""},
        {"a line too long", Jasc(1, 0) + "1 2 " + std::string(100000, '3') + "\r\n",
            "JASC file: line 4 is longer than 4096 bytes"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        WriteFile(root + "/save/colours" + std::to_string(i) + ".pal", cases[i].file);
    ExpectCleanRun(RunInFrame([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            SetSystemPalette(7);
            // Without this, the warning of the case before would satisfy the check for a text that
            // is not empty.
            g.set_warning_txt("");
            krl::CallScript(LoadJASCPalFile, "colours" + std::to_string(i) + ".pal");
            if (!cases[i].warning.empty())
                EXPECT_EQ(g.warning_txt(), cases[i].warning);
            else
                EXPECT_NE(g.warning_txt(), "");
            // Some files hold good colour lines before the bad or missing one, and even those must
            // not reach the palette.
            for (int entry = 0; entry < 64; ++entry)
                ASSERT_EQ(g.nespalettefile(entry).Int(), 7) << entry;
        }
    }));
}

}  // namespace
