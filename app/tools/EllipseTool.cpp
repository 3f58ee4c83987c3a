// The ellipse tool: the ellipse in the box between the drag's start and the pointer, outlined or
// filled, redrawn into the stamp every frame of the drag; and its option row, which keeps Outline.

#include "chr/Chr.h"
#include "tools/Shapes.h"
#include "tools/ToolBinding.h"
#include "tools/kernels/ShapeModel.h"

QOR_BIND_TOOL(ELLIPSE, EllipseFillTool, GetPixelColor, EllipseOptions)
QOR_BIND_TOOL(ELLIPSE_SHIFTED, EllipseFillTool, GetPixelColor, EllipseOptions)

// (x1, y1, x2, y2, size, filled)
KRL_SCRIPT(DrawEllipse)
{
    const qor::tools::EllipsePlanned plan = qor::tools::EllipsePlan(
        arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), arg(4).Real(), arg(5).Truthy());
    for (const qor::tools::Point& p : plan.points)
        krl::draw_point(p.x, p.y);
    for (const qor::tools::Band& s : qor::tools::BandsThatAddPixels(plan.strokes))
        krl::draw_line_width(s.x1, s.y1, s.x2, s.y2, s.width);
}

// (on the nametable, filled)
KRL_SCRIPT(DrawEllipseOnCanvas)
{
    qor::tools::DrawShapeStamp(arg(0).Truthy(), qor::tools::Shape::Ellipse, arg(1).Truthy(), [](bool filled) {
        krl::CallScript(DrawEllipse, g.stampGraphicFromx(), g.stampGraphicFromy(), g.stampGraphicTox(),
            g.stampGraphicToy(), g.pensize(), filled);
    });
    krl::CallScript(ChangedCHR);
}

// (view)
KRL_SCRIPT(EllipseFillTool)
{
    qor::tools::ShapeFrame(
        arg(0), [](bool onNametable) { krl::CallScript(DrawEllipseOnCanvas, onNametable, !g.outline()); });
}

// (view)
KRL_SCRIPT(EllipseOutTool)
{
    qor::tools::ShapeFrame(arg(0), [](bool onNametable) { krl::CallScript(DrawEllipseOnCanvas, onNametable, false); });
}

KRL_SCRIPT(EllipseOptions) { qor::tools::ShapeOptions(true); }

KRL_SCRIPT(RunEllipseOut) { }

KRL_SCRIPT(RunEllipseFill) { }
