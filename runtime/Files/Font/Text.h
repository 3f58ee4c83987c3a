#pragma once
// The text layer behind the draw_text family and string measuring: the current font and alignment,
// splitting UTF-8 text into lines (at line breaks and, given a width, at spaces), placing the lines
// and handing each to the font's line routine. Separation is the distance from one line to the next,
// width the wrapping width in pixels (negative: none). Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFontKR;

// The lines of one split: the decoded text with a 0 written over every break, and where each line
// starts in it.
struct TextLines {
    std::vector<uint32_t> text;
    std::vector<size_t> starts;
    size_t Count() const { return starts.size(); }
    const uint32_t* Line(size_t index) const { return text.data() + starts[index]; }
};

// Wrapping widths of this size and above (and negative ones) do not wrap.
constexpr int TEXT_NO_WRAP = 10000000;

bool Text_IsSpace(uint32_t code);
// The code points of a UTF-8 text (no ending 0).
std::vector<uint32_t> Text_Decode(const char* text);
// Splits with the font's unscaled advances into `lines`, written over what they held (their storage is
// kept: a caller that keeps its lines allocates only while its texts grow); a line that cannot be
// fitted logs "unable to fit" and ends the split with the lines found so far. A null text gives no lines.
void Text_SplitLines(const CFontKR* font, const char* text, int width, TextLines& lines);

// A font index that exists becomes current; anything else selects the default font (-1).
void Text_SetFont(int font);
int Text_GetFont();
void Text_SetHAlign(int align);  // 1 centre, 2 right, anything else left
void Text_SetVAlign(int align);  // 1 middle, 2 bottom, anything else top
int Text_GetHAlign();
int Text_GetVAlign();
// Game restart or end: the default font deleted and selected, left and top, the default draw colour,
// opaque.
void Text_Reset();
// Makes the default font when there is none: the built-in description's font for second-generation
// game data, else the debug font.
void Text_MakeDefaultFont();
// The font the next text operation uses: the current one, else the default font (null only when the
// built-in font's image cannot be had: text then draws nothing and measures 0).
const CFontKR* Text_SelectFont();

void Text_Draw(float x, float y, const char* text, int separation, int width);
void Text_DrawColour(
    float x, float y, const char* text, int separation, int width, int c1, int c2, int c3, int c4, float alpha);
void Text_DrawTransformed(
    float x, float y, const char* text, int separation, int width, float xscale, float yscale, float angle);
void Text_DrawTransformedColour(float x, float y, const char* text, int separation, int width, float xscale,
    float yscale, float angle, int c1, int c2, int c3, int c4, float alpha);
int Text_Width(const char* text, int separation, int width);
int Text_Height(const char* text, int separation, int width);
