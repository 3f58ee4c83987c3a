// The rectangle tool: four lines of the pen and, unless Outline is on, the box between them,
// redrawn into the stamp every frame of the drag; and its option row, which turns Outline off.

#include "tools/Shapes.h"
#include "tools/ToolBinding.h"
#include "tools/kernels/ShapeModel.h"

QOR_BIND_TOOL(RECTANGLE, RectFillTool, GetPixelColor, RectOptions)

// (x1, y1, x2, y2, size, filled)
KRL_SCRIPT(DrawRectangle)
{
    const qor::tools::RectanglePlan plan = qor::tools::RectangleCalls(
        arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), arg(4).Real(), arg(5).Truthy());
    for (const qor::tools::Band& edge : plan.edges)
        qor::tools::DrawLineOf(edge.x1, edge.y1, edge.x2, edge.y2, edge.width);
    if (plan.fill)
        krl::draw_rectangle(plan.fill->x1, plan.fill->y1, plan.fill->x2, plan.fill->y2, false);
}

// (on the nametable, filled)
KRL_SCRIPT(DrawRectOnCanvas)
{
    qor::tools::DrawShapeStamp(arg(0).Truthy(), qor::tools::Shape::Rectangle, arg(1).Truthy(), [](bool filled) {
        krl::CallScript(DrawRectangle, g.stampGraphicFromx(), g.stampGraphicFromy(), g.stampGraphicTox(),
            g.stampGraphicToy(), g.pensize(), filled);
    });
}

// (view)
KRL_SCRIPT(RectFillTool)
{
    qor::tools::ShapeFrame(
        arg(0), [](bool onNametable) { krl::CallScript(DrawRectOnCanvas, onNametable, !g.outline()); });
}

// (view)
KRL_SCRIPT(RectOutTool)
{
    qor::tools::ShapeFrame(arg(0), [](bool onNametable) { krl::CallScript(DrawRectOnCanvas, onNametable, false); });
}

KRL_SCRIPT(RectOptions)
{
    g.set_outline(false);
    qor::tools::ShapeOptions(true);
}

KRL_SCRIPT(RunRectOut) { }

KRL_SCRIPT(RunRectFill) { }
