#pragma once
// The geometry of a popup window laid out from its item table: the window centred on the application
// surface, one to three columns of boxes stacked from the top, each box as tall as its items, and Ok,
// or Ok and Cancel, along the bottom. Sizes are pixels of the application surface.

#include <vector>

namespace qor::ui {

inline constexpr int kPopupHeaderHeight = 16;
inline constexpr int kPopupMargin = 20;
inline constexpr int kPopupBoxMargin = 10;
inline constexpr int kPopupItemMargin = 7;
inline constexpr int kPopupItemHeight = 10;
inline constexpr int kPopupMaxColumns = 3;

// The offset below a box's top of item row `row`; row 0 also gives the height one item adds.
int PopupItemOffset(int rowHeight, int row, bool labelled = true);

// A box of the table: whether each item has a label.
struct PopupBoxItems {
    std::vector<bool> labelled;
};

struct PopupBoxGeometry {
    int centre = 0, left = 0, right = 0, top = 0, bottom = 0;
    int inputWidth = 0;            // the width of the box's input boxes and switches
    std::vector<int> itemOffsets;  // each item's row offset below `top`
};

struct PopupGeometry {
    bool supported = false;  // one to three columns; otherwise nothing is built
    int xCenter = 0, yCenter = 0, left = 0, right = 0, top = 0, bottom = 0, headerBottom = 0;
    int columnWidth = 0;
    std::vector<int> columnCentres;
    std::vector<std::vector<PopupBoxGeometry>> columns;
    double okX = 0, cancelX = 0;  // the Cancel button only with two buttons
    int buttonY = 0;
};

PopupGeometry LayOutPopup(int surfaceWidth, int surfaceHeight, int width, int height,
    const std::vector<std::vector<PopupBoxItems>>& table, bool twoButtons, int fullButtonWidth);

}  // namespace qor::ui
