/*
 * Counts the bytes that are not UTF-8 continuations, then cuts that many strings from the front,
 * each as long as its first byte announces, so malformed text still yields exactly the counted
 * number of entries.
 */
#include "formats/kernels/TextCharacters.h"

#include <algorithm>

namespace qor::formats {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

size_t LeadLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A continuation byte met out of place also lands here: 0x80 gives 2, 0xA0 gives 3.
    return (lead & 0x20) != 0 ? 3 : 2;
}

}  // namespace

std::vector<std::string> TextCharacters(std::string_view text)
{
    const auto positions = static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !IsContinuation(static_cast<unsigned char>(byte)); }));
    std::vector<std::string> characters;
    characters.reserve(positions);
    size_t at = 0;
    while (characters.size() < positions) {
        // Past the end the length is 0, so `at` stays put and the remaining entries are empty.
        const size_t length
            = at < text.size() ? std::min(LeadLength(static_cast<unsigned char>(text[at])), text.size() - at) : 0;
        characters.emplace_back(text.substr(std::min(at, text.size()), length));
        at += length;
    }
    return characters;
}

}  // namespace qor::formats
