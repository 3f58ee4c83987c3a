// The debug module: the render surfaces side by side, each in a frame of the backdrop colour with
// its caption (modules/kernels/DebugLayout.h places them), and the thumbnails of the CHR pages and
// sprite layers, which ask for their own rebuild while their surface is gone.

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "modules/Modules.h"
#include "modules/SurfaceParts.h"
#include "modules/kernels/DebugLayout.h"
#include "oam/Oam.h"
#include "palette/Palette.h"
#include "palette/SwapShaders.h"

namespace {

using qor::modules::DebugFrame;
using qor::modules::ThumbnailSurface;

// Looks the id up on each call, so a surface rebuilt under a new id is picked up. None falls
// through to -1, though DrawSurfVizDebug returns before asking for it.
int ThumbnailSurfaceId(ThumbnailSurface surface)
{
    switch (surface) {
    case ThumbnailSurface::Chr0:
        return g.chr0surf();
    case ThumbnailSurface::Chr0In8x16:
        return g.chr08x16surf();
    case ThumbnailSurface::Chr1:
        return g.chr1surf();
    case ThumbnailSurface::Chr1In8x16:
        return g.chr18x16surf();
    case ThumbnailSurface::Back:
        return g.backsurf();
    case ThumbnailSurface::Front:
        return g.frontsurf();
    case ThumbnailSurface::None:
        break;
    }
    return -1;
}

// The rectangle takes its far corner as the last pixel, hence the - 1: a frame at x 10 with width
// 128 ends at 137. The text colour is left set on purpose, because the nametable captions in
// ModuleDebugDraw are drawn straight after without setting it again.
void Fill(const DebugFrame& frame)
{
    krl::CallScript(
        DrawBGColorRect, frame.x, frame.y, frame.x + frame.width - 1, frame.y + frame.height - 1, krl::Value());
    krl::draw_set_colour(g.c_brightesttext());
}

// Sets its own colour, so it does not depend on what the draws before it left behind. Alignment
// and font come from the caller; captionX and captionY are the text's centre only while both
// alignments are 1.
void Caption(const DebugFrame& frame)
{
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_text(frame.captionX, frame.captionY, frame.caption);
}

void Thumbnail(double which, const DebugFrame& frame)
{
    krl::CallScript(DrawSurfVizDebug, which, frame.x, frame.y, qor::modules::DEBUG_SCALE);
    Caption(frame);
}

// A right-column image drawn by `draw` when its surface is there, under the shader `set` when given.
template <typename Draw>
void RightColumnImage(const DebugFrame& frame, int surface, ScriptFunction set, Draw draw)
{
    // The order matters: the backdrop is filled before the shader is set and the caption is drawn
    // after it is reset, so only the image passes through the palette swap.
    Fill(frame);
    if (set != nullptr)
        krl::CallScript(set, g.bothpalsrgba(), g.subpal());
    // A missing surface still leaves a filled, captioned frame, so the column keeps its shape.
    if (qor::modules::SurfaceExists(surface))
        draw();
    if (set != nullptr)
        krl::CallScript(pal_swap_reset);
    Caption(frame);
}

}  // namespace

// (which, x, y, scale): a CHR page or sprite layer as a square of 256 x scale over the backdrop colour.
KRL_SCRIPT(DrawSurfVizDebug)
{
    // At scale 0.5 the side is 128, so a square at x 10 covers pixels 10 to 137.
    const double x = arg(1).Real(), y = arg(2).Real(), side = 256 * arg(3).Real();
    krl::CallScript(DrawBGColorRect, x, y, x + side - 1, y + side - 1, krl::Value());
    const qor::modules::ThumbnailPlan plan
        = qor::modules::PlanThumbnail(arg(0).Real(), krl::CallScript(Get8x16CHR).Truthy());
    // The backdrop square is already down at this point and stays as the whole picture, with no
    // rebuild requested.
    if (plan.surface == ThumbnailSurface::None)
        return;
    const int surface = ThumbnailSurfaceId(plan.surface);
    // The flags ask for the surface to be rebuilt, and this draw ends with the backdrop alone; a
    // later draw shows the image once the surface exists.
    if (!qor::modules::SurfaceExists(surface)) {
        for (const int flag : plan.rebuildWhenMissing)
            g.set_surfneedsupdate(flag, true);
        return;
    }
    krl::draw_surface_stretched(surface, x, y, side, side);
}

KRL_SCRIPT(ModuleDebugInit) { krl::CallScript(GenericModuleInit); }

KRL_SCRIPT(ModuleDebugStep) { krl::CallScript(Flicker); }

// Copies the controller's view into plain inputs, lets LayOutDebug place every frame, then paints
// them in turn. Alignment and font are set once for all captions and changed again at the end, so
// an early return added in between would leak centred text into later drawing.
KRL_SCRIPT(ModuleDebugDraw)
{
    qor::modules::DebugInputs in;
    in.x0 = g.workspace_x();
    in.y0 = g.workspace_y();
    in.margin = g.margin();
    in.screenwid = g.screenwid();
    in.screenhei = g.screenhei();
    in.view = {g.viewx(), g.viewy(), g.viewz(), double(g.canvaswid()), double(g.canvashei())};
    in.nametablesExist = qor::modules::SurfaceExists(g.fournamssurf());
    in.sprites8x16 = g.spr8x16mode();
    const qor::modules::DebugLayout layout = qor::modules::LayOutDebug(in);

    // Runs before the text settings below, so nothing it changes in them can reach the captions.
    krl::CallScript(PaletteDraw);
    krl::draw_set_halign(1);
    krl::draw_set_valign(1);
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    if (layout.nametables) {
        for (const qor::modules::DebugNametable& nam : layout.nam) {
            Fill(nam.frame);
            // Set and reset around each part, so that neither the next frame's fill nor the
            // caption goes through the nametable shader.
            krl::CallScript(pal_swap_set_nam, g.bothpalsrgba());
            qor::modules::DrawSurfacePart(g.fournamssurf(), nam.source);
            krl::CallScript(pal_swap_reset_nam);
            krl::draw_text(nam.frame.captionX, nam.frame.captionY, nam.frame.caption);
        }
    }
    Thumbnail(0, layout.chr0);
    Thumbnail(1, layout.chr1);
    // The sprite layers need the palette swap that Thumbnail does not apply, so its two steps are
    // spelled out here, with the reset before the caption.
    for (const auto& [which, frame] : {std::pair{4.0, &layout.front}, std::pair{3.0, &layout.back}}) {
        krl::CallScript(pal_swap_set, g.bothpalsrgba(), g.subpal());
        krl::CallScript(DrawSurfVizDebug, which, frame->x, frame->y, qor::modules::DEBUG_SCALE);
        krl::CallScript(pal_swap_reset);
        Caption(*frame);
    }
    const DebugFrame& attributes = layout.namAttributes;
    // Drawn at the surface's own size, while the sprite attributes below are stretched to their
    // frame and use no shader.
    RightColumnImage(attributes, g.namattrsurf(), pal_swap_set,
        [&] { krl::draw_surface(g.namattrsurf(), attributes.x, attributes.y); });
    const DebugFrame& sprites = layout.oamAttributes;
    RightColumnImage(sprites, g.oamattrsurf(), nullptr,
        [&] { krl::draw_surface_stretched(g.oamattrsurf(), sprites.x, sprites.y, sprites.width, sprites.height); });
    const DebugFrame& picker = layout.picker;
    Fill(picker);
    // RightColumnImage does not fit here: this shader's setter takes the palettes alone, and it
    // has to be ended by a direct shader reset.
    krl::CallScript(pal_swap_set_oam, g.bothpalsrgba());
    if (qor::modules::SurfaceExists(g.oamsurf()))
        krl::draw_surface(g.oamsurf(), picker.x, picker.y);
    krl::shader_reset(krl::Value());  // the sprite shader's own reset leaves it set
    Caption(picker);
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_set_font(krl::Global<"hexfont">());
}
