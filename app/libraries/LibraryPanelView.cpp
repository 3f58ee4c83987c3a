// The library panel's drawing: the list of the current module's library in three columns (number and
// name, size, slot) under its title strip, and the palette library's content pane beside it. Draw
// calls only; the list window is clamped as every frame of the panel does, nothing else changes.
// The colour, the font and the alignments stay as the last draw set them.

#include <algorithm>
#include <string>
#include <vector>

#include "libraries/Libraries.h"
#include "libraries/LibraryLists.h"
#include "libraries/PanelState.h"
#include "libraries/kernels/LibraryModel.h"
#include "palette/kernels/PanelModel.h"
#include "base/Controller.h"
#include "shell/kernels/ModuleNumbers.h"
#include "shell/kernels/TextAlignment.h"

namespace lib = qor::libraries;

namespace {

void Fill(const lib::Box& box) { krl::draw_rectangle(box.left, box.top, box.right, box.bottom, false); }
// The engine's outline runs on the pixel borders just outside its corners; drawn one pixel in, it
// lights the corners' own pixels.
void Outline(const lib::Box& box)
{
    krl::draw_rectangle(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, true);
}
// The engine's line leaves out the pixel of its first end: started one above, it lights both ends.
void Column(double x, double top, double bottom) { krl::draw_line(x, top - 1, x, bottom); }
void Text(const lib::TextAt& at, const krl::Value& text) { krl::draw_text(at.x, at.y, text); }

krl::Value SlotLabels(int kind) { return kind == lib::CHR_KIND ? g.slots_chrs_names() : g.slots_dats_names(); }

void DrawHeader(const lib::PanelLayout& layout, int module)
{
    krl::draw_set_colour(g.c_brightesttext());
    Fill(layout.background);
    krl::draw_set_font(krl::Global<"retrofont">());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_colour(g.c_darkesttext());
    krl::draw_text(layout.titleX, layout.headerY, g.tab_texts(module - 1).Text() + " Library");
    krl::draw_text(layout.sizeHeaderX, layout.headerY, "size");
    krl::draw_text(layout.slotHeaderX, layout.headerY, "slot");
}

void DrawRows(const lib::PanelLayout& layout, const lib::Window& window, int kind, double rowHeight, double listWidth)
{
    const int rows = std::min(window.rows, window.size - window.offset);
    krl::draw_set_halign(qor::align::LEFT);
    if (rows < 1)
        return;
    krl::draw_set_colour(g.c_highlight());
    for (const lib::Box& cell : layout.outlines)
        Outline(lib::AtRow(cell, window.visual, rowHeight));
    const std::vector<int> slots = qor::SlotEntries(kind), sizes = qor::AssetSizes(kind);
    const std::vector<bool> conflicts = lib::Conflicts(slots, sizes);
    const krl::Value labels = SlotLabels(kind);
    const bool markShown = lib::MarkShown(g.savetimer());
    for (int row = 0; row < rows; ++row) {
        const int index = window.offset + row;
        if (index >= static_cast<int>(sizes.size()))
            break;
        const double y = layout.firstRowY + row * rowHeight;
        const int slot = lib::SlotOf(slots, index);
        const bool bound = slot > lib::NO_SLOT;
        const std::string numbered = lib::NumberedName(index, krl::CallScript(LibraryGetName, kind, index).Text());
        const double colour = bound ? g.c_darkesttext() : g.c_button_text();
        krl::draw_set_colour(colour);
        krl::draw_set_halign(qor::align::LEFT);
        krl::draw_text(layout.nameX, y, lib::FittedName(numbered, krl::string_width(numbered).Real(), listWidth));
        krl::draw_set_halign(qor::align::CENTRE);
        krl::draw_text(layout.sizeX, y, lib::SizeText(kind, sizes[static_cast<size_t>(index)]));
        if (!bound)
            continue;
        const bool conflict = conflicts[static_cast<size_t>(index)];
        krl::draw_set_colour(conflict ? g.c_error() : g.c_darkesttext());
        krl::draw_text(layout.slotX, y, labels[slot]);
        krl::draw_set_halign(qor::align::LEFT);
        if (conflict && markShown)
            krl::draw_text(layout.markX, y, "!");
    }
}

void DrawSwatches(const lib::PaneGeometry& pane)
{
    const int buffer = qor::AssetBuffer(lib::PALETTE_KIND, g.assetlistselected());
    if (buffer < 0)
        return;
    const krl::BufferBytes bytes = krl::bytes(buffer);
    const std::span<const uint8_t> all = qor::AllBytes(bytes);
    const int subpalettes = lib::ReadSize(all);
    krl::draw_set_halign(qor::align::CENTRE);
    for (int index = 0; index < subpalettes; ++index) {
        const lib::SubpaletteLayout layout = lib::LayoutSubpalette(pane, index);
        krl::draw_set_colour(g.c_darkesttext());
        krl::draw_set_valign(qor::align::TOP);
        Text(layout.caption, "Subpal " + std::to_string(index + 1));
        krl::draw_set_valign(qor::align::MIDDLE);
        for (int cell = 0; cell < lib::CELLS_PER_SUBPALETTE; ++cell) {
            const size_t at = lib::DATA_OFFSET + static_cast<size_t>(index * lib::CELLS_PER_SUBPALETTE + cell);
            // A buffer shorter than its size field says has no more colours to show.
            if (at >= all.size())
                return;
            const int colour = all[at];
            g.set_colref(colour);
            const lib::SwatchCell& swatch = layout.cells[static_cast<size_t>(cell)];
            krl::draw_set_colour(g.nespalette(lib::SwatchColour(colour)));
            Fill(swatch.fill);
            krl::draw_set_colour(qor::palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext());
            Text(swatch.hex, "$" + g.dectohexstr(colour).Text());
            if (swatch.bg)
                Text(*swatch.bg, "(BG)");
        }
    }
}

void DrawSlotBar(const lib::PaneGeometry& pane)
{
    const std::vector<int> slots = qor::SlotEntries(lib::PALETTE_KIND);
    const std::vector<lib::Occupant> occupants = lib::Occupants(slots, qor::AssetSizes(lib::PALETTE_KIND));
    const std::vector<lib::SlotPlace> places = lib::LayoutSlotBar(pane, static_cast<int>(slots.size()));
    const krl::Value names = g.slots_dats_names();
    const auto colourOf = [&](size_t slot) { return occupants[slot].overlap ? g.c_error() : g.c_brightesttext(); };
    const size_t perRow = places.size() / 2;
    const auto drawRow = [&](size_t from, size_t to) {
        for (size_t slot = from; slot < to; ++slot) {
            krl::draw_set_colour(colourOf(slot));
            Text(places[slot].name, names[static_cast<int>(slot)]);
            Outline(places[slot].box);
        }
    };
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_set_valign(qor::align::BOTTOM);
    drawRow(0, perRow);
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(qor::align::CENTRE);
    drawRow(perRow, places.size());
    krl::draw_set_valign(qor::align::MIDDLE);
    for (size_t slot = 0; slot < places.size(); ++slot) {
        krl::draw_set_colour(colourOf(slot));
        Text(places[slot].occupants, occupants[slot].text);
    }
}

}  // namespace

// (kind, ignored): the panel while it is shown.
KRL_SCRIPT(LibraryDraw)
{
    if (!g.librariestoggle())
        return;
    krl::CallScript(DrawManager);
    krl::CallScript(DrawContent);
}

// (): the window is recounted and clamped first, in every module, so a changed library shows in range.
KRL_SCRIPT(DrawManager)
{
    krl::CallScript(LibraryGetSize);
    krl::CallScript(AssetListSelectedLimit);
    const int module = qor::CurrentModule();
    const lib::DataKind* kind = lib::DataKindOfModule(module);
    if (kind == nullptr)
        return;
    const lib::PanelGeometry geometry = qor::ListGeometry();
    const lib::PanelLayout layout = lib::LayoutPanel(geometry);
    DrawHeader(layout, module);
    DrawRows(layout, qor::ListWindow(), kind->kind, geometry.headerHeight, geometry.listWidth);
    krl::draw_set_colour(g.c_qorclosebg());
    for (const double x : layout.separatorX)
        Column(x, layout.separatorTop, layout.separatorBottom);
}

// (): the palette library's content beside the list; the CHR module draws its own.
KRL_SCRIPT(DrawContent)
{
    if (qor::CurrentModule() == qor::module::PALETTE)
        krl::CallScript(DrawContentPal);
}

// (): the selected palette asset's sub-palettes as swatches, then the slot bar with the assets covering
// each slot.
KRL_SCRIPT(DrawContentPal)
{
    const lib::PaneGeometry pane = qor::ContentGeometry();
    if (qor::LibrarySize(lib::PALETTE_KIND) != 0)
        DrawSwatches(pane);
    DrawSlotBar(pane);
}
