// The controller's drawing on the virtual surface: the bars with the handle bar's texts (title, saved
// state and time since the last save), the workspace's background, the window caption, the current
// module, and in debug mode the stamps' surfaces; then the low-resolution cursor, and the surface is
// let go.

#include "base/Controller.h"
#include "base/Shell.h"
#include "base/kernels/Remembered.h"
#include "shell/kernels/Caption.h"
#include "document/Tools.h"
#include "ui/Ui.h"

namespace {

constexpr double GREEN = 0x00FF00;
constexpr double WHITE = 16777215;

void DrawStampPreviews()
{
    const double x = g.right_area_x();
    const int procedural = g.stampProceduralSurf();
    if (krl::surface_exists(procedural).Truthy()) {
        krl::draw_set_alpha(0.4);
        krl::draw_set_colour(GREEN);
        krl::draw_rectangle(x, 130, x + krl::surface_get_width(procedural).Real() - 1,
            130 + krl::surface_get_height(procedural).Real() - 1, false);
        krl::draw_set_alpha(1);
        krl::draw_surface_ext(procedural, x, 130, 1, 1, 0, WHITE, 1);
    }
    const struct {
        int surface;
        double y;
    } doubled[] = {{g.stampBitmapSurf(), 180}, {g.stampCopyTempSurf(), 230}};
    for (const auto& stamp : doubled) {
        if (krl::surface_exists(stamp.surface).Truthy())
            krl::draw_surface_ext(stamp.surface, x, stamp.y, 2, 2, 0, WHITE, 1);
    }
}

}  // namespace

// The handle bar shows the caption's three texts; the window caption holds them all. They are made
// again when what they show changed, and the caption is given every frame (the window keeps one that
// did not change).
KRL_SCRIPT(ControlDraw)
{
    static qor::Remembered<qor::shell::CaptionInputs, qor::shell::CaptionTexts> caption;
    const qor::shell::CaptionTexts& texts
        = caption.Get({g.UITitle(), g.projname(), g.qorunsaved(), g.UITitleUnsaved(), g.UITitleSaved(), g.savetimer()},
            qor::shell::MakeCaption);
    krl::CallScript(UIBgDraw);
    krl::CallScript(DrawHandleBarTexts, texts.title, texts.state, texts.time);
    krl::draw_set_colour(g.c_qorclosebg());
    krl::draw_rectangle(
        0, g.coord_tab_y() + g.tab_height(), g.idewidth() - 1, g.ideheight() - g.topbar_height() - 2, false);
    krl::window_set_caption(texts.window);
    krl::CallScript(ModuleDraw);
    if (g.debug())
        DrawStampPreviews();
}

KRL_SCRIPT(ControlDrawEnd)
{
    krl::CallScript(DrawMouseCursorLowRes);
    krl::surface_reset_target();
}

// (): the arrow.
KRL_SCRIPT(MouseCursorsInit) { g.set_mousecur(0); }
