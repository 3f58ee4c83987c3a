#pragma once
// Fonts the packer renders from a TrueType file: every character of the font's range that the face
// has becomes a glyph record (sorted by code, with its kerning pairs, sorted by the preceding
// character) and a cell one line high on the font's sheet, each cell 2 pixels clear of its
// neighbours and of the sheet's edges. The sheet goes on the packer's pages whole, so the glyphs'
// x and y are relative to its page entry.

#include "FontChunk.h"
#include "SpritePack.h"

namespace gamedata {

// A font's fields (size, bold, italic, range start and last character decide the rendering; its
// glyphs and ascender are made by RenderFont, its page entry when it is packed), its font file and
// the sheet its glyphs are drawn on (white pixels whose alpha is the coverage).
struct FontSource {
    FontDefinition fields;
    std::string file;
    SpriteImage sheet;
};

// Renders the font from the font file's bytes into its glyphs and sheet; false, with the message,
// when FreeType cannot read them, the range holds no character of the face, or the sheet does not
// fit a page of pageSize.
bool RenderFont(FontSource& font, std::vector<uint8_t> fontFile, int pageSize, std::string& error);

}  // namespace gamedata
