#pragma once
// What the library panel's step and drawing share: the list window and the panel's geometry as the
// controller holds them, and the sizes of a library's assets.

#include <vector>

#include "libraries/kernels/PanelModel.h"

namespace qor {

libraries::Window ListWindow();
// Writes the offset, the selection and its row; the size and the row count stay the controller's.
void SetListWindow(const libraries::Window& window);

libraries::PanelGeometry ListGeometry();
libraries::PaneGeometry ContentGeometry();

// The size field of each asset of kind 7 or 8, in library order; 0 for an asset without a buffer.
std::vector<int> AssetSizes(int kind);

}  // namespace qor
