#pragma once
// Boxed text layout, for texts shown inside a frame: paragraphs (cut at every run of line breaks),
// optionally wrapped at spaces to the frame's width, aligned left, centred, right or justified and
// placed top, middle or bottom in the frame's height, with extra spacing between characters, lines
// and paragraphs. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFontKR;

struct TextBoxLine {
    size_t start = 0;  // into TextBox::text, ended by a 0
    float x = 0, y = 0;
    float gap = 0;  // extra space after each space when justified
    float width = 0;
    bool paragraphEnd = false;
    int words = 0;
};

struct TextBox {
    std::vector<uint32_t> text;
    std::vector<TextBoxLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // from the first line's top to the last line's bottom
    const uint32_t* Line(size_t index) const { return text.data() + lines[index].start; }
};

// Alignment: low byte 0 left, 1 centre, 2 right, 3 justified; the next bits 0 top, 1 middle, 2 bottom
// (applied only when wrapping). A frame side of -1 is none. Wrapped lines keep one space between words.
TextBox Text_LayoutBox(const CFontKR& font, const char* text, int frameWidth, int frameHeight, int alignment, bool wrap,
    float charSpacing, float lineSpacing, float paragraphSpacing);
// Each non-empty line at (x + its x, y + its y) through the font's spaced line routine, in the draw
// colour and alpha.
void Text_DrawLaidOut(const CFontKR& font, float x, float y, const TextBox& box, float charSpacing);
