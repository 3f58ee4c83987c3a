// The line tool: the line from the drag's start to the pointer redrawn into the stamp every frame
// of the drag, and its option row.

#include "tools/Shapes.h"
#include "tools/ToolBinding.h"
#include "tools/kernels/ShapeModel.h"

QOR_BIND_TOOL(LINE, LineTool, GetPixelColor, LineOptions)

void qor::tools::DrawLineOf(double x1, double y1, double x2, double y2, double size)
{
    if (!OnePixelPen(size)) {
        const ThickStroke s = ThickLine(x1, y1, x2, y2, size);
        krl::draw_circle(s.from.x, s.from.y, s.from.radius, false);
        krl::draw_circle(s.to.x, s.to.y, s.to.radius, false);
        krl::draw_line_width(s.band.x1, s.band.y1, s.band.x2, s.band.y2, s.band.width);
        return;
    }
    for (const Point& p : LinePixels(x1, y1, x2, y2))
        krl::draw_point(p.x, p.y);
}

// (x1, y1, x2, y2, size)
KRL_SCRIPT(DrawLine)
{
    qor::tools::DrawLineOf(arg(0).Real(), arg(1).Real(), arg(2).Real(), arg(3).Real(), arg(4).Real());
}

// (on the nametable)
KRL_SCRIPT(DrawLineOnCanvas)
{
    qor::tools::DrawShapeStamp(arg(0).Truthy(), qor::tools::Shape::Line, false, [](bool) {
        qor::tools::DrawLineOf(
            g.stampGraphicFromx(), g.stampGraphicFromy(), g.stampGraphicTox(), g.stampGraphicToy(), g.pensize());
    });
}

// (view)
KRL_SCRIPT(LineTool)
{
    qor::tools::ShapeFrame(arg(0), [](bool onNametable) { krl::CallScript(DrawLineOnCanvas, onNametable); });
}

KRL_SCRIPT(LineOptions) { qor::tools::ShapeOptions(false); }

KRL_SCRIPT(RunLine) { }
