/*
 * Keeps a hex dump in a cached surface and carries typed edits into the real buffer. The setters
 * measure or read what the model needs and pass it on as plain numbers; the model decides layout,
 * selection and whether a redraw is due. draw() repaints the cache only when it is due, but copies
 * it to the current target on every call. The constructor sets neither buffer nor draw font, so
 * setBuffer and setFont belong before the first draw.
 */
#include "modules/BufferViewer.h"

#include "base/Controller.h"
#include "base/Shell.h"

namespace qor::modules {

namespace {

constexpr int BUFFER_U8 = 1;

struct CharSize {
    double width;
    double height;
};

CharSize MeasureA() { return {krl::string_width("A").Real(), krl::string_height("A").Real()}; }

}  // namespace

BufferViewer::BufferViewer(double x, double y, double width, double height)
{
    const CharSize a = MeasureA();
    // Model and surface start at the same 1 x 1 size; setSize below then takes both through the
    // path later resizes use.
    model = MakeBufferViewer(x, y, 1, 1, a.width, a.height);
    drawSurface = krl::CallScript(SurfaceCreate, 1, 1);
    setPosition(x, y);
    setSize(width, height);
}

void BufferViewer::setBuffer(const krl::Value& shown)
{
    // The size is read only when the handle changes: setting the same buffer again keeps the size
    // the model already has.
    const bool same = model.hasBuffer && shown.Real() == model.buffer;
    SetBuffer(model, shown.Real(), same ? model.bufferSize : krl::buffer_get_size(shown).Int());
    buffer = shown;
}

void BufferViewer::setFont(const krl::Value& font)
{
    drawFont = font;
    // Text is measured in the current font, so the new font is selected just for the measurement
    // and the caller's is put back.
    const krl::Value current = krl::draw_get_font();
    krl::draw_set_font(font);
    const CharSize a = MeasureA();
    krl::draw_set_font(current);
    SetFont(model, a.width, a.height);
}

void BufferViewer::setSize(double width, double height)
{
    if (SetSize(model, width, height))
        krl::surface_resize(drawSurface, width, height);
}

void BufferViewer::setPosition(double x, double y) { SetPosition(model, x, y); }

bool BufferViewer::writeVal(int digit)
{
    // Empty until a pair of digits is complete: 1 gives nothing, F after it gives one write of
    // 0x1F.
    const std::optional<ByteWrite> write = WriteVal(model, digit);
    if (!write)
        return false;
    // A poke leaves the buffer's seek position alone, so typing does not move the cell shaded as
    // the tell.
    krl::buffer_poke(buffer, write->offset, BUFFER_U8, write->value);
    return true;
}

void BufferViewer::drawScrollbar(const DumpPlan& plan)
{
    const double colour = ThumbActive(model) ? g.c_jello() : DEACTIVATED_COLOUR;
    krl::draw_rectangle_color(
        plan.thumbX1, plan.thumbY1, plan.thumbX2, plan.thumbY2, colour, colour, colour, colour, false);
}

void BufferViewer::drawHexValue(const DumpCell& cell, int value, int tell)
{
    double colour = g.c_qormidbg();
    switch (HexCellShade(model, cell.index, tell)) {
    case CellShade::Selection:
        colour = g.c_jello();
        break;
    case CellShade::Tell:
        colour = TELL_COLOUR;
        break;
    case CellShade::Plain:
        break;
    }
    krl::draw_text_color(cell.hexX, cell.y, HexText(value), colour, colour, colour, colour, 1);
}

void BufferViewer::draw()
{
    // Surfaces are volatile and can vanish between frames. A new one holds no dump, so the refresh
    // flag forces a repaint even if nothing else changed.
    if (!krl::surface_exists(drawSurface).Truthy()) {
        drawSurface = krl::CallScript(SurfaceCreate, model.width, model.height);
        model.refresh = true;
    }
    if (RedrawDue(model)) {
        const krl::Value font = krl::draw_get_font();
        krl::surface_set_target(drawSurface);
        krl::draw_set_font(drawFont);
        // Clearing to zero alpha lets whatever lies under the viewer show between the glyphs.
        krl::draw_clear_alpha(0, 0);
        const DumpPlan plan = PlanDump(model);
        drawScrollbar(plan);
        for (const DumpLabel& column : plan.columnNames)
            krl::draw_text(column.x, column.y, std::to_string(column.value));
        for (const DumpLabel& row : plan.rowNames)
            krl::draw_text(row.x, row.y, RowNameText(row.value));
        // Cell indexes are buffer offsets from 0 up, so -1 matches no cell.
        const int tell = model.hasBuffer ? krl::buffer_tell(buffer).Int() : -1;
        for (const DumpCell& cell : plan.cells) {
            const int value = krl::buffer_peek(buffer, cell.index, BUFFER_U8).Int();
            drawHexValue(cell, value, tell);
            krl::draw_text(cell.charX, cell.y, CharText(value));
        }
        krl::surface_reset_target();
        krl::draw_set_font(font);
        Redrawn(model);
    }
    krl::draw_surface(drawSurface, model.x, model.y);
}

void BufferViewer::free()
{
    if (krl::surface_exists(drawSurface).Truthy())
        krl::CallScript(SurfaceFree, drawSurface);
}

}  // namespace qor::modules
