/*
 * Turns a map of characters into RGBA frames of one common size. RenderSheet first renders and
 * checks every character, giving up at the first that fails, and only then sizes the shared cell
 * and paints, since the cell depends on all the glyphs and both faces. CodePoints splits the map,
 * and OpenSheetFace opens a font with the size and one-bit rendering the sheets use.
 */
#include "GlyphSheet.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

namespace glyphsheets {

namespace {

// Captions sit in 13-pixel button styles: the ink of a glyph may take at most 10 rows.
constexpr int TALLEST_GLYPH = 10;
// Ring pixels set only their alpha, so their colour stays the zero the frame was filled with:
// opaque black.
constexpr uint8_t RING_ALPHA = 255;
// A glyph with no ink (the space) would be trimmed to nothing by the packer, and a proportional font
// takes a glyph's width from its trimmed frame: two all-but-clear pixels keep the space's width.
constexpr uint8_t WIDTH_MARK_ALPHA = 1;

// Decides which of the two faces draws a character, and which one an error message names. Codes
// outside both ranges, half-width katakana included, go to the fixed font.
bool Japanese(uint32_t code) { return (code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF); }

// Names a character in messages by number and, unless it is a control character below 0x20 or
// 0x7F, by its UTF-8 text as well.
std::string Describe(uint32_t code)
{
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
    std::string text = number;
    if (code >= 0x20 && code != 0x7F) {
        std::string utf8;
        if (code < 0x80) {
            utf8 = static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes hold 5 + 6 bits: 0xA7 becomes C2 A7.
            utf8 = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                static_cast<char>(0x80 | (code & 0x3F))};
        }
        text += " \"" + utf8 + "\"";
    }
    return text;
}

constexpr uint32_t OFF_MARK = 0xA8, ON_MARK = 0xA7;
constexpr int MARK_SIDE = 7;

// A switch mark standing on the face's baseline: a box, filled in its middle for the on mark.
glyphraster::RenderedGlyph SwitchMark(uint32_t code, const glyphraster::Face& face)
{
    glyphraster::RenderedGlyph mark;
    mark.width = MARK_SIDE;
    mark.advance = MARK_SIDE + 1;
    // A damaged face's height is refused after this; until then it only sizes nothing.
    const int rows = std::max(0, face.LineHeight());
    mark.alpha.assign(static_cast<size_t>(rows * MARK_SIDE), 0);
    // The box's last row sits just above the baseline: ascender 8 gives rows 1 to 7. With an
    // ascender under 7 the box starts at row 0 instead, and the loop cuts it off at the line's
    // end.
    const int top = std::max(0, face.Ascender() - MARK_SIDE);
    for (int y = 0; y < MARK_SIDE && top + y < rows; ++y) {
        for (int x = 0; x < MARK_SIDE; ++x) {
            const bool edge = x == 0 || y == 0 || x == MARK_SIDE - 1 || y == MARK_SIDE - 1;
            // Columns and rows 2 to 4, a 3 by 3 block that leaves a clear pixel between it and the
            // edge.
            const bool middle = x >= 2 && y >= 2 && x <= MARK_SIDE - 3 && y <= MARK_SIDE - 3;
            if (edge || (code == ON_MARK && middle))
                mark.alpha[static_cast<size_t>((top + y) * MARK_SIDE + x)] = 255;
        }
    }
    return mark;
}

// A rendered glyph with the face it came from, whose ascender is needed again when painting. The
// face is borrowed from the caller's SheetFaces.
struct Ink {
    const glyphraster::Face* face;
    glyphraster::RenderedGlyph glyph;
};

}  // namespace

std::vector<uint32_t> CodePoints(std::string_view text)
{
    std::vector<uint32_t> codes;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        // The lead byte tells how many bytes follow; the input is taken to be valid UTF-8.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For C2 A7 that leaves 2, and (2 << 6) | 0x27 is 0xA7. The bound in the
        // loop below keeps a sequence cut off at the end from reading past the text.
        uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int i = 1; i <= extra && at + static_cast<size_t>(i) < text.size(); ++i)
            code = (code << 6) | (static_cast<uint8_t>(text[at + static_cast<size_t>(i)]) & 0x3Fu);
        codes.push_back(code);
        at += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

std::vector<Frame> RenderSheet(
    std::string_view map, bool contour, bool switchMarks, const SheetFaces& faces, std::string& error)
{
    // One entry per character, repeats included, so a frame's index is its character's position in
    // the map. An empty map returns no frames and leaves error untouched, so callers tell failure
    // by the message, not by an empty result.
    std::vector<Ink> inks;
    for (const uint32_t code : CodePoints(map)) {
        const glyphraster::Face& face = Japanese(code) ? faces.kana : faces.fixed;
        std::optional<glyphraster::RenderedGlyph> glyph;
        // Marks are tested before the font, so the font need not contain these two characters.
        if (switchMarks && (code == OFF_MARK || code == ON_MARK))
            glyph = SwitchMark(code, face);
        else if (face.Has(code))
            glyph = face.Render(code);
        if (!glyph) {
            error
                = "the " + std::string(Japanese(code) ? "kana" : "fixed") + " font has no glyph for " + Describe(code);
            return {};
        }
        // Past this point the ascender lies between 0 and the line height, so neither part of the
        // cell height below can be negative.
        if (face.LineHeight() <= 0 || face.Ascender() < 0 || face.Ascender() > face.LineHeight()) {
            error = "the " + std::string(Japanese(code) ? "kana" : "fixed") + " font's line height "
                + std::to_string(face.LineHeight()) + " and ascender " + std::to_string(face.Ascender())
                + " are damaged";
            return {};
        }
        // This measures the face's whole line, not the single glyph's ink; exactly 10 rows still
        // pass.
        if (face.LineHeight() > TALLEST_GLYPH) {
            error = "the glyph for " + Describe(code) + " is " + std::to_string(face.LineHeight())
                + " pixels high; captions leave room for " + std::to_string(TALLEST_GLYPH);
            return {};
        }
        inks.push_back({&face, std::move(*glyph)});
    }
    // One cell for the whole sheet, the baselines of both faces on one row.
    int ascender = 0, descender = 0, cellWidth = 1;
    // Ascenders and descenders are maximised apart: faces of 7 + 2 and 8 + 1 rows need 8 + 2 = 10.
    // The width starts at 1 so that no frame is zero pixels wide.
    for (const Ink& ink : inks) {
        ascender = std::max(ascender, ink.face->Ascender());
        descender = std::max(descender, ink.face->LineHeight() - ink.face->Ascender());
        cellWidth = std::max(cellWidth, ink.glyph.width);
    }
    // The contour gets a margin of one pixel on each side, so a ring around ink at the cell's edge
    // still fits.
    const int ring = contour ? 1 : 0;
    const int width = cellWidth + 2 * ring, height = ascender + descender + 2 * ring;
    std::vector<Frame> frames;
    for (const Ink& ink : inks) {
        Frame frame{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4, 0)};
        auto pixel = [&](int x, int y) { return frame.rgba.data() + (static_cast<size_t>(y * width + x)) * 4; };
        // A face with a smaller ascender starts lower so that the baselines meet: 7 against 8,
        // with a ring, gives row 2.
        const int top = ring + ascender - ink.face->Ascender();
        // Ink is collected separately before painting, so the ring grows from the ink alone and
        // not from ring pixels already drawn. Coverage of 128 or more counts as ink.
        std::vector<bool> inked(static_cast<size_t>(width * height), false);
        for (int y = 0; y < ink.face->LineHeight(); ++y)
            for (int x = 0; x < ink.glyph.width; ++x)
                if (ink.glyph.alpha[static_cast<size_t>(y * ink.glyph.width + x)] >= 128)
                    inked[static_cast<size_t>((top + y) * width + ring + x)] = true;
        bool any = false;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Looks at the 3 by 3 neighbourhood; without a contour that shrinks to the pixel
                // itself and no ring appears. The bounds test keeps x from running over into the
                // next row.
                bool nearInk = false;
                for (int dy = -ring; dy <= ring; ++dy)
                    for (int dx = -ring; dx <= ring; ++dx)
                        nearInk = nearInk
                            || (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height
                                && inked[static_cast<size_t>((y + dy) * width + x + dx)]);
                uint8_t* p = pixel(x, y);
                if (inked[static_cast<size_t>(y * width + x)]) {
                    p[0] = p[1] = p[2] = p[3] = 255;
                } else if (nearInk) {
                    p[3] = RING_ALPHA;
                }
                any = any || p[3] != 0;
            }
        }
        if (!any) {
            // The frame spans the pen advance less the font's one-pixel separation, ring included.
            const int span = std::clamp(ink.glyph.advance - 1 + 2 * ring, 1, width);
            // Marking both ends of the bottom row makes the trimmed frame exactly span wide:
            // advance 5 with a ring gives 6, so columns 0 and 5. A span of 1 marks the same pixel
            // twice.
            for (const int x : {0, span - 1}) {
                uint8_t* p = pixel(x, height - 1);
                p[0] = p[1] = p[2] = 255;
                p[3] = WIDTH_MARK_ALPHA;
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::unique_ptr<glyphraster::Face> OpenSheetFace(const std::string& path, std::string_view program)
{
    // Both fonts render at 8 pixels, one bit per pixel.
    constexpr double PIXEL_SIZE = 8;
    // At 72 dots per inch a point is one pixel, so the size of 8 passed as points comes out as 8
    // pixels.
    constexpr int POINTS_PER_INCH = 72;
    const std::optional<std::vector<uint8_t>> bytes = glyphraster::ReadFontFile(path);
    // This text stands when the file could not be read; a failing Open replaces it with its own
    // reason.
    std::string error = "cannot be read";
    std::unique_ptr<glyphraster::Face> face;
    if (bytes)
        face = glyphraster::Face::Open(
            *bytes, {.points = PIXEL_SIZE, .dpi = POINTS_PER_INCH, .antialias = false}, error);
    if (!face)
        std::cerr << program << ": " << path << ": " << error << "\n";
    return face;
}

}  // namespace glyphsheets
