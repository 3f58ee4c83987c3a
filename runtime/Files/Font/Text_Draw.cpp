// The text state and the text operations: lines placed by the alignment and drawn by the font.

#include <algorithm>
#include <cmath>
#include <memory>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_DrawState.h"

namespace {

// State shared by the text calls. Font -1 means none is chosen and the default font stands in.
// Alignment 0 is left or top, 1 is centred, and 2 is right or bottom.
struct TextState {
    int font = -1;
    int hAlign = 0;
    int vAlign = 0;
    std::unique_ptr<CFontKR> defaultFont;  // made on first need, kept until the game ends
    // The lines of the text being drawn or measured, kept for their storage: a frame's texts then
    // split without allocating. Nothing a line's drawing does splits another text meanwhile.
    TextLines lines;
};
TextState s_text;

constexpr float TEXT_DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

// Keeps alignments within 0 to 2, so the placement code can treat whatever isn't 1 or 2 as left or
// top.
int StoredAlign(int align) { return align == 1 || align == 2 ? align : 0; }

// The text's lines, split into the kept storage.
const TextLines& SplitLines(const CFontKR* font, const char* text, int width)
{
    // The returned reference is to shared storage that the next split overwrites, so a caller must
    // finish with its lines before another text is measured or drawn.
    Text_SplitLines(font, text, width, s_text.lines);
    return s_text.lines;
}

// Horizontal start of a line of width lw for the plain forms: integer halving.
int PlainOffset(int lineWidth)
{
    switch (s_text.hAlign) {
    case 1:
        return -(lineWidth / 2);
    case 2:
        return -lineWidth;
    default:
        return 0;
    }
}

// The lines drawn one under the other: plainCentre moves the block as the plain routine does.
template <typename DrawLine>
void DrawLines(float x, float y, const char* text, int separation, int width, bool plain, DrawLine drawLine)
{
    const CFontKR* font = Text_SelectFont();
    if (font == nullptr)
        return;
    const TextLines& lines = SplitLines(font, text, width);
    const int h = font->LineHeight();
    // Separation 0 means the line height in the plain form but is taken literally in the coloured
    // form, where the lines then land on top of each other.
    const int sep = plain ? (separation > 0 ? separation : h) : (separation >= 0 ? separation : h);
    const int n = static_cast<int>(lines.Count());
    // The plain form counts a full line height for one line and a separation for the others; the
    // coloured form counts a separation for every line. With height 13, separation 20 and 3 lines,
    // bottom alignment moves up by 13 + 40 = 53 here and by 60 below. Centring moves up by 6 + 20
    // = 26 against 30.
    if (plain) {
        if (s_text.vAlign == 1)
            y -= static_cast<float>(h / 2 + ((n - 1) * sep) / 2);
        else if (s_text.vAlign == 2)
            y -= static_cast<float>(h + (n - 1) * sep);
    } else if (s_text.vAlign == 1) {
        y -= static_cast<float>((n * sep) / 2);
    } else if (s_text.vAlign == 2) {
        y -= static_cast<float>(n * sep);
    }
    // A left-aligned line needs no width, but a TrueType font's line is measured all the same: measuring
    // rasterises its glyphs before any of them is drawn.
    const bool measured = s_text.hAlign != 0 || font->IsFreeType();
    // An empty line draws nothing, but the loop step still advances y, so blank lines keep their
    // space.
    for (size_t i = 0; i < lines.Count(); ++i, y += static_cast<float>(sep)) {
        const uint32_t* line = lines.Line(i);
        if (*line != 0)
            drawLine(*font, x + static_cast<float>(measured ? PlainOffset(font->TextWidth(line, 0)) : 0), y, line);
    }
}

// The transformed forms: lines stepped and aligned along the turned axes.
template <typename DrawLine>
void DrawTurnedLines(float x, float y, const char* text, int separation, int width, float xscale, float yscale,
    float angle, DrawLine drawLine)
{
    const CFontKR* font = Text_SelectFont();
    if (font == nullptr)
        return;
    const TextLines& lines = SplitLines(font, text, width);
    const int h = font->LineHeight();
    const float sep = static_cast<float>(separation >= 0 ? separation : h);
    const float r = angle * TEXT_DEGREES_TO_RADIANS;
    const float c = std::cos(r), s = std::sin(r);
    // The step from one line to the next is the downward direction turned by the angle. At 0
    // degrees it is (0, yscale * sep); at 90 degrees it is about (yscale * sep, 0), so later lines
    // move to the right.
    const float stepX = s * yscale * sep, stepY = c * yscale * sep;
    const float n = static_cast<float>(lines.Count());
    // The fraction of the block's full extent, n separations, by which the start moves back along
    // the step. This is float arithmetic, so 3 lines of 13 centre at 19.5 where the integer
    // halving of DrawLines gives 19.
    const float share = s_text.vAlign == 1 ? 0.5f : (s_text.vAlign == 2 ? 1.0f : 0.0f);
    x -= n * stepX * share;
    y -= n * stepY * share;
    for (size_t i = 0; i < lines.Count(); ++i, x += stepX, y += stepY) {
        const uint32_t* line = lines.Line(i);
        if (*line == 0)
            continue;
        const float lineWidth = static_cast<float>(font->TextWidth(line, 0));
        const float offset
            = s_text.hAlign == 1 ? -(lineWidth * xscale * 0.5f) : (s_text.hAlign == 2 ? -(lineWidth * xscale) : 0.0f);
        drawLine(*font, x + offset * c, y - offset * s, line);
    }
}

}  // namespace

void Text_SetFont(int font)
{
    // An unknown index becomes -1, and the default font is then built at once instead of during
    // the next draw.
    s_text.font = Font_Exists(font) ? font : -1;
    if (s_text.font < 0)
        Text_MakeDefaultFont();
}
// Returns the stored index, which is not necessarily the font in use: when Font_Get finds nothing
// for it, Text_SelectFont falls back to the default font.
int Text_GetFont() { return s_text.font; }
void Text_SetHAlign(int align) { s_text.hAlign = StoredAlign(align); }
void Text_SetVAlign(int align) { s_text.vAlign = StoredAlign(align); }
int Text_GetHAlign() { return s_text.hAlign; }
int Text_GetVAlign() { return s_text.vAlign; }

// Also destroys the default font and the kept line storage, so pointers from Text_SelectFont and
// line references must not be held across this call. The draw state is reset along with the text
// state.
void Text_Reset()
{
    s_text = {};
    GR_Draw_ResetState();
}

void Text_MakeDefaultFont()
{
    if (s_text.defaultFont != nullptr)
        return;
    auto font = std::make_unique<CFontKR>();
    if (GameData_State().currentGeneration)
        font->CreateFromDescription();
    else
        font->CreateDebug();
    // A font that didn't become valid is dropped and defaultFont stays null, so the next call
    // tries again.
    if (font->valid)
        s_text.defaultFont = std::move(font);
}

// Gives the chosen font, else the default one, building it when needed. The result is borrowed and
// can be null when no default could be made, which is why callers check it before splitting.
const CFontKR* Text_SelectFont()
{
    if (const CFontKR* font = Font_Get(s_text.font))
        return font;
    Text_MakeDefaultFont();
    return s_text.defaultFont.get();
}

void Text_Draw(float x, float y, const char* text, int separation, int width)
{
    // Only the low 24 bits of the draw colour are used; the alpha is fetched separately. Both are
    // read once, so all lines of a text share them.
    const int colour = static_cast<int>(Draw_State().colour & 0xFFFFFF);
    const float alpha = GR_Draw_Get_Alpha();
    DrawLines(x, y, text, separation, width, true,
        [&](const CFontKR& font, float lx, float ly, const uint32_t* line) { font.Draw(lx, ly, line, colour, alpha); });
}

void Text_DrawColour(
    float x, float y, const char* text, int separation, int width, int c1, int c2, int c3, int c4, float alpha)
{
    // Passing false selects the block placement of the coloured form, so the same text can sit at
    // a different height than with Text_Draw when it is vertically aligned.
    DrawLines(x, y, text, separation, width, false, [&](const CFontKR& font, float lx, float ly, const uint32_t* line) {
        font.DrawColour(lx, ly, line, c1, c2, c3, c4, alpha);
    });
}

void Text_DrawTransformed(
    float x, float y, const char* text, int separation, int width, float xscale, float yscale, float angle)
{
    const int colour = static_cast<int>(Draw_State().colour & 0xFFFFFF);
    const float alpha = GR_Draw_Get_Alpha();
    DrawTurnedLines(x, y, text, separation, width, xscale, yscale, angle,
        [&](const CFontKR& font, float lx, float ly, const uint32_t* line) {
            // The font's own scale is multiplied in only for the glyphs; the line steps and
            // offsets in DrawTurnedLines use the caller's scale alone.
            font.DrawTransformed(lx, ly, line, xscale * font.scaleX, yscale * font.scaleY, angle, colour, alpha);
        });
}

void Text_DrawTransformedColour(float x, float y, const char* text, int separation, int width, float xscale,
    float yscale, float angle, int c1, int c2, int c3, int c4, float alpha)
{
    DrawTurnedLines(x, y, text, separation, width, xscale, yscale, angle,
        [&](const CFontKR& font, float lx, float ly, const uint32_t* line) {
            font.DrawTransformedColour(
                lx, ly, line, xscale * font.scaleX, yscale * font.scaleY, angle, c1, c2, c3, c4, alpha);
        });
}

// The separation can't change a width, so that parameter has no name. The result may exceed the
// wrapping width, because a word too long for it stays whole.
int Text_Width(const char* text, int, int width)
{
    const CFontKR* font = Text_SelectFont();
    if (font == nullptr)
        return 0;
    const TextLines& lines = SplitLines(font, text, width);
    int widest = 0;
    for (size_t i = 0; i < lines.Count(); ++i)
        widest = std::max(widest, font->TextWidth(lines.Line(i), 0));
    return widest;
}

int Text_Height(const char* text, int separation, int width)
{
    const CFontKR* font = Text_SelectFont();
    if (font == nullptr)
        return 0;
    const TextLines& lines = SplitLines(font, text, width);
    // Null or empty text has no lines and measures 0; without this check the formula below would
    // subtract a separation from one line height.
    if (lines.Count() == 0)
        return 0;
    const int sep = separation >= 0 ? separation : font->LineHeight();
    // One line height plus a separation for each further line: 3 lines of height 13 with
    // separation 20 give 53.
    return font->LineHeight() + (static_cast<int>(lines.Count()) - 1) * sep;
}
