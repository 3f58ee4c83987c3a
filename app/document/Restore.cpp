// Restoring the history level at `historypos` (records: document/kernels/HistoryRecords.h, written
// by Snapshot.cpp).
// A level is only read, so restoring it twice gives the same state. Only the view surfaces drawn
// from a part the level changes are drawn again: an undo of one edit redraws what that edit touched.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "document/kernels/HistoryRecords.h"
#include "document/kernels/SystemPalette.h"
#include "nametable/kernels/Pointer.h"
#include "palette/Palette.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/RestorePlan.h"

namespace {

constexpr int NO_SELECTION = -1;

void CopyBack(int list, int destination, int size)
{
    krl::buffer_copy(qor::AtHistoryPosition(list), 0, size, destination, 0);
}

constexpr int BYTES_PER_PIXEL = 4;
constexpr int PAGE_ROW_BYTES = qor::nes::PAGE_SIZE * BYTES_PER_PIXEL;

// The first `size` bytes of the level's copy, fewer when the copy is shorter.
std::span<const uint8_t> Stored(int list, int size) { return krl::bytes(qor::AtHistoryPosition(list)).Span(0, size); }

// The whole record of the list at the history position; empty for an entry of -1.
std::span<const uint8_t> Record(int list)
{
    const krl::Value record = qor::AtHistoryPosition(list);
    if (record == -1)
        return {};
    const krl::BufferBytes bytes = krl::bytes(record);
    return bytes.Span(0, bytes.Size());
}

// A stored number as the script number a buffer read gives.
krl::Value Number(int value) { return krl::Value(static_cast<double>(value)); }

// A selection array back, element by element into the existing array.
template <size_t N, typename SetElement>
void RestoreSelection(const std::array<int, N>& selection, SetElement set)
{
    for (size_t i = 0; i < N; ++i) {
        const int element = selection[i];
        set(static_cast<int>(i), element == NO_SELECTION ? krl::Value(NO_SELECTION) : Number(element));
    }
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

// The pages of a list, as the views' sources; a page off the range stands for every page.
std::array<bool, 3> PagesOf(std::initializer_list<int> pages)
{
    std::array<bool, 3> of{};
    for (const int page : pages) {
        if (page < 0 || page >= static_cast<int>(of.size()))
            return {true, true, true};
        of[static_cast<size_t>(page)] = true;
    }
    return of;
}

void CopyStampImage(int list, int surface)
{
    const krl::Value image = qor::AtHistoryPosition(list);
    if (image != -1)
        krl::buffer_set_surface(image, surface, 0);
}

// Each copied buffer of the level beside the buffer it is copied back into.
std::array<qor::shell::CopyComparison, qor::BUFFER_COPIES.size()> Comparisons()
{
    std::array<qor::shell::CopyComparison, qor::BUFFER_COPIES.size()> comparisons{};
    for (size_t row = 0; row < qor::BUFFER_COPIES.size(); ++row) {
        const qor::BufferCopy& copy = qor::BUFFER_COPIES[row];
        const int size = copy.size();
        comparisons[row]
            = {copy.part, Stored(g.get(copy.list), size), krl::bytes(g.get(copy.buffer)).Span(0, size), size};
    }
    return comparisons;
}

void CopyBackBuffers()
{
    for (const qor::BufferCopy& copy : qor::BUFFER_COPIES)
        CopyBack(g.get(copy.list), g.get(copy.buffer), copy.size());
}

// The stamp surfaces, their sizes and the selections' sizes of the level.
void RestoreStamps()
{
    const std::array<int, qor::document::DIMENSIONS> size
        = qor::document::UnpackDimensions(Record(g.history_stampsdimensions()));
    FitStampSurface(size[0], size[1], QorController::Var::stampProceduralSurf);
    g.set_stampCopyW(size[2]);
    g.set_stampCopyH(size[3]);
    if (g.stampCopyW() <= 0 || g.stampCopyH() <= 0) {
        g.set_stampCopyW(0);
        g.set_stampCopyH(0);
    }
    FitStampSurface(g.stampCopyW(), g.stampCopyH(), QorController::Var::stampBitmapSurf);
    g.set_namselw(size[4]);
    g.set_namselh(size[5]);
    g.set_chrselw(size[6]);
    g.set_chrselh(size[7]);
    CopyStampImage(g.history_proceduralstamps(), g.stampProceduralSurf());
    g.set_stampholdspreview(false);
    CopyStampImage(g.history_bitmapstamps(), g.stampBitmapSurf());
}

// The level's system palette, when it holds one; whether a colour of it differs from the one in use.
bool RestoreSystemPalette()
{
    const std::vector<int> colours = qor::document::SystemPaletteOfRgb(Record(g.history_syspal()));
    if (colours.empty())
        return false;
    bool changed = false;
    for (size_t colour = 0; colour < colours.size(); ++colour) {
        const auto channel = [&](int which) { return Number(qor::document::ColourChannel(colours[colour], which)); };
        const krl::Value restored = krl::make_color_rgb(channel(0), channel(1), channel(2));
        changed = changed || restored != g.nespalettefile(static_cast<int>(colour));
        g.set_nespalettefile(static_cast<int>(colour), restored);
    }
    krl::CallScript(PaletteInitSyspal);
    return changed;
}

std::array<bool, qor::surface::COUNT> RaisedFlags()
{
    std::array<bool, qor::surface::COUNT> raised{};
    for (int flag = 0; flag < qor::surface::COUNT; ++flag)
        raised[static_cast<size_t>(flag)] = g.surfneedsupdate(flag).Truthy();
    return raised;
}

// The plan carried out: the pages given their rows, a page whose rows could not be given and every
// other surface of the plan flagged to be drawn again.
void Redraw(qor::shell::RedrawPlan plan)
{
    for (const std::optional<qor::shell::PageRefill>& refill : plan.refills) {
        if (refill && !qor::RefillChrRows(refill->page, refill->rows.first, refill->rows.end))
            plan.redraw[static_cast<size_t>(refill->flag)] = true;
    }
    for (int flag = 0; flag < qor::surface::COUNT; ++flag) {
        if (plan.redraw[static_cast<size_t>(flag)])
            g.set_surfneedsupdate(flag, true);
    }
}

}  // namespace

KRL_SCRIPT(LoadState)
{
    // The register block as the variables stand now, so that it compares with what the views show.
    krl::CallScript(RenderRegistersBuffer);
    // The table as the sprites show it, unless a rebuild of the palettes' colours is already due.
    const auto coloursBefore = qor::SubpalColourTable();
    const bool paletteRebuildDue = g.surfneedsupdate(qor::surface::PALETTES).Truthy();
    qor::shell::DocumentChanges changes{.backgroundPages = PagesOf({qor::nametable::BankPage(g.bgbank())}),
        .spritePages = g.spr8x16mode() ? PagesOf({0, 1}) : PagesOf({qor::ChrPageIndex(g.sprbank())})};
    const qor::shell::PageRows rows = qor::shell::CompareCopies(Comparisons(), PAGE_ROW_BYTES, changes);
    CopyBackBuffers();
    g.set_projname(qor::AtHistoryPosition(g.history_projname()).Text());
    g.set_tblchrs(qor::AtHistoryPosition(g.history_chrmapping()).Text());
    krl::CallScript(LoadMiscHistory);
    RestoreStamps();
    // The system palette in use is made from the restored one only when the palettes are drawn again:
    // a change to it counts as a change of every colour.
    const bool systemColoursChanged = RestoreSystemPalette() || paletteRebuildDue;
    krl::CallScript(ReadRegistersBuffer);
    changes.palettes = changes.palettes || systemColoursChanged;
    changes.spriteColours
        = systemColoursChanged || !qor::palette::SameSpriteColours(coloursBefore, qor::SubpalColourTable());
    Redraw(qor::shell::PlanRedraw(changes, rows, RaisedFlags()));
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(HistoryFeedback, 10, 300, 65280, 255, 250);
}

KRL_SCRIPT(LoadMiscHistory)
{
    using qor::document::misc::STORED_MINUS_ONE;
    const qor::document::SelectionRecord selections = qor::document::UnpackMiscRecord(Record(g.history_misc()));
    g.set_selectedsprites(qor::TableOf(selections.sprites));
    RestoreSelection(selections.chrTile, [](int i, const krl::Value& v) { g.set_chrtileselection(i, v); });
    RestoreSelection(selections.chrPixel, [](int i, const krl::Value& v) { g.set_chrpixelselection(i, v); });
    RestoreSelection(selections.namTile, [](int i, const krl::Value& v) { g.set_namtileselection(i, v); });
    RestoreSelection(selections.namPixel, [](int i, const krl::Value& v) { g.set_nampixelselection(i, v); });
    krl::CallScript(GetAllSelectedChrTiles);
    krl::CallScript(GetAllSelectedNamTiles);
    g.set_namattrselection(qor::TableOf(selections.attributes));

    const auto [context, drawWhere, tblMapMode, cursorX, cursorY, placer, placerX, placerY, tblTile] = selections.modes;
    g.set_lastcontextselection(context == STORED_MINUS_ONE ? NO_SELECTION : context);
    // A stored 0 (no drawing surface) keeps the current one.
    if (drawWhere != 0)
        g.set_drawwhere(drawWhere);
    if (g.drawwhere() == STORED_MINUS_ONE)
        g.set_drawwhere(qor::drawn::NONE);
    // An undo or redo while a button is held ends the gesture as Escape does: the held button reaches no
    // canvas until it is let go, so nothing drawn over the document before it changed is committed.
    if (krl::Global<"MouseCheckL">().Truthy() || krl::Global<"MouseCheckR">().Truthy()
        || krl::Global<"MouseCheckM">().Truthy()) {
        g.set_stampdragging(false);
        g.set_drawwhere(qor::drawn::NONE);
    }
    g.set_tblmapmode(tblMapMode != 0);
    g.set_namwritecursor(0, Number(cursorX));
    g.set_namwritecursor(1, Number(cursorY));
    g.set_autotileplacer(placer);
    g.set_autotileplacercoords(0, Number(placerX));
    g.set_autotileplacercoords(1, Number(placerY));
    g.set_tbltile(tblTile);

    g.set_stamptiles(qor::TableOf(qor::document::UnpackTileList(Record(g.history_stamptiles()))));
    g.set_allselectednamtiles(qor::TableOf(qor::document::UnpackTileList(Record(g.history_allnamtiles()))));
    g.set_allselectedchrtiles(qor::TableOf(qor::document::UnpackTileList(Record(g.history_allchrtiles()))));
}
