#include "formats/kernels/JascPalette.h"

#include <charconv>
#include <cmath>

#include "formats/kernels/TextCharacters.h"

namespace qor::formats {

namespace {

constexpr const char* HEADER = "JASC-PAL";
constexpr size_t COUNT_LINE = 2;
constexpr size_t FIRST_COLOUR_LINE = 3;
constexpr int HUE_COLUMNS = 16;
constexpr int BRIGHTEST_ROW = 3;

// One field of a colour line from 1-based position `at`: characters up to a space. Red and green
// stop before the line's last character, blue may take it; the character that ends a field is
// skipped, whatever it is.
std::string Field(const std::vector<std::string>& line, size_t& at, bool mayTakeLast)
{
    const size_t length = line.size();
    std::string field;
    while (true) {
        const std::string character = at <= length ? line[at - 1] : std::string();
        if (character == " ")
            break;
        field += character;
        ++at;
        if (mayTakeLast ? at > length : at >= length)
            break;
    }
    ++at;
    return field;
}

std::optional<JascColour> ColourOfLine(const std::vector<std::string>& line)
{
    size_t at = 1;
    const std::optional<double> red = LeadingNumber(Field(line, at, false));
    const std::optional<double> green = LeadingNumber(Field(line, at, false));
    const std::optional<double> blue = LeadingNumber(Field(line, at, true));
    if (!red || !green || !blue)
        return std::nullopt;
    return JascColour{*red, *green, *blue};
}

}  // namespace

JascRead ReadJasc(std::span<const TextLine> lines)
{
    JascRead read;
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].text.size() > TEXT_LINE_LIMIT) {
            read.refusal = JascRefusal::LineTooLong;
            read.count = static_cast<double>(index + 1);
            return read;
        }
    }
    const auto line = [&](size_t index) { return index < lines.size() ? lines[index].text : std::string(); };
    if (line(0) != HEADER) {
        read.refusal = JascRefusal::WrongHeader;
        read.text = line(0);
        return read;
    }
    const std::optional<double> count = LeadingNumber(line(COUNT_LINE));
    if (!count) {
        read.refusal = JascRefusal::CountNotANumber;
        read.text = line(COUNT_LINE);
        return read;
    }
    read.count = *count;
    for (size_t n = 0; static_cast<double>(n) < *count; ++n) {
        if (FIRST_COLOUR_LINE + n >= lines.size()) {
            read.refusal = JascRefusal::TooFewLines;
            return read;
        }
        const std::optional<JascColour> colour = ColourOfLine(lines[FIRST_COLOUR_LINE + n].characters);
        if (!colour) {
            read.refusal = JascRefusal::BadColourLine;
            read.text = lines[FIRST_COLOUR_LINE + n].text;
            return read;
        }
        read.colours.push_back(*colour);
    }
    return read;
}

int JascEntry(int n) { return n / 4 + HUE_COLUMNS * (BRIGHTEST_ROW - n % 4); }

std::optional<double> LeadingNumber(std::string_view field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // "nan" and "inf" read as numbers here, but no count or colour is one: a NaN count would read no
    // colour and still pass, and a NaN channel has no nearest palette entry.
    if (error != std::errc() || end == field.data() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace qor::formats
