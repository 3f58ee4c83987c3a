// The palette module's screen: the selected system colour's swatch and six bars with their markers,
// the warning that a changed system palette is not the NES's, and a 256 x 240 preview of the screen
// built from the sprite layers and the nametables as the console would layer them.

#include <array>
#include <cmath>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "libraries/Libraries.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "palette/kernels/PanelModel.h"
#include "palette/kernels/PreviewLayers.h"
#include "shell/kernels/SurfaceNumbers.h"
#include "shell/kernels/TextAlignment.h"

namespace {

namespace palette = qor::palette;

// Pixels between the row at top + h and the top of a bar's letter.
constexpr int LABEL_GAP = 2;
constexpr int PREVIEW_WIDTH = 256;
constexpr int PREVIEW_HEIGHT = 240;
// As a blend colour, white leaves the drawn surface's own colours unchanged.
constexpr double WHITE = 0xFFFFFF;

krl::Value Rgb(int red, int green, int blue) { return krl::make_colour_rgb(red, green, blue); }

// Both corners are inclusive, hence the - 1 on the right edge. The four colours go clockwise from
// the top left, so passing top, top, bottom, bottom blends vertically only.
void Gradient(double left, double width, palette::BarRows rows, const krl::Value& top, const krl::Value& bottom)
{
    krl::draw_rectangle_colour(left, rows.top, left + width - 1, rows.bottom, top, top, bottom, bottom, false);
}

// Hue falls from 1 at the top to 0 at the bottom, so the stops run red, magenta, blue, cyan,
// green, yellow, red. Red stands at both ends because hue wraps round.
void HueBar(double left, double width, double top, double height)
{
    const std::array<krl::Value, palette::HUE_SEGMENTS + 1> stops = {Rgb(255, 0, 0), Rgb(255, 0, 255), Rgb(0, 0, 255),
        Rgb(0, 255, 255), Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 0, 0)};
    // The array has one stop more than there are segments, which keeps k + 1 in range for the last
    // one.
    for (int k = 0; k < palette::HUE_SEGMENTS; ++k)
        Gradient(left, width, palette::HueSegment(k, top, height), stops[k], stops[k + 1]);
}

struct Bar {
    double left;
    // Channel value on the 0 to 255 scale that MarkerY turns into a row, with 255 at the top.
    double marker;
    const char* label;
    krl::Value labelColour;
};

void Sliders()
{
    const double top = g.workspace_y(), w = g.rgb_bar_w(), h = g.rgb_bar_h();
    // The model keeps these three as fractions from 0 to 1, while make_colour_hsv takes 0 to 255.
    const double hue = 255 * g.syspal_hue();
    const double saturation = 255 * g.syspal_saturation();
    const double value = 255 * g.syspal_value();
    const palette::BarRows rows = palette::BarSpan(top, h);
    const krl::Value black = Rgb(0, 0, 0);
    HueBar(g.rgb_bar_H_l(), w, top, h);
    // The saturation and value bars are recoloured with the selected colour; the hue, red, green
    // and blue bars look the same for every selection.
    Gradient(g.rgb_bar_S_l(), w, rows, krl::make_colour_hsv(hue, 255, value), krl::make_colour_hsv(hue, 0, value));
    Gradient(g.rgb_bar_V_l(), w, rows, krl::make_colour_hsv(hue, saturation, 255), black);
    Gradient(g.rgb_bar_R_l(), w, rows, Rgb(255, 0, 0), black);
    // Half green is only the bar's look: its marker still spans the full 0 to 255.
    Gradient(g.rgb_bar_G_l(), w, rows, Rgb(0, 128, 0), black);
    Gradient(g.rgb_bar_B_l(), w, rows, Rgb(0, 0, 255), black);

    const Bar bars[] = {
        {g.rgb_bar_H_l(), palette::HsvMarker(g.syspal_hue()), "H", Rgb(255, 255, 255)},
        {g.rgb_bar_S_l(), palette::HsvMarker(g.syspal_saturation()), "S", Rgb(255, 255, 255)},
        {g.rgb_bar_V_l(), palette::HsvMarker(g.syspal_value()), "V", Rgb(128, 128, 128)},
        {g.rgb_bar_R_l(), g.syspal_red(), "R", Rgb(255, 0, 0)},
        {g.rgb_bar_G_l(), g.syspal_green(), "G", Rgb(0, 128, 0)},
        {g.rgb_bar_B_l(), g.syspal_blue(), "B", Rgb(0, 0, 255)},
    };
    // Font and alignment are global draw state. Swatch leaves the vertical alignment at MIDDLE, so
    // it has to be set again here.
    krl::draw_set_font(krl::Global<"segafontcontour">());
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_halign(qor::align::CENTRE);
    for (const Bar& bar : bars) {
        krl::draw_sprite(qor::sprite::spr_slider_marker, 0, bar.left - 1, palette::MarkerY(bar.marker, top));
        krl::draw_set_colour(bar.labelColour);
        krl::draw_text(bar.left + std::floor(w / 2), top + h + LABEL_GAP, bar.label);
    }
}

void Swatch()
{
    const double top = g.workspace_y(), x = g.middle_area_x(), side = g.rgb_area_w();
    const int selected = g.syspal_selected();
    krl::draw_set_colour(g.nespalette(selected));
    krl::draw_rectangle(x, top, x + side - 1, top + side - 1, false);
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_set_valign(qor::align::MIDDLE);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_text(
        x + std::floor(side / 2), top + std::floor(side / 2), "$" + g.dectohexstr(selected).Text());
}

void Warning()
{
    constexpr double X = 388, Y = 225, LINE = 10, SPEED = 10, LAG = 6;
    static constexpr std::array<const char*, 8> LINES
        = {"", "- STOP -", "Changing the Palette is", "NOT possible on the NES!", "", "Your art is not going to be",
            "authentic NES anymore!", "(ROM will use default colors)"};
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    const double time = g.softdeltacounter();
    for (size_t k = 0; k < LINES.size(); ++k) {
        const double phase = std::floor(SPEED * time + LAG * (static_cast<double>(LINES.size()) - 1 - k));
        krl::CallScript(CycleColor, SPEED, phase);
        krl::draw_text(X, Y + LINE * static_cast<double>(k), LINES[k]);
    }
}

// Draws a layer's part, or rebuilds the missing layer for a later frame.
void SpriteLayer(const krl::Value& surface, int layer, const palette::LayerPart& part, double x, double y)
{
    if (!krl::surface_exists(surface).Truthy()) {
        // Surfaces can vanish at any time, so a missing one is normal. This frame goes without the
        // layer.
        krl::CallScript(PrerenderOAM, layer);
        return;
    }
    const double zoom = g.viewz();
    krl::draw_surface_part_ext(
        surface, part.left, part.top, part.width, part.height, x + part.x, y, zoom, zoom, WHITE, 1);
}

// Painting order gives the console's priorities: background colour, sprites behind, nametables,
// sprites in front. Transparent nametable pixels let the sprites behind show through.
void Preview()
{
    const double x = g.workspace_x(), y = g.workspace_y();
    krl::CallScript(DrawBGColorRect, x, y, x + PREVIEW_WIDTH - 1, y + PREVIEW_HEIGHT - 1, krl::Value());
    const palette::PreviewView view{g.viewx(), g.viewy(), g.viewz(), double(g.canvaswid()), double(g.canvashei())};
    // Sprites and background have separate left column switches, so each gets its own part from
    // the same view.
    const palette::LayerPart sprites = palette::PreviewLayerPart(view, g.leftcolspr());
    const bool drawSprites = g.drawsprites();
    if (drawSprites)
        SpriteLayer(g.backsurf(), 0, sprites, x, y);
    if (g.drawbg()) {
        const krl::Value nametables = g.fournamssurf();
        if (krl::surface_exists(nametables).Truthy()) {
            const palette::LayerPart part = palette::PreviewLayerPart(view, g.leftcolbg());
            // The swap shader must be on for the nametables alone; left active, it would also
            // recolour the front sprites drawn next.
            krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
            krl::draw_surface_part_ext(nametables, part.left, part.top, part.width, part.height, x + part.x, y,
                g.viewz(), g.viewz(), WHITE, 1);
            krl::CallScript(pal_swap_reset_nam);
        } else {
            // Unlike the sprite layers, the nametables are not rebuilt here, only flagged for an
            // update.
            g.set_surfneedsupdate(qor::surface::NAMETABLES, true);
        }
    }
    if (drawSprites)
        SpriteLayer(g.frontsurf(), 1, sprites, x, y);
}

}  // namespace

KRL_SCRIPT(ModulePalDraw)
{
    krl::CallScript(PaletteDraw);
    if (g.librariestoggle()) {
        krl::CallScript(LibraryDraw);
        return;
    }
    Swatch();
    krl::draw_set_colour(Rgb(255, 255, 255));
    Sliders();
    // Warning sets no alignment of its own and relies on the centred, top aligned text state that
    // Sliders leaves, so it has to come after it.
    Warning();
    Preview();
}
