// Boxed text layout: paragraphs, words and lines, then the alignment in the frame.

#include "Files/Font/Text_Box.h"

#include <algorithm>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_DrawState.h"

namespace {

// Turns a text into placed lines and draws them. Text_LayoutBox decodes the text, cuts it into
// paragraphs and passes each to BoxBuilder, either wrapped word by word or whole; the builder
// appends the lines to one shared text buffer while its y runs downwards. Only when all lines are
// known are they shifted for vertical and horizontal alignment, as both need the finished height
// or width. Paragraphs and words are index ranges into the decoded codes, whereas a line's start
// is an index into the box's own text.
constexpr uint32_t SPACE = 0x20;

bool IsBreak(uint32_t code) { return code == 10 || code == 13; }

// Half-open: end is one past the last code, so an empty range has begin equal to end.
struct Range {
    size_t begin, end;
};

// Paragraphs between runs of line breaks: a leading run gives an empty first paragraph, a trailing
// one no empty last paragraph.
std::vector<Range> Paragraphs(const std::vector<uint32_t>& codes, size_t length)
{
    // For "ab\r\n\r\ncd" the ranges are 0 to 2 and 6 to 8: the four break codes are skipped as one
    // run. For "\nab" the first range is 0 to 0, the empty first paragraph.
    std::vector<Range> paragraphs;
    size_t at = 0;
    while (at < length) {
        size_t end = at;
        while (end < length && !IsBreak(codes[end]))
            ++end;
        paragraphs.push_back({at, end});
        while (end < length && IsBreak(codes[end]))
            ++end;
        at = end;
    }
    return paragraphs;
}

// Collects the lines of one box. y is the top of the next line, and callers may advance it
// themselves to leave a gap. The font is held by reference and must outlive the builder.
class BoxBuilder {
public:
    BoxBuilder(const CFontKR& font, float charSpacing, float lineSpacing)
        : m_font(font), m_charSpacing(charSpacing), m_step(static_cast<float>(font.lineHeight) + lineSpacing)
    {
    }

    // A line of the given words (single spaces between them), or of the range as it stands.
    void AddLine(const std::vector<uint32_t>& codes, const std::vector<Range>& words, float width, bool measure)
    {
        TextBoxLine line;
        // Kept as an index and not a pointer, because the buffer moves when later lines make it
        // grow.
        line.start = box.text.size();
        for (size_t i = 0; i < words.size(); ++i) {
            if (i > 0)
                box.text.push_back(SPACE);
            box.text.insert(box.text.end(), codes.begin() + static_cast<std::ptrdiff_t>(words[i].begin),
                codes.begin() + static_cast<std::ptrdiff_t>(words[i].end));
        }
        box.text.push_back(0);
        // Taken only after the 0 is in place: the push may move the buffer, and UTF32_Length needs
        // the ending. With measure set, the width argument is ignored.
        const uint32_t* text = box.text.data() + line.start;
        line.width = measure ? m_font.RangeWidth(text, UTF32_Length(text), m_charSpacing) : width;
        line.y = y;
        line.words = static_cast<int>(words.size());
        box.lines.push_back(line);
        box.width = std::max(box.width, line.width);
        // The step includes the line spacing even after the last line; Text_LayoutBox takes that
        // surplus off the height.
        y += m_step;
    }

    TextBox box;
    float y = 0;

private:
    const CFontKR& m_font;
    float m_charSpacing;
    float m_step;
};

// Only the space code separates words, so a tab stays part of its word. Runs of spaces vanish: "a
// b" gives the ranges 0 to 1 and 4 to 5.
std::vector<Range> Words(const std::vector<uint32_t>& codes, Range paragraph)
{
    std::vector<Range> words;
    size_t at = paragraph.begin;
    while (at < paragraph.end) {
        while (at < paragraph.end && codes[at] == SPACE)
            ++at;
        const size_t begin = at;
        while (at < paragraph.end && codes[at] != SPACE)
            ++at;
        if (at > begin)
            words.push_back({begin, at});
    }
    return words;
}

// Greedy wrapping: each word joins the current line if it still fits. With unit-wide glyphs "ab
// cd" needs 2 + 1 + 2 = 5, so it stays whole in a frame of 5 and splits in one of 4. A frame width
// of -1 is too small for any word, which puts each on its own line.
void WrapParagraph(BoxBuilder& builder, const CFontKR& font, const std::vector<uint32_t>& codes, Range paragraph,
    int frameWidth, float charSpacing)
{
    const float space = static_cast<float>(font.GetAdvance(SPACE)) + charSpacing;
    std::vector<Range> line;
    float width = 0;
    for (const Range& word : Words(codes, paragraph)) {
        const float wordWidth
            = font.RangeWidth(codes.data() + word.begin, static_cast<int>(word.end - word.begin), charSpacing);
        // The space before the word counts: a line never runs past the frame for it.
        if (width + (line.empty() ? 0 : space) + wordWidth > static_cast<float>(frameWidth)) {
            if (!line.empty()) {
                builder.AddLine(codes, line, width, false);
                // The word that did not fit opens the next line, even if it is itself wider than
                // the frame; words are never cut.
                line = {word};
                width = wordWidth;
            } else {
                builder.AddLine(codes, {word}, wordWidth, false);
            }
            continue;
        }
        width += (line.empty() ? 0 : space) + wordWidth;
        line.push_back(word);
    }
    // The last line is measured from its finished text, so the 0 passed as its width is not used.
    // A paragraph of spaces adds no line, which the caller detects.
    if (!line.empty())
        builder.AddLine(codes, line, 0, true);
}

}  // namespace

TextBox Text_LayoutBox(const CFontKR& font, const char* text, int frameWidth, int frameHeight, int alignment, bool wrap,
    float charSpacing, float lineSpacing, float paragraphSpacing)
{
    BoxBuilder builder(font, charSpacing, lineSpacing);
    if (text == nullptr)
        return std::move(builder.box);
    // Ended by a 0, as the width of a word at the end of the text looks one code point past it.
    std::vector<uint32_t> codes = Text_Decode(text);
    // Taken before the 0 is added, so that the ending never counts as part of a paragraph.
    const size_t length = codes.size();
    codes.push_back(0);
    const std::vector<Range> paragraphs = Paragraphs(codes, length);
    for (const Range& paragraph : paragraphs) {
        const size_t before = builder.box.lines.size();
        if (wrap) {
            WrapParagraph(builder, font, codes, paragraph, frameWidth, charSpacing);
            if (builder.box.lines.size() == before)
                builder.y += static_cast<float>(font.lineHeight) + lineSpacing;  // a paragraph of spaces only
        } else {
            // TextWidth reads up to a 0, but in codes a paragraph is usually followed by a line
            // break, so it is measured from a copy with its own ending.
            std::vector<uint32_t> own(codes.begin() + static_cast<std::ptrdiff_t>(paragraph.begin),
                codes.begin() + static_cast<std::ptrdiff_t>(paragraph.end));
            own.push_back(0);
            builder.AddLine(codes, {paragraph}, static_cast<float>(font.TextWidth(own.data(), charSpacing)), false);
            // An unwrapped line is not split into words, so justifying leaves it at the left.
            builder.box.lines.back().words = 0;
        }
        // Without wrap the paragraph spacing is added only after the last paragraph, where the
        // height calculation takes it off again.
        if (wrap || &paragraph == &paragraphs.back()) {
            if (builder.box.lines.size() > before)
                builder.box.lines.back().paragraphEnd = true;
            builder.y += paragraphSpacing;
        }
    }
    TextBox box = std::move(builder.box);
    // Removes the spacing that follows the last line. Two one-line paragraphs of height 10 with
    // spacings 2 and 5 end at y 34, giving a height of 27.
    box.height = builder.y - lineSpacing - paragraphSpacing;
    const int vertical = alignment >> 8;
    if (wrap && (vertical == 1 || vertical == 2)) {
        // Text taller than the frame gives a negative shift and starts above the frame's top.
        const float shift = vertical == 1 ? (static_cast<float>(frameHeight) - box.height) * 0.5f
                                          : static_cast<float>(frameHeight) - box.height;
        for (TextBoxLine& line : box.lines)
            line.y += shift;
    }
    const int horizontal = alignment & 0xFF;
    // Unwrapped lines align against the widest line instead of the frame.
    const float reference = wrap ? static_cast<float>(frameWidth) : box.width;
    for (TextBoxLine& line : box.lines) {
        // Negative for a word wider than the frame: centred, it then sticks out equally on both
        // sides. Justified, "aa b" in a frame of 6 has 2 pixels of room for its one space, so the
        // gap is 2. A paragraph's last line gets no gap.
        const float room = reference - line.width;
        if (horizontal == 1)
            line.x = room * 0.5f;
        else if (horizontal == 2)
            line.x = room;
        else if (horizontal == 3 && !line.paragraphEnd && line.words > 1)
            line.gap = room / static_cast<float>(line.words - 1);
    }
    return box;
}

void Text_DrawLaidOut(const CFontKR& font, float x, float y, const TextBox& box, float charSpacing)
{
    const int colour = static_cast<int>(Draw_State().colour & 0xFFFFFF);
    const float alpha = GR_Draw_Get_Alpha();
    for (size_t i = 0; i < box.lines.size(); ++i) {
        const TextBoxLine& line = box.lines[i];
        if (*box.Line(i) != 0)
            font.DrawSpaced(x + line.x, y + line.y, box.Line(i), colour, alpha, charSpacing, line.gap);
    }
}
