/*
 * Works out what a restore has to redraw, in two steps. The first compares each stored copy with
 * its live buffer, marks the parts that differ and keeps the pages' differing rows. The second
 * turns the marks into surface flags, then swaps a page's full redraw for a refill of those rows
 * where its surface can take them. The marks and rows of the first step are the input of the
 * second.
 */
#include "shell/kernels/RestorePlan.h"

#include <algorithm>

#include "chr/kernels/SurfaceFlags.h"

namespace qor::shell {

namespace {

// The page a part is, if it is one.
std::optional<int> PageOf(DocumentPart part)
{
    switch (part) {
    case DocumentPart::Page0:
        return 0;
    case DocumentPart::Page1:
        return 1;
    case DocumentPart::Page2:
        return 2;
    default:
        return std::nullopt;
    }
}

// Returns a reference into `changes`, so the caller sets the mark by assigning to the result.
// Registers leave the switch and share the final return.
bool& MarkOf(DocumentChanges& changes, DocumentPart part)
{
    switch (part) {
    case DocumentPart::Page0:
        return changes.pages[0];
    case DocumentPart::Page1:
        return changes.pages[1];
    case DocumentPart::Page2:
        return changes.pages[2];
    case DocumentPart::Nametables:
        return changes.nametables;
    case DocumentPart::Sprites:
        return changes.sprites;
    case DocumentPart::Palettes:
        return changes.palettes;
    case DocumentPart::Registers:
        break;
    }
    return changes.registers;
}

bool Whole(std::span<const uint8_t> bytes, int size) { return bytes.size() == static_cast<size_t>(size); }

}  // namespace

PageRows CompareCopies(std::span<const CopyComparison> copies, int rowBytes, DocumentChanges& changes)
{
    PageRows pageRows{};
    for (const CopyComparison& copy : copies) {
        // Two spans that are equally short match each other byte for byte, yet still count as a
        // change.
        bool differs = !Whole(copy.stored, copy.size) || !Whole(copy.current, copy.size);
        if (const std::optional<int> page = PageOf(copy.part)) {
            // The rows compared once: they tell both whether the page changed and what to give its surface.
            const RowRange rows = DifferingRows(copy.stored, copy.current, rowBytes);
            pageRows[static_cast<size_t>(*page)] = rows;
            differs = differs || rows.end > rows.first;
        } else {
            differs = differs || !std::ranges::equal(copy.stored, copy.current);
        }
        // Marks are only ever set, so several copies can share a part and earlier marks survive.
        if (differs)
            MarkOf(changes, copy.part) = true;
    }
    return pageRows;
}

RedrawPlan PlanRedraw(
    const DocumentChanges& changes, const PageRows& rows, const std::array<bool, surface::COUNT>& raised)
{
    RedrawPlan plan{.redraw = SurfacesToRebuild(changes)};
    for (int page = 0; page < chr::CHR_PAGES; ++page) {
        const int flag = chr::FlagsOfPage(page)->flat;
        const size_t at = static_cast<size_t>(flag);
        // A flag raised before means the surface already lags behind its buffer by more than these
        // rows, so it keeps the full redraw. The page's arranged surface has no refill and stays
        // flagged.
        if (plan.redraw[at] && !changes.registers && !raised[at]) {
            plan.redraw[at] = false;
            plan.refills[static_cast<size_t>(page)] = PageRefill{page, flag, rows[static_cast<size_t>(page)]};
        }
    }
    return plan;
}

}  // namespace qor::shell
