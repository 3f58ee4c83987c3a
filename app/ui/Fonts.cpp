// The six sprite fonts, made once at start-up from their glyph sheets, and the interface font made
// the current one as soon as it exists.

#include "GameNames.h"
#include "ui/Ui.h"
#include "ui/kernels/GlyphMaps.h"

namespace {

// The twins with a dark ring overlap their rings by one pixel; the others keep one pixel apart.
constexpr int SEPARATION = 1;
constexpr int CONTOUR_SEPARATION = -1;

krl::Value MakeFont(int sprite, std::string_view map, int separation)
{
    return krl::font_add_sprite_ext(sprite, map, true, separation);
}

}  // namespace

KRL_SCRIPT(SetFont)
{
    using namespace qor::ui;
    namespace sprite = qor::sprite;
    krl::SetGlobal<"retrofont">(MakeFont(sprite::spr_retrofont, RETRO_MAP, SEPARATION));
    krl::draw_set_font(krl::Global<"retrofont">());
    krl::SetGlobal<"retrofontcontour">(MakeFont(sprite::spr_retrofontcontour, RETRO_CONTOUR_MAP, CONTOUR_SEPARATION));
    krl::SetGlobal<"hexfont">(MakeFont(sprite::spr_hexfont, HEX_MAP, SEPARATION));
    krl::SetGlobal<"hexfonteditor">(MakeFont(sprite::spr_hexfonteditor, HEX_EDITOR_MAP, SEPARATION));
    krl::SetGlobal<"segafont">(MakeFont(sprite::spr_segafont, SEGA_MAP, SEPARATION));
    krl::SetGlobal<"segafontcontour">(MakeFont(sprite::spr_segafontcontour, SEGA_CONTOUR_MAP, CONTOUR_SEPARATION));
}
