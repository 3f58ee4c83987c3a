// The picker: the colour of the nametable or CHR pixel under the pointer becomes the drawing
// colour, or only its sub-palette; over the sprite view only the sub-palette follows the colour.

#include <optional>

#include "chr/Chr.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/ToolBinding.h"
#include "document/Tools.h"
#include "tools/kernels/ToolModel.h"

QOR_BIND_TOOL(PICKER, GetPixelColor, GetPixelColor, -1)

namespace {

std::optional<int> PixelUnderPointer(int targetarea)
{
    krl::Value pixel;
    if (targetarea == qor::context::NAMETABLE)
        pixel = krl::CallScript(GetNamTilePixelColor, g.active_chr(), g.nampixelx(), g.nampixely(), g.namtile());
    else if (targetarea == qor::context::CHR)
        pixel = krl::CallScript(GetChrTilePixelColor, g.active_chr(), g.chrpixelx(), g.chrpixely());
    else
        return std::nullopt;
    if (krl::is_undefined(pixel).Truthy()) {
        krl::CallScript(log, "pixcol undefined");
        return std::nullopt;
    }
    return pixel.Int();
}

}  // namespace

// (targetarea, keepslot = true)
KRL_SCRIPT(GetPixelColor)
{
    if (krl::is_undefined(arg(0)).Truthy())
        krl::CallScript(log, "targetarea undefined");
    const int targetarea = krl::is_undefined(arg(0)).Truthy() ? -1 : arg(0).Int();
    const bool keepslot = krl::is_undefined(arg(1)).Truthy() || arg(1).Truthy();
    const qor::tools::Pick pick
        = qor::tools::PickedEntry(targetarea, keepslot, g.activecolindex(), g.subpal(), PixelUnderPointer(targetarea));
    g.set_activecolindex(pick.activecolindex);
    g.set_subpal(pick.subpal);
    krl::CallScript(PalSelectionReset);
}
