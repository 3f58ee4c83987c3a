/*
 * Turns a popup's size and its table of boxes into pixel positions. LayOutPopup centres the
 * window, turns away a table with an unsupported number of columns, derives one width for all
 * columns and takes their centres from ColumnCentres. It then calls LayOutBox down each column,
 * where the bottom of one box fixes the top of the next. The buttons are placed from the window's
 * edges and centre without looking at the boxes, so the height passed in has to leave room for
 * both.
 */
#include "ui/kernels/PopupLayout.h"

#include <cmath>

namespace qor::ui {

namespace {

// Rounds towards minus infinity before the cast, which alone would truncate towards zero. The two
// differ for negative positions, as when a window is wider than the surface: -7.5 becomes -8, not
// -7.
int Floor(double value) { return static_cast<int>(std::floor(value)); }

// Expects a count of 1 to 3, which LayOutPopup checks first; whatever is not 1 or 2 is laid out as
// three columns.
std::vector<int> ColumnCentres(int count, int xCenter, int columnWidth)
{
    switch (count) {
    case 1:
        return {xCenter};
    case 2:
        // Half the window margin, not half the box margin, lies on each side of the centre line.
        return {Floor(xCenter - kPopupMargin / 2.0 - columnWidth / 2.0),
            Floor(xCenter + kPopupMargin / 2.0 + columnWidth / 2.0)};
    default:
        return {xCenter - kPopupBoxMargin - columnWidth, xCenter, xCenter + kPopupBoxMargin + columnWidth};
    }
}

PopupBoxGeometry LayOutBox(const PopupBoxItems& items, int centre, int columnWidth, int top)
{
    PopupBoxGeometry box;
    box.centre = centre;
    box.left = Floor(centre - columnWidth / 2.0);
    box.right = Floor(centre + columnWidth / 2.0);
    box.top = top;
    // The bottom starts with the header and one item margin, and each item then adds the height of
    // a row 0 of its kind. One unlabelled item gives 16 + 7 + 16 = 39 pixels.
    box.bottom = top + kPopupHeaderHeight + kPopupItemMargin;
    for (size_t k = 0; k < items.labelled.size(); ++k) {
        box.bottom += PopupItemOffset(kPopupItemHeight, 0, items.labelled[k]);
        box.itemOffsets.push_back(PopupItemOffset(kPopupItemHeight, static_cast<int>(k), items.labelled[k]));
    }
    box.inputWidth = box.right - box.left - 2 * kPopupBoxMargin;
    return box;
}

}  // namespace

// A labelled row takes (10 + 6) * 2 = 32 pixels at a row height of 10, an unlabelled one (10 - 2)
// * 2 = 16. The factor row + 1 makes row 0 sit one full step below the top.
int PopupItemOffset(int rowHeight, int row, bool labelled) { return (rowHeight + (labelled ? 6 : -2)) * 2 * (row + 1); }

PopupGeometry LayOutPopup(int surfaceWidth, int surfaceHeight, int width, int height,
    const std::vector<std::vector<PopupBoxItems>>& table, bool twoButtons, int fullButtonWidth)
{
    PopupGeometry popup;
    popup.xCenter = surfaceWidth / 2;
    popup.yCenter = surfaceHeight / 2;
    popup.left = Floor(popup.xCenter - width / 2.0);
    popup.right = Floor(popup.xCenter + width / 2.0);
    popup.top = Floor(popup.yCenter - height / 2.0);
    popup.bottom = Floor(popup.yCenter + height / 2.0);
    popup.headerBottom = popup.top + kPopupHeaderHeight;
    const int count = static_cast<int>(table.size());
    popup.supported = count >= 1 && count <= kPopupMaxColumns;
    // The window's frame is already filled in here, while columns and buttons keep their defaults.
    // Leaving now also keeps a count of 0 away from the division below.
    if (!popup.supported)
        return popup;
    // What is left after both window margins and the gaps between columns is shared equally. A
    // width of 340 with three columns gives (340 - 40 - 20) / 3 = 93.3, floored to 93.
    popup.columnWidth = Floor((width - 2 * kPopupMargin - kPopupBoxMargin * (count - 1)) / double(count));
    popup.columnCentres = ColumnCentres(count, popup.xCenter, popup.columnWidth);
    for (int column = 0; column < count; ++column) {
        int top = popup.top + kPopupMargin + kPopupBoxMargin;
        auto& boxes = popup.columns.emplace_back();
        for (const PopupBoxItems& items : table[size_t(column)]) {
            boxes.push_back(LayOutBox(items, popup.columnCentres[size_t(column)], popup.columnWidth, top));
            top = boxes.back().bottom + kPopupBoxMargin;
        }
    }
    popup.buttonY = popup.bottom - 24;
    if (twoButtons) {
        // The space beside the buttons is split in three: left of Ok, between the two, and right
        // of Cancel. For a width of 330 and buttons of 102 the gap is (330 - 204) / 3 = 42.
        const double gap = (width - 2.0 * fullButtonWidth) / 3.0;
        popup.okX = popup.left + gap;
        popup.cancelX = popup.right - fullButtonWidth - gap;
    } else {
        popup.okX = popup.xCenter - fullButtonWidth / 2;
    }
    return popup;
}

}  // namespace qor::ui
