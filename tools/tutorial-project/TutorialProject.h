#pragma once
// The editor's tutorial project, made at build time from a text description (its format is told in
// SampleProj-001.txt's header): a screen of words on nametable 0 in tiles cut from the fixed font,
// and a palette, written by the editor's own project writer.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GlyphRaster.h"
#include "document/Nes.h"

namespace tutorialproject {

struct TextLine {
    int line = 0;  // in the description, for messages
    int column = 0;
    int row = 0;
    int subpalette = 0;
    std::vector<uint32_t> codes;  // the words' characters
};

struct Character {
    uint32_t code = 0;
    int line = 0;  // where it first appears
};

struct Description {
    std::string name;
    std::array<uint8_t, qor::nes::PALETTE_BYTES> palette{};
    std::vector<TextLine> texts;
    // Every character but the space, in order of first appearance: character n gets tile n + 1.
    std::vector<Character> characters;
};

// The description, or none with a message that starts with "line N: " when a line breaks a rule
// (or "line N: " of the last line when something is missing).
std::optional<Description> ParseDescription(std::string_view text, std::string& error);

// The 16 bytes of a tile showing the face's glyph in colour 1; none, with a message, when the face
// lacks it or the glyph does not fit a tile.
std::optional<std::array<uint8_t, qor::nes::TILE_BYTES>> GlyphTile(
    const glyphraster::Face& face, uint32_t code, std::string& error);

// The whole format-3 project file of the description, or none with a message naming the line.
std::optional<std::vector<uint8_t>> MakeProject(
    std::string_view description, const glyphraster::Face& face, std::string& error);

}  // namespace tutorialproject
