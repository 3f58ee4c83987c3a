/*
 * Converts between the text of a settings field and the value behind it. The extension functions
 * decode the UTF-8 first and then count characters, so an accented letter takes one place in a
 * group. The interval functions work as a pair: the opening text, without its colon, reads back
 * through the reader.
 */
#include "ui/kernels/FieldRules.h"

#include <algorithm>

#include "ui/kernels/MarkedText.h"

namespace qor::ui {

namespace {

constexpr std::u32string_view kExtensionCharacters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"
                                                     U"áéíóúàèìòùâêîôûãõçäëïöüÿýñÝÄËÏÖÜÇÃÕÂÊÎÔÛÁÉÍÓÚÀÈÌÒÙ";
constexpr size_t kGroupLength = 3;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

bool ExtensionListValid(std::string_view text)
{
    const std::u32string characters = FromUtf8(text);
    return std::ranges::all_of(
        characters, [](char32_t c) { return kExtensionCharacters.find(c) != std::u32string_view::npos; });
}

std::string ExtensionSetting(std::string_view text)
{
    std::u32string characters = FromUtf8(text);
    // Five characters keep three, and fewer than three leave an empty text.
    characters.resize(characters.size() - characters.size() % kGroupLength);
    return ToUtf8(characters);
}

std::string ExtensionDisplay(std::string_view text)
{
    const std::u32string characters = FromUtf8(text);
    std::u32string shown;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i > 0 && i % kGroupLength == 0)
            shown += U", ";
        shown += characters[i];
    }
    return ToUtf8(shown);
}

IntervalReading ReadInterval(std::string_view text)
{
    IntervalReading reading;
    if (!std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return reading;
    reading.valid = true;
    // With no digit but zeros the search gives npos; the cap at the size makes substr return an
    // empty text instead of throwing.
    reading.digits = std::string(text.substr(std::min(text.find_first_not_of('0'), text.size())));
    // The box's limit keeps four digits; a longer text is read by its first four, as the box keeps
    // them, so no number overflows.
    const std::string_view digits = std::string_view(reading.digits).substr(0, 4);
    // The last two digits are the seconds and those before them the minutes, so 130 splits into 1
    // and 30. The length tests keep stoi from an empty text, on which it throws.
    const size_t secondsLength = std::min<size_t>(digits.size(), 2);
    const int minutes
        = digits.size() > secondsLength ? std::stoi(std::string(digits.substr(0, digits.size() - secondsLength))) : 0;
    const int seconds = secondsLength > 0 ? std::stoi(std::string(digits.substr(digits.size() - secondsLength))) : 0;
    reading.seconds = minutes * 60 + seconds;
    reading.display = TwoDigits(minutes) + ":" + TwoDigits(seconds) + (reading.seconds == 0 ? " (off)" : "");
    return reading;
}

std::string IntervalOpeningText(int seconds)
{
    const int value = std::max(seconds, 0);
    const int minutes = std::min(99, value / 60);
    // Taken from the capped minutes: 6001 leaves 6001 - 5940 = 61.
    const int rest = std::min(99, value - minutes * 60);
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

}  // namespace qor::ui
