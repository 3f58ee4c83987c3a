// vornalt-overview-image <fixed font> <kana font> <toolbar frame.png> <output.png>
//
// Draws the interface-overview picture: the window's areas where the layout metrics place them
// (ui/kernels/OverviewAreas.h), each named in its middle in the outlined interface font. The
// toolbar frame's height is the one input of the layout that is an image. A label that does not
// fit its area stops the build with a message, and nothing is written.

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GlyphSheet.h"
#include "ui/kernels/GlyphMaps.h"
#include "ui/kernels/OverviewAreas.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr double CANVAS_WIDTH = 256;
constexpr double CHR_PAGE_SIDE = 128;
// Outlined glyphs overlap by their ring, as the interface draws them.
constexpr int RING = 1;

struct Picture {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(WIDTH) * HEIGHT * 4, 0);

    // Does no range check. For the boxes, main calls Inside first; for the glyphs, Label checks
    // the fit.
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4; }
    // Takes 0xRRGGBB and makes the pixel opaque, so whatever is drawn later covers what lies
    // beneath.
    void Set(int x, int y, uint32_t rgb)
    {
        uint8_t* p = At(x, y);
        p[0] = static_cast<uint8_t>(rgb >> 16);
        p[1] = static_cast<uint8_t>(rgb >> 8);
        p[2] = static_cast<uint8_t>(rgb);
        p[3] = 255;
    }
};

// A glyph trimmed to its ink columns.
struct Glyph {
    // Points into the Font's own frames, so a Glyph must not outlive the Font it came from.
    const glyphsheets::Frame* frame;
    int first, width;
};

class Font {
public:
    // The frames have to be rendered from RETRO_CONTOUR_MAP, one for each code point in the map's
    // order, because a character's position in m_codes is used as its frame's index.
    explicit Font(std::vector<glyphsheets::Frame> frames) : m_frames(std::move(frames))
    {
        m_codes = glyphsheets::CodePoints(qor::ui::RETRO_CONTOUR_MAP);
    }

    // The first frame's height stands for the whole font. There must be at least one frame, which
    // main checks before it makes the Font.
    int Height() const { return m_frames.front().height; }
    // None of the label's glyphs is missing from the map, or the label is empty.
    bool Glyphs(std::string_view text, std::vector<Glyph>& glyphs) const
    {
        glyphs.clear();
        for (const uint32_t code : glyphsheets::CodePoints(text)) {
            const auto found = std::find(m_codes.begin(), m_codes.end(), code);
            if (found == m_codes.end())
                return false;
            glyphs.push_back(Trimmed(m_frames[static_cast<size_t>(found - m_codes.begin())]));
        }
        return !glyphs.empty();
    }
    // Neighbours share one ring column, so n glyphs lose n - 1 columns. Widths 6, 5 and 6 give 1 +
    // 5 + 4 + 5 = 15, which is 17 less the two overlaps.
    static int Width(const std::vector<Glyph>& glyphs)
    {
        int width = RING;
        for (const Glyph& glyph : glyphs)
            width += glyph.width - RING;
        return width;
    }

private:
    // Counts a pixel of any alpha above 0 as ink, unlike Blit, which draws from 128 up. The faint
    // marks of a space thus keep its width although they are not drawn. A frame with no such pixel
    // keeps its full width.
    static Glyph Trimmed(const glyphsheets::Frame& frame)
    {
        // Both start outside the frame, so the first ink pixel replaces them and a `last` still at
        // -1 means there was none.
        int first = frame.width, last = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4
                        + 3]
                    != 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return last < 0 ? Glyph{&frame, 0, frame.width} : Glyph{&frame, first, last - first + 1};
    }

    std::vector<glyphsheets::Frame> m_frames;
    std::vector<uint32_t> m_codes;
};

// `left` is where the glyph's first ink column lands, not the frame's column 0. Rows are not
// trimmed, so glyphs drawn with the same `top` keep a common baseline. Nothing is clipped.
void Blit(Picture& picture, const Glyph& glyph, int left, int top)
{
    const glyphsheets::Frame& f = *glyph.frame;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const uint8_t* ink
                = &f.rgba[(static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(glyph.first + x))
                    * 4];
            // Coverage is one bit; the all-but-clear width marks of a space draw nothing.
            if (ink[3] >= 128)
                picture.Set(left + x, top + y, (uint32_t{ink[0]} << 16) | (uint32_t{ink[1]} << 8) | ink[2]);
        }
}

// The label inside the area's outline, centred; false when it does not fit.
bool Label(Picture& picture, const Font& font, const qor::ui::OverviewArea& area)
{
    std::vector<Glyph> glyphs;
    // A character missing from the map, or an empty label, ends up in the same message in main as
    // a label that is too large.
    if (!font.Glyphs(area.label, glyphs))
        return false;
    const int width = Font::Width(glyphs), height = font.Height();
    // The right and bottom edges belong to the outline. An area from 10 to 50 has columns 11 to 49
    // inside, 50 - 10 - 1 = 39.
    const int insideWidth = area.right - area.left - 1, insideHeight = area.bottom - area.top - 1;
    if (width > insideWidth || height > insideHeight)
        return false;
    // A label 15 wide in those 39 columns starts at 11 + 12 = 23 and ends at 37, with 12 free
    // columns on each side. An odd column left over goes to the right.
    int x = area.left + 1 + (insideWidth - width) / 2;
    const int y = area.top + 1 + (insideHeight - height) / 2;
    for (const Glyph& glyph : glyphs) {
        Blit(picture, glyph, x, y);
        // The next glyph starts on this one's last column, the step that Font::Width counts. The
        // two have to change together or labels would be off centre.
        x += glyph.width - RING;
    }
    return true;
}

// Draws the outline on the area's own border pixels, right and bottom included, and fills the
// rest. It has to come before Label, whose text it would cover.
void Box(Picture& picture, const qor::ui::OverviewArea& area)
{
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const bool edge = x == area.left || x == area.right || y == area.top || y == area.bottom;
            picture.Set(x, y, edge ? qor::ui::OVERVIEW_OUTLINE : area.fill);
        }
}

bool ImageHeight(const char* path, double& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0)
        return false;
    // The height comes from the PNG header and no pixels are decoded. As the read is never
    // finished, png_image_free has to release what the begin call set up.
    height = image.height;
    png_image_free(&image);
    return true;
}

// Right and bottom are inclusive, so they may be at most 639 and 359. An area also needs to span
// at least two columns and two rows.
bool Inside(const qor::ui::OverviewArea& area)
{
    return area.left >= 0 && area.top >= 0 && area.right < WIDTH && area.bottom < HEIGHT && area.left < area.right
        && area.top < area.bottom;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: vornalt-overview-image <fixed font> <kana font> <toolbar frame.png> <output.png>\n";
        return 2;
    }
    const std::unique_ptr<glyphraster::Face> fixed = glyphsheets::OpenSheetFace(argv[1], "vornalt-overview-image");
    const std::unique_ptr<glyphraster::Face> kana = glyphsheets::OpenSheetFace(argv[2], "vornalt-overview-image");
    if (!fixed || !kana)
        return 1;
    double toolbarHeight = 0;
    if (!ImageHeight(argv[3], toolbarHeight)) {
        std::cerr << "vornalt-overview-image: " << argv[3] << ": cannot be read as a PNG image\n";
        return 1;
    }
    std::string error;
    std::vector<glyphsheets::Frame> frames
        = glyphsheets::RenderSheet(qor::ui::RETRO_CONTOUR_MAP, true, true, {*fixed, *kana}, error);
    // An empty result is refused even without a message, because Font::Height reads the first
    // frame.
    if (!error.empty() || frames.empty()) {
        std::cerr << "vornalt-overview-image: the interface font: " << error << "\n";
        return 1;
    }
    const Font font(std::move(frames));
    Picture picture;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            picture.Set(x, y, qor::ui::OVERVIEW_GROUND);
    const qor::shell::LayoutInputs inputs{WIDTH, HEIGHT, CANVAS_WIDTH, CHR_PAGE_SIDE, CHR_PAGE_SIDE, toolbarHeight};
    // Areas are painted in the order given, so a later one covers an earlier one where they
    // overlap.
    for (const qor::ui::OverviewArea& area : qor::ui::OverviewAreas(inputs)) {
        // Has to be checked before Box, which writes straight into the picture's buffer.
        if (!Inside(area)) {
            std::cerr << "vornalt-overview-image: the area \"" << area.label << "\" lies outside the picture\n";
            return 1;
        }
        Box(picture, area);
        if (!Label(picture, font, area)) {
            std::cerr << "vornalt-overview-image: the label \"" << area.label << "\" does not fit its area\n";
            return 1;
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = WIDTH;
    image.height = HEIGHT;
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that the rows are packed without gaps, as Picture stores
    // them.
    if (png_image_write_to_file(&image, argv[4], 0, picture.rgba.data(), 0, nullptr) == 0) {
        std::cerr << "vornalt-overview-image: cannot write " << argv[4] << "\n";
        // A write may fail partway, and a partial file left behind could pass for a finished
        // picture in a later build.
        std::remove(argv[4]);
        return 1;
    }
    return 0;
}
