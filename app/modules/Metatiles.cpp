// The metatile set in use: its sprites, one per metatile, rendered from the background's CHR page,
// and the three commands that grow and shrink it (modules/kernels/MetatileModel.h holds the rules).
// The sets stay outside the project and its undo.

#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "modules/Modules.h"
#include "modules/kernels/MetatileModel.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

#include <span>

namespace {

namespace nes = qor::nes;
using qor::modules::MetatileCell;

constexpr int SET_WIDTH = 1, SET_HEIGHT = 2, SET_DATA = 3;
// The side of the surface the metatiles are drawn into, within the surfaces' limits.
constexpr int ATLAS_SIDE = 1024;

int ActiveSet() { return g.active_mtt(); }

krl::Value SetInUse() { return g.assets_mtts()[ActiveSet()]; }

void StoreSet(const krl::Value& set)
{
    krl::Value sets = g.assets_mtts();
    sets.SetAt(ActiveSet(), set);
    g.set_assets_mtts(sets);
}

std::vector<double> DataOf(const krl::Value& set)
{
    const krl::Value data = set[SET_DATA];
    std::vector<double> out(static_cast<size_t>(data.ArrayLength()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = data[static_cast<int>(i)].Real();
    return out;
}

krl::Value ArrayOf(const std::vector<double>& data)
{
    krl::Value out = krl::Value::Array();
    for (size_t i = data.size(); i-- > 0;)  // the last first: the array grows once
        out.SetAt(static_cast<int>(i), data[i]);
    return out;
}

void StoreData(krl::Value set, const std::vector<double>& data)
{
    set.SetAt(SET_DATA, ArrayOf(data));
    StoreSet(set);
}

void MarkChanged()
{
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// The tiles of metatile `index` at (x, y), without the background under them.
void DrawTilesOf(double x, double y, const krl::Value& data, int index, int w, int h)
{
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const MetatileCell cell = qor::modules::Cell(index, r, c, w, h);
            if (cell.palette >= data.ArrayLength())
                return;
            krl::CallScript(Draw_tile_pixels, g.bgbank(), data[cell.tile], x + nes::TILE_SIZE * c,
                y + nes::TILE_SIZE * r, data[cell.palette], false, krl::Value());
        }
}

}  // namespace

// (x, y, data, index, width, height): metatile `index` of a set's data at (x, y) on the current
// target, over the background colour, its tiles in the page's greys; the sub-palettes reach the
// tiles only as their flip bits.
KRL_SCRIPT(DrawMetatile)
{
    const double x = arg(0).Real(), y = arg(1).Real();
    const int w = arg(4).Int(), h = arg(5).Int();
    krl::CallScript(DrawBGColorRect, x, y, x + nes::TILE_SIZE * w, y + nes::TILE_SIZE * h, krl::Value());
    DrawTilesOf(x, y, arg(2), arg(3).Int(), w, h);
}

// (x, y, rowwidth, width, height): the metatile sprites in rows from (x, y) that wrap at rowwidth.
KRL_SCRIPT(DrawMetatiles)
{
    const krl::Value sprites = g.activemttsprs();
    const std::vector<qor::modules::GridPlace> places = qor::modules::GridPlaces(
        sprites.ArrayLength(), arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Int(), arg(4).Int());
    for (size_t i = 0; i < places.size(); ++i)
        krl::draw_sprite(sprites[static_cast<int>(i)].Int(), 0, places[i].x, places[i].y);
}

// (): one sprite per whole metatile of the set in use; the old sprites go. The metatiles are drawn
// side by side into one surface per batch and cut out of it, so the GPU is waited for once per batch
// rather than once per metatile. One background rectangle under the batch's rows covers every cell
// whole, as DrawMetatile covers one, and leaves the tiles one unbroken run of draws.
KRL_SCRIPT(MttInit)
{
    const krl::Value set = SetInUse();
    const int w = set[SET_WIDTH].Int(), h = set[SET_HEIGHT].Int();
    const krl::Value data = set[SET_DATA];
    const int count = qor::modules::MetatileCount(static_cast<size_t>(data.ArrayLength()), w, h);
    const int width = std::max(1, nes::TILE_SIZE * w), height = std::max(1, nes::TILE_SIZE * h);
    const int columns = std::max(1, std::min(ATLAS_SIDE / width, count));
    const int rows = std::max(1, std::min(ATLAS_SIDE / height, (count + columns - 1) / columns));
    const krl::Value old = g.activemttsprs();
    for (int i = 0; i < old.ArrayLength(); ++i)
        krl::sprite_delete(old[i]);
    krl::Value sprites = krl::Value::Array();
    const krl::Value surface = krl::CallScript(SurfaceCreate, columns * width, rows * height);
    int first = 0;
    do {
        const int batch = std::min(count - first, columns * rows);
        krl::surface_set_target(surface);
        krl::draw_clear_alpha(0, 0);
        krl::CallScript(DrawBGColorRect, 0, 0, columns * width, (batch + columns - 1) / columns * height, krl::Value());
        for (int n = 0; n < batch; ++n)
            DrawTilesOf((n % columns) * width, (n / columns) * height, data, first + n, w, h);
        krl::surface_reset_target();
        for (int n = 0; n < batch; ++n)
            sprites.SetAt(first + n,
                krl::sprite_create_from_surface(
                    surface, (n % columns) * width, (n / columns) * height, width, height, false, false, 0, 0));
        first += batch;
    } while (first < count);
    krl::CallScript(SurfaceFree, surface);
    g.set_activemttsprs(sprites);
}

// (): "Generate": every 2 x 2 block of the active nametable that the set lacks joins it.
KRL_SCRIPT(BtScrMttGen)
{
    MarkChanged();
    const int start = nes::NAMETABLE_BYTES * g.active_nam();
    const krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    const std::span<const uint8_t> nametable = nametables.Span(start, nes::NAMETABLE_BYTES);
    const krl::Value set = SetInUse();
    std::vector<double> data = DataOf(set);
    qor::modules::Generate(data, qor::modules::Blocks(nametable, set[SET_WIDTH].Int(), set[SET_HEIGHT].Int()));
    StoreData(set, data);
    krl::CallScript(MttInit);
}

// (): "Clear all": the set in use becomes an empty "Untitled" one of the same size.
KRL_SCRIPT(BtScrMttClear)
{
    const krl::Value set = SetInUse();
    MarkChanged();
    StoreSet(krl::Value::Array({"Untitled", set[SET_WIDTH], set[SET_HEIGHT], krl::Value::Array()}));
    krl::CallScript(MttInit);
}

// (): "Clear selected": the selection is set to the first metatile first, so that one goes.
KRL_SCRIPT(BtScrMttClearSel)
{
    MarkChanged();
    g.set_selected_mtt(0);
    const krl::Value set = SetInUse();
    std::vector<double> data = DataOf(set);
    qor::modules::ClearFirst(data, 2 * set[SET_WIDTH].Int() * set[SET_HEIGHT].Int());
    StoreData(set, data);
    krl::CallScript(MttInit);
}
