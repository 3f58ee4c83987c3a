// The one tooltip a frame: the toolbar tools' texts made at start-up, and the box drawn in window
// pixels over the scaled surface for the text a widget published in this frame's Step.

#include "base/Controller.h"
#include "shell/kernels/KeyCodes.h"
#include "ui/TooltipBox.h"
#include "ui/Ui.h"
#include "ui/kernels/ToolTooltipTable.h"
#include "ui/kernels/Tooltip.h"

namespace {

void FillRect(const qor::ui::TooltipRect& box, double colour)
{
    krl::draw_set_colour(colour);
    krl::draw_rectangle(box.left, box.top, box.right, box.bottom, false);
}

}  // namespace

KRL_SCRIPT(TooltipsInit)
{
    krl::Value table = krl::Value::Array();
    for (size_t tool = 0; tool < qor::ui::kToolTooltips.size(); ++tool) {
        const char* text = qor::ui::kToolTooltips[tool];
        // A tool without a text gets -1, the same value DrawTooltip takes for no text, so the
        // table has an element for every tool number.
        table.SetAt(static_cast<double>(tool), text == nullptr ? krl::Value(-1) : krl::Value(text));
    }
    g.set_toolstooltips(table);
}

KRL_SCRIPT(DrawTooltip)
{
    // The script only collects the state; TooltipShows makes the decision, and a text of -1 counts
    // as none.
    if (qor::ui::TooltipShows(g.showtooltips(), g.mouseidle(), krl::keyboard_check(qor::key::SHIFT).Truthy(),
            krl::window_has_focus().Truthy(), g.tooltiptext() != krl::Value(-1)))
        qor::ui::DrawTooltipBox();
}

qor::ui::TooltipScene qor::ui::ControllerTooltipScene()
{
    TooltipScene scene;
    scene.contextLayer = g.contextlayer();
    scene.mouseX = krl::device_mouse_x(0).Real();
    scene.mouseY = krl::device_mouse_y(0).Real();
    scene.namX = g.nam_area_x();
    scene.namY = g.nam_area_y();
    scene.namH = g.nam_area_h();
    scene.chrY = g.chr_area_y();
    scene.chrH = g.chr_area_h();
    scene.rightX = g.right_area_x();
    scene.workspaceY = g.workspace_y();
    scene.ideWidth = g.idewidth();
    scene.dropdownBottom = g.dropdownbottom();
    scene.margin = g.margin();
    return scene;
}

void qor::ui::DrawTooltipBox()
{
    const krl::Value text = g.tooltiptext();
    // Alignment and font are global drawing state left by whatever drew last, so they are set
    // before anything is measured or drawn.
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_set_font(krl::Global<"retrofont">());
    const double zoom = g.zoom();
    // Measured unscaled over the whole text, title included, before the font changes for the
    // title.
    const double width = krl::string_width(text).Real(), height = krl::string_height(text).Real();
    const qor::ui::TooltipPoint at = qor::ui::PlaceTooltip(qor::ui::ControllerTooltipScene(), width, height);
    // The full box is filled first and the inset body on top, so the rim left uncovered is the
    // frame. In the other order the highlight would hide the body.
    FillRect(qor::ui::TooltipBox(at, width, height, zoom, 0), g.c_highlight());
    FillRect(qor::ui::TooltipBox(at, width, height, zoom, qor::ui::kTooltipBorder), g.c_buttonbg());
    const qor::ui::TooltipText parts = qor::ui::SplitTooltip(text.Text());
    krl::draw_set_colour(g.c_highlight());
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    // The placement is in unscaled pixels, so position and letters are both multiplied: at.y 10 at
    // zoom 3 puts the title at 30.
    krl::draw_text_transformed(at.x * zoom, at.y * zoom, parts.title, zoom, zoom, 0);
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_font(krl::Global<"retrofont">());
    // The gap is added before the multiplication, so the distance between title and body grows
    // with the zoom.
    krl::draw_text_transformed(at.x * zoom, (at.y + qor::ui::kTooltipTitleGap) * zoom, parts.body, zoom, zoom, 0);
}
