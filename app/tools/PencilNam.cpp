// The pencil on the nametable view: the frame's stamp read back once, each covered cell's tile
// composited with it on the CPU against the background page's working copy, Free Draw giving a
// shared tile a free copy, the attributes set, and the surfaces rebuilt from the new bytes. One
// page throughout: the background page's tiles are read, taken and written.

#include <array>

#include "AppLayer/BufferView.h"
#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "nametable/Nametable.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"
#include "shell/Shell.h"
#include "tools/Pencil.h"
#include "tools/kernels/BrushModel.h"

namespace {

constexpr int PAGE_SIDE = 128;
constexpr int TILE_BYTES = 8 * 8 * 4;
constexpr int COLUMNS = 32;
constexpr int ROWS = 30;
constexpr int NO_TILE = 256;

using Tile = std::array<uint8_t, TILE_BYTES>;

size_t RowStart(int tile, int row) { return (size_t(tile / 16 * 8 + row) * PAGE_SIDE + size_t(tile % 16 * 8)) * 4; }

Tile ReadTile(const krl::BufferBytes& page, int tile)
{
    Tile pixels{};
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(static_cast<int>(RowStart(tile, row)), 32);
        std::copy(line.begin(), line.end(), pixels.begin() + row * 32);
    }
    return pixels;
}

void WriteTile(krl::BufferBytes& page, int tile, const Tile& pixels)
{
    for (int row = 0; row < 8; ++row) {
        const auto line = page.Span(static_cast<int>(RowStart(tile, row)), 32);
        std::copy(pixels.begin() + row * 32, pixels.begin() + row * 32 + 32, line.begin());
    }
}

}  // namespace

KRL_SCRIPT(DrawPenOnNam)
{
    const int page = g.bgbank() != 0 ? 1 : 0;
    if (!g.showfreechrtiles())
        krl::CallScript(GetFreeCHRTiles, page, krl::Value());
    if (!krl::surface_exists(page == 1 ? g.chr1surf() : g.chr0surf()).Truthy()) {
        g.set_surfneedsupdate(page, true);
        return;
    }
    krl::CallScript(MakeBrushStampNam);
    const int width = krl::Value(g.stampW()).Int(), height = krl::Value(g.stampH()).Int();
    const krl::Value stampBuffer = krl::CallScript(BufferCreate, width * height * 4, 1, 1);
    krl::buffer_get_surface(stampBuffer, g.stampProceduralSurf(), 0);
    const krl::BufferBytes stampBytes(stampBuffer.Int());
    const auto stamp = stampBytes.Span(0, width * height * 4);
    krl::BufferBytes pageBytes(page == 1 ? g.buffer_chr1_rgba() : g.buffer_chr0_rgba());
    const double activePage = g.active_chr();
    g.set_active_chr(page);
    const qor::tools::Stamp rect{krl::Value(g.stampL()).Int(), krl::Value(g.stampU()).Int(),
        krl::Value(g.stampR()).Int(), krl::Value(g.stampD()).Int()};
    const bool freeDraw = g.freedraw(), pixels = g.drawpixeltoggle(), attrs = g.drawattrtoggle();
    for (const qor::tools::Cell& cell : qor::tools::Cells(rect, 8, COLUMNS, ROWS)) {
        const int shown = krl::CallScript(GetNamTile, cell.column * 8, cell.row * 8, 0).Int();
        int target = shown;
        bool newTile = false;
        if (freeDraw && !krl::CallScript(GetTileUniqueness, shown).Truthy()) {
            target = krl::CallScript(GetFreeCHRTile, false).Int();
            if (target >= NO_TILE)
                continue;
            newTile = true;
        }
        Tile pixelsAfter = ReadTile(pageBytes, shown);
        if (qor::tools::CompositeCell(pixelsAfter, stamp, width, height, 8 * cell.i, 8 * cell.j) && pixels) {
            if (newTile)
                krl::CallScript(NamSetTile, cell.column, cell.row, target, krl::Value());
            WriteTile(pageBytes, target, pixelsAfter);
            if (freeDraw)
                krl::CallScript(GetFreeCHRTiles, page, krl::Value());
        }
        if (attrs)
            krl::CallScript(
                NamSetAttr, g.active_nam(), cell.column + COLUMNS * cell.row, krl::Value(g.activecolindex()).Int() / 4);
    }
    g.set_active_chr(activePage);
    krl::CallScript(BufferDelete, stampBuffer);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(ChrChanged, page);
}
