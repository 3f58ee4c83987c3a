// The page is edited as values on the CPU and uploaded once: the working copy is written, its
// surfaces rebuilt from it, and the change handed on as the CHR editor's own edits are.

#include "tools/FillActors.h"

#include <array>
#include <cmath>
#include <span>

#include "chr/Chr.h"
#include "chr/kernels/PageConvert.h"
#include "chr/kernels/SurfaceFlags.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/Pointer.h"
#include "palette/kernels/PaletteModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "shell/kernels/TextAlignment.h"

namespace qor::tools {
namespace {

// Added to a page number this picks the rebuild mode, so page 1 uses mode 5.
constexpr int FROM_WORKING_COPY = 4;  // ChrUpdate's modes 4-6 rebuild page 0-2 from its working copy
constexpr int BUSY_CURSOR = -11;
// The notice's phase runs from 0 to 2 over 40 frames. With a limit of 0.5, the dots show on frames
// 0 to 10 and are gone on 11 to 39.
constexpr double BLINK_FRAMES = 20;

std::array<int, 4> Greys() { return {g.rawattr0(), g.rawattr1(), g.rawattr2(), g.rawattr3()}; }

// The table handed to the writers, indexed by pixel value 0 to 3; reading a page back into values
// goes through Greys instead.
std::array<int, 4> Colours()
{
    std::array<int, 4> colours{};
    for (int value = 0; value < 4; ++value)
        colours[static_cast<size_t>(value)] = g.rawattrcolors(value).Int();
    return colours;
}

// The span is a view into the page's buffer, so writing through it edits the working copy itself.
// A page with no copy gives an empty span.
std::span<uint8_t> WorkingCopy(int page)
{
    const int copy = ChrWorkingCopy(page);
    if (copy < 0)
        return {};
    return krl::bytes(copy).Span(0, chr::WORKING_PAGE_BYTES);
}

// Both the index and the buffer's size are checked before the slice is cut, so a short buffer or
// an index out of range gives an empty span instead of a read past the end.
std::span<uint8_t> ActiveNametable()
{
    const std::span<uint8_t> all = NametableBytes();
    const int nametable = g.active_nam();
    if (nametable < 0 || nametable >= nes::NAMETABLES || all.size() < static_cast<size_t>(nes::NAMETABLES_BYTES))
        return {};
    return all.subspan(static_cast<size_t>(nametable) * nes::NAMETABLE_BYTES, nes::NAMETABLE_BYTES);
}

// The active page's surfaces rebuilt from its working copy and handed back as the CHR editor's
// own edits are.
void Upload(int page)
{
    // The rebuild reads the working copy, so callers must have written their bytes before they get
    // here.
    krl::CallScript(ChrUpdate, FROM_WORKING_COPY + page);
    krl::CallScript(ChangedCHR);
}

bool Missing(int surface) { return !krl::surface_exists(surface).Truthy(); }

}  // namespace

Limits ActorLimits(FillActor& actor) { return {actor.L(), actor.U(), actor.R(), actor.D(), actor.fromnam()}; }

// The index counts through all subpalettes, four colours to each, so the remainder drops the
// subpalette: index 6 draws value 2.
int CurrentValue() { return g.activecolindex() % nes::COLOURS_PER_TILE; }

bool PairsShown() { return krl::CallScript(Get8x16CHR).Truthy(); }

std::vector<uint8_t> PageValuesOf(int page, bool pairs) { return PageValues(WorkingCopy(page), Greys(), pairs); }

// `before` and `after` must be in the same order, the one `pairs` names, because they are compared
// with each other and then mapped back to the page's bytes.
void CommitActivePage(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, bool pairs)
{
    const int page = ChrPageIndex(g.active_chr());
    if (page < 0)
        return;
    WriteChanged(WorkingCopy(page), before, after, Colours(), pairs);
    Upload(page);
}

// For a caller that kept no earlier copy: the rectangle decides what is written, not a comparison.
// The bucket's CHR flood passes its own bounds here when it completes.
void CommitActiveRect(std::span<const uint8_t> values, bool pairs, const Limits& rect)
{
    const int page = ChrPageIndex(g.active_chr());
    if (page < 0)
        return;
    WriteRect(WorkingCopy(page), values, Colours(), pairs, rect);
    Upload(page);
}

std::optional<int> ShownNametable::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    // Cells are stored row by row: on a canvas 256 wide, pixel (3, 2) is entry 2 * 256 + 3 = 515.
    const uint8_t colour = colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    if (colour == NO_COLOUR)
        return std::nullopt;
    return colour;
}

ShownNametable ShownOnCanvas(int width, int height)
{
    const int page = nametable::BankPage(g.bgbank());
    const std::span<uint8_t> palette = krl::bytes(g.buffer_dat_nes()).Span(0, nes::PALETTE_BYTES);
    // The page is read in plain 8x8 order whatever the CHR view shows. `current` starts at -1 and
    // keeps it unless the palette is complete and the index names an entry.
    ShownNametable shown{
        ShownColours(ActiveNametable(), PageValuesOf(page, false), palette, width, height), width, height, -1};
    const int index = g.activecolindex();
    if (palette.size() == nes::PALETTE_BYTES && palette::IsEntry(index))
        shown.current = palette::IndexedColour(palette::ConstPaletteMemory(palette.data(), nes::PALETTE_BYTES), index);
    return shown;
}

// Meant to be asked again on a later frame: a missing surface is only flagged here, and the
// flood's alarm rearms itself until this returns true.
bool NamSurfacesReady()
{
    const int page = nametable::BankPage(g.bgbank());
    if (Missing(g.fournamssurf())) {
        g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
        return false;
    }
    // The page number doubles as the index of its surface's update flag.
    if (Missing(page == 0 ? g.chr0surf() : g.chr1surf())) {
        g.set_surfneedsupdate(page, true);
        return false;
    }
    return true;
}

// The page's 8x16 arrangement is flagged with its surface: a stale arrangement would be copied back
// over the fill by the next edit made in 8x16 order.
void CommitNamFill(const Painted& painted, NamCommit commit)
{
    // The fill lands on the page the background bank selects, which need not be the page active in
    // the CHR view.
    const int page = nametable::BankPage(g.bgbank());
    const std::vector<uint8_t> before = PageValuesOf(page, false);
    // WriteBack edits this copy, so the untouched `before` remains to show which pixels changed.
    std::vector<uint8_t> after = before;
    const int index = g.activecolindex();
    // The attributes are written straight into the nametable's bytes here, while the pixels reach
    // the page only through WriteChanged below. The two toggles are passed along with the index
    // split into pixel value and subpalette.
    WriteBack(painted, ActiveNametable(), after, index % nes::COLOURS_PER_TILE, nes::SubpaletteOf(index),
        {g.drawpixeltoggle(), g.drawattrtoggle()});
    WriteChanged(WorkingCopy(page), before, after, Colours(), false);
    // Dereferenced without a check, so this relies on BankPage giving a page that has flags.
    const chr::PageFlags flags = *chr::FlagsOfPage(page);
    g.set_surfneedsupdate(flags.flat, true);
    g.set_surfneedsupdate(flags.arranged, true);
    g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
    // Recording leaves the save to the tool step, so it must return before the two calls below,
    // which mark the change at once.
    if (commit == NamCommit::RecordPage) {
        krl::CallScript(ChrChanged, page);
        return;
    }
    krl::CallScript(SaveTrue);
    krl::CallScript(SetQorUnsaved);
}

// Each start needs an EndFlood, or the controller stays waiting under the busy cursor.
void StartFlood()
{
    g.set_wait(true);
    g.set_recursioncounter(0);
    g.set_painting(true);
    g.set_mousecur(BUSY_CURSOR);
}

void EndFlood()
{
    g.set_processingdone(1);
    g.set_wait(false);
    g.set_mousecur(0);
}

// The actor's limits, `prev_color` and `new_color` must be set first, since ActorFlood builds the
// flood from them; both Create events call BucketGetLimits just before this.
void StartActorFlood(FillActor& actor, std::span<const uint8_t> grid, int width, int height, int seedX, int seedY)
{
    const size_t bytes = Flood::StateBytes(width, height);
    actor.set_floodstate(krl::CallScript(BufferCreate, static_cast<double>(bytes), buffer_fixed, 1).Int());
    // The size is stored before ActorFlood runs, which needs it to measure the span over the new
    // buffer.
    actor.set_floodwidth(width);
    actor.set_floodheight(height);
    if (std::optional<Flood> flood = ActorFlood(actor))
        flood->Begin(grid, seedX, seedY);
}

// The Flood is built anew in each alarm, and its progress carries over because it is kept in the
// buffer.
std::optional<Flood> ActorFlood(FillActor& actor)
{
    const int buffer = actor.floodstate();
    if (!krl::buffer_exists(buffer).Truthy())
        return std::nullopt;
    const int width = actor.floodwidth(), height = actor.floodheight();
    const std::span<uint8_t> state = krl::bytes(buffer).Span(0, static_cast<int>(Flood::StateBytes(width, height)));
    return Flood(state, width, height, ActorLimits(actor), actor.prev_color(), actor.new_color());
}

void EndActorFlood(FillActor& actor)
{
    krl::CallScript(BufferDelete, actor.floodstate());
    // Cleared so that the actor does not go on holding the id of a deleted buffer.
    actor.set_floodstate(-1);
    EndFlood();
}

void DrawFloodNotice(double x, double y)
{
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_valign(qor::align::MIDDLE);
    const double phase = std::fmod(g.framecount() / BLINK_FRAMES, 2.0);
    krl::draw_text(x, y, phase > 0.5 ? "processing" : "processing...");
    // Alignment is shared drawing state, so it is put back for whatever draws next.
    krl::draw_set_valign(qor::align::TOP);
}

}  // namespace qor::tools
