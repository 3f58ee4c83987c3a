// Restoring the history level at `historypos` (records: document/kernels/HistoryRecords.h, written
// by Snapshot.cpp).
// A level is only read, so restoring it twice gives the same state. Only the view surfaces drawn
// from a part the level changes are drawn again: an undo of one edit redraws what that edit touched.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "chr/Chr.h"
#include "chr/kernels/SurfaceFlags.h"
#include "document/Nes.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "document/kernels/HistoryRecords.h"
#include "document/kernels/SystemPalette.h"
#include "nametable/kernels/Pointer.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"
#include "shell/kernels/DrawTargets.h"
#include "shell/kernels/RestoredSurfaces.h"
#include "document/Tools.h"

namespace {

constexpr int NO_SELECTION = -1;

void CopyBack(int list, int destination, int size)
{
    krl::buffer_copy(qor::AtHistoryPosition(list), 0, size, destination, 0);
}

constexpr int BYTES_PER_PIXEL = 4;

// The first `size` bytes of the level's copy, fewer when the copy is shorter.
std::span<const uint8_t> Stored(int list, int size) { return krl::bytes(qor::AtHistoryPosition(list)).Span(0, size); }

// Whether the level's copy differs from the buffer's first `size` bytes; a copy or a buffer too
// short to compare counts as changed.
bool Differs(int list, int buffer, int size)
{
    const std::span<const uint8_t> stored = Stored(list, size);
    const std::span<const uint8_t> current = krl::bytes(buffer).Span(0, size);
    return stored.size() != static_cast<size_t>(size)
        || !std::equal(stored.begin(), stored.end(), current.begin(), current.end());
}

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

// The CHR page a document part is, if it is one.
std::optional<int> PageOf(qor::DocumentPart part)
{
    switch (part) {
    case qor::DocumentPart::Page0:
        return 0;
    case qor::DocumentPart::Page1:
        return 1;
    case qor::DocumentPart::Page2:
        return 2;
    default:
        return std::nullopt;
    }
}

// The change mark of a document part.
bool& PartOf(qor::shell::DocumentChanges& changes, qor::DocumentPart part)
{
    switch (part) {
    case qor::DocumentPart::Page0:
        return changes.pages[0];
    case qor::DocumentPart::Page1:
        return changes.pages[1];
    case qor::DocumentPart::Page2:
        return changes.pages[2];
    case qor::DocumentPart::Nametables:
        return changes.nametables;
    case qor::DocumentPart::Sprites:
        return changes.sprites;
    case qor::DocumentPart::Palettes:
        return changes.palettes;
    case qor::DocumentPart::Registers:
        break;
    }
    return changes.registers;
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
    // The register block as the variables stand now, so that it compares with what the views show.
    krl::CallScript(RenderRegistersBuffer);
    // The table as the sprites show it, unless a rebuild of the palettes' colours is already due.
    const auto coloursBefore = qor::SubpalColourTable();
    bool systemColoursChanged = g.surfneedsupdate(qor::surface::PALETTES).Truthy();
    qor::shell::DocumentChanges changes{.backgroundPages = PagesOf({qor::nametable::BankPage(g.bgbank())}),
        .spritePages = g.spr8x16mode() ? PagesOf({0, 1}) : PagesOf({qor::ChrPageIndex(g.sprbank())})};
    std::array<qor::shell::RowRange, 3> pageRows{};
    for (const qor::BufferCopy& copy : qor::BUFFER_COPIES) {
        const int list = g.get(copy.list);
        const int buffer = g.get(copy.buffer);
        const int size = copy.size();
        bool differs = false;
        if (const std::optional<int> page = PageOf(copy.part)) {
            // The rows compared once: they tell both whether the page changed and what to give its surface.
            const std::span<const uint8_t> stored = Stored(list, size);
            const std::span<const uint8_t> current = krl::bytes(buffer).Span(0, size);
            const qor::shell::RowRange rows
                = qor::shell::DifferingRows(stored, current, qor::nes::PAGE_SIZE * BYTES_PER_PIXEL);
            pageRows[static_cast<size_t>(*page)] = rows;
            differs = rows.end > rows.first || stored.size() != static_cast<size_t>(size)
                || current.size() != static_cast<size_t>(size);
        } else {
            differs = Differs(list, buffer, size);
        }
        if (differs)
            PartOf(changes, copy.part) = true;
        CopyBack(list, buffer, size);
    }
    g.set_projname(qor::AtHistoryPosition(g.history_projname()).Text());
    g.set_tblchrs(qor::AtHistoryPosition(g.history_chrmapping()).Text());
    krl::CallScript(LoadMiscHistory);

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

    const std::vector<int> colours = qor::document::SystemPaletteOfRgb(Record(g.history_syspal()));
    if (!colours.empty()) {
        for (size_t colour = 0; colour < colours.size(); ++colour) {
            const auto channel
                = [&](int which) { return Number(qor::document::ColourChannel(colours[colour], which)); };
            const krl::Value restored = krl::make_color_rgb(channel(0), channel(1), channel(2));
            systemColoursChanged = systemColoursChanged || restored != g.nespalettefile(static_cast<int>(colour));
            g.set_nespalettefile(static_cast<int>(colour), restored);
        }
        krl::CallScript(PaletteInitSyspal);
    }
    krl::CallScript(ReadRegistersBuffer);
    // The system palette in use is made from the restored one only when the palettes are drawn again:
    // a change to it counts as a change of every colour.
    changes.palettes = changes.palettes || systemColoursChanged;
    changes.spriteColours
        = systemColoursChanged || !qor::palette::SameSpriteColours(coloursBefore, qor::SubpalColourTable());
    std::array<bool, qor::surface::COUNT> redraw = qor::shell::SurfacesToRebuild(changes);
    // A page surface in step with its working copy before the restore needs only the rows the level
    // changed: a whole page given to the GPU was half the cost of undoing a CHR edit.
    for (int page = 0; page < qor::chr::CHR_PAGES; ++page) {
        const size_t flat = static_cast<size_t>(qor::chr::FlagsOfPage(page)->flat);
        const qor::shell::RowRange rows = pageRows[static_cast<size_t>(page)];
        if (redraw[flat] && !changes.registers && !g.surfneedsupdate(static_cast<int>(flat)).Truthy()
            && qor::RefillChrRows(page, rows.first, rows.end))
            redraw[flat] = false;
    }
    for (int flag = 0; flag < qor::surface::COUNT; ++flag) {
        if (redraw[static_cast<size_t>(flag)])
            g.set_surfneedsupdate(flag, true);
    }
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
