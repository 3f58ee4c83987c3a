// Splitting a UTF-8 text into lines: at line breaks, and at spaces when a wrapping width is given.

#include <algorithm>

#include "Files/Debug/Console.h"
#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/Support/Support_UTF8.h"

// Counts 0 as a space, so word searches also stop at the ending 0. The no-break spaces 0xA0,
// 0x2007 and 0x202F are left out and never end a word.
bool Text_IsSpace(uint32_t code)
{
    return code == 0 || (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0x1680
        || code == 0x180E || (code >= 0x2000 && code <= 0x2006) || (code >= 0x2008 && code <= 0x200D) || code == 0x2028
        || code == 0x2029 || code == 0x205F || code == 0x3000;
}

namespace {

constexpr uint32_t CR = 13, LF = 10;

bool IsBreak(uint32_t code) { return code == CR || code == LF; }

// The second half of a CR LF or LF CR pair.
bool PairTail(uint32_t previous, uint32_t code)
{
    return (previous == LF && code == CR) || (previous == CR && code == LF);
}

// Cuts the decoded text in place: the code that ends a line is overwritten with 0 and the line's
// start index is recorded. The text must hold one extra code after its n codes, since pos can
// reach n.
struct Splitter {
    TextLines& lines;
    const CFontKR* font;
    size_t n;
    size_t start = 0, pos = 0;
    uint32_t prev;

    uint32_t* t() { return lines.text.data(); }
    // Leaves prev as it was, so after CR LF a second LF still pairs with the CR and is skipped
    // too.
    void Skip() { start = pos = pos + 1; }
    // At the end of the text this moves start to n + 1, which ends the caller's loop.
    void Emit()
    {
        t()[pos] = 0;
        lines.starts.push_back(start);
        start = pos = pos + 1;
    }

    void NoWrapPass()
    {
        while (pos < n && !IsBreak(t()[pos])) {
            ++pos;
            prev = t()[pos];
        }
        if (PairTail(prev, t()[pos])) {
            Skip();
            return;
        }
        prev = t()[pos];
        Emit();
    }

    // False when the line cannot be fitted.
    bool WrapPass(int width)
    {
        // Leading spaces are passed over without counting towards the width, but start stays put,
        // so they remain in the line.
        while (pos < n && t()[pos] == 0x20)
            ++pos;
        long sum = 0;
        while (pos < n && sum < width && !IsBreak(t()[pos])) {
            sum += font != nullptr ? font->GetAdvance(t()[pos]) : 0;
            prev = t()[pos + 1];
            ++pos;
        }
        if (PairTail(prev, t()[pos])) {
            Skip();
            return true;
        }
        // The last glyph taken went past the width, so it is given back.
        if (sum > width)
            --pos;
        if (IsBreak(t()[pos])) {
            Emit();
            return true;
        }
        // Not even one glyph fits; going on would never advance.
        if (pos == start)
            return false;
        // The cut fell inside a word. Back up to the last 0x20, or run on to the word's end if
        // there is none: "ab cd ef" at width 4 stops on the d and backs up to index 2, while
        // "abcdef gh" at width 3 runs on to index 6.
        if (pos < n && !Text_IsSpace(t()[pos])) {
            size_t space = pos;
            while (space > start + 1 && t()[space - 1] != 0x20)
                --space;
            if (space > start + 1)
                pos = space - 1;
            else
                while (pos < n && !Text_IsSpace(t()[pos]))
                    ++pos;
        }
        size_t end = pos;
        // Trims spaces before the cut. Lines ended by a break return earlier and keep theirs.
        while (end > start && Text_IsSpace(t()[end - 1]))
            --end;
        t()[end] = 0;
        Emit();
        return true;
    }
};

}  // namespace

namespace {

void DecodeInto(const char* text, std::vector<uint32_t>& codes)
{
    const auto length = static_cast<size_t>(std::max(UTF8_Length(text), 0));
    // With room for the ending 0 the line split adds, which would otherwise move every code.
    codes.reserve(length + 1);
    codes.resize(length);
    const char* cursor = text;
    for (uint32_t& code : codes)
        code = UTF8_GetChar(&cursor);
}

}  // namespace

std::vector<uint32_t> Text_Decode(const char* text)
{
    std::vector<uint32_t> codes;
    DecodeInto(text, codes);
    return codes;
}

void Text_SplitLines(const CFontKR* font, const char* text, int width, TextLines& lines)
{
    lines.text.clear();
    lines.starts.clear();
    if (text == nullptr)
        return;
    DecodeInto(text, lines.text);
    const int n = static_cast<int>(lines.text.size());
    if (n <= 0)
        return;
    lines.text.push_back(0);
    if (width < 0)
        width = TEXT_NO_WRAP;
    Splitter split{lines, font, static_cast<size_t>(n), 0, 0, lines.text[0]};
    while (split.start < split.n) {
        if (width == TEXT_NO_WRAP) {
            split.NoWrapPass();
        } else if (!split.WrapPass(width)) {
            // Lines already recorded stay in the result; the rest of the text is dropped.
            DebugConsole->Output("string \"%s\" with width %d - unable to fit\ncallstack - %s\n", text, width, "");
            break;
        }
    }
}
