// TBL text maps (kernels/TblText.h).

#include <string>
#include <vector>

#include "document/Nes.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/TblText.h"
#include "formats/kernels/TextCharacters.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Tools.h"

namespace {

constexpr int CHR_TILES = qor::nes::PAGE_TILES;

// The first `count` characters of the text, as the script's character reads give them.
std::vector<std::string> Characters(const std::string& text, size_t count)
{
    std::vector<std::string> characters = qor::formats::TextCharacters(text);
    characters.resize(count);
    return characters;
}

// Applies one line: its tile in hexadecimal gets its character; tiles from 256 on are dropped. A
// space makes the tile the empty one.
void ApplyLine(const std::string& line)
{
    const std::optional<qor::formats::TblLine> split = qor::formats::SplitTblLine(qor::formats::TextCharacters(line));
    if (!split)
        return;
    const krl::Value tile = krl::CallScript(HexStrToReal, split->tile);
    if (tile >= CHR_TILES)
        return;
    g.set_tblchrs(krl::CallScript(StringReplaceAt, g.tblchrs(), tile, split->character).Text());
    if (split->character == " ")
        g.set_emptytilenam(tile.Int());
}

}  // namespace

// (path): the file's map replaces the whole map (a file that maps nothing leaves every tile without a
// character); a later line for a tile wins. A file that cannot be opened, or that has a line longer
// than the text readers take (a warning says which), changes nothing.
KRL_SCRIPT(LoadTblFile)
{
    const krl::Value path = arg(0);
    const krl::Value file = krl::file_text_open_read(path);
    if (file < 0) {
        krl::CallScript(log, "LoadTblFile", "cannot open", path);
        return;
    }
    std::vector<std::string> lines;
    while (!krl::file_text_eof(file).Truthy()) {
        lines.push_back(krl::file_text_read_string(file).Text());
        krl::file_text_readln(file);
    }
    krl::file_text_close(file);
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].size() > qor::formats::TEXT_LINE_LIMIT) {
            g.set_warning_txt("TBL file: line " + std::to_string(index + 1) + " is longer than "
                + std::to_string(qor::formats::TEXT_LINE_LIMIT) + " bytes");
            krl::CallScript(BtScrWarning);
            return;
        }
    }
    krl::CallScript(tblchrsClear);
    for (const std::string& line : lines)
        ApplyLine(line);
    krl::CallScript(SurfUpdateAll);
}

// (path): a line for every tile that has a character, in tile order.
KRL_SCRIPT(SaveTblFile)
{
    qor::formats::SaveText(arg(0), qor::formats::TblText(Characters(g.tblchrs(), static_cast<size_t>(CHR_TILES))));
}
