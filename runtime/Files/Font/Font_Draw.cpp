// Drawing one line of glyphs from a font's texture: each glyph a quad of its cell with a one-pixel
// frame, straight into the vertex batch, or through the general part drawing for colour gradients.

#include <cmath>

#include "Files/Font/Font.h"
#include "Files/Font/Font_Gradient.h"
#include "Files/Font/Font_SDF.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

// What all glyphs of one line share, filled in by the public draw methods and read by DrawQuads.
// Creating it with empty braces zeroes the members without a default and leaves the line unturned
// and without extra spacing.
struct CFontKR::LineStyle {
    uint32_t colours[4];
    float xscale, yscale;
    float cosine = 1, sine = 0;  // of the line's angle
    float baseline;              // glyph-local v of the line start
    float screenFrame;           // 1: the cell's frame is one screen pixel (plain); 0: scaled with the glyph
    float charSpacing = 0, wordSpacing = 0;
};

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// In degrees. A smaller angle, such as 0.0005, counts as unturned.
constexpr float ROTATION_THRESHOLD = 0.001f;

bool IsRotated(float angle) { return std::fabs(angle) >= ROTATION_THRESHOLD; }

// The SDF drawing mode for the glyphs of one line of an SDF font.
class SDFLine {
public:
    explicit SDFLine(bool sdf) : m_sdf(sdf)
    {
        if (m_sdf)
            Font_BeginSDF();
    }
    // Ending the mode in the destructor covers every way out of the drawing method.
    ~SDFLine()
    {
        if (m_sdf)
            Font_EndSDF();
    }
    // A copy would end the mode a second time.
    SDFLine(const SDFLine&) = delete;
    SDFLine& operator=(const SDFLine&) = delete;

private:
    bool m_sdf;
};

// A local point (u, v) of the line, in font pixels, to the screen.
void Map(float x, float y, float pen, float u, float v, float xscale, float yscale, float cosine, float sine,
    float* outX, float* outY)
{
    *outX = x + pen * cosine + u * xscale * cosine + v * yscale * sine;
    *outY = y - pen * sine - u * xscale * sine + v * yscale * cosine;
}

}  // namespace

// Walks the codes up to the terminating 0 with a pen that is already in scaled units, and emits
// one quad for each glyph that has a cell. Kerning moves the pen before a glyph is placed, the
// advance and the spacings after it.
void CFontKR::DrawQuads(float x, float y, const uint32_t* text, const LineStyle& style) const
{
    if (text == nullptr || spriteIndex >= 0)
        return;
    const int textureNumber = pageEntry != nullptr ? pageEntry->texture : texture;
    if (textureNumber < 0)
        return;
    TextureEntry* entry = GR_Texture_Acquire(textureNumber, false, false, false, true);
    if (entry == nullptr)
        return;
    // Begun after the last early return and held to the end of the method, so it surrounds every
    // quad of the line.
    const SDFLine mode(sdfEnabled);
    // An SDF glyph's quad starts sdfSpread font pixels further up and left, making room for the
    // distance field around its shape.
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f;
    const float e = edgeGrow;
    // A page entry says where the font's page lies inside a larger texture, so its origin is added
    // to each cell's position.
    const float px = pageEntry != nullptr ? pageEntry->x : 0, py = pageEntry != nullptr ? pageEntry->y : 0;
    const float uvGrow = pageEntry != nullptr ? e : 0;
    const float sx = style.xscale, sy = style.yscale, c = style.cosine, s = style.sine;
    float pen = 0;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* code = text; *code != 0; ++code) {
        const FontGlyph* glyph = GetGlyph(*code);
        if (glyph != nullptr) {
            // The pair is looked up from the second glyph with the code before it: 'B' after 'A'
            // with an amount of -2 and an advance of 5 starts at 3 instead of 5 at scale 1.
            if (previous != nullptr && glyph->kerningCount > 0)
                if (const KerningPair* pair = FindKerning(previous->code, glyph))
                    pen += pair->amount * sx;
            // A TrueType glyph left without a cell (x = -1) has nothing to show.
            if (glyph->w * glyph->h > 0 && glyph->x >= 0) {
                // Corners top-left, top-right, bottom-right, bottom-left in line-local font pixels; the
                // plain routines put the one-pixel frame outside the scaled cell in screen pixels.
                const float u0 = glyph->offset - t - 1 + style.screenFrame;
                const float v0 = style.baseline - t - 1 + style.screenFrame;
                // The 2 is one frame pixel on each side. An 'A' 5 wide with offset 1, drawn at x
                // 20 with scale 1 and screenFrame 1, gets u from 1 to 8; taking off the screen
                // pixel below leaves 20 to 27.
                const float us[4] = {u0, u0 + glyph->w + 2, u0 + glyph->w + 2, u0};
                const float vs[4] = {v0, v0, v0 + glyph->h + 2, v0 + glyph->h + 2};
                float corners[8];
                for (int i = 0; i < 4; ++i) {
                    // Map scales u and v but not the pen. Screen y grows downwards, so at 90
                    // degrees a pen of 5 lands 5 pixels higher.
                    Map(x, y, pen, us[i], vs[i], sx, sy, c, s, &corners[2 * i], &corners[2 * i + 1]);
                    // Unturned quads grow outwards on every side; turned ones along their diagonal.
                    const float growY = i < 2 ? -e : e;
                    // With an edgeGrow of 0.5, the top-right corner moves by (0.5, -0.5) on an
                    // unturned line and by (-0.5, -0.5) on a turned one. The exact test against 0
                    // works because unturned lines keep sine at its default.
                    const float growX = s == 0 && (i == 1 || i == 2) ? e : (s == 0 ? -e : growY);
                    corners[2 * i] += growX - style.screenFrame;
                    corners[2 * i + 1] += growY - style.screenFrame;
                }
                // The sampled area takes in the frame and, for a page entry, the grown edge as
                // well. A cell at x 10, 5 wide, is read from 9 to 16 without an entry, and from
                // 8.5 to 16.5 within the entry when edgeGrow is 0.5.
                const float left = px + glyph->x - 1 - uvGrow, top = py + glyph->y - 1 - uvGrow;
                GR_Quad_Emit(entry->object, corners, left * entry->texelWidth, top * entry->texelHeight,
                    (left + glyph->w + 2 + 2 * uvGrow) * entry->texelWidth,
                    (top + glyph->h + 2 + 2 * uvGrow) * entry->texelHeight, style.colours);
            }
            // Stands outside the cell test so that a space, which has no cell, still moves the
            // pen.
            pen += glyph->shift * sx;
        }
        // A code without a glyph sets this to null, so the next glyph is not kerned across the
        // gap. Such a code still receives the spacings below.
        previous = glyph;
        // The spacings are added as they are, without the line's scale. A space gets both of them
        // on top of its own advance.
        pen += style.charSpacing;
        if (*code == 0x20)
            pen += style.wordSpacing;
    }
}

void Font_GradientCorners(const int corners[4], float along, float advance, float lineWidth, int out[4])
{
    // A line of no width would divide by zero; 0 gives its glyphs the left-hand colours.
    const float t0 = lineWidth > 0 ? along / lineWidth : 0, t1 = lineWidth > 0 ? (along + advance) / lineWidth : 0;
    out[0] = GR_Colour_Merge(corners[0], corners[1], t0);
    out[1] = GR_Colour_Merge(corners[0], corners[1], t1);
    out[2] = GR_Colour_Merge(corners[3], corners[2], t1);
    out[3] = GR_Colour_Merge(corners[3], corners[2], t0);
}

namespace {

void FillColours(uint32_t colours[4], int colour, float alpha)
{
    // The mask drops everything above the 24 colour bits, because the top byte is filled from
    // alpha.
    const uint32_t packed = GR_Draw_Pack_Colour(colour & 0xFFFFFF, alpha);
    for (int i = 0; i < 4; ++i)
        colours[i] = packed;
    // Must follow the fill, since it writes a different corner mark into each of the four equal
    // colours when corner ids are on.
    GR_Draw_Mark_Corners(colours);
}

}  // namespace

void CFontKR::Draw(float x, float y, const uint32_t* text, int colour, float alpha) const
{
    // A sprite font has no page to cut cells from and DrawQuads ignores it, so it takes its own
    // path before any style is built.
    if (spriteIndex >= 0) {
        DrawSpriteLine(x, y, text, {scaleX, scaleY, 0, colour, alpha});
        return;
    }
    LineStyle style{};
    FillColours(style.colours, colour, alpha);
    style.xscale = scaleX;
    style.yscale = scaleY;
    style.baseline = static_cast<float>(-ascenderOffset);
    style.screenFrame = 1;
    DrawQuads(x, y, text, style);
}

void CFontKR::DrawSpaced(
    float x, float y, const uint32_t* text, int colour, float alpha, float charSpacing, float wordSpacing) const
{
    if (spriteIndex >= 0) {
        // Sprite fonts add the character spacing alone.
        DrawSpriteLine(x, y, text, {scaleX, scaleY, 0, colour, alpha, nullptr, false, charSpacing});
        return;
    }
    LineStyle style{};
    FillColours(style.colours, colour, alpha);
    style.xscale = scaleX;
    style.yscale = scaleY;
    // Starts the glyphs lower than Draw does, by lineHeight - ascender: with 13 and 10 that is 3
    // font pixels, before scaling.
    style.baseline = static_cast<float>(lineHeight - ascender - ascenderOffset);
    style.screenFrame = 1;
    style.charSpacing = charSpacing;
    style.wordSpacing = wordSpacing;
    DrawQuads(x, y, text, style);
}

void CFontKR::DrawTransformed(
    float x, float y, const uint32_t* text, float xscale, float yscale, float angle, int colour, float alpha) const
{
    if (spriteIndex >= 0) {
        DrawSpriteLine(x, y, text, {xscale, yscale, angle, colour, alpha});
        return;
    }
    LineStyle style{};
    FillColours(style.colours, colour, alpha);
    style.xscale = xscale;
    style.yscale = yscale;
    // Skipping tiny angles keeps cosine and sine at exactly 1 and 0, on which the edge growth in
    // DrawQuads depends.
    if (IsRotated(angle)) {
        style.cosine = std::cos(angle * DEGREES_TO_RADIANS);
        style.sine = std::sin(angle * DEGREES_TO_RADIANS);
    }
    style.baseline = static_cast<float>(-ascenderOffset);
    // The frame scales and turns with the glyph. With offset 1 and xscale 2, the left edge falls
    // at (1 - 1) * 2 = 0 from the pen, where a plain line has 1 * 2 - 1 = 1.
    style.screenFrame = 0;
    DrawQuads(x, y, text, style);
}

void CFontKR::DrawColour(float x, float y, const uint32_t* text, int c1, int c2, int c3, int c4, float alpha) const
{
    const int corners[4] = {c1, c2, c3, c4};
    if (spriteIndex >= 0)
        DrawSpriteLine(x, y, text, {scaleX, scaleY, 0, 0, alpha, corners});
    else
        DrawGradient(x, y, text, scaleX, scaleY, 0, corners, alpha, false);
}

void CFontKR::DrawTransformedColour(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
    int c1, int c2, int c3, int c4, float alpha) const
{
    const int corners[4] = {c1, c2, c3, c4};
    if (spriteIndex >= 0)
        DrawSpriteLine(x, y, text, {xscale, yscale, angle, 0, alpha, corners, true});
    else
        DrawGradient(x, y, text, xscale, yscale, angle, corners, alpha, true);
}

// Each glyph through the general part drawing, its corners coloured by where it lies on the line.
void CFontKR::DrawGradient(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
    const int corners[4], float alpha, bool rotated) const
{
    if (text == nullptr || spriteIndex >= 0 || (pageEntry == nullptr && texture < 0))
        return;
    const SDFLine mode(sdfEnabled);
    const float t = sdfEnabled ? static_cast<float>(sdfSpread) : 0.0f;
    // The full width must be known before the first glyph, because each glyph's colours depend on
    // its share of the line.
    const float lineWidth = static_cast<float>(TextWidth(text, 0));
    const float radians = rotated ? angle * DEGREES_TO_RADIANS : 0.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Two positions are kept: pen places the glyph, with kerning and xscale, while along only
    // chooses colours, using the font's own scaleX and no kerning. Stretching the line therefore
    // leaves the gradient's shares unchanged.
    float pen = 0, along = 0;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* code = text; *code != 0; ++code) {
        const FontGlyph* glyph = GetGlyph(*code);
        if (glyph == nullptr) {
            // A missing glyph neither advances nor lets the glyphs on its two sides form a kerning
            // pair.
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && glyph->kerningCount > 0)
            if (const KerningPair* pair = FindKerning(previous->code, glyph))
                pen += pair->amount * xscale;
        const float advance = glyph->shift * scaleX;
        if (glyph->w * glyph->h > 0 && glyph->x >= 0) {
            int colours[4];
            Font_GradientCorners(corners, along, advance, lineWidth, colours);
            float gx = 0, gy = 0;
            if (rotated) {
                // Only the top-left corner is mapped here; the part drawing receives the scales
                // and the angle and lays out the rest of the quad.
                Map(x, y, pen, glyph->offset - t - 1, static_cast<float>(-ascenderOffset) - t - 1, xscale, yscale, c, s,
                    &gx, &gy);
            } else {
                gx = x + pen + glyph->offset - t - 1;
                gy = y - ascenderOffset * yscale - 1 - t;
            }
            // The part includes the frame: a 5 x 7 cell at (10, 4) is drawn from (9, 3) with a
            // size of 7 x 9.
            const float left = glyph->x - 1, top = glyph->y - 1, width = glyph->w + 2, height = glyph->h + 2;
            if (pageEntry != nullptr)
                GR_TPAGEntry_Draw_General(pageEntry, left, top, width, height, gx, gy, xscale, yscale, radians,
                    colours[0], colours[1], colours[2], colours[3], alpha);
            else
                GR_Texture_Draw_General(texture, left, top, width, height, gx, gy, rotated ? xscale : 1,
                    rotated ? yscale : 1, radians, colours[0], colours[1], colours[2], colours[3], alpha);
        }
        pen += glyph->shift * xscale;
        along += advance;
        previous = glyph;
    }
}
