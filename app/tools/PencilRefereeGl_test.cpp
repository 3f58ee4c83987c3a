// The pencil on the nametable view and the sprite screen held against a referee written here: the
// same strokes walked cell by cell on the GPU, each cell composited on small surfaces, drawn onto
// the page surface and the whole page read back after each changed cell: the slow way round. The
// referee keeps the editor's rules on the edges: cells off the picture are skipped, the walk stops at
// the stamp's last whole cell, one page is read and written throughout, and a new sprite the brush
// leaves blank leaves its parked entry as it was. From one seeded document both ways must leave the
// same working copies, nametables and OAM; and the views the editor's stroke rebuilt show the
// reference renderer's pictures of its bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "harness/OffscreenGlHarness.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/Pencil.h"
#include "tools/ViewsReference_test.h"

namespace {

using Bytes = std::vector<uint8_t>;
using PencilReferee = OffscreenGlHarness;

constexpr int FIRST_BLANK_TILE = 192;  // tiles from here on are blank and shown nowhere: free
constexpr int SHARED_TILES = 48;       // most cells show one of these, many times over
constexpr int NO_TILE = 256;
constexpr int SPRITES = 64;
constexpr int U8 = 1;
constexpr uint8_t GREYS[] = {0, 50, 100, 180};

krl::Value PageSurface(int page) { return page == 1 ? g.chr1surf() : g.chr0surf(); }
int WorkingCopy(int page) { return page == 1 ? g.buffer_chr1_rgba() : g.buffer_chr0_rgba(); }
double Corner(int tile, bool down) { return down ? (tile / 16) * 8 : (tile % 16) * 8; }

struct Document {
    Bytes page0, page1, nametables, oam;
    bool operator==(const Document&) const = default;
};

Document Capture()
{
    return {AppHarness::BufferBytes(g.buffer_chr0_rgba()), AppHarness::BufferBytes(g.buffer_chr1_rgba()),
        AppHarness::BufferBytes(g.buffer_nam_nes()), AppHarness::BufferBytes(g.buffer_oam_nes())};
}

void Put(int buffer, const Bytes& bytes)
{
    krl::BufferBytes view = krl::bytes(buffer);
    std::copy(bytes.begin(), bytes.end(), view.Span(0, static_cast<int>(bytes.size())).begin());
}

void Restore(const Document& document)
{
    Put(g.buffer_chr0_rgba(), document.page0);
    Put(g.buffer_chr1_rgba(), document.page1);
    Put(g.buffer_nam_nes(), document.nametables);
    Put(g.buffer_oam_nes(), document.oam);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

// Both pages random below FIRST_BLANK_TILE; every nametable's cells mostly shared tiles, every
// seventh cell a tile of its own; OAM a mix of parked sprites, sprites of sub-palette `subpalette`
// on the grid and others anywhere.
void Seed(std::mt19937& random, int subpalette)
{
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (int at = 0; at < 2 * 4096; ++at)
        chr[at] = (at % 4096) / 16 < FIRST_BLANK_TILE ? static_cast<uint8_t>(random()) : 0;
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(PrerenderChr, 1);
    krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    for (int at = 0; at < 4096; ++at) {
        const int cell = at % 1024;
        if (cell >= 960)
            nametables[at] = static_cast<uint8_t>(random());
        else
            nametables[at] = static_cast<uint8_t>(cell % 7 == 0 ? SHARED_TILES + cell / 7 : random() % SHARED_TILES);
    }
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int n = 0; n < SPRITES; ++n) {
        const unsigned kind = random() % 4;
        const uint8_t tile = static_cast<uint8_t>(random() % FIRST_BLANK_TILE);
        uint8_t y = static_cast<uint8_t>(random() % 240), x = static_cast<uint8_t>(random());
        uint8_t attributes = static_cast<uint8_t>(((subpalette + 1 + random() % 3) % 4) | (random() & 0xE0));
        if (kind == 0)
            y = static_cast<uint8_t>(240 + random() % 16);
        if (kind == 1) {
            y = static_cast<uint8_t>(8 * (random() % 30));
            x = static_cast<uint8_t>(8 * (random() % 32));
            attributes = static_cast<uint8_t>(subpalette);
        }
        oam[4 * n] = y;
        oam[4 * n + 1] = tile;
        oam[4 * n + 2] = attributes;
        oam[4 * n + 3] = x;
    }
    g.set_showfreechrtiles(false);
    g.set_spr8x16mode(0);
    g.set_spritelimit(0);
    g.set_active_nam(0);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

// The nametable pencil's walk, one page read-back per changed cell.
void RefereeNam()
{
    const int page = g.bgbank() != 0 ? 1 : 0;
    if (!g.showfreechrtiles())
        krl::CallScript(GetFreeCHRTiles, page, krl::Value());
    krl::CallScript(MakeBrushStampNam);
    g.set_active_chr(page);
    const krl::Value surface = PageSurface(page);
    const krl::Value cellSurface = krl::CallScript(SurfaceCreate, 8, 8),
                     oldSurface = krl::CallScript(SurfaceCreate, 8, 8);
    const krl::Value cellBuffer = krl::CallScript(BufferCreate, 256, 1, 1);
    const krl::Value oldBuffer = krl::CallScript(BufferCreate, 256, 1, 1);
    const int left = g.stampL(), top = g.stampU();
    const int columns = g.stampW() / 8, rows = g.stampH() / 8;
    const bool freeDraw = g.freedraw(), pixels = g.drawpixeltoggle();
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int px = left + 8 * i, py = top + 8 * j;
            if (px < 0 || py < 0 || px >= 256 || py >= 240)
                continue;
            const int shown = krl::CallScript(GetNamTile, px, py, 0).Int();
            int tile = shown;
            bool newTile = false;
            if (freeDraw && !krl::CallScript(GetTileUniqueness, shown).Truthy()) {
                tile = krl::CallScript(GetFreeCHRTile, false).Int();
                if (tile >= NO_TILE)
                    continue;
                newTile = true;
            }
            krl::surface_set_target(oldSurface);
            krl::draw_clear_alpha(0, 0);
            krl::CallScript(DrawBGColorRect, 0, 0, 8, 8, krl::Value());
            krl::draw_surface_part(surface, Corner(shown, false), Corner(shown, true), 8, 8, 0, 0);
            krl::surface_reset_target();
            krl::buffer_get_surface(oldBuffer, oldSurface, 0);
            krl::surface_set_target(cellSurface);
            krl::draw_clear_alpha(0, 0);
            krl::CallScript(DrawBGColorRect, 0, 0, 8, 8, krl::Value());
            krl::draw_surface(oldSurface, 0, 0);
            krl::draw_surface_part(g.stampProceduralSurf(), 8 * i, 8 * j, 8, 8, 0, 0);
            krl::surface_reset_target();
            krl::buffer_get_surface(cellBuffer, cellSurface, 0);
            if (!krl::CallScript(BufferCompare, cellBuffer, oldBuffer).Truthy()) {
                if (newTile && pixels)
                    krl::CallScript(NamSetTile, px / 8, py / 8, tile, krl::Value());
                krl::surface_set_target(surface);
                if (pixels)
                    krl::draw_surface(cellSurface, Corner(tile, false), Corner(tile, true));
                krl::surface_reset_target();
                krl::buffer_get_surface(WorkingCopy(page), surface, 0);
                if (freeDraw)
                    krl::CallScript(GetFreeCHRTiles, page, krl::Value());
            }
            if (g.drawattrtoggle())
                krl::CallScript(NamSetAttr, g.active_nam(), px / 8 + 32 * (py / 8), g.activecolindex() / 4);
        }
    }
    krl::CallScript(BufferDelete, cellBuffer);
    krl::CallScript(BufferDelete, oldBuffer);
    krl::CallScript(SurfaceFree, cellSurface);
    krl::CallScript(SurfaceFree, oldSurface);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(ChrChanged, page);
}

// The sprite pencil's walk, one page read-back per handled cell.
void RefereeOam()
{
    krl::CallScript(UpdateUsedSprites);
    if (!g.showfreechrtiles()) {
        krl::CallScript(GetFreeCHRTiles, 0, krl::Value());
        krl::CallScript(GetFreeCHRTiles, 1, krl::Value());
    }
    krl::CallScript(MakeBrushStamp, true);
    const int palette = g.activecolindex() / 4;
    krl::CallScript(InitSpritesGrid);  // every cell -1 before the rebuild
    ASSERT_FALSE(krl::CallScript(UpdateSpritesGrid, palette, 8).Truthy()) << "the seeds keep the grid";
    const int page = g.sprbank() != 0 ? 1 : 0;
    g.set_active_chr(page);
    const krl::Value surface = PageSurface(page), oam = g.buffer_oam_nes();
    const int left = g.stampL(), top = g.stampU();
    const int columns = g.stampW() / 8, rows = g.stampH() / 8;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int px = left + 8 * i, py = top + 8 * j;
            if (px >= 256 || py >= 240)
                continue;
            const krl::Value found = g.spritesgrid()[px / 8][py / 8];
            const bool placed = !krl::is_array(found).Truthy();
            int n = SPRITES, tile = NO_TILE;
            if (!placed) {
                n = found[0].Int();
                tile = found[1].Int();
            } else {
                n = 0;
                while (n < SPRITES && g.usedsprites()[n].Truthy())
                    ++n;
                if (n < SPRITES)
                    tile = krl::CallScript(GetFreeCHRTile, krl::Value()).Int();
            }
            if (n >= SPRITES || tile >= NO_TILE)
                continue;
            Bytes parked;
            for (int k = 0; k < 4; ++k)
                parked.push_back(static_cast<uint8_t>(krl::buffer_peek(oam, 4 * n + k, U8).Int()));
            const int entry[] = {py, tile, palette % 4, px};
            for (int k = 0; k < 4; ++k)
                krl::buffer_poke(oam, 4 * n + k, U8, entry[k]);
            krl::surface_set_target(surface);
            krl::draw_surface_part(
                g.stampProceduralSurf(), 8 * i, 8 * j + 1, 8, 8, Corner(tile, false), Corner(tile, true));
            krl::surface_reset_target();
            krl::Value used = g.usedsprites();
            used.SetAt(n, true);
            g.set_usedsprites(used);
            krl::Value grid = g.spritesgrid();
            krl::Value cells = grid[px / 8];
            cells.SetAt(py / 8, krl::Value::Array({n, tile, palette}));
            grid.SetAt(px / 8, cells);
            g.set_spritesgrid(grid);
            krl::buffer_get_surface(WorkingCopy(page), surface, 0);
            krl::CallScript(GetFreeCHRTiles, page, krl::Value());
            krl::CallScript(DeleteBlankSprites);
            // A new sprite hidden again takes nothing: its entry as it was, its tile free again.
            if (placed && krl::buffer_peek(oam, 4 * n, U8).Int() >= 240) {
                for (int k = 0; k < 4; ++k)
                    krl::buffer_poke(oam, 4 * n + k, U8, parked[static_cast<size_t>(k)]);
                krl::CallScript(GetFreeCHRTiles, page, krl::Value());
            }
        }
    }
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(DeleteBlankSprites);
    krl::CallScript(ChrChanged, page);
}

// Where two byte lists first differ, for the failure message.
std::string FirstDifference(const Bytes& got, const Bytes& expected)
{
    const auto [at, other] = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    if (at == got.end() && other == expected.end())
        return "";
    return "byte " + std::to_string(at - got.begin()) + " of " + std::to_string(got.size());
}

void ExpectSame(const Document& got, const Document& expected)
{
    EXPECT_EQ(FirstDifference(got.page0, expected.page0), "") << "page 0's working copy";
    EXPECT_EQ(FirstDifference(got.page1, expected.page1), "") << "page 1's working copy";
    EXPECT_EQ(FirstDifference(got.nametables, expected.nametables), "") << "the nametables";
    EXPECT_EQ(FirstDifference(got.oam, expected.oam), "") << "the OAM";
}

struct Stroke {
    unsigned seed;
    bool sprites;  // the sprite screen, else the nametable view
    int page;      // bgbank or sprbank
    int size;
    bool freeDraw, pixels, attrs;
    int subpalette;  // of the sprites; the nametable strokes pick one per segment
};

// A stroke of segments from a random start, each step up to 40 pixels, kept on the picture, each
// in a random colour; the pointer variables and the colour set as the palette panel sets them.
template <typename Draw>
void Paint(const Stroke& stroke, unsigned seed, Draw draw)
{
    std::mt19937 random(seed);
    int x = static_cast<int>(random() % 256), y = static_cast<int>(random() % 240);
    for (int segment = 0; segment < 6; ++segment) {
        g.set_nampixelyoldx(x);
        g.set_nampixelyoldy(y);
        if (segment > 0) {
            x = std::clamp(x + static_cast<int>(random() % 81) - 40, 0, 255);
            y = std::clamp(y + static_cast<int>(random() % 81) - 40, 0, 239);
        }
        g.set_nampixelx(x);
        g.set_nampixely(y);
        const int value = static_cast<int>(random() % 4);
        const int subpalette = stroke.sprites ? 4 + stroke.subpalette : static_cast<int>(random() % 4);
        g.set_activecolindex(4 * subpalette + value);
        g.set_truecolor(krl::make_color_rgb(GREYS[value], GREYS[value], GREYS[value]).Int());
        draw();
    }
}

void Prepare(const Stroke& stroke)
{
    g.set_pensize(stroke.size);
    g.set_freedraw(stroke.freeDraw);
    g.set_drawpixeltoggle(stroke.pixels);
    g.set_drawattrtoggle(stroke.attrs);
    if (stroke.sprites)
        g.set_sprbank(stroke.page);
    else
        g.set_bgbank(stroke.page);
    g.set_active_chr(stroke.page);
}

TEST_F(PencilReferee, SeededStrokesLeaveTheBytesOfThePerCellWalk)
{
    const Stroke strokes[] = {
        {1, false, 0, 1, false, true, true, 0},
        {2, false, 1, 4, true, true, true, 0},
        {3, false, 0, 32, true, true, false, 0},  // more shared cells than free tiles
        {4, false, 0, 8, true, false, true, 0},
        {5, false, 1, 2, false, true, true, 0},
        {6, false, 0, 1, true, true, true, 0},
        {7, true, 0, 1, false, true, true, 2},
        {8, true, 1, 4, false, true, true, 0},
        {9, true, 1, 32, false, true, true, 3},
        {10, true, 0, 8, false, true, true, 1},
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const Stroke& stroke : strokes) {
            SCOPED_TRACE("seed " + std::to_string(stroke.seed));
            std::mt19937 random(stroke.seed);
            Seed(random, stroke.subpalette);
            Prepare(stroke);
            const Document seeded = Capture();
            Paint(stroke, stroke.seed, [&] {
                if (stroke.sprites)
                    krl::CallScript(DrawPenOnOam);
                else
                    krl::CallScript(DrawPenOnNam);
            });
            const Document drawn = Capture();
            tools_test::ExpectViewsShowTheBytes("stroke-" + std::to_string(stroke.seed));
            EXPECT_FALSE(drawn == seeded) << "the stroke changes something";
            Restore(seeded);
            Prepare(stroke);
            Paint(stroke, stroke.seed, [&] {
                if (stroke.sprites)
                    RefereeOam();
                else
                    RefereeNam();
            });
            ExpectSame(drawn, Capture());
        }
    }));
}

}  // namespace
