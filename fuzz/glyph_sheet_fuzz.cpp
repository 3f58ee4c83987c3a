// A font file rendered into the sprite fonts' glyph sheets, as the build's sheet maker does: FreeType
// reads it, our code lays every glyph into the sheet's cells. A sheet is either refused with a
// message and no frames, or has one frame per character of its map, every frame of the sheet's one
// size with its pixels all there.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "GlyphSheet.h"
#include "ui/kernels/GlyphMaps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const std::unique_ptr<glyphraster::Face> face = glyphraster::Face::Open(
        std::vector<uint8_t>(data, data + size), {.points = 8, .dpi = 72, .antialias = false}, error);
    if (!face)
        return 0;
    struct Case {
        std::string_view map;
        bool contour, switchMarks;
    };
    for (const Case& c : {Case{qor::ui::HEX_MAP, false, false}, Case{qor::ui::SEGA_CONTOUR_MAP, true, false},
             Case{qor::ui::RETRO_CONTOUR_MAP, true, true}}) {
        const std::string_view map = c.map;
        std::string problem;
        const std::vector<glyphsheets::Frame> frames
            = glyphsheets::RenderSheet(map, c.contour, c.switchMarks, {*face, *face}, problem);
        FuzzCheck(problem.empty() == !frames.empty());
        if (frames.empty())
            continue;
        FuzzCheck(frames.size() == glyphsheets::CodePoints(map).size());
        for (const glyphsheets::Frame& frame : frames) {
            FuzzCheck(frame.width == frames[0].width && frame.height == frames[0].height);
            FuzzCheck(frame.height <= 12 && frame.width > 0);
            FuzzCheck(frame.rgba.size() == static_cast<size_t>(frame.width * frame.height) * 4);
        }
    }
    return 0;
}
