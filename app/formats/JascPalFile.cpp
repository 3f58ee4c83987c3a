// JASC text palettes (kernels/JascPalette.h). The whole file is read before anything changes: a
// wrong header, a field that is not a number or a file with fewer colour lines than its count is
// refused with a warning and changes nothing.

#include <cmath>
#include <utility>
#include <vector>

#include "formats/Formats.h"
#include "formats/kernels/JascPalette.h"
#include "formats/kernels/TextCharacters.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::formats::JascRefusal;

// Every line of the file, as the script's text reads give them.
std::vector<qor::formats::TextLine> Lines(const krl::Value& file)
{
    std::vector<qor::formats::TextLine> lines;
    while (!krl::file_text_eof(file).Truthy()) {
        const krl::Value text = krl::file_text_read_string(file);
        krl::file_text_readln(file);
        qor::formats::TextLine line{text.Text(), {}};
        if (line.text.size() <= qor::formats::TEXT_LINE_LIMIT)
            line.characters = qor::formats::TextCharacters(line.text);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The warning of a refused file, or none for a file read whole.
bool Refused(const qor::formats::JascRead& read)
{
    std::string warning;
    if (read.refusal == JascRefusal::WrongHeader) {
        warning = "JASC file type not recognized (wrong header: " + read.text + ")";
    } else if (read.refusal == JascRefusal::CountNotANumber) {
        warning = "JASC file: the colour count is not a number (" + read.text + ")";
    } else if (read.refusal == JascRefusal::TooFewLines) {
        warning = "JASC file: " + std::to_string(read.colours.size()) + " colour lines where the count says "
            + krl::string(read.count).Text();
    } else if (read.refusal == JascRefusal::BadColourLine) {
        warning = "JASC file: colour line " + std::to_string(read.colours.size() + 1) + " is not three numbers ("
            + read.text + ")";
    } else if (read.refusal == JascRefusal::LineTooLong) {
        warning = "JASC file: line " + krl::string(read.count).Text() + " is longer than "
            + std::to_string(qor::formats::TEXT_LINE_LIMIT) + " bytes";
    } else {
        return false;
    }
    g.set_warning_txt(warning);
    krl::CallScript(BtScrWarning);
    if (read.refusal == JascRefusal::WrongHeader)
        krl::CallScript(log, krl::Value("ERROR header not JASC-PAL! Header is: " + read.text));
    return true;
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
        const std::vector<qor::formats::TextLine> lines = Lines(file);
        krl::file_text_close(file);
        const qor::formats::JascRead read = qor::formats::ReadJasc(lines);
        if (Refused(read))
            return;
        for (size_t n = 0; n < read.colours.size(); ++n) {
            const qor::formats::JascColour& colour = read.colours[n];
            krl::CallScript(log, "Color ", static_cast<double>(n), "=", colour.red, colour.green, colour.blue);
            g.set_nespalettefile(qor::formats::JascEntry(static_cast<int>(n)),
                krl::make_colour_rgb(std::trunc(colour.red), std::trunc(colour.green), std::trunc(colour.blue)));
        }
    }
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(CreateEmphasisPalette);
    krl::CallScript(SurfUpdateAll);
}
