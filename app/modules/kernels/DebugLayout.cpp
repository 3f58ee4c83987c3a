/*
 * Places the images of the debug view and hands back plain data for drawing. LayOutDebug takes one
 * pitch from the canvas width and builds the columns left to right, each from the one before, so a
 * missing nametable image shifts all the rest. The pitch follows the canvas but the frame sizes do
 * not. PlanThumbnail stands apart: it chooses a surface and the rebuild flags for it.
 */
#include "modules/kernels/DebugLayout.h"

namespace qor::modules {

namespace {

constexpr double CHR_SIDE = 256 * DEBUG_SCALE;
constexpr double ATTRIBUTE_SIDE = 64;
constexpr double NAM_ATTRIBUTE_HEIGHT = 60;
// The right column stacks the nametable attributes, a 4-pixel gap, the sprite attributes, a margin.
constexpr double ATTRIBUTE_STACK = NAM_ATTRIBUTE_HEIGHT + 4;

// The caption is centred on the pitch, not on the 128-pixel frame: with a 512-pixel canvas the
// pitch is 256 and the caption sits at x + 128, the frame's right edge.
DebugFrame Thumbnail(double x, double y, double pitch, const char* caption)
{
    return {x, y, CHR_SIDE, CHR_SIDE, x + pitch / 2, y + pitch / 2, caption};
}

DebugFrame Attribute(double x, double y, double height, const char* caption)
{
    return {x, y, ATTRIBUTE_SIDE, height, x + ATTRIBUTE_SIDE / 2, y + height / 2, caption};
}

}  // namespace

DebugLayout LayOutDebug(const DebugInputs& in)
{
    // Rows are as far apart as columns: both pitches come from the canvas width.
    const double w = in.view.canvaswid * DEBUG_SCALE;
    const double h = w;
    const double nw = in.screenwid * DEBUG_SCALE;
    const double nh = in.screenhei * DEBUG_SCALE;
    const NamView& v = in.view;

    DebugLayout out;
    // The nam entries are filled in below either way, so this flag is what tells whether there is
    // an image for them.
    out.nametables = in.nametablesExist;
    out.xB = in.nametablesExist ? in.x0 + 2 * w + in.margin : in.x0;
    out.xC = out.xB + w + in.margin;
    out.xD = out.xC + w + in.margin;

    for (int n = 0; n < 4; ++n) {
        const bool right = n % 2 == 1;
        const bool lower = n >= 2;
        const double fx = in.x0 + (right ? w : 0);
        const double fy = in.y0 + (lower ? nh : 0);
        // The screen offset is added before the division by the zoom.
        const double left = (v.viewx + (right ? in.screenwid : 0)) / v.viewz;
        // At zoom 2 without scroll a lower table starts at (0 + 240) / 2 = 120.
        const double top = (v.viewy + (lower ? in.screenhei : 0)) / v.viewz;
        DebugNametable& table = out.nam[static_cast<size_t>(n)];
        table.frame = {fx, fy, nw, nh, fx + w / 2, fy + h / 2, "nam " + std::to_string(n)};
        table.source = {left, top, v.canvaswid / v.viewz, v.canvashei / v.viewz, fx, fy, DEBUG_SCALE};
    }

    const double y1 = in.y0 + h + in.margin;
    out.chr0 = Thumbnail(out.xB, in.y0, w, "chr 0");
    out.chr1 = Thumbnail(out.xB, y1, w, "chr 1");
    out.front = Thumbnail(out.xC, in.y0, w, "oam front");
    out.back = Thumbnail(out.xC, y1, w, "oam back");

    const double pickerHeight = ATTRIBUTE_SIDE * (in.sprites8x16 ? 2 : 1);
    out.namAttributes = Attribute(out.xD, in.y0, NAM_ATTRIBUTE_HEIGHT, "nam\r\n\tattributes");
    out.oamAttributes = Attribute(out.xD, in.y0 + ATTRIBUTE_STACK, ATTRIBUTE_SIDE, "oam\r\n\tattributes");
    // With y0 = 42 and a margin of 1 this is 42 + 64 + 64 + 1 = 171, level with chr 1 only while
    // the canvas is 256 wide.
    out.picker
        = Attribute(out.xD, in.y0 + ATTRIBUTE_STACK + ATTRIBUTE_SIDE + in.margin, pickerHeight, "oam\r\n\tpicker");
    return out;
}

// The index is compared as a double, so 0.5 or 2 falls through to None with no rebuilds. The 8x16
// arrangement asks for two flags, such as 0 and 8; the two sprite layers ignore it.
ThumbnailPlan PlanThumbnail(double which, bool arrangement8x16)
{
    if (which == 0)
        return arrangement8x16 ? ThumbnailPlan{ThumbnailSurface::Chr0In8x16, {0, 8}}
                               : ThumbnailPlan{ThumbnailSurface::Chr0, {0}};
    if (which == 1)
        return arrangement8x16 ? ThumbnailPlan{ThumbnailSurface::Chr1In8x16, {1, 9}}
                               : ThumbnailPlan{ThumbnailSurface::Chr1, {1}};
    if (which == 3)
        return {ThumbnailSurface::Back, {3}};
    if (which == 4)
        return {ThumbnailSurface::Front, {4}};
    return {};
}

}  // namespace qor::modules
