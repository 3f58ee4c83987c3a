#pragma once
// JASC text palettes: "JASC-PAL", a version line, a colour count N, then N lines "red green blue"
// in decimal, separated by single spaces. Colour n goes to system palette entry
// (n div 4) + 16 x (3 - n mod 4): four to a hue column, brightest row first. The text comes as its
// lines; a missing line reads empty. A line longer than TEXT_LINE_LIMIT refuses the file, and its
// characters may be left out.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::formats {

struct TextLine {
    std::string text;
    std::vector<std::string> characters;  // one UTF-8 character a string, as the text's reader splits it
};

struct JascColour {
    double red, green, blue;
};

enum class JascRefusal {
    None,
    WrongHeader,      // `text` is the header line
    CountNotANumber,  // `text` is the count line
    TooFewLines,      // `count` colours, of which only `colours` were read
    BadColourLine,    // colour line `colours.size()` (from 0), `text`, is not three numbers
    LineTooLong,      // line `count` (from 1) is longer than TEXT_LINE_LIMIT
};

struct JascRead {
    JascRefusal refusal = JascRefusal::None;
    std::string text;
    double count = 0;
    std::vector<JascColour> colours;  // in file order
};

JascRead ReadJasc(std::span<const TextLine> lines);

// The system palette entry of the file's colour n.
int JascEntry(int n);

// The leading number of a field, as the script's number conversion reads it (leading blanks and
// one "+" skipped, anything after the number ignored); none when the field does not start with one.
std::optional<double> LeadingNumber(std::string_view field);

}  // namespace qor::formats
