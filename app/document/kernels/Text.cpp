/*
 * Splits UTF-8 text into code points, and turns a one-byte code back into UTF-8 text.
 */
#include "document/kernels/Text.h"

#include "base/kernels/Utf8.h"

namespace qor::document {

std::vector<uint32_t> CodePoints(std::string_view text)
{
    std::vector<uint32_t> codes;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A
        // continuation byte such as 0x96 gives 0.
        const int length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6       ? 2
            : (lead >> 4) == 0xE       ? 3
            : (lead >> 3) == 0x1E      ? 4
                                       : 0;
        // Also taken for a sequence cut off by the end of the text; one byte is consumed, so the
        // loop still advances.
        if (length <= 1 || at + length > text.size()) {
            codes.push_back(lead);
            ++at;
            continue;
        }
        // Keeps the lead's payload bits: E2 96 A0 starts with 2 and ends as 0x25A0.
        uint32_t code = lead & (0x7F >> length);
        for (int next = 1; next < length; ++next)
            code = (code << 6) | (static_cast<uint8_t>(text[at + next]) & 0x3F);
        codes.push_back(code);
        at += length;
    }
    return codes;
}

void AppendCharacterOfByte(std::string& text, uint8_t code)
{
    if (code == 0)
        return;
    AppendUtf8(text, code);
}

std::string CharacterOfByte(uint8_t code)
{
    std::string character;
    AppendCharacterOfByte(character, code);
    return character;
}

}  // namespace qor::document
