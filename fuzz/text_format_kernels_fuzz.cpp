// The editor's text format readers as kernels, without the editor, so many inputs a second reach
// them: the text cut into lines as the text reads cut it (at LF, a CR before it dropped), each line
// split into its characters, then read as a JASC palette and as TBL lines. The characters of a line
// must be the line's own bytes from its start, a JASC read may hold no more colours than its count
// and its lines allow, and a TBL line splits into text the line holds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "formats/kernels/JascPalette.h"
#include "formats/kernels/TblText.h"
#include "formats/kernels/TextCharacters.h"

namespace {

using namespace qor::formats;

std::vector<TextLine> Lines(std::string_view text)
{
    std::vector<TextLine> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string line(text.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The script's strings end at a NUL.
        line = line.substr(0, line.find('\0'));
        text.remove_prefix(std::min(end + 1, text.size()));
        TextLine entry{line, {}};
        if (line.size() <= TEXT_LINE_LIMIT)
            entry.characters = TextCharacters(line);
        lines.push_back(std::move(entry));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<TextLine> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const TextLine& line : lines) {
        std::string joined;
        for (const std::string& character : line.characters)
            joined += character;
        FuzzCheck(line.text.compare(0, joined.size(), joined) == 0);
        if (const std::optional<TblLine> split = SplitTblLine(line.characters))
            FuzzCheck(split->tile.size() + split->character.size() < line.text.size() + 1);
    }
    const JascRead read = ReadJasc(lines);
    FuzzCheck(static_cast<double>(read.colours.size()) <= std::max(read.count, 0.0) + 1);
    FuzzCheck(read.colours.size() + 3 <= std::max<size_t>(lines.size(), 3));
    if (read.refusal == JascRefusal::None)
        FuzzCheck(read.colours.size() == static_cast<size_t>(std::max(std::ceil(read.count), 0.0)));
    return 0;
}
