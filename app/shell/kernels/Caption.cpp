/*
 * Builds the caption's texts from plain values and keeps nothing between calls. MakeCaption runs
 * the three text functions and joins their results, while the comparison of CaptionInputs tells a
 * caller whether texts made earlier still hold. That comparison has to follow the way CaptionTime
 * rounds.
 */
#include "shell/kernels/Caption.h"

#include <cmath>

namespace qor::shell {

namespace {

constexpr size_t NAME_SHOWN = 20;

// The bytes of the first `count` characters of UTF-8 text (continuation bytes belong to their
// character).
size_t BytesOfCharacters(std::string_view text, size_t count)
{
    size_t at = 0;
    for (size_t characters = 0; at < text.size(); ++at) {
        const bool continuation = (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        // The count is tested before it rises, so the loop stops on the lead byte of the character
        // after the last one wanted and never splits a character. Shorter text returns its full
        // size, which CaptionTitle reads as "nothing cut".
        if (!continuation && characters++ == count)
            break;
    }
    return at;
}

std::string Digits(double whole) { return std::to_string(static_cast<long long>(whole)); }

}  // namespace

std::string CaptionTitle(std::string_view title, std::string_view projectName)
{
    const size_t shown = BytesOfCharacters(projectName, NAME_SHOWN);
    std::string text = std::string(title) + " " + std::string(projectName.substr(0, shown));
    if (shown < projectName.size())
        text += "...";
    return text;
}

std::string CaptionState(bool unsaved, std::string_view unsavedText, std::string_view savedText)
{
    return " " + std::string(unsaved ? unsavedText : savedText);
}

std::string CaptionTime(double seconds)
{
    double s = seconds;
    const double tensOfMinutes = std::trunc(std::trunc(s) / 600);
    // Each digit's share is taken off before the next is worked out: 754.5 gives 1 and leaves
    // 154.5, then 2 and 34.5, then 3 and 4.5, shown as 12:34.
    s -= tensOfMinutes * 600;
    const double minutes = std::trunc(std::trunc(s) / 60);
    s -= minutes * 60;
    const double tensOfSeconds = std::trunc(std::trunc(s) / 10);
    s -= tensOfSeconds * 10;
    return " last save: " + Digits(tensOfMinutes) + Digits(minutes) + ":" + Digits(tensOfSeconds)
        + Digits(std::floor(s));
}

bool CaptionInputs::operator==(const CaptionInputs& other) const
{
    // Both roundings are needed because CaptionTime truncates for the upper digits and floors the
    // last: -10 and -9.5 share the floor -10 but show different tens of seconds.
    return title == other.title && projectName == other.projectName && unsaved == other.unsaved
        && unsavedText == other.unsavedText && savedText == other.savedText
        && std::floor(seconds) == std::floor(other.seconds) && std::trunc(seconds) == std::trunc(other.seconds);
}

CaptionTexts MakeCaption(const CaptionInputs& inputs)
{
    CaptionTexts texts{CaptionTitle(inputs.title, inputs.projectName),
        CaptionState(inputs.unsaved, inputs.unsavedText, inputs.savedText), CaptionTime(inputs.seconds), ""};
    // Joined last, from finished parts; state and time bring their own leading spaces.
    texts.window = texts.title + texts.state + texts.time;
    return texts;
}

}  // namespace qor::shell
