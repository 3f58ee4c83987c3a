// Palette memory in the document: reading and writing entries with the shared background colour,
// the active entry following the module's half, the panel's hit test, the shaders' colour table
// and the backdrop every view fills with the shared colour.

#include <algorithm>
#include <optional>

#include "document/Nes.h"
#include "palette/Palette.h"
#include "palette/kernels/PaletteModel.h"
#include "base/Controller.h"

namespace {

using qor::nes::PALETTE_BYTES;

std::optional<qor::palette::PaletteMemory> DocumentPalette()
{
    const std::span<uint8_t> bytes = krl::bytes(g.buffer_dat_nes()).Span(0, PALETTE_BYTES);
    if (bytes.size() != PALETTE_BYTES)
        return std::nullopt;
    return qor::palette::PaletteMemory(bytes.data(), PALETTE_BYTES);
}

}  // namespace

// (entry) -> colour number 0-63; undefined for no entry of palette memory.
KRL_SCRIPT(GetIndexedColor)
{
    const int entry = krl::Value(arg(0)).Int();
    const std::optional<qor::palette::PaletteMemory> memory = DocumentPalette();
    if (!memory || !qor::palette::IsEntry(entry))
        return;
    result = qor::palette::IndexedColour(*memory, entry);
}

// (entry, colour): an entry opening a sub-palette writes the shared colour of all eight; no entry
// of palette memory writes nothing.
KRL_SCRIPT(SetIndexedColor)
{
    const int entry = krl::Value(arg(0)).Int();
    const std::optional<qor::palette::PaletteMemory> memory = DocumentPalette();
    if (!memory || !qor::palette::IsEntry(entry))
        return;
    const std::optional<int> shared = qor::palette::SetIndexedColour(*memory, entry, krl::Value(arg(1)).Int());
    if (shared)
        g.set_bgcolor(*shared);
}

KRL_SCRIPT(UpdateActivecolorindex)
{
    const qor::palette::Side side = qor::palette::ModuleSide(g.currentmodule());
    if (side == qor::palette::Side::Both)
        return;
    const int active = qor::palette::EntryForSide(g.activecolindex(), side);
    g.set_activecolindex(active);
    const int count = g.selectedcolindexes().ArrayLength();
    for (int index = 0; index < count; ++index)
        if (!qor::palette::SelectionKept(index, count, side))
            krl::CallScript(PalSelectionSet, index, false);
    krl::CallScript(PalSelectionSet, active, true);
}

// (x, y, layout) relative to the panel's corner -> entry or -1.
KRL_SCRIPT(PaletteIndexGetClicked)
{
    result = qor::palette::PanelEntryAt(krl::Value(arg(0)).Real(), krl::Value(arg(1)).Real(), krl::Value(arg(2)).Int(),
        g.subpal(), qor::palette::PanelMetrics{});
}

// () -> the 128 reals of the shaders' colour table.
std::array<double, qor::palette::COLOUR_TABLE_SIZE> qor::SubpalColourTable()
{
    std::array<uint8_t, PALETTE_BYTES> memory{};
    if (const std::optional<qor::palette::PaletteMemory> document = DocumentPalette())
        std::copy(document->begin(), document->end(), memory.begin());
    std::array<int, qor::nes::SYSTEM_COLOURS> system{};
    for (int colour = 0; colour < qor::nes::SYSTEM_COLOURS; ++colour)
        system[static_cast<size_t>(colour)] = g.nespalette(colour).Int();
    return qor::palette::SubpalColours(memory, system);
}

KRL_SCRIPT(GetSubpalColors)
{
    const auto table = qor::SubpalColourTable();
    krl::Value colours = krl::Value::Array();
    for (size_t at = table.size(); at-- > 0;)
        colours.SetAt(static_cast<int>(at), table[at]);
    result = colours;
}

// (x1, y1, x2, y2, attr): filled with raw attribute colour `attr`, or with the shared background
// colour when attr is missing, undefined or -1. The draw colour stays set.
KRL_SCRIPT(DrawBGColorRect)
{
    const krl::Value attr = arg(4);
    const bool shared = krl::is_undefined(attr).Truthy() || attr.Real() == -1;
    // A shared colour past the last NES colour (from a foreign register block) shows as the last.
    const int background = std::min(g.bgcolor(), qor::palette::HIGHEST_COLOUR);
    const krl::Value colour = shared ? g.nespalette(background) : g.rawattrcolors(attr.Int());
    krl::draw_set_colour(colour);
    krl::draw_rectangle(arg(0), arg(1), arg(2), arg(3), false);
}
