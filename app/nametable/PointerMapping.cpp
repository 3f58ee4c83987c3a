// The pointer on the nametable view (qor::nametable::MapPointer) and the colour number of a
// nametable pixel (qor::nametable::PixelColour).

#include "base/Controller.h"
#include "document/Nes.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/Cells.h"
#include "nametable/kernels/Pointer.h"

namespace {

// The byte at `cell` of the active nametable; 0 off the buffer, as a buffer read there gives.
int ActiveNametableByte(int64_t cell)
{
    const std::span<uint8_t> nametables = qor::NametableBytes();
    const int64_t at = int64_t{qor::nes::NAMETABLE_BYTES} * g.active_nam() + cell;
    return at >= 0 && at < static_cast<int64_t>(nametables.size()) ? nametables[static_cast<size_t>(at)] : 0;
}

// Maps the pointer and moves the pointer variables on; false when it is not over the view. The
// previous pixel is the one under the pointer's place of the frame before, which follows the pointer
// off the view too: a stroke pressed beside the view and moved onto it starts where the pointer came
// from, not where it last rested on the view.
bool MapPointer(const krl::Value& x, const krl::Value& y)
{
    const qor::nametable::ViewArea area{g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()};
    if (!qor::nametable::InsideView(area, x.Real(), y.Real()))
        return false;
    const qor::nametable::ViewPosition view{g.viewx(), g.viewy(), g.viewz()};
    const std::optional<qor::nametable::PointerPixel> under
        = qor::nametable::MapPointer(area, view, krl::device_mouse_x(0).Real(), krl::device_mouse_y(0).Real());
    if (!under)
        return false;
    const std::optional<qor::nametable::PointerPixel> before
        = qor::nametable::MapPointer(area, view, g.lastmouse_x(), g.lastmouse_y());
    g.set_nampixelyoldx(before->pixelX);
    g.set_nampixelyoldy(before->pixelY);
    g.set_nampixelx(under->pixelX);
    g.set_nampixely(under->pixelY);
    g.set_namtileaddr(static_cast<int>(under->cell));
    g.set_viewpixelx(under->viewPixelX);
    g.set_viewpixely(under->viewPixelY);
    if (krl::Global<"MouseCheckPressL">().Truthy()) {
        g.set_lastmousepressedx(under->pixelX);
        g.set_lastmousepressedy(under->pixelY);
    }
    return true;
}

}  // namespace

// (x, y, pointer flag). With the flag: the tile under the pointer, -1 off the view. Without: the
// tile at nametable pixel (x, y) of the active nametable, no variable changed.
KRL_SCRIPT(GetNamTile)
{
    if (!arg(2).Truthy()) {
        result = ActiveNametableByte(qor::nametable::CellOfPixel(arg(0).Int(), arg(1).Int()));
        return;
    }
    result = MapPointer(arg(0), arg(1)) ? ActiveNametableByte(g.namtileaddr()) : -1;
}

// (ignored, pixel x, pixel y, tile) -> colour number 0-15, or undefined for a grey off the four
// levels. Any non-0 bgbank reads page 1.
KRL_SCRIPT(GetNamTilePixelColor)
{
    const int page = qor::nametable::BankPage(g.bgbank());
    krl::BufferBytes image = krl::bytes(page == 0 ? g.buffer_chr0_rgba() : g.buffer_chr1_rgba());
    const std::optional<int> colour = qor::nametable::PixelColour(image.Span(0, image.Size()), qor::NametableBytes(),
        g.active_nam(), arg(1).Int(), arg(2).Int(), arg(3).Int(),
        {double(g.rawattr0()), double(g.rawattr1()), double(g.rawattr2()), double(g.rawattr3())});
    if (colour)
        result = *colour;
}
