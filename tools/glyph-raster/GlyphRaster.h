#pragma once
// Glyphs rendered with FreeType for the build tools (the built-in default font, the packer's fonts):
// one face at one size, each glyph as a cell one line high that spans its pen advance and any ink
// outside it, with the coverage of every pixel. Bold and italic are made from the face's outlines
// when asked for; antialias off renders one-bit coverage (0 or 255).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glyphraster {

struct FaceOptions {
    double points = 12.0;
    int dpi = 96;
    bool bold = false;
    bool italic = false;
    bool antialias = true;
};

// A glyph's cell: `left` is the distance from the pen to the cell's left edge (0 or less), `alpha`
// holds lineHeight rows of `width` coverage bytes.
struct RenderedGlyph {
    int left = 0;
    int width = 0;
    int advance = 0;
    std::vector<uint8_t> alpha;
};

class Face {
public:
    // The face of the font file's bytes at the options' size; none, with the message, when FreeType
    // cannot read them or set that size.
    static std::unique_ptr<Face> Open(std::vector<uint8_t> fontFile, const FaceOptions& options, std::string& error);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Whole pixels from the line's top to the baseline, and the line's height.
    int Ascender() const { return m_ascender; }
    int LineHeight() const { return m_lineHeight; }
    bool Has(uint32_t code) const;
    // None when the face has no glyph for the code, cannot render it, or gives it metrics no glyph
    // cell can have (damaged font data).
    std::optional<RenderedGlyph> Render(uint32_t code) const;
    // Pixels added to the pen between the two characters (0 when the face has no kerning for them).
    int Kerning(uint32_t preceding, uint32_t code) const;

private:
    struct Handles;
    Face(std::unique_ptr<Handles> handles, const FaceOptions& options);

    std::unique_ptr<Handles> m_handles;
    FaceOptions m_options;
    int m_ascender = 0;
    int m_lineHeight = 0;
};

// The whole file, or none when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFontFile(const std::string& path);

}  // namespace glyphraster
