/*
 * Computes the list window, the drawing places and the slot overlaps purely from the values passed
 * in; no state is kept between calls, so a caller must store the Window it gets back. ScrollDown,
 * ScrollUp and RowAt may yield a selection outside the shown rows or the library, and ClampWindow
 * has to run after them. The layout functions turn a geometry into coordinates and draw nothing.
 * Conflicts and Occupants read the same pair of lists, where a slot's entry is an index into the
 * sizes.
 */
#include "libraries/kernels/PanelModel.h"

#include <algorithm>
#include <cmath>

#include "libraries/kernels/LibraryModel.h"
#include "palette/kernels/PaletteModel.h"

namespace qor::libraries {

// In the order the panel always clamped in: the offset first, then the selection into the library
// and into the shown rows.
Window ClampWindow(Window window)
{
    window.offset = std::max(window.offset, 0);
    // For a library shorter than the window this gives a negative offset, 10 - 19 = -9, which the
    // next test puts back to 0. The two must stay in this order.
    if (window.offset > window.size - window.rows)
        window.offset = window.size - window.rows;
    if (window.size < window.rows)
        window.offset = 0;
    // An empty library leaves -1 here, which the test for a negative selection below turns into 0.
    if (window.selected >= window.size)
        window.selected = window.size - 1;
    // The last shown row is offset + rows - 1: with 19 rows and offset 2 a selection of 25 is
    // pulled back to 20.
    if (window.selected >= window.rows - 1 + window.offset)
        window.selected = window.rows - 1 + window.offset;
    if (window.selected < 0)
        window.selected = 0;
    if (window.selected < window.offset)
        window.selected = window.offset;
    // Taken last, once both values are final; with at least one row it lies between 0 and rows -
    // 1.
    window.visual = window.selected - window.offset;
    return window;
}

Window ScrollDown(Window window)
{
    // The largest offset puts the last asset in the bottom row, 30 - 19 = 11, or is 0 when all
    // assets fit. If the selection was in the top row, its row becomes -1 until the clamp.
    window.offset = std::min(std::max(0, window.size - window.rows), window.offset + 1);
    window.visual = window.selected - window.offset;
    return window;
}

Window ScrollUp(Window window)
{
    window.offset = std::max(0, window.offset - 1);
    window.visual = window.selected - window.offset;
    return window;
}

std::optional<int> RowAt(double x, double y, const PanelGeometry& geometry, int offset)
{
    const double right = geometry.libx + geometry.listWidth;
    const double bottom = geometry.liby + geometry.canvasHeight - geometry.headerHeight;
    if (x < geometry.libx || x > right || y < geometry.liby || y > bottom)
        return std::nullopt;
    // Rows are counted from the workspace's top plus the header, while the bounds above use liby.
    // The two agree when liby lies one header height below the workspace's top, as 54 = 42 + 12.
    const double top = geometry.workspaceY + geometry.headerHeight;
    // The bottom edge itself still counts: at y 282 with top 54, 228 / 12 gives row 19, one past
    // the 19 rows numbered 0 to 18.
    return static_cast<int>(std::floor((y - top) / geometry.headerHeight)) + offset;
}

PanelLayout LayoutPanel(const PanelGeometry& geometry)
{
    const double x = geometry.libx, list = geometry.listWidth, prop = geometry.propWidth;
    // Rounded down so that an odd width still gives whole-pixel centres: 31 gives 15, not 15.5.
    const double row = geometry.headerHeight, half = std::floor(prop / 2);
    const double top = geometry.liby + 2, bottom = geometry.liby + 2 + row - 3;
    PanelLayout layout{};
    layout.background = {x + 1, geometry.liby, x + list + 2 * prop + 3, geometry.liby + geometry.canvasHeight - row};
    layout.headerY = geometry.workspaceY + 1;
    layout.titleX = x + std::floor(list / 2) + 3;
    layout.sizeHeaderX = x + list + half + 4;
    layout.slotHeaderX = x + list + prop + half + 5;
    layout.nameX = x + 4;
    layout.sizeX = x + list + half + 5;
    layout.slotX = x + list + prop + half + 5;
    layout.markX = x + list + 2 * prop + 6;
    layout.firstRowY = geometry.liby + 3;
    // The outlines leave a gap around the separators: with libx 46 the name cell ends at 190, the
    // size cell starts at 196 and the line runs at 193, in the middle.
    layout.outlines = {{{x + 3, top, x + list + 1, bottom}, {x + list + 7, top, x + list + prop + 1, bottom},
        {x + list + prop + 7, top, x + list + 2 * prop + 1, bottom}}};
    layout.separatorX = {x + list + 4, x + list + prop + 4};
    layout.separatorTop = geometry.workspaceY + row - 1;
    layout.separatorBottom = geometry.workspaceY + geometry.canvasHeight;
    return layout;
}

Box AtRow(const Box& box, int visual, double headerHeight)
{
    // `visual` is the row counted from the top row, not the asset's index; for a scrolled list the
    // offset must already be taken off.
    const double down = headerHeight * visual;
    return {box.left, box.top + down, box.right, box.bottom + down};
}

std::string NumberedName(int index, std::string_view name)
{
    return std::to_string(index + 1) + ": " + std::string(name);
}

namespace {

// The byte length of the first `count` characters of UTF-8 text (all of it when shorter).
size_t CharactersLength(std::string_view text, int count)
{
    size_t at = 0;
    for (int taken = 0; at < text.size() && taken < count; ++taken) {
        // The first byte is taken whatever it is, so the loop moves on even in malformed text. The
        // bytes of the form 10xxxxxx behind it belong to the same character: C3 A9 counts as one.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

}  // namespace

std::string FittedName(std::string_view text, double width, double columnWidth)
{
    if (width <= columnWidth)
        return std::string(text);
    // The number in front counts towards the 20 characters too, so a longer number leaves less of
    // the name. The mark comes on top, giving up to 23.
    return std::string(text.substr(0, CharactersLength(text, NAME_CUT))) + NAME_CUT_MARK;
}

std::string SizeText(int kind, int size) { return std::to_string(size) + (kind == CHR_KIND ? "K" : ""); }

std::vector<bool> Conflicts(std::span<const int> slots, std::span<const int> sizes)
{
    const int assets = static_cast<int>(sizes.size());
    std::vector<bool> conflicts(sizes.size(), false);
    for (int asset = 0; asset < assets; ++asset) {
        const int first = SlotOf(slots, asset);
        if (first == NO_SLOT)
            continue;
        // The last slot is included: size 4 at slot 0 covers 0 to 3. It is not cut at the list's
        // end and need not be, since two ranges that meet share the later one's first slot, which
        // lies in the list.
        const int last = first + sizes[static_cast<size_t>(asset)] - 1;
        // Every other binding is looked at; one overlap is enough and stays.
        for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
            const int other = slots[static_cast<size_t>(slot)];
            // Empty entries, the asset's own entries and indexes past the library are skipped
            // before `sizes` is read with them.
            if (other < 0 || other == asset || other >= assets)
                continue;
            const int otherLast = slot + sizes[static_cast<size_t>(other)] - 1;
            // Both ends are inclusive, so touching counts only on a shared slot: 0 to 3 meets a
            // range starting at 3 but not one starting at 4.
            if (first <= otherLast && last >= slot)
                conflicts[static_cast<size_t>(asset)] = true;
        }
    }
    return conflicts;
}

bool MarkShown(double saveTimer) { return static_cast<long long>(std::floor(2 * saveTimer)) % 2 == 0; }

namespace {

constexpr double ColumnGap(double cell) { return cell / 2; }

}  // namespace

SubpaletteLayout LayoutSubpalette(const PaneGeometry& geometry, int index)
{
    const double spacing = geometry.headerHeight - 3;
    const double pitch = CELL + 2 * spacing;
    const double x0 = geometry.contentX + 10, y0 = geometry.workspaceY + 3;
    // Filled downwards first: index 5 is column 1, row 1. With a header height of 12 the rows are
    // 30 + 2 x 9 = 48 apart and the columns 4 x 30 + 15 = 135.
    const int column = index / SUBPALETTES_PER_COLUMN, row = index % SUBPALETTES_PER_COLUMN;
    // The second column starts a half cell right of the first one's last cell; a later one would too.
    const double x = x0 + column * (CELLS_PER_SUBPALETTE * CELL + ColumnGap(CELL));
    const double y = y0 + spacing + row * pitch;
    SubpaletteLayout layout{};
    layout.caption = {x + 2 * CELL, y - spacing - 1};
    for (int cell = 0; cell < CELLS_PER_SUBPALETTE; ++cell) {
        const double left = x + cell * CELL;
        SwatchCell& swatch = layout.cells[static_cast<size_t>(cell)];
        // The first cell's right edge moves left with its left one, so it keeps its width and a
        // small gap parts it from the second cell.
        if (cell == 0) {
            // The background colour's cell reaches three pixels further left, its value sits higher.
            swatch.fill = {left - 3, y, left + CELL - 3, y + CELL};
            swatch.hex = {left + 12, y + 10};
            swatch.bg = TextAt{left + 13, y + 22};
        } else {
            swatch.fill = {left, y, left + CELL, y + CELL};
            swatch.hex = {left + std::floor(CELL / 2.0), y + std::floor(CELL / 2.0)};
        }
    }
    return layout;
}

std::vector<SlotPlace> LayoutSlotBar(const PaneGeometry& geometry, int slots)
{
    constexpr double SLOT_HEIGHT = 15, SLOT_PITCH = 4 * SLOT_HEIGHT, PER_ROW = 4;
    const double spacing = geometry.headerHeight - 3;
    const double centre = geometry.contentX + (geometry.rightAreaX - geometry.contentX) / 2;
    // The bar sits below five sub-palette rows from the room's top, whatever the workspace's top.
    const double topRow = 5 * (CELL + 2 * spacing) - 2 + spacing, bottomRow = topRow + SLOT_HEIGHT + 4;
    std::vector<SlotPlace> places;
    for (int slot = 0; slot < slots; ++slot) {
        // slot % 4 - 2 runs from -2 to 1, which puts two boxes on either side of the centre; the 4
        // taken off the pitch is the gap between boxes. From slot 8 on the places would repeat
        // those of slots 4 to 7.
        const double left = centre + SLOT_PITCH * (slot % 4 - 2), right = left + SLOT_PITCH - 4;
        const bool top = slot < PER_ROW;
        const double y = top ? topRow : bottomRow;
        const double middle = std::floor((left + right) / 2), textMiddle = std::floor((left + 6 + right) / 2);
        // The top row has its name above and the bottom row below, so the names stay out of the
        // strip between the rows. Both rows' occupant texts are measured from bottomRow: 266 - 9 =
        // 257 and 266 + 9 = 275.
        places.push_back({{left, y, right, y + SLOT_HEIGHT}, {middle, top ? y - 2 : y + 3 + SLOT_HEIGHT},
            {textMiddle, top ? bottomRow - spacing : bottomRow + spacing}});
    }
    return places;
}

std::vector<Occupant> Occupants(std::span<const int> slots, std::span<const int> sizes)
{
    std::vector<Occupant> occupants(slots.size());
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const int asset = slots[slot];
        if (asset < 0 || asset >= static_cast<int>(sizes.size()))
            continue;
        for (int covered = 0; covered < sizes[static_cast<size_t>(asset)] && slot + covered < slots.size(); ++covered) {
            Occupant& occupant = occupants[slot + static_cast<size_t>(covered)];
            // Text already present means that an asset with a lower slot reaches this one, so the
            // second to arrive adds the separator and sets the flag.
            if (!occupant.text.empty()) {
                occupant.text += ", ";
                occupant.overlap = true;
            }
            occupant.text += std::to_string(asset + 1);
        }
    }
    return occupants;
}

int SwatchColour(int stored) { return std::clamp(stored, 0, palette::HIGHEST_COLOUR); }

}  // namespace qor::libraries
