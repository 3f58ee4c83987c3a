// A Copy Export through the stand-in clipboard library and through the real one on an X server: the
// clipboard receives the copied tiles as an opaque picture in the active sub-palette's colours (a
// nametable copy each cell in its own attribute's), and no instance or temporary file remains.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "GameNames.h"
#include "Pixels.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "palette/PaletteColours_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/SorvexStandInFixtures.h"

namespace {

// The stand-in's clipboard is a file.
class StandInClipboard : public WithTheStandInDrawn {
protected:
    std::string ClipboardPng() const { return ReadFile(clipboard); }
};

// The real library on the X server of DISPLAY (the suite runs once under xvfb-run for it), its
// clipboard read with xclip while the program still serves it.
class XClipboard : public OffscreenGlHarness {
protected:
    void SetUp() override
    {
        OffscreenGlHarness::SetUp();
        if (std::getenv("DISPLAY") == nullptr || std::system("command -v xclip > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs an X display and xclip";
        std::filesystem::copy_file(SORVEX_LIBRARY, root + "/program/libsorvex.so");
    }
    std::string ClipboardPng() const
    {
        const std::string file = root + "/clipboard.png";
        return std::system(("xclip -selection clipboard -o -t image/png > '" + file + "' 2> /dev/null").c_str()) == 0
            ? ReadFile(file)
            : std::string();
    }
};

template <class Library>
class StampCopyExport : public Library {
};

struct LibraryNames {
    template <class Library>
    static std::string GetName(int)
    {
        return std::is_same_v<Library, XClipboard> ? "OnX" : "StandIn";
    }
};
using Libraries = ::testing::Types<StandInClipboard, XClipboard>;
TYPED_TEST_SUITE(StampCopyExport, Libraries, LibraryNames);

constexpr int COPY_BYTES = 128 * 128 * 4;
constexpr uint8_t GREYS[4] = {0, 50, 100, 180};
constexpr int SUBPALETTE = 2;

int ValueAt(int x, int y) { return (x + 2 * y + x * y) % 4; }

// Page 0 in a pattern of the four values, palette memory of distinct colours, tiles 0-1 selected.
void Prepare()
{
    g.set_active_chr(0);
    g.set_spr8x16mode(false);
    std::span<uint8_t> page = krl::bytes(qor::ChrWorkingCopy(0)).Span(0, COPY_BYTES);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const size_t at = static_cast<size_t>((y * 128 + x) * 4);
            page[at] = page[at + 1] = page[at + 2] = GREYS[ValueAt(x, y)];
            page[at + 3] = 255;
        }
    qor::RefillChrSurface(0);
    krl::BufferBytes memory = krl::bytes(g.buffer_dat_nes());
    for (int entry = 0; entry < 32; ++entry)
        memory[entry] = static_cast<uint8_t>(entry + 1);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
    g.set_activecolindex(4 * SUBPALETTE + 1);
    g.set_lastcontextselection(2);
    g.set_activetool(7);
    g.set_chrtileselection(0, 0);
    g.set_chrtileselection(1, 1);
    krl::CallScript(GetAllSelectedChrTiles);
}

struct Rgb {
    int r, g, b;
};
std::vector<Rgb> SubpaletteColours(int subpalette)
{
    std::vector<Rgb> colours;
    for (int value = 0; value < 4; ++value) {
        const krl::Value colour = g.nespalette(krl::CallScript(GetIndexedColor, 4 * subpalette + value).Int());
        colours.push_back({krl::colour_get_red(colour).Int(), krl::colour_get_green(colour).Int(),
            krl::colour_get_blue(colour).Int()});
    }
    return colours;
}

// Sub-palette `subpalette`'s four colours as the reference of palette memory gives them.
std::vector<Rgb> ReferenceColours(const reference::ColourTable& table, int subpalette)
{
    std::vector<Rgb> colours;
    for (int value = 0; value < 4; ++value) {
        const reference::Rgb colour = table[static_cast<size_t>(4 * subpalette + value)];
        colours.push_back({colour.red, colour.green, colour.blue});
    }
    return colours;
}

// The clipboard's PNG: `width` x 8, opaque, each pixel of values 1-3 in the colours `cellColours`
// gives for its column (value 0 is the background colour, whichever entry shows it).
template <typename CellColours>
void ExpectPicture(const std::string& png, uint32_t width, CellColours cellColours)
{
    sorvex::Image image;
    ASSERT_TRUE(sorvex::DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, 8u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const size_t at = static_cast<size_t>((y * static_cast<int>(width) + x) * 4);
            ASSERT_EQ(image.rgba[at + 3], 255) << x << "," << y;
            if (ValueAt(x, y) == 0)
                continue;
            const Rgb expected = cellColours(x)[static_cast<size_t>(ValueAt(x, y))];
            EXPECT_EQ(image.rgba[at], expected.r) << x << "," << y;
            EXPECT_EQ(image.rgba[at + 1], expected.g) << x << "," << y;
            EXPECT_EQ(image.rgba[at + 2], expected.b) << x << "," << y;
        }
}

TYPED_TEST(StampCopyExport, TheClipboardHoldsTheCopyInTheActiveSubpalettesColours)
{
    static std::vector<Rgb> colours;
    static std::string png;
    static double instances;
    static bool leftOver;
    const std::string temporary = this->root + "/save/_qor_tempclipboarddata.png";
    ExpectCleanRun(this->Run([&](int frame) {
        if (frame < 2)
            return true;
        if (frame == 2) {
            Prepare();
            colours = SubpaletteColours(SUBPALETTE);
            krl::CallScript(StampCopyExternal);
            EXPECT_EQ(g.stampCopyW(), 16);
            return true;
        }
        // After the draw pass.
        instances = krl::instance_number(qor::object::obj_clipboard).Real();
        leftOver = std::filesystem::exists(temporary);
        png = this->ClipboardPng();
        return false;
    }));
    EXPECT_EQ(instances, 0);
    EXPECT_FALSE(leftOver);
    ExpectPicture(png, 16, [](int) { return colours; });
}

// An entry of each value in each of the eight sub-palettes, copied in turn: each copy shows in its
// entry's sub-palette, never in a neighbour's.
TYPED_TEST(StampCopyExport, EveryEntryCopiesInItsOwnSubpalette)
{
    constexpr int ENTRIES = 32;
    static std::vector<std::string> pngs;
    static reference::ColourTable table;
    pngs.clear();
    ExpectCleanRun(this->Run([&](int frame) {
        if (frame < 2)
            return true;
        const int entry = (frame - 2) / 2;
        if (frame == 2) {
            Prepare();
            DistinctPalette();
            table = PaletteMemoryColours();
        }
        if (frame % 2 == 0) {
            g.set_activecolindex(entry);
            krl::CallScript(StampCopyExternal);
            return true;
        }
        // After the draw pass.
        pngs.push_back(this->ClipboardPng());
        return entry + 1 < ENTRIES;
    }));
    ASSERT_EQ(pngs.size(), static_cast<size_t>(ENTRIES));
    for (int entry = 0; entry < ENTRIES; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        ExpectPicture(
            pngs[static_cast<size_t>(entry)], 16, [entry](int) { return ReferenceColours(table, entry / 4); });
    }
}

// Nametable cells 0-3 of row 0 show tiles 0-3; the first two use sub-palette 1, the next two 3.
TYPED_TEST(StampCopyExport, ANametableCopyShowsEachCellInItsOwnAttributesColours)
{
    static std::vector<Rgb> left, right;
    static std::string png;
    ExpectCleanRun(this->Run([&](int frame) {
        if (frame < 2)
            return true;
        if (frame == 2) {
            Prepare();
            g.set_bgbank(0);
            g.set_active_nam(0);
            std::span<uint8_t> nam = qor::NametableBytes();
            std::fill(nam.begin(), nam.begin() + 1024, 0);
            for (int cell = 0; cell < 4; ++cell)
                nam[static_cast<size_t>(cell)] = static_cast<uint8_t>(cell);
            nam[960] = 1 | (3 << 2);
            krl::CallScript(SurfUpdateAll);
            left = SubpaletteColours(1);
            right = SubpaletteColours(3);
            return true;
        }
        if (frame == 3) {
            g.set_lastcontextselection(0);
            g.set_activetool(7);
            const int corners[4] = {0, 0, 3, 0};
            for (int i = 0; i < 4; ++i)
                g.set_namtileselection(i, corners[i]);
            g.set_namsell(0);
            g.set_namselu(0);
            g.set_namselr(4);
            g.set_namseld(1);
            g.set_namselw(4);
            g.set_namselh(1);
            krl::CallScript(StampCopyExternal);
            return true;
        }
        png = this->ClipboardPng();
        return false;
    }));
    ExpectPicture(png, 32, [](int x) { return x < 16 ? left : right; });
}

}  // namespace
