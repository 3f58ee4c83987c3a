// The TBL map: one character per CHR tile, typed by the text-writing tool.

#include "shell/Controller.h"
#include "tools/Tools.h"

namespace {

constexpr int CHR_TILES = 256;
// The mark of a tile without a TBL character.
constexpr const char* NO_CHARACTER = "■";

}  // namespace

// (): no tile has a TBL character.
KRL_SCRIPT(tblchrsClear)
{
    std::string characters;
    for (int tile = 0; tile < CHR_TILES; ++tile)
        characters += NO_CHARACTER;
    g.set_tblchrs(characters);
}
