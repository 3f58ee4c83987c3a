#pragma once
// One sprite font's glyph sheet: a frame per character of its map, all of one size, white ink on
// clear, each character from the fixed font except the Japanese ones, which come from the kana font.
// The outlined twins add a one-pixel dark ring around the ink.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GlyphRaster.h"

namespace glyphsheets {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct SheetFaces {
    const glyphraster::Face& fixed;
    const glyphraster::Face& kana;
};

// The frames of the map in order; none, with a message that names the character, when a face lacks
// one or a glyph is taller than a caption leaves room for. With switch marks, "¨" and "§" are drawn as
// the switches' off and on marks (an empty and a filled box) instead of the font's diaeresis and
// section sign.
std::vector<Frame> RenderSheet(
    std::string_view map, bool contour, bool switchMarks, const SheetFaces& faces, std::string& error);

// A font at the sheets' size (8 pixels, one bit per pixel); none, with a message on the error output
// that starts with `program` and names the file, when it cannot be read or opened.
std::unique_ptr<glyphraster::Face> OpenSheetFace(const std::string& path, std::string_view program);

// The code points of a UTF-8 text.
std::vector<uint32_t> CodePoints(std::string_view text);

}  // namespace glyphsheets
