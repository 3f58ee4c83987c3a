// Copy, cut and paste through the real program on an X server of its own: xdotool selects on the
// views, types the Edit keys and saves; the saved project holds the CHR, nametable and attribute
// bytes the test works out itself. Copy Export and Paste Import meet xclip on that server's
// clipboard.
//
// Places are room coordinates of the 640 x 360 surface (the window at (160, 90), zoom 2). On the
// nametable tab the nametable view starts at (35, 42) at zoom 1 and the CHR view at (292, 42) at
// zoom 2 (shell/kernels/Layout.h); the menu places are MenuClickScenario's and NametableScenarios'.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MenuClickScenario.h"
#include "Pixels.h"
#include "PlaybackScenario.h"
#include "ScenarioFiles.h"
#include "document/kernels/DefaultPalettes.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int NAM_X = 35, NAM_Y = 42, CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;
constexpr size_t PAGE_BYTES = 4096, NAMETABLE_BYTES = 1024, NAMETABLES_AT = 0x2000;
constexpr uint8_t EMPTY_TILE = 255;

struct Point {
    int x, y;
};

Point ChrPixel(int x, int y) { return {CHR_X + CHR_ZOOM * x + 1, CHR_Y + CHR_ZOOM * y + 1}; }
Point NamCell(int column, int row) { return {NAM_X + 8 * column + 4, NAM_Y + 8 * row + 4}; }

std::string MoveTo(Point room) { return PlaybackScenario::MoveTo(room.x, room.y) + " sleep 0.4"; }

// A press of `button` at one place, moved to another while held (the same place for a click).
std::string Drag(int button, Point from, Point to)
{
    const std::string b = std::to_string(button);
    return MoveTo(from) + " mousedown " + b + " sleep 0.6 " + MoveTo(to) + " sleep 0.6 mouseup " + b + " sleep 0.8";
}

// A chord typed as a user types it, then time for the program's frame.
std::string Keys(const std::string& chord) { return "key " + chord + " sleep 0.8"; }

// Where two byte strings differ, as text (the first few places); empty when they are equal.
std::string Differences(const Bytes& got, const Bytes& expected)
{
    if (got.size() != expected.size())
        return std::to_string(got.size()) + " bytes for " + std::to_string(expected.size());
    std::string text;
    int shown = 0;
    for (size_t at = 0; at < got.size() && shown < 8; ++at) {
        if (got[at] != expected[at]) {
            text += "at " + std::to_string(at) + ": " + std::to_string(got[at]) + " for " + std::to_string(expected[at])
                + "; ";
            ++shown;
        }
    }
    return text;
}

// A CHR page's pixel values, 128 x 128 in 8x8 tile order, and back.
class PageValues {
public:
    explicit PageValues(const Bytes& page) : m_values(128 * 128)
    {
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const size_t row = static_cast<size_t>((y / 8 * 16 + x / 8) * 16 + y % 8);
                At(x, y) = ((page[row] >> (7 - x % 8)) & 1) | (((page[row + 8] >> (7 - x % 8)) & 1) << 1);
            }
    }
    int& At(int x, int y) { return m_values[static_cast<size_t>(y * 128 + x)]; }
    int At(int x, int y) const { return m_values[static_cast<size_t>(y * 128 + x)]; }
    Bytes Page() const
    {
        Bytes page(PAGE_BYTES, 0);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const int value = m_values[static_cast<size_t>(y * 128 + x)];
                const size_t row = static_cast<size_t>((y / 8 * 16 + x / 8) * 16 + y % 8);
                page[row] |= static_cast<uint8_t>((value & 1) << (7 - x % 8));
                page[row + 8] |= static_cast<uint8_t>((value >> 1) << (7 - x % 8));
            }
        return page;
    }

private:
    std::vector<int> m_values;
};

// Nametable 0's tile ids and attribute quadrants.
struct Nametable {
    Bytes bytes;
    uint8_t& Tile(int column, int row) { return bytes[static_cast<size_t>(row * 32 + column)]; }
    int Palette(int column, int row) const { return (bytes[Attribute(column, row)] >> Shift(column, row)) & 3; }
    void SetPalette(int column, int row, int palette)
    {
        uint8_t& byte = bytes[Attribute(column, row)];
        byte = static_cast<uint8_t>((byte & ~(3 << Shift(column, row))) | (palette << Shift(column, row)));
    }

private:
    static size_t Attribute(int column, int row) { return static_cast<size_t>(960 + row / 4 * 8 + column / 4); }
    static int Shift(int column, int row) { return (row % 4 / 2) * 4 + (column % 4 / 2) * 2; }
};

// The colour the default palettes give entry `entry`, as 0xRRGGBB.
uint32_t EntryColour(int entry)
{
    return qor::document::DEFAULT_SYSTEM_PALETTE[qor::document::DEFAULT_PALETTE[static_cast<size_t>(entry)]];
}

class ClipboardScenarios : public MenuClickScenario {
protected:
    // The program up with the CHR page and the four nametables imported (Chrs 1 "Import Background
    // CHR", Nams 1 "Import Binary"); the saves then answered with `saves` in turn.
    void StartWithImports(const std::vector<std::filesystem::path>& saves)
    {
        std::vector<std::filesystem::path> answers
            = {WriteFile(Beside("page.chr"), chr), WriteFile(Beside("four.nam"), nametables)};
        answers.insert(answers.end(), saves.begin(), saves.end());
        ASSERT_TRUE(StartWith(answers)) << scenario.Output() << scenario.LastPlace();
        Click(MenuEntry(CHRS_MENU, 1));
        ASSERT_TRUE(scenario.WaitForDialogs(1));
        Click(MenuEntry(NAMS_MENU, 1));
        ASSERT_TRUE(scenario.WaitForDialogs(2));
    }

    // The saved project's CHR page 0 and nametable 0.
    struct Saved {
        Bytes page, nametable;
    };
    Saved SaveTo(const std::filesystem::path& path)
    {
        const std::string image = ProjectAsset(SaveAs(path), PPU_IMAGE);
        if (image.size() < NAMETABLES_AT + NAMETABLE_BYTES)
            return {};
        return {Bytes(image.begin(), image.begin() + PAGE_BYTES),
            Bytes(image.begin() + NAMETABLES_AT, image.begin() + NAMETABLES_AT + NAMETABLE_BYTES)};
    }

    // What the clipboard holds as image/png, once `done` accepts its decoded picture.
    sorvex::Image WaitForClipboardImage(const std::function<bool(const sorvex::Image&)>& done)
    {
        const std::filesystem::path file = Beside("clipboard.png");
        sorvex::Image image;
        PlaybackScenario::WaitUntil([&] {
            scenario.OnDisplay("xclip -selection clipboard -o -t image/png > '" + file.string() + "'");
            const std::string png = ReadAll(file);
            image = {};
            return sorvex::DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size(), image) && done(image);
        });
        return image;
    }

    static bool HaveXclip() { return std::system("command -v xclip > /dev/null 2>&1") == 0; }

    const Bytes chr = RandomBytes(PAGE_BYTES, 11), nametables = RandomBytes(4 * NAMETABLE_BYTES, 12);
};

// With the select tool, a 12 x 8 pixel area copied on the CHR view and pasted at a one-pixel
// selection; with the tile tool (Super Tiling on), a 2 x 2 block of cells cut, pasted with a click
// and with a drag over three cells, which pastes on the copy's 16-pixel grid from its press: at the
// press and two cells on. Saved after the pastes, after Ctrl+Z and after Ctrl+Y: the undo takes back
// the drag's paste alone.
TEST_F(ClipboardScenarios, CopyCutAndPasteReachTheSavedBytesOneUndoLevelAGesture)
{
    const std::filesystem::path pasted = Beside("pasted.qor"), undone = Beside("undone.qor"),
                                redone = Beside("redone.qor");
    StartWithImports({pasted, undone, redone});
    if (HasFatalFailure())
        return;

    Click("key s sleep 0.5 " + Drag(3, ChrPixel(5, 3), ChrPixel(16, 10)) + " " + Keys("ctrl+c") + " "
        + Drag(3, ChrPixel(40, 24), ChrPixel(40, 24)) + " " + Keys("ctrl+v"));
    Click("key a sleep 0.5 " + Drag(3, NamCell(4, 4), NamCell(5, 5)) + " " + Keys("ctrl+x") + " "
        + Drag(1, NamCell(10, 10), NamCell(10, 10)) + " " + Drag(1, NamCell(20, 4), NamCell(23, 4)));

    PageValues values(chr);
    const PageValues before = values;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            values.At(40 + x, 24 + y) = before.At(5 + x, 3 + y);
    const Bytes page = values.Page();

    Nametable original{Bytes(nametables.begin(), nametables.begin() + NAMETABLE_BYTES)};
    Nametable cut = original;
    // The cut cells lie in one attribute quadrant, whose palette the right press took as the drawing
    // colour's: the cut writes it back unchanged.
    const int palette = original.Palette(4, 4);
    for (int row = 4; row < 6; ++row)
        for (int column = 4; column < 6; ++column)
            cut.Tile(column, row) = EMPTY_TILE;
    const auto pasteAt = [&](Nametable& nametable, int column, int row) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                nametable.Tile(column + x, row + y) = original.Tile(4 + x, 4 + y);
                nametable.SetPalette(column + x, row + y, palette);
            }
    };
    Nametable clicked = cut;
    pasteAt(clicked, 10, 10);
    Nametable dragged = clicked;
    pasteAt(dragged, 20, 4);
    pasteAt(dragged, 22, 4);

    const Saved first = SaveTo(pasted);
    EXPECT_EQ(Differences(first.page, page), "") << scenario.Output();
    EXPECT_EQ(Differences(first.nametable, dragged.bytes), "") << "after the pastes";

    Click(Keys("ctrl+z"));
    EXPECT_EQ(Differences(SaveTo(undone).nametable, clicked.bytes), "") << "after Ctrl+Z";
    Click(Keys("ctrl+y"));
    const Saved last = SaveTo(redone);
    EXPECT_EQ(Differences(last.nametable, dragged.bytes), "") << "after Ctrl+Y";
    EXPECT_EQ(Differences(last.page, page), "");
}

// Ctrl+Shift+C on four CHR tiles, then on 4 x 2 nametable cells: the clipboard's picture each time is
// opaque, the tiles in sub-palette 0's colours (the drawing colour's at the start), each cell in its
// own attribute's; no temporary file is left in the save area.
TEST_F(ClipboardScenarios, CopyExportPutsTheAreaInItsColoursOnTheClipboard)
{
    if (!HaveXclip())
        GTEST_SKIP() << "xclip is not installed";
    StartWithImports({});
    if (HasFatalFailure())
        return;
    const PageValues values(chr);
    Nametable nametable{Bytes(nametables.begin(), nametables.begin() + NAMETABLE_BYTES)};
    // The colour of pixel (x, y) of the cell's tile in `palette`, or none for value 0, which shows
    // the background colour.
    const auto expect = [&](const sorvex::Image& image, auto tileAndPalette) {
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x) {
                const uint8_t* pixel = &image.rgba[(y * image.width + x) * 4];
                ASSERT_EQ(pixel[3], 255) << x << "," << y;
                const auto [tile, palette] = tileAndPalette(static_cast<int>(x) / 8, static_cast<int>(y) / 8);
                const int value
                    = values.At(tile % 16 * 8 + static_cast<int>(x) % 8, tile / 16 * 8 + static_cast<int>(y) % 8);
                if (value == 0)
                    continue;
                const uint32_t colour = static_cast<uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2];
                ASSERT_EQ(colour, EntryColour(4 * palette + value)) << x << "," << y;
            }
    };

    Click("key a sleep 0.5 " + Drag(3, ChrPixel(4, 4), ChrPixel(12, 12)) + " " + Keys("ctrl+shift+c"));
    const sorvex::Image tiles
        = WaitForClipboardImage([](const sorvex::Image& image) { return image.width == 16 && image.height == 16; });
    ASSERT_EQ(tiles.width, 16u) << scenario.Output();
    expect(tiles, [](int column, int row) { return std::array<int, 2>{row * 16 + column, 0}; });
    EXPECT_FALSE(std::filesystem::exists(scenario.SaveArea() / "_qor_tempclipboarddata.png"));

    Click(Drag(3, NamCell(2, 6), NamCell(5, 7)) + " " + Keys("ctrl+shift+c"));
    const sorvex::Image cells
        = WaitForClipboardImage([](const sorvex::Image& image) { return image.width == 32 && image.height == 16; });
    ASSERT_EQ(cells.width, 32u) << scenario.Output();
    expect(cells, [&](int column, int row) {
        return std::array<int, 2>{nametable.Tile(2 + column, 6 + row), nametable.Palette(2 + column, 6 + row)};
    });
    EXPECT_FALSE(std::filesystem::exists(scenario.SaveArea() / "_qor_tempclipboarddata.png"));
}

// A 16 x 16 picture of four colours none of the palette's put on the clipboard by xclip; CHR tiles
// 17 to 34 selected with the tile tool, Ctrl+Shift+V, saved: pixels (8, 8) to (23, 23) take each
// colour's place in the order the colours first appear, row by row.
TEST_F(ClipboardScenarios, PasteImportReducesTheClipboardsPictureIntoTheSelectedTiles)
{
    if (!HaveXclip())
        GTEST_SKIP() << "xclip is not installed";
    const std::filesystem::path project = Beside("imported.qor");
    StartWithImports({project});
    if (HasFatalFailure())
        return;

    const std::array<std::array<uint8_t, 3>, 4> colours = {{{255, 0, 128}, {0, 128, 255}, {128, 255, 0}, {64, 0, 64}}};
    std::mt19937 random(5);
    std::vector<int> order(256);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i < 4 ? static_cast<int>(3 - i) : static_cast<int>(random() % 4);
    sorvex::Image picture{16, 16, {}};
    for (const int colour : order)
        picture.rgba.insert(picture.rgba.end(),
            {colours[static_cast<size_t>(colour)][0], colours[static_cast<size_t>(colour)][1],
                colours[static_cast<size_t>(colour)][2], 255});
    std::vector<uint8_t> png;
    ASSERT_TRUE(sorvex::EncodePng(picture, png));
    const std::filesystem::path file = WriteFile(Beside("four-colours.png"), png);
    // xclip stays behind to serve the picture: its output goes nowhere, so the call returns.
    scenario.OnDisplay("xclip -selection clipboard -t image/png -i '" + file.string() + "' > /dev/null");

    Click("key a sleep 0.5 " + Drag(3, ChrPixel(12, 12), ChrPixel(20, 20)) + " " + Keys("ctrl+shift+v"));
    // The first four pixels show colours 3, 2, 1, 0 first: colour c takes value 3 - c.
    PageValues values(chr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            values.At(8 + x, 8 + y) = 3 - order[static_cast<size_t>(y * 16 + x)];
    EXPECT_EQ(Differences(SaveTo(project).page, values.Page()), "") << scenario.Output();
}

}  // namespace
