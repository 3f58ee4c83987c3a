// The virtual surface as the frame's draw target and its presentation in the window: scaled by the
// interface zoom (or, while the interface's size is dragged, a centred preview at the size it would
// take), the overlays that need window pixels, the logo, and the developer's GIF capture.

#include <cmath>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/UiSizeMouse.h"
#include "ui/Ui.h"

namespace {

constexpr double WHITE = 16777215;
constexpr double BLACK = 0;

// The GIF built-ins exist only in a runtime with its extended features, so no typed wrapper is made
// for them: they are called by name, which reports a missing one as any unknown built-in is.
template <krl::FixedName Name, typename... Arguments>
krl::Value Gif(const Arguments&... arguments)
{
    return krl::detail::CallBuiltin<Name>(std::source_location::current(), krl::Value(arguments)...);
}

// Where the surface is shown and how large.
struct Presentation {
    double x = 0;
    double y = 0;
    double scale = 1;
};

void DrawPreview(const Presentation& at, bool shrunk)
{
    const double width = g.idewidth() * g.zoom();
    const double height = g.ideheight() * g.zoom();
    if (shrunk) {
        krl::draw_clear_alpha(WHITE, 1);
        krl::draw_set_colour(BLACK);
        krl::draw_rectangle(0, 0, width, height, false);
    }
    krl::draw_surface_ext(g.virtualappsurf(), at.x, at.y, at.scale, at.scale, 0, WHITE, 1);
    krl::draw_set_halign(1);
    krl::draw_set_valign(1);
    krl::draw_set_colour(WHITE);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_text(std::floor(width / 2), std::floor(height / 2), krl::string(at.scale * 100).Text() + "%");
}

// Not over the credits or a help page, which fill the window themselves.
bool FullScreenPageOpen()
{
    return krl::instance_exists(qor::object::obj_about).Truthy() || krl::instance_exists(qor::object::obj_help).Truthy()
        || krl::instance_exists(qor::object::obj_helpui).Truthy();
}

void DrawLogo(const Presentation& at)
{
    if (FullScreenPageOpen())
        return;
    krl::draw_sprite_ext(
        qor::sprite::spr_logo, 0, at.x + 2 * at.scale, at.y + 2 * at.scale, at.scale / 2, at.scale / 2, 0, WHITE, 1);
}

// A cancelled save releases the capture as well: the recorded frames are dropped with the writer.
void FinishGifCapture()
{
    const std::string folder = StartFolder(g.lastnamfolder());
    const krl::Value answer
        = krl::get_save_filename_ext("gif file|*.gif", g.projname() + ".gif", folder, "Save the Gif as");
    if (answer.Text() != "") {
        RememberFolderOf(QorController::Var::lastnamfolder, answer);
        Gif<"gif_save">(g.gifimgpath(), answer);
    } else {
        krl::buffer_delete(Gif<"gif_save_buffer">(g.gifimgpath()));
    }
    g.set_gifimgcounter(0);
    g.set_gifimgrecord(false);
    g.set_namanim(false);
    g.set_namanimtimer(0);
}

void RecordGifFrame()
{
    if (g.gifimgcounter() == 0)
        g.set_gifimgpath(Gif<"gif_open">(g.screenwid(), g.screenhei()).Int());
    Gif<"gif_add_surface">(g.gifimgpath(), g.virtualappsurf(), 0.01, g.workspace_x(), g.workspace_y(), 0);
    g.set_gifimgcounter(g.gifimgcounter() + 1);
    if (g.gifimgcounter() >= g.gifimgframetotal())
        FinishGifCapture();
}

}  // namespace

// (): the surface made again when the graphics lost it, and made the draw target.
KRL_SCRIPT(ControlDrawBegin)
{
    if (!krl::surface_exists(g.virtualappsurf()).Truthy())
        g.set_virtualappsurf(krl::CallScript(SurfaceCreate, g.idewidth(), g.ideheight()).Int());
    krl::surface_set_target(g.virtualappsurf());
}

KRL_SCRIPT(ControlDrawGUIEnd)
{
    krl::surface_reset_target();
    const krl::Value sizer = krl::instance_find(qor::object::obj_uisizemouse, 0);
    const bool sizing = sizer != krl::Value(-4);
    Presentation at{0, 0, g.zoom()};
    if (sizing) {
        at.scale = qor::UiSizeMouse(sizer).resultingscale();
        if (at.scale < g.zoom()) {
            at.x = std::floor((g.zoom() - at.scale) * g.idewidth() / 2);
            at.y = std::floor((g.zoom() - at.scale) * g.ideheight() / 2);
        }
    }
    if (krl::surface_exists(g.virtualappsurf()).Truthy()) {
        if (sizing)
            DrawPreview(at, at.scale < g.zoom());
        else
            krl::draw_surface_ext(g.virtualappsurf(), 0, 0, g.zoom(), g.zoom(), 0, WHITE, 1);
    }
    krl::CallScript(DrawGrid);
    krl::CallScript(DrawRefImg);
    krl::CallScript(DrawOverscanImg);
    krl::CallScript(DrawTooltip);
    krl::CallScript(DrawMouseCursor);
    DrawLogo(at);
    if (g.gifimgrecord())
        RecordGifFrame();
}
