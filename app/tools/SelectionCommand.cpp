// The command's stamp is always the selection's own pixels as they stand, whatever tool is active or
// what an earlier copy left in the stamp, and it writes only into the selection's own view: the view
// pressed last must be one of the two canvases, or nothing is written. Afterwards the stamp is copied
// from the changed selection as the active tool's copy takes it, so a paste that follows pastes what
// the view shows.

#include "tools/SelectionCommand.h"

#include <algorithm>

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "chr/kernels/Arrangement.h"
#include "chr/kernels/PageConvert.h"
#include "document/Nes.h"
#include "document/Tools.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NametableModel.h"
#include "shell/kernels/DrawTargets.h"

namespace {

using qor::tools::Image;
using qor::tools::TransformView;

qor::tools::ViewSelection Read(const krl::Value& pixel, const krl::Value& tile, int tileEntries, double left,
    double top, double width, double height)
{
    qor::tools::ViewSelection own;
    for (int at = 0; at < 4; ++at) {
        own.pixel[static_cast<size_t>(at)] = pixel[at].Int();
        own.tile[static_cast<size_t>(at)] = at < tileEntries ? tile[at].Int() : -1;
    }
    own.left = static_cast<int>(left);
    own.top = static_cast<int>(top);
    own.width = static_cast<int>(width);
    own.height = static_cast<int>(height);
    return own;
}

qor::tools::Selections ControllerSelections()
{
    return {Read(g.nampixelselection(), g.namtileselection(), 4, g.namsell(), g.namselu(), g.namselw(), g.namselh()),
        Read(g.chrpixelselection(), g.chrtileselection(), 2, g.chrsell(), g.chrselu(), g.chrselw(), g.chrselh())};
}

std::span<uint8_t> PageCopy(int page)
{
    return krl::bytes(g.get(qor::ChrForms(page).copy)).Span(0, qor::chr::WORKING_PAGE_BYTES);
}

void OnChr(qor::tools::Transform command, const qor::tools::SelectionRectangle& rect)
{
    const int page = qor::ChrPageIndex(g.active_chr());
    if (page < 0)
        return;
    const std::span<uint8_t> copy = PageCopy(page);
    if (copy.empty())
        return;
    const bool pairs = krl::CallScript(Get8x16CHR).Truthy();
    Image view{qor::nes::PAGE_SIZE, qor::nes::PAGE_SIZE, std::vector<uint8_t>(copy.begin(), copy.end())};
    if (pairs)
        qor::chr::Arrange8x16Image(copy, view.rgba);
    for (const qor::tools::PasteLayer& layer : qor::tools::CommandLayers(command, view, rect))
        qor::tools::ApplyToImage(layer, view);
    if (pairs)
        qor::chr::Unarrange8x16Image(view.rgba, copy);
    else
        std::copy(view.rgba.begin(), view.rgba.end(), copy.begin());
    krl::CallScript(ChrChanged, page);
}

// Through the tiles the covered cells show, on the background page as the nametable draws them.
void OnNametable(qor::tools::Transform command, const qor::tools::SelectionRectangle& rect)
{
    const int page = g.bgbank() != 0 ? 1 : 0;
    const std::span<uint8_t> copy = PageCopy(page);
    const std::span<uint8_t> nametables = qor::NametableBytes();
    const int nametable = g.active_nam();
    const int start = qor::nametable::NametableStart(nametables, nametable);
    if (copy.empty() || start < 0)
        return;
    const std::vector<uint8_t> cells(
        nametables.begin() + start, nametables.begin() + start + qor::nes::NAMETABLE_TILES);
    const Image picture = qor::tools::NametablePicture(cells, copy);
    const bool pixels = g.drawpixeltoggle(), attrs = g.drawattrtoggle();
    const int palette = qor::nes::SubpaletteOf(g.activecolindex());
    for (const qor::tools::PasteLayer& layer : qor::tools::CommandLayers(command, picture, rect))
        for (const int cell : qor::tools::ApplyToShownTiles(layer, cells, copy, pixels))
            if (attrs)
                qor::nametable::SetAttribute(nametables, nametable, cell, palette);
    krl::CallScript(ChrChanged, page);
}

}  // namespace

namespace qor::tools {

void RunSelectionCommand(Transform command)
{
    const TransformView view = ViewOfSelection(g.lastcontextselection());
    const auto rect = SelectionRect(view, ControllerSelections(), IsRotation(command));
    if (!rect)
        return;
    const krl::Value pressed = g.drawwhere();
    if (pressed == qor::drawn::NAMETABLE || pressed == qor::drawn::CHR) {
        if (view == TransformView::Chr)
            OnChr(command, *rect);
        else
            OnNametable(command, *rect);
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
    }
    krl::CallScript(StampCopy, false, false);
}

}  // namespace qor::tools
