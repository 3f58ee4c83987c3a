// JASC text palettes: "JASC-PAL", a version line, a colour count N, then N lines "red green blue"
// in decimal, separated by single spaces. Colour n goes to system palette entry
// (n div 4) + 16 x (3 - n mod 4): four to a hue column, brightest row first.
//
// The whole file is read before anything changes: a wrong header, a field that is not a number or a
// file with fewer colour lines than its count is refused with a warning and changes nothing.

#include <charconv>
#include <cmath>
#include <optional>

#include "formats/Formats.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/LaterScripts.h"
#include "shell/Shell.h"

namespace {

constexpr const char* HEADER = "JASC-PAL";
constexpr int HUE_COLUMNS = 16;
constexpr int BRIGHTEST_ROW = 3;

// The leading number of a field, as the script's number conversion reads it (leading blanks skipped,
// anything after the number ignored); none when the field does not start with one.
std::optional<double> LeadingNumber(std::string_view field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (error != std::errc() || end == field.data())
        return std::nullopt;
    return number;
}

// One field of a colour line from 1-based position `at`: characters up to a space. Red and green
// stop before the line's last character, blue may take it.
std::string Field(const krl::Value& line, int length, int& at, bool mayTakeLast)
{
    std::string field;
    while (true) {
        const std::string character = krl::string_char_at(line, at).Text();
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

struct Colour {
    double red, green, blue;
};

// The colours of a colour line, or none when a field is not a number.
std::optional<Colour> ColourOfLine(const krl::Value& line)
{
    const int length = krl::string_length(line).Int();
    int at = 1;
    const std::optional<double> red = LeadingNumber(Field(line, length, at, false));
    const std::optional<double> green = LeadingNumber(Field(line, length, at, false));
    const std::optional<double> blue = LeadingNumber(Field(line, length, at, true));
    if (!red || !green || !blue)
        return std::nullopt;
    return Colour{*red, *green, *blue};
}

void Refuse(const std::string& warning)
{
    g.set_warning_txt(warning);
    krl::CallScript(BtScrWarning);
}

void Rebuild()
{
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(CreateEmphasisPalette);
    krl::CallScript(SurfUpdateAll);
}

// The file's colours in file order, or none after the warning.
std::optional<std::vector<Colour>> ReadColours(const krl::Value& file)
{
    const std::string header = krl::file_text_read_string(file).Text();
    krl::file_text_readln(file);
    if (header != HEADER) {
        Refuse("JASC file type not recognized (wrong header: " + header + ")");
        krl::CallScript(log, krl::Value("ERROR header not JASC-PAL! Header is: " + header));
        return std::nullopt;
    }
    krl::file_text_readln(file);
    const std::string countLine = krl::file_text_read_string(file).Text();
    krl::file_text_readln(file);
    const std::optional<double> count = LeadingNumber(countLine);
    if (!count) {
        Refuse("JASC file: the colour count is not a number (" + countLine + ")");
        return std::nullopt;
    }
    std::vector<Colour> colours;
    for (int n = 0; n < *count; ++n) {
        if (krl::file_text_eof(file).Truthy()) {
            Refuse("JASC file: " + std::to_string(colours.size()) + " colour lines where the count says "
                + krl::string(*count).Text());
            return std::nullopt;
        }
        const krl::Value line = krl::file_text_read_string(file);
        krl::file_text_readln(file);
        const std::optional<Colour> colour = ColourOfLine(line);
        if (!colour) {
            Refuse("JASC file: colour line " + std::to_string(n + 1) + " is not three numbers (" + line.Text() + ")");
            return std::nullopt;
        }
        colours.push_back(*colour);
    }
    return colours;
}

}  // namespace

// (path): the file's colours into the loaded system palette, then the palette in use rebuilt. No
// path (-1 or none) only rebuilds.
KRL_SCRIPT(LoadJASCPalFile)
{
    const krl::Value path = arg(0);
    if (path.Raw().kind == VALUE_STRING) {
        const krl::Value file = krl::file_text_open_read(path);
        if (file < 0) {
            krl::CallScript(log, "LoadJASCPalFile", "cannot open", path);
            return;
        }
        const std::optional<std::vector<Colour>> colours = ReadColours(file);
        krl::file_text_close(file);
        if (!colours)
            return;
        for (size_t n = 0; n < colours->size(); ++n) {
            const Colour& colour = (*colours)[n];
            krl::CallScript(log, "Color ", static_cast<double>(n), "=", colour.red, colour.green, colour.blue);
            const int entry = static_cast<int>(n / 4 + HUE_COLUMNS * (BRIGHTEST_ROW - n % 4));
            g.set_nespalettefile(
                entry, krl::make_colour_rgb(std::trunc(colour.red), std::trunc(colour.green), std::trunc(colour.blue)));
        }
    }
    Rebuild();
}
