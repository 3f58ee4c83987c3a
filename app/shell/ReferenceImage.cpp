// The reference picture over the canvas: one sprite, replaced only by a picture that loads, and drawn
// as one part of it at the view's scroll and zoom (shell/kernels/ReferenceImage.h).

#include "shell/kernels/ReferenceImage.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int WHITE = 0xFFFFFF;

}  // namespace

// (path): true when the picture was loaded. One that cannot be read keeps the shown one and is
// reported; the runtime reads PNG, GIF and JPEG pictures.
KRL_SCRIPT(LoadRefFile)
{
    const krl::Value path = arg(0);
    result = false;
    const krl::Value sprite = krl::sprite_add(path, 0, false, false, 0, 0);
    if (!krl::sprite_exists(sprite).Truthy()) {
        krl::CallScript(Error,
            "The reference picture " + krl::string(path).Text()
                + " could not be read: reference pictures are read from PNG, GIF or JPEG files of up to 8192 x 8192 "
                  "pixels.");
        return;
    }
    if (g.ref_sprite() != -1)
        krl::sprite_delete(g.ref_sprite());
    g.set_ref_sprite(sprite.Real());
    g.set_ref_show(g.ref_increment() * 2);
    result = true;
}

KRL_SCRIPT(DrawRefImg)
{
    const krl::Value sprite = g.ref_sprite();
    const bool picture = sprite.Truthy() && krl::sprite_exists(sprite).Truthy();
    qor::shell::ReferenceView view{};
    view.overscan = g.overscan().Truthy();
    view.module = g.currentmodule();
    view.contextLayer = g.contextlayer();
    view.show = g.ref_show();
    view.hasPicture = picture;
    view.pictureWidth = picture ? krl::sprite_get_width(sprite).Real() : 0;
    view.pictureHeight = picture ? krl::sprite_get_height(sprite).Real() : 0;
    view.overChr = g.ref_chr();
    view.canvasWidth = g.canvaswid();
    view.canvasHeight = g.canvashei();
    view.scrollX = g.viewx();
    view.scrollY = g.viewy();
    view.viewZoom = g.viewz();
    view.chrScrollX = g.viewchrx();
    view.chrScrollY = g.viewchry();
    view.chrZoom = g.viewchrz();
    view.workspaceX = g.workspace_x();
    view.workspaceY = g.workspace_y();
    view.middleAreaX = g.middle_area_x();
    view.windowZoom = g.zoom();
    const std::optional<qor::shell::ReferenceDraw> draw = qor::shell::PlaceReference(view);
    if (!draw)
        return;
    krl::draw_sprite_part_ext(sprite, 0, draw->left, draw->top, draw->width, draw->height, draw->x, draw->y,
        draw->scale, draw->scale, WHITE, draw->alpha);
}
