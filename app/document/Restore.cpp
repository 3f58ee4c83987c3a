// Restoring the history level at `historypos` (records: HistoryRecords.h, written by Snapshot.cpp).
// A level is only read, so restoring it twice gives the same state.

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "document/HistoryRecords.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"
#include "tools/Tools.h"

namespace {

constexpr int NO_SELECTION = -1;
constexpr int STORED_MINUS_ONE = 255;

void CopyBack(int list, int destination, int size)
{
    krl::buffer_copy(qor::AtHistoryPosition(list), 0, size, destination, 0);
}

// A selection array back from its flag and elements, element by element into the existing array.
template <typename SetElement>
void RestoreSelection(const krl::Value& record, int flagOffset, int count, SetElement set)
{
    const bool stored = krl::buffer_peek(record, flagOffset, buffer_u8) != 0;
    for (int i = 0; i < count; ++i)
        set(i, stored ? krl::buffer_peek(record, flagOffset + 1 + i, buffer_u8) : krl::Value(NO_SELECTION));
}

// The tiles of a list record; an entry of -1 gives an empty array.
krl::Value TileList(int list)
{
    krl::Value tiles = krl::Value::Array();
    const krl::Value record = qor::AtHistoryPosition(list);
    if (record == -1)
        return tiles;
    krl::buffer_seek(record, buffer_seek_start, 0);
    const int high = krl::buffer_read(record, buffer_u8).Int();
    const int count = high * 256 + krl::buffer_read(record, buffer_u8).Int();
    for (int i = 0; i < count; ++i)
        tiles.SetAt(i, krl::buffer_read(record, buffer_u8));
    return tiles;
}

// Sizes the stamp surface for a stored image of width x height, or frees it for none. The freed
// id is forgotten: the runtime gives it to the next new surface, which a later resize would hit.
void FitStampSurface(double width, double height, QorController::Handle<krl::kind::Int> variable)
{
    const int surface = g.get(variable);
    if (width > 0 && height > 0) {
        if (krl::surface_exists(surface).Truthy())
            krl::surface_resize(surface, width, height);
        else
            g.set(variable, krl::CallScript(SurfaceCreate, width, height).Int());
        return;
    }
    krl::CallScript(SurfaceFree, surface);
    g.set(variable, -1);
}

void CopyStampImage(int list, int surface)
{
    const krl::Value image = qor::AtHistoryPosition(list);
    if (image != -1)
        krl::buffer_set_surface(image, surface, 0);
}

}  // namespace

KRL_SCRIPT(LoadState)
{
    const int page = g.rgbasize();
    CopyBack(g.history_chr0buffer(), g.buffer_chr0_rgba(), page);
    CopyBack(g.history_chr1buffer(), g.buffer_chr1_rgba(), page);
    CopyBack(g.history_chr2buffer(), g.buffer_chr2_rgba(), page);
    CopyBack(g.history_nambuffer(), g.buffer_nam_nes(), g.ppu_size_nam() * 4);
    CopyBack(g.history_datbuffer(), g.buffer_dat_nes(), g.ppu_size_pal() * 2);
    CopyBack(g.history_oambuffer(), g.buffer_oam_nes(), g.oam_size());
    CopyBack(g.history_regbuffer(), g.buffer_reg_nes(), g.reg_size());
    g.set_projname(qor::AtHistoryPosition(g.history_projname()).Text());
    g.set_tblchrs(qor::AtHistoryPosition(g.history_chrmapping()).Text());
    krl::CallScript(LoadMiscHistory);

    const krl::Value dimensions = qor::AtHistoryPosition(g.history_stampsdimensions());
    const auto size = [&](int offset) { return krl::buffer_peek(dimensions, offset, buffer_s16).Real(); };
    FitStampSurface(size(0), size(2), QorController::Var::stampProceduralSurf);
    g.set_stampCopyW(size(4));
    g.set_stampCopyH(size(6));
    if (g.stampCopyW() <= 0 || g.stampCopyH() <= 0) {
        g.set_stampCopyW(0);
        g.set_stampCopyH(0);
    }
    FitStampSurface(g.stampCopyW(), g.stampCopyH(), QorController::Var::stampBitmapSurf);
    g.set_namselw(size(8));
    g.set_namselh(size(10));
    g.set_chrselw(size(12));
    g.set_chrselh(size(14));
    CopyStampImage(g.history_proceduralstamps(), g.stampProceduralSurf());
    CopyStampImage(g.history_bitmapstamps(), g.stampBitmapSurf());

    const krl::Value palette = qor::AtHistoryPosition(g.history_syspal());
    if (palette != -1) {
        krl::buffer_seek(palette, buffer_seek_start, 0);
        for (int colour = 0; colour < qor::SYSTEM_PALETTE_COLOURS; ++colour) {
            const krl::Value red = krl::buffer_read(palette, buffer_u8);
            const krl::Value green = krl::buffer_read(palette, buffer_u8);
            const krl::Value blue = krl::buffer_read(palette, buffer_u8);
            g.set_nespalettefile(colour, krl::make_color_rgb(red, green, blue));
        }
        krl::CallScript(PaletteInitSyspal);
    }
    krl::CallScript(ReadRegistersBuffer);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(HistoryFeedback, 10, 300, 65280, 255, 250);
}

KRL_SCRIPT(LoadMiscHistory)
{
    using namespace qor::misc;
    const krl::Value record = qor::AtHistoryPosition(g.history_misc());
    const auto peek = [&](int offset) { return krl::buffer_peek(record, offset, buffer_u8); };

    krl::Value sprites = krl::Value::Array();
    const int spriteCount = peek(SPRITE_COUNT).Int();
    for (int i = 0; i < spriteCount; ++i)
        sprites.SetAt(i, peek(SPRITES + i));
    g.set_selectedsprites(sprites);
    RestoreSelection(record, CHR_TILE_FLAG, 2, [](int i, const krl::Value& v) { g.set_chrtileselection(i, v); });
    RestoreSelection(record, CHR_PIXEL_FLAG, 4, [](int i, const krl::Value& v) { g.set_chrpixelselection(i, v); });
    RestoreSelection(record, NAM_TILE_FLAG, 4, [](int i, const krl::Value& v) { g.set_namtileselection(i, v); });
    RestoreSelection(record, NAM_PIXEL_FLAG, 4, [](int i, const krl::Value& v) { g.set_nampixelselection(i, v); });
    krl::CallScript(GetAllSelectedChrTiles);
    krl::CallScript(GetAllSelectedNamTiles);

    krl::Value attributes = krl::Value::Array();
    const int attributeCount = peek(ATTRIBUTE_COUNT_HIGH).Int() * 256 + peek(ATTRIBUTE_COUNT_LOW).Int();
    for (int i = 0; i < attributeCount; ++i)
        attributes.SetAt(i, peek(ATTRIBUTES + i));
    g.set_namattrselection(attributes);

    const krl::Value context = peek(LAST_CONTEXT_SELECTION);
    g.set_lastcontextselection(context == STORED_MINUS_ONE ? NO_SELECTION : context.Real());
    // A stored 0 (no drawing surface) keeps the current one.
    const krl::Value drawWhere = peek(DRAW_WHERE);
    if (drawWhere != 0)
        g.set_drawwhere(drawWhere.Real());
    if (g.drawwhere() == STORED_MINUS_ONE)
        g.set_drawwhere(0);
    g.set_tblmapmode(peek(TBL_MAP_MODE).Truthy());
    g.set_namwritecursor(0, peek(NAM_WRITE_CURSOR));
    g.set_namwritecursor(1, peek(NAM_WRITE_CURSOR + 1));
    g.set_autotileplacer(peek(AUTO_TILE_PLACER).Real());
    g.set_autotileplacercoords(0, peek(AUTO_TILE_PLACER_COORDS));
    g.set_autotileplacercoords(1, peek(AUTO_TILE_PLACER_COORDS + 1));
    g.set_tbltile(peek(TBL_TILE).Real());

    g.set_stamptiles(TileList(g.history_stamptiles()));
    g.set_allselectednamtiles(TileList(g.history_allnamtiles()));
    g.set_allselectedchrtiles(TileList(g.history_allchrtiles()));
}
