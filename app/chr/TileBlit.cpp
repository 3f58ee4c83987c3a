// One tile or one 8x16 pair of a CHR page drawn onto the caller's target with the flip bits of an
// NES sprite attribute byte (qor::chr::TileBlit, PairBlit), untinted, at the alpha given (1 when
// absent). The sprite picker and the metatiles draw with them.

#include <optional>

#include "chr/Chr.h"
#include "chr/kernels/TileBlit.h"
#include "base/Shell.h"

namespace {

constexpr int UNTINTED = 0xFFFFFF;

krl::Value AlphaOf(const krl::Value& alpha) { return krl::is_undefined(alpha).Truthy() ? krl::Value(1) : alpha; }

void DrawPart(const std::optional<qor::chr::PartDraw>& part, const krl::Value& alpha)
{
    const qor::ChrPageForms& forms = qor::ChrForms(part->page);
    krl::draw_surface_part_ext(g.get(part->arranged ? forms.arranged : forms.flat), part->left, part->top, part->width,
        part->height, part->x, part->y, part->xscale, part->yscale, UNTINTED, AlphaOf(alpha));
}

}  // namespace

// (page, tile, x, y, attributes, y offset, alpha): tile `tile` of page 0-2 in 8x8 order.
KRL_SCRIPT(Draw_tile_pixels)
{
    const std::optional<qor::chr::PartDraw> part
        = qor::chr::TileBlit(arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), arg(4).Real(), arg(5).Real());
    if (!part) {
        krl::CallScript(log, "Draw_tile_pixels: no such CHR page:", arg(0));
        return;
    }
    DrawPart(part, arg(6));
}

// (code, x, y, attributes, y offset, alpha): the 8x16 pair an 8x16 code names.
KRL_SCRIPT(Draw_tile_pixels_8x16)
{
    const std::optional<qor::chr::PartDraw> part
        = qor::chr::PairBlit(arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), arg(4).Real());
    if (!part) {
        krl::CallScript(log, "Draw_tile_pixels_8x16: no such 8x16 code:", arg(0));
        return;
    }
    DrawPart(part, arg(5));
}
