/*
 * Splits captions into lines and highlighted pieces, and converts between UTF-8 and code points.
 * The splitting works on code points, so UTF-8 text has to be decoded before it and encoded again
 * after it. Decoding and prefix cutting take a character's length from the same helper, so they
 * agree on where characters begin. No state is kept between calls.
 */
#include "ui/kernels/MarkedText.h"

#include "base/kernels/Utf8.h"

namespace qor::ui {

namespace {

// The script language's string_copy: `count` characters from the 1-based `index` (below 1 counts as
// 1), as many as there are; none for a count below 1.
std::u32string Copy(std::u32string_view text, int index, int count)
{
    const int from = index < 1 ? 0 : index - 1;
    if (count < 1 || from >= static_cast<int>(text.size()))
        return {};
    // substr throws when the start lies past the end, which the test above rules out; a count that
    // is too large is simply clipped.
    return std::u32string(text.substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

}  // namespace

std::vector<std::u32string> MarkedLines(std::u32string_view text)
{
    constexpr char32_t LINE_FEED = 10, CARRIAGE_RETURN = 13;
    std::vector<std::u32string> lines;
    std::u32string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == CARRIAGE_RETURN) {
            lines.push_back(line);
            line.clear();
        } else if (text[i] != LINE_FEED) {
            line += text[i];
        }
        // Comes after the character is handled, so for "one\r" the carriage return stores "one"
        // and this stores the empty line after it.
        if (i + 1 == text.size())
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::u32string> MarkedPieces(std::u32string_view line, char32_t open, char32_t close)
{
    // 1-based positions, as the marks are counted.
    int start = 0, end = 0;
    const int length = static_cast<int>(line.size());
    for (int i = 1; i <= length; ++i) {
        if (line[static_cast<size_t>(i - 1)] == open)
            start = i;
        else if (line[static_cast<size_t>(i - 1)] == close)
            end = i - 1;
    }
    if (start == 0)
        return {std::u32string(line)};
    // In "{a} and {b}!" the last marks leave start = 9 and end = 10, the position before the close
    // mark. The pieces are 8 characters from the start, 1 from position 10, and the rest from
    // position 12.
    std::vector<std::u32string> pieces{Copy(line, 0, start - 1), Copy(line, start + 1, end - start)};
    if (std::u32string rest = end < length ? Copy(line, end + 2, length - end) : std::u32string(); !rest.empty())
        pieces.push_back(std::move(rest));
    return pieces;
}

namespace {

// The continuation bytes that a character's first byte announces.
int ExtraBytes(unsigned char lead) { return lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3; }

}  // namespace

// The result is a view into `text`, which must outlive it. A last character that is cut short can
// carry `at` past the end, and substr clips that.
std::string_view Utf8Prefix(std::string_view text, size_t characters)
{
    size_t at = 0;
    for (; at < text.size() && characters > 0; --characters)
        at += static_cast<size_t>(ExtraBytes(static_cast<unsigned char>(text[at]))) + 1;
    return text.substr(0, at);
}

std::u32string FromUtf8(std::string_view text)
{
    std::u32string codes;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int extra = ExtraBytes(lead);
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes.
        // For E3 83 9B the code grows from 3 to 0xC3 to 0x30DB.
        char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int i = 1; i <= extra && at + static_cast<size_t>(i) < text.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[at + static_cast<size_t>(i)]) & 0x3Fu);
        codes += code;
        at += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string bytes;
    for (const char32_t code : text)
        AppendUtf8(bytes, code);
    return bytes;
}

}  // namespace qor::ui
