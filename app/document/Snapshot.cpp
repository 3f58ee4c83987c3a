// The undo snapshot: one whole level appended to the history lists (HistoryLists.h): the document
// copies and the records of document/kernels/HistoryRecords.h.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/CopyShares.h"
#include "document/Document.h"
#include "document/HistoryLists.h"
#include "document/Nes.h"
#include "document/kernels/HistoryRecords.h"
#include "document/kernels/SystemPalette.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

krl::Value NewBuffer(int size, double type) { return krl::CallScript(BufferCreate, size, type, 1); }

// True when the copy holds exactly the first `size` bytes of the source.
bool SameBytes(const krl::Value& copy, int source, int size)
{
    const krl::BufferBytes copied = krl::bytes(copy);
    const krl::BufferBytes current = krl::bytes(source);
    if (copied.Size() != size || current.Size() < size)
        return false;
    const std::span<const uint8_t> a = copied.Span(0, size);
    const std::span<const uint8_t> b = current.Span(0, size);
    return std::equal(a.begin(), a.end(), b.begin());
}

// A copy of the first `size` bytes of the buffer, appended to the list: the newest level's copy when
// the bytes have not changed since (shared, CopyShares.h), else a new one.
void AppendCopy(int list, int source, int size)
{
    const int levels = krl::ds_list_size(list).Int();
    if (levels > 0) {
        const krl::Value newest = krl::ds_list_find_value(list, levels - 1);
        if (SameBytes(newest, source, size)) {
            qor::ShareCopy(newest.Real());
            krl::ds_list_add(list, newest);
            return;
        }
    }
    const krl::Value copy = NewBuffer(size, buffer_fast);
    krl::buffer_copy(source, 0, size, copy, 0);
    krl::ds_list_add(list, copy);
}

// A record's bytes in a new buffer of their size: the record is made in memory and copied at once,
// as a poke per field through the registry would cost more than all the level's copies together.
krl::Value RecordBuffer(std::span<const uint8_t> bytes, double type)
{
    const int size = static_cast<int>(bytes.size());
    const krl::Value record = NewBuffer(size, type);
    krl::BufferBytes view = krl::bytes(record);
    const std::span<uint8_t> out = view.Span(0, size);
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return record;
}

std::vector<int> Ints(const krl::Value& array)
{
    std::vector<int> values;
    for (int i = 0; i < array.ArrayLength(); ++i)
        values.push_back(array[i].Int());
    return values;
}

template <size_t N>
std::array<int, N> Selection(const krl::Value& array)
{
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i)
        values[i] = array[static_cast<int>(i)].Int();
    return values;
}

// A tile list record, or -1 for an empty array.
krl::Value TileListRecord(const krl::Value& tiles)
{
    const std::vector<uint8_t> record = qor::document::PackTileList(Ints(tiles));
    return record.empty() ? krl::Value(-1) : RecordBuffer(record, buffer_grow);
}

// The surface's pixels in a new buffer, or -1 when the surface does not exist.
krl::Value StampImage(double surface)
{
    if (!krl::surface_exists(surface).Truthy())
        return -1;
    const krl::Value image = NewBuffer(1, buffer_grow);
    krl::buffer_get_surface(image, surface, 0);
    return image;
}

}  // namespace

bool qor::DocumentDiffersFromItsLevel()
{
    krl::CallScript(RenderRegistersBuffer);
    for (const qor::BufferCopy& copy : qor::BUFFER_COPIES) {
        const krl::Value level = qor::AtHistoryPosition(g.get(copy.list));
        if (krl::is_undefined(level).Truthy() || !krl::buffer_exists(level).Truthy()
            || !SameBytes(level, g.get(copy.buffer), copy.size()))
            return true;
    }
    return false;
}

KRL_SCRIPT(SaveState)
{
    krl::CallScript(RenderRegistersBuffer);
    const auto lastLevel = [] { return krl::ds_list_size(g.actionhistory()).Real() - 1; };
    double last = lastLevel();
    // The redo branch goes, newest first.
    while (last > g.historypos()) {
        krl::CallScript(DeleteHistory, last);
        last = lastLevel();
    }
    krl::ds_list_add(g.actionhistory(), "");
    for (const qor::BufferCopy& copy : qor::BUFFER_COPIES)
        AppendCopy(g.get(copy.list), g.get(copy.buffer), copy.size());
    krl::ds_list_add(g.history_projname(), g.projname());
    krl::ds_list_add(g.history_chrmapping(), g.tblchrs());
    krl::CallScript(SaveSelections);

    const std::array<krl::Value, qor::document::DIMENSIONS> sizes{krl::surface_get_width(g.stampProceduralSurf()),
        krl::surface_get_height(g.stampProceduralSurf()), krl::surface_get_width(g.stampBitmapSurf()),
        krl::surface_get_height(g.stampBitmapSurf()), g.namselw(), g.namselh(), g.chrselw(), g.chrselh()};
    std::array<int, qor::document::DIMENSIONS> dimensions{};
    for (size_t i = 0; i < sizes.size(); ++i)
        dimensions[i] = sizes[i].Int();
    krl::ds_list_add(
        g.history_stampsdimensions(), RecordBuffer(qor::document::PackDimensions(dimensions), buffer_fixed));

    krl::ds_list_add(g.history_proceduralstamps(), StampImage(g.stampProceduralSurf()));
    krl::ds_list_add(g.history_bitmapstamps(), StampImage(g.stampBitmapSurf()));

    std::array<int, qor::nes::SYSTEM_COLOURS> colours{};
    for (int colour = 0; colour < qor::nes::SYSTEM_COLOURS; ++colour)
        colours[static_cast<size_t>(colour)] = g.nespalettefile(colour).Int();
    krl::ds_list_add(g.history_syspal(), RecordBuffer(qor::document::SystemPaletteRgb(colours), buffer_fixed));

    if (last >= g.undolevels())
        krl::CallScript(TrimHistory);
    else
        g.set_historypos(g.historypos() + 1);
    krl::CallScript(HistoryFeedback);
}

KRL_SCRIPT(SaveSelections)
{
    qor::document::SelectionRecord selections;
    selections.sprites = Ints(g.selectedsprites());
    selections.chrTile = Selection<2>(g.chrtileselection());
    selections.chrPixel = Selection<4>(g.chrpixelselection());
    selections.namTile = Selection<4>(g.namtileselection());
    selections.namPixel = Selection<4>(g.nampixelselection());
    selections.attributes = Ints(g.namattrselection());
    const std::array<krl::Value, qor::document::misc::MODES> modes{g.lastcontextselection(), g.drawwhere(),
        g.tblmapmode(), g.namwritecursor(0), g.namwritecursor(1), g.autotileplacer(), g.autotileplacercoords(0),
        g.autotileplacercoords(1), g.tbltile()};
    for (size_t i = 0; i < modes.size(); ++i)
        selections.modes[i] = modes[i].Int();
    krl::ds_list_add(g.history_misc(), RecordBuffer(qor::document::PackMiscRecord(selections), buffer_fast));

    krl::ds_list_add(g.history_stamptiles(), TileListRecord(g.stamptiles()));
    g.set_namtilesbuff(TileListRecord(g.allselectednamtiles()).Int());
    krl::ds_list_add(g.history_allnamtiles(), g.namtilesbuff());
    krl::ds_list_add(g.history_allchrtiles(), TileListRecord(g.allselectedchrtiles()));
}
