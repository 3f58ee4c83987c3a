// The palette as every module shows it, once a frame: the panel's image with the active sub-palette
// marked and the selected entries framed, the current colour's swatch, and the system palette grid
// with its hover read-out and the selected system colour.

#include "GameNames.h"
#include "palette/Palette.h"
#include "palette/kernels/PanelDrawing.h"
#include "palette/kernels/PanelModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"
#include "shell/kernels/TextAlignment.h"

namespace {

namespace palette = qor::palette;

constexpr int SWATCH_X = 2;
// The distance between the corners, both of which are lit: the swatch runs from x = 2 to 31, 30
// pixels.
constexpr int SWATCH_SIDE = 29;
constexpr int SWATCH_LABEL_WIDTH = 12;
constexpr int GRID_COLUMNS = 16;
constexpr int GRID_ROWS = 4;

int Int(const krl::Value& value) { return value.Int(); }

// The last value is the side of one grid cell, not the grid's width: Grid multiplies it by 16 and
// by 4.
palette::PanelPlace Place() { return {Int(g.palette_x()), Int(g.palette_y()), Int(g.nespal_x()), Int(g.nespal_w())}; }

// The engine's outline runs on the pixel borders just outside its corners; drawn one pixel in, it
// lights the corners' own pixels.
void Frame(const palette::Corners& c, int inset, const krl::Value& colour)
{
    // With inset 0, corners 1 and 31 are passed as 2 and 30, and the outline lights 1 and 31.
    const int in = inset + 1;
    krl::draw_set_colour(colour);
    krl::draw_rectangle(c.x1 + in, c.y1 + in, c.x2 - in, c.y2 - in, true);
}

// A filled rectangle takes its corners as they are, without the shift that Frame needs.
void Box(const palette::Corners& c, const krl::Value& colour)
{
    krl::draw_set_colour(colour);
    krl::draw_rectangle(c.x1, c.y1, c.x2, c.y2, false);
}

// Until the first rebuild the images do not exist: nothing of them is drawn then.
bool Exists(const krl::Value& image) { return krl::sprite_exists(image).Truthy(); }

int EntryColour(int entry) { return krl::CallScript(GetIndexedColor, entry).Int(); }

krl::Value LabelColour(int colour) { return palette::LabelDark(colour) ? g.c_darkesttext() : g.c_brightesttext(); }

void PanelAndSelection(int type, const palette::PanelPlace& place)
{
    // Indexed by panel type, so the order must match palette::PanelType: both halves, sprites,
    // background.
    const krl::Value images[] = {g.palspriteboth(), g.palspritesp(), g.palspritebg()};
    // The range is tested before the index is used. Without an image, the marker and frames are
    // still drawn.
    if (type >= 0 && type < 3 && krl::surface_exists(images[type]).Truthy())
        krl::draw_surface(images[type], place.x, place.y);
    const palette::Point marker = palette::SubpaletteMarker(Int(g.activecolindex()), type, place);
    // The type also picks the marker's frame: its outline is 16 pixels high with both halves
    // shown, 32 with one.
    krl::draw_sprite(qor::sprite::spr_subpal_marker, type, marker.x, marker.y);

    const krl::Value flags = g.selectedcolindexes();
    for (int entry = 0; entry < flags.ArrayLength(); ++entry) {
        if (!flags[entry].Truthy())
            continue;
        const palette::Corners frame = palette::SelectionFrame(entry, type, place);
        const krl::Value own = g.nespalette(EntryColour(entry));
        // Each ring lies one pixel further in. For a cell from x = 1 to 31, dark falls on 1 and
        // 31, bright on 2 and 30, and the entry's own colour on 3, 4, 28 and 29.
        Frame(frame, 0, g.c_darkestbg());
        Frame(frame, 1, g.c_brightestbg());
        Frame(frame, 2, own);
        Frame(frame, 3, own);
    }
}

void Swatch()
{
    const int y = Int(g.workspace_y()) + Int(ToolbarHeight()) + 1;
    const palette::Corners swatch{SWATCH_X, y, SWATCH_X + SWATCH_SIDE, y + SWATCH_SIDE};
    const int colour = EntryColour(Int(g.activecolindex()));
    // The fill comes before the frames, which are drawn over its edge.
    Box(swatch, g.nespalette(colour));
    Frame(swatch, 0, g.c_darkestbg());
    Frame(swatch, 1, g.c_brightestbg());
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_font(krl::Global<"retrofont">());
    krl::draw_set_colour(LabelColour(colour));
    // Relies on the top alignment set by PaletteDraw, as only the horizontal one is set here.
    krl::draw_text_ext(SWATCH_X + 3, y + 11, "$" + g.dectohexstr(colour).Text(), 0, SWATCH_LABEL_WIDTH);
}

void Grid(const palette::PanelPlace& place)
{
    if (Exists(g.nespalsprite()))
        krl::draw_sprite_stretched(
            g.nespalsprite(), 0, place.gridX, place.y, GRID_COLUMNS * place.gridCell, GRID_ROWS * place.gridCell);
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_valign(qor::align::BOTTOM);
    krl::draw_set_font(krl::Global<"hexfont">());
    // The context says that the pointer is over the grid, so the position is turned into a colour
    // only then.
    if (Int(g.mousecontext()) == qor::context::SYSTEM_PALETTE) {
        const double mouseX = krl::device_mouse_x(0).Real();
        const int hovered = palette::HoveredColour(mouseX, krl::device_mouse_y(0).Real(), place);
        krl::draw_set_colour(g.c_brightesttext());
        krl::draw_text(palette::HoverTextX(mouseX, place.gridCell), g.ideheight() - 2, palette::HoverText(hovered));
        Frame(palette::HoverFrame(hovered, place), 0, g.c_brightestbg());
    }
    // Keeps the index within the 64 colours: 70 would be shown as 63.
    const int selected = std::clamp(Int(g.syspal_selected()), 0, GRID_COLUMNS * GRID_ROWS - 1);
    // The box is larger than its cell, 12 pixels over a cell of 8, and is drawn last so that it
    // covers the neighbouring cells and the hover frame.
    const palette::Corners box = palette::SelectedColourBox(selected, place);
    Box(box, g.nespalette(selected));
    Frame(box, 0, g.c_darkestbg());
    Frame(box, 1, g.c_brightestbg());
}

}  // namespace

KRL_SCRIPT(PaletteDraw)
{
    // Set anew each frame, because Grid leaves the alignment at the bottom.
    krl::draw_set_valign(qor::align::TOP);
    const palette::PanelPlace place = Place();
    PanelAndSelection(palette::PanelType(Int(g.currentmodule())), place);
    Swatch();
    Grid(place);
}
