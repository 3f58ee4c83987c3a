/*
 * Gathers the controller's list, selection and layout values into the plain structs of the panel
 * model, and puts a changed window back. Nothing is kept here, so each call reads the current
 * values.
 */
#include "libraries/PanelState.h"

#include "base/Controller.h"
#include "libraries/LibraryLists.h"
#include "libraries/kernels/LibraryModel.h"

namespace lib = qor::libraries;

namespace {

// Converts through krl::Value, so fractions are handled by its Int() rule and not by a C++ cast.
int IntOf(double value) { return krl::Value(value).Int(); }

}  // namespace

lib::Window qor::ListWindow()
{
    return {IntOf(g.assetlistsize()), IntOf(g.assetlistmaxitems()), IntOf(g.assetlistoffset()),
        IntOf(g.assetlistselected()), IntOf(g.assetlistselectedvisual())};
}

void qor::SetListWindow(const lib::Window& window)
{
    g.set_assetlistoffset(window.offset);
    g.set_assetlistselected(window.selected);
    g.set_assetlistselectedvisual(window.visual);
}

lib::PanelGeometry qor::ListGeometry()
{
    return {g.libx(), g.liby(), g.liblistw(), g.libpropw(), g.libheaderh(), g.workspace_y(), double(g.canvashei())};
}

lib::PaneGeometry qor::ContentGeometry()
{
    return {g.libcontentx(), g.right_area_x(), g.workspace_y(), g.libheaderh()};
}

std::vector<int> qor::AssetSizes(int kind)
{
    std::vector<int> sizes;
    const int count = AssetCount(kind);
    sizes.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const int buffer = AssetBuffer(kind, index);
        if (buffer < 0) {
            // The placeholder keeps positions in step: entry i of the result belongs to asset i.
            sizes.push_back(0);
            continue;
        }
        const krl::BufferBytes bytes = krl::bytes(buffer);
        sizes.push_back(lib::ReadSize(AllBytes(bytes)));
    }
    return sizes;
}
