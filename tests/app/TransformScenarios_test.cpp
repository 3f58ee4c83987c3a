// The selection commands and the tile drags driven through the real program on an X server of its
// own, ending in the project files it saved: a pixel selection on the CHR view shifted, mirrored and
// turned by its keys; three CHR tiles that the nametable shows Ctrl+dragged one tile right, which
// leaves the NES screen as it was; a 2 x 2 block of the nametable Ctrl+dragged onto another.
//
// Places are room coordinates of the 640 x 360 surface, the window at zoom 2 (PlaybackScenario.h).
// On the nametable tab, where the program starts, the nametable view starts at (35, 42) at zoom 1
// and the CHR view at (292, 42) at zoom 2 (shell/kernels/Layout.h); the Oam menu's title at x 140.
// S takes the select tool, A the Tile tool; both select with the right button.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../emulator/ScreenReference.h"
#include "MenuClickScenario.h"
#include "PlaybackScenario.h"
#include "ScenarioFiles.h"
#include "tools/kernels/TransformReference_test.h"

namespace {

using Bytes = std::vector<uint8_t>;
using qor::tools::Image;
using qor::tools::SelectionKind;
using qor::tools::SelectionRectangle;
using qor::tools::Transform;

constexpr int NAM_X = 35, NAM_Y = 42;
constexpr int CHR_X = 292, CHR_Y = 42, CHR_ZOOM = 2;
constexpr uint32_t OAM_ASSET = 3;
constexpr size_t PAGE_BYTES = 4096, NAMETABLE_BYTES = 1024, CELLS = 960;
constexpr size_t PPU_NAMETABLE_0 = 0x2000, PPU_PALETTE = 0x3F00;

struct Point {
    int x, y;
};
// The middle of page pixel (x, y) on the CHR view; of cell (column, row) on the nametable.
Point ChrPixel(int x, int y) { return {CHR_X + CHR_ZOOM * x + 1, CHR_Y + CHR_ZOOM * y + 1}; }
Point Cell(int column, int row) { return {NAM_X + 8 * column + 4, NAM_Y + 8 * row + 4}; }

std::string To(Point p) { return PlaybackScenario::MoveTo(p.x, p.y); }

// A press at `from`, the mouse moved to `to` while held, the release there, with `key` held around
// it when given; button 1 left, 3 right.
std::string Drag(Point from, Point to, int button, const std::string& key = "")
{
    const std::string b = std::to_string(button);
    const std::string down = key.empty() ? "" : "keydown " + key + " sleep 0.4 ";
    const std::string up = key.empty() ? "" : " keyup " + key + " sleep 0.4";
    return To(from) + " sleep 0.4 " + down + "mousedown " + b + " sleep 0.6 "
        + To({(from.x + to.x) / 2, (from.y + to.y) / 2}) + " sleep 0.4 " + To(to) + " sleep 0.6 mouseup " + b
        + " sleep 0.8" + up;
}

// A key pressed with a modifier held a moment around it, so the chord spans frames.
std::string Chord(const std::string& modifier, const std::string& key)
{
    return "keydown " + modifier + " sleep 0.3 key " + key + " sleep 0.3 keyup " + modifier + " sleep 0.5";
}

// A CHR page as pixel values, one pixel an RGBA entry (the value in red), 128 x 128.
Image Values(const Bytes& page)
{
    Image image{128, 128, Bytes(128 * 128 * 4, 0)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            image.rgba[static_cast<size_t>((y * 128 + x) * 4)]
                = static_cast<uint8_t>(emulator::PatternValue(page, 0, y / 8 * 16 + x / 8, x % 8, y % 8));
    return image;
}

Bytes Planes(const Image& values)
{
    Bytes page(PAGE_BYTES, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int value = values.rgba[static_cast<size_t>((y * 128 + x) * 4)];
            const size_t row = static_cast<size_t>((y / 8 * 16 + x / 8) * 16 + y % 8);
            page[row] = static_cast<uint8_t>(page[row] | (value & 1) << (7 - x % 8));
            page[row + 8] = static_cast<uint8_t>(page[row + 8] | (value >> 1) << (7 - x % 8));
        }
    return page;
}

Bytes Part(const std::string& bytes, size_t at, size_t size)
{
    return at + size <= bytes.size()
        ? Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size))
        : Bytes();
}

// The saved project's screen as the NES shows it, with both pages, nametable 0, the palettes and
// the sprites.
std::vector<int> Screen(const Bytes& chr, const Bytes& nametable, const Bytes& palette, const Bytes& oam, int control)
{
    Bytes nametables = nametable;
    nametables.insert(nametables.end(), nametable.begin(), nametable.end());
    return emulator::ScreenIndices({control & ~0x03, 0x1E, 0, 0, palette, nametables, chr, oam});
}

// Cell (column, row)'s sub-palette in a nametable's 1024 bytes, and the one way to set it.
int Palette(const Bytes& nametable, int column, int row)
{
    return nametable[CELLS + static_cast<size_t>(row / 4 * 8 + column / 4)]
        >> ((row % 4 / 2) * 4 + (column % 4 / 2) * 2)
        & 3;
}
void SetPalette(Bytes& nametable, int column, int row, int palette)
{
    uint8_t& byte = nametable[CELLS + static_cast<size_t>(row / 4 * 8 + column / 4)];
    const int shift = (row % 4 / 2) * 4 + (column % 4 / 2) * 2;
    byte = static_cast<uint8_t>((byte & ~(3 << shift)) | palette << shift);
}

class TransformScenarios : public MenuClickScenario {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) { return WriteFile(Beside(name), bytes); }
};

// A random background page; a nametable showing tiles 0-7 only, so the dragged tiles 0-2 and the
// pushed-out tile 3 appear all over it; sprites of the same tiles, which the sprite page (page 1)
// draws. With S a right drag over pixels (2, 1)-(13, 6), then Left, Shift+Right and Ctrl+Right. With
// A a right drag over tiles 0-2 and a Ctrl+drag of them one tile right; saved. A right drag over
// cells (4, 4)-(5, 5) and a Ctrl+drag of them onto (10, 6); saved.
TEST_F(TransformScenarios, CommandsAndTileDragsReachTheSavedBytesAndTheChrDragKeepsTheScreen)
{
    std::mt19937 random(5);
    Bytes page(PAGE_BYTES), nametable(NAMETABLE_BYTES), oam(256);
    for (uint8_t& byte : page)
        byte = static_cast<uint8_t>(random());
    for (size_t at = 0; at < NAMETABLE_BYTES; ++at)
        nametable[at] = static_cast<uint8_t>(at < CELLS ? random() % 8 : random());
    for (size_t at = 0; at < oam.size(); ++at)
        oam[at] = static_cast<uint8_t>(at % 4 == 0 ? random() % 200 : at % 4 == 1 ? random() % 8 : random());
    const std::filesystem::path first = Beside("commands.qor"), second = Beside("cells.qor");
    ASSERT_TRUE(
        StartWith({Write("page.chr", page), Write("screen.nam", nametable), Write("sprites.oam", oam), first, second}))
        << scenario.Output() << scenario.LastPlace();
    Click(MenuEntry(CHRS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(1));
    Click(MenuEntry(NAMS_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(2));
    Click(MenuEntry(OAM_MENU, 1));
    ASSERT_TRUE(scenario.WaitForDialogs(3));

    // The commands on the pixel selection.
    Image values = Values(page);
    const SelectionRectangle selected{SelectionKind::Pixel, 2, 1, 12, 6};
    const SelectionRectangle square{SelectionKind::Pixel, 2, 1, 6, 6};
    values = qor::tools::Transformed(values, selected, Transform::ShiftLeft);
    values = qor::tools::Transformed(values, selected, Transform::FlipH);
    values = qor::tools::Transformed(values, square, Transform::RotateR);
    const Bytes commanded = Planes(values);
    // The drag: positions 0-3 hold the old 3, 0, 1, 2, the nametable follows; the sprites are drawn
    // from the other page and keep their bytes.
    Bytes dragged = commanded;
    for (size_t position = 0; position < 4; ++position)
        std::copy_n(commanded.begin() + static_cast<long>((position + 3) % 4 * 16), 16,
            dragged.begin() + static_cast<long>(position * 16));
    Bytes followed = nametable;
    for (size_t cell = 0; cell < CELLS; ++cell)
        if (followed[cell] < 4)
            followed[cell] = static_cast<uint8_t>((followed[cell] + 1) % 4);

    Click("key s sleep 0.5 " + Drag(ChrPixel(2, 1), ChrPixel(13, 6), 3) + " key Left sleep 0.5 "
        + Chord("shift", "Right") + " " + Chord("ctrl", "Right") + " key a sleep 0.5 "
        + Drag(ChrPixel(1, 4), ChrPixel(17, 4), 3) + " " + Drag(ChrPixel(1, 4), ChrPixel(9, 4), 1, "ctrl") + " "
        + MenuEntry(FILE_MENU, SAVE_AS));
    const std::string afterDrag = scenario.WaitForFile(
        first, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(60));
    ASSERT_EQ(afterDrag.size(), PROJECT_BYTES) << scenario.Output();
    const std::string ppu = ProjectAsset(afterDrag, PPU_IMAGE);
    const Bytes chr = Part(ppu, 0, 2 * PAGE_BYTES), savedNametable = Part(ppu, PPU_NAMETABLE_0, NAMETABLE_BYTES);
    const Bytes palette = Part(ppu, PPU_PALETTE, 32);
    const std::string oamAsset = ProjectAsset(afterDrag, OAM_ASSET), registers = ProjectAsset(afterDrag, REGISTERS);
    ASSERT_EQ(chr.size(), 2 * PAGE_BYTES);
    ASSERT_EQ(savedNametable.size(), NAMETABLE_BYTES);
    ASSERT_EQ(registers.size(), 32u);
    EXPECT_EQ(Bytes(chr.begin(), chr.begin() + PAGE_BYTES), dragged) << "page 0 after the commands and the drag";
    EXPECT_EQ(savedNametable, followed) << "tiles remapped, attributes kept";
    EXPECT_EQ(Bytes(oamAsset.begin(), oamAsset.end()), oam);
    Bytes before = chr;
    std::copy(commanded.begin(), commanded.end(), before.begin());
    const int control = static_cast<uint8_t>(registers[0]);
    EXPECT_EQ(Screen(chr, savedNametable, palette, oam, control), Screen(before, nametable, palette, oam, control))
        << "the NES screen is unchanged by the CHR drag";

    // The 2 x 2 block onto the separate 2 x 2 at (10, 6): tiles and quadrant palettes exchanged.
    ASSERT_TRUE(scenario.WaitForDialogs(4));
    Bytes exchanged = followed;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            std::swap(exchanged[static_cast<size_t>((4 + r) * 32 + 4 + c)],
                exchanged[static_cast<size_t>((6 + r) * 32 + 10 + c)]);
    const int moved = Palette(followed, 4, 4), covered = Palette(followed, 10, 6);
    SetPalette(exchanged, 10, 6, moved);
    SetPalette(exchanged, 4, 4, covered);
    Click(Drag(Cell(4, 4), Cell(5, 5), 3) + " " + Drag(Cell(4, 4), Cell(10, 6), 1, "ctrl") + " "
        + MenuEntry(FILE_MENU, SAVE_AS));
    const std::string afterCells = scenario.WaitForFile(
        second, [](const std::string& bytes) { return bytes.size() == PROJECT_BYTES; }, std::chrono::seconds(60));
    ASSERT_EQ(afterCells.size(), PROJECT_BYTES) << scenario.Output();
    const std::string cells = ProjectAsset(afterCells, PPU_IMAGE);
    EXPECT_EQ(Part(cells, PPU_NAMETABLE_0, NAMETABLE_BYTES), exchanged);
    EXPECT_EQ(Part(cells, 0, PAGE_BYTES), dragged) << "the cells' drag leaves the page";
}

}  // namespace
