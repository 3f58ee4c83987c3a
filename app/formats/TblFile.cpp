// TBL text maps: one line per mapped tile, "XX=c": the tile number in hexadecimal, "=", and one
// character (which may itself be "=" or a space). Written with two upper-case digits and CR LF; read
// leniently (see LoadTblFile).

#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "shell/Controller.h"
#include "shell/Shell.h"
#include "tools/Tools.h"

namespace {

constexpr int CHR_TILES = 256;
// The mark of a tile without a character.
constexpr const char* NO_CHARACTER = "■";

// Applies one line: the text before its first "=" (the last character never counts as that "=") is
// the tile in hexadecimal, the character after it is the tile's; tiles from 256 on are dropped. A
// space makes the tile the empty one.
void ApplyLine(const krl::Value& line)
{
    const int length = krl::string_length(line).Int();
    int equals = 0;
    for (int position = 1; position < length && equals == 0; ++position) {
        if (krl::string_char_at(line, position) == "=")
            equals = position;
    }
    if (equals == 0)
        return;
    const krl::Value tile = krl::CallScript(HexStrToReal, krl::string_copy(line, 1, equals - 1));
    if (tile >= CHR_TILES)
        return;
    const krl::Value character = krl::string_char_at(line, equals + 1);
    g.set_tblchrs(krl::CallScript(StringReplaceAt, g.tblchrs(), tile, character).Text());
    if (character == " ")
        g.set_emptytilenam(tile.Int());
}

}  // namespace

// (path): the file's map replaces the whole map (a file that maps nothing leaves every tile without a
// character); a later line for a tile wins. A file that cannot be opened changes nothing.
KRL_SCRIPT(LoadTblFile)
{
    const krl::Value path = arg(0);
    const krl::Value file = krl::file_text_open_read(path);
    if (file < 0) {
        krl::CallScript(log, "LoadTblFile", "cannot open", path);
        return;
    }
    krl::CallScript(tblchrsClear);
    while (!krl::file_text_eof(file).Truthy()) {
        ApplyLine(krl::file_text_read_string(file));
        krl::file_text_readln(file);
    }
    krl::file_text_close(file);
    krl::CallScript(SurfUpdateAll);
}

// (path): a line for every tile that has a character, in tile order.
KRL_SCRIPT(SaveTblFile)
{
    const krl::Value path = arg(0);
    const krl::Value characters = g.tblchrs();
    std::string text;
    for (int tile = 0; tile < CHR_TILES; ++tile) {
        const std::string character = krl::string_char_at(characters, tile + 1).Text();
        if (!character.empty() && character != NO_CHARACTER)
            text += qor::formats::Hex(static_cast<uint8_t>(tile)) + "=" + character + "\r\n";
    }
    qor::formats::SaveText(path, text);
}
