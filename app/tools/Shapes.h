#pragma once
// The shape tools' scripts that the dispatch and the other shape tools reach: the stamp a dragged
// shape is drawn into, its commit on release, the line the rectangle is built of, and the frame and
// option row the three tools share.

#include "AppLayer/Krl.h"
#include "base/Controller.h"
#include "shell/kernels/MouseContexts.h"
#include "tools/kernels/PreviewLook.h"

KRL_DECLARE_SCRIPT(ToolMakeStamp);
KRL_DECLARE_SCRIPT(ToolAlign);
KRL_DECLARE_SCRIPT(FinishStampDragging);
KRL_DECLARE_SCRIPT(DrawLine);

namespace qor::tools {

// The shape drawn by `draw` into the stamp made for the pointer's place (ToolMakeStamp), then the
// target reset; while the pointer rests, the stamp already holds it and only its variables are set.
void DrawShapeStamp(bool onNametable, Shape shape, bool filled, void (*draw)(bool filled));

// A shape tool's frame on view `context`: the drag is marked a shape drag, then the shape is drawn
// for the nametable view (draw(true)) or the CHR view (draw(false)); the sprite view draws nothing.
template <typename Draw>
void ShapeFrame(const krl::Value& context, Draw draw)
{
    g.set_stampdragging(true);
    if (krl::is_undefined(context).Truthy())
        return;
    const int view = context.Int();
    if (view == qor::context::NAMETABLE)
        draw(true);
    else if (view == qor::context::CHR)
        draw(false);
}

// The shape tools' option row: the pen size buttons, Draw Pixels and Draw Attrs, and the Outline
// switch beside them when `withOutline`.
void ShapeOptions(bool withOutline);

// The line on the current target in the current colour: one-pixel steps for pen 1, else a disc at
// each end and a band between them.
void DrawLineOf(double x1, double y1, double x2, double y2, double size);

}  // namespace qor::tools
