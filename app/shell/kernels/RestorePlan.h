#pragma once
// A restore's plan over the document buffers a history level copies (document/HistoryLists.h,
// BUFFER_COPIES): which parts the level changes, found by comparing each copy with its buffer, and
// which view surfaces that redraws. A page surface in step with its working copy is given only the
// rows the level changed instead: a whole page given to the GPU was half the cost of undoing a CHR
// edit.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/kernels/RestoredSurfaces.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace qor::shell {

// The part of the document a copied buffer holds.
enum class DocumentPart { Page0, Page1, Page2, Nametables, Palettes, Sprites, Registers };

// One copied buffer as a restore finds it: the level's copy and the buffer, each its first `size`
// bytes, fewer where it is shorter.
struct CopyComparison {
    DocumentPart part;
    std::span<const uint8_t> stored;
    std::span<const uint8_t> current;
    int size;
};

// Of each page, the rows (`rowBytes` bytes a row) in which its copy and its buffer differ.
using PageRows = std::array<RowRange, 3>;

// Marks in `changes` every part whose copy differs from its buffer (a copy or a buffer shorter than
// its size differs) and gives the pages' differing rows.
PageRows CompareCopies(std::span<const CopyComparison> copies, int rowBytes, DocumentChanges& changes);

// Rows given to a page's 8x8 surface in place of drawing it again; `flag` is the surface's flag,
// to be raised after all when the rows cannot be given.
struct PageRefill {
    int page;
    int flag;
    RowRange rows;
};

struct RedrawPlan {
    std::array<bool, surface::COUNT> redraw{};
    std::array<std::optional<PageRefill>, 3> refills{};
};

// The surfaces `changes` redraws, `raised` the flags raised before: a changed page's 8x8 surface is
// given its rows instead when its flag was not raised and the registers, which colour and place
// every surface, did not change.
RedrawPlan PlanRedraw(
    const DocumentChanges& changes, const PageRows& rows, const std::array<bool, surface::COUNT>& raised);

}  // namespace qor::shell
