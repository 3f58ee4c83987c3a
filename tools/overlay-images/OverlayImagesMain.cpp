// vornalt-overlay-images <numbers.txt> <folder>: the built-in CRT overlay images made from their
// numbers (app/assets/overlays/overlays.txt describes them), one <name>.png each in the folder.
// A line that does not read is reported with its number, and nothing more is written.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Image pixels per screen pixel: three times the screen fits one texture page of the packed game
// data; the export doubles it to the six times it writes.
constexpr int SCALE = 3;
constexpr int SCREEN_WIDTH = 256;
constexpr int SCREEN_HEIGHT = 240;
constexpr int WIDTH = SCREEN_WIDTH * SCALE;
constexpr int HEIGHT = SCREEN_HEIGHT * SCALE;

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Image {
    // Rows run from top to bottom without padding, four bytes to a pixel, which is the layout
    // Write passes to libpng. The zero fill makes a new image fully see-through, so the drawing
    // functions leave clear pixels alone.
    std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(WIDTH) * HEIGHT * 4, 0);

    // Replaces the pixel without blending. Nothing checks x and y, so callers have to stay within
    // WIDTH and HEIGHT.
    void Set(int x, int y, Colour c)
    {
        uint8_t* p = rgba.data() + (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

// Takes exactly eight hex digits, RRGGBBAA. The digits are checked before std::stoul runs, so it
// cannot throw here, and `colour` keeps its value on failure. "ff800040" gives r 255, g 128, b 0,
// a 64.
bool ReadColour(std::istream& in, Colour& colour)
{
    std::string text;
    if (!(in >> text) || text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    colour = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value)};
    return true;
}

// The margins are in screen pixels. Each has to be less than half its side, so opposite margins
// cannot meet: 127 on both left and right still leaves two columns, while 128 is refused.
bool ReadMargins(std::istream& in, Margins& m)
{
    if (!(in >> m.left >> m.top >> m.right >> m.bottom))
        return false;
    const auto fits = [](int margin, int side) { return margin >= 0 && 2 * margin < side; };
    return fits(m.left, SCREEN_WIDTH) && fits(m.right, SCREEN_WIDTH) && fits(m.top, SCREEN_HEIGHT)
        && fits(m.bottom, SCREEN_HEIGHT);
}

// The safe area in image pixels: [x0, x1) x [y0, y1).
struct Area {
    int x0, y0, x1, y1;
};
Area Inside(const Margins& m)
{
    // A left and a right margin of 8 give x0 = 24 and x1 = 768 - 24 = 744.
    return {m.left * SCALE, m.top * SCALE, WIDTH - m.right * SCALE, HEIGHT - m.bottom * SCALE};
}

// Paints the margins with `outside` and a line one screen pixel thick, just within the safe area,
// with `edge`. The rest stays see-through so that the screen shows.
Image Frame(const Margins& m, Colour outside, Colour edge)
{
    Image image;
    const Area a = Inside(m);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool in = x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
            // With x0 = 24 and x1 = 744 the upright lines cover columns 24 to 26 and 741 to 743.
            const bool onEdge = in && (x < a.x0 + SCALE || x >= a.x1 - SCALE || y < a.y0 + SCALE || y >= a.y1 - SCALE);
            if (!in)
                image.Set(x, y, outside);
            else if (onEdge)
                image.Set(x, y, edge);
        }
    }
    return image;
}

// The glint is strongest in the safe area's top left corner and fades evenly with the steps right
// plus the steps down. With reach 40 the span is 120 image pixels, so 30 right and 30 down halves
// an alpha of 128 to 64. The reach must be above 0, which MakeLine checks, because the span is a
// divisor.
Image Reflection(const Margins& m, Colour glint, int reach)
{
    Image image;
    const Area a = Inside(m);
    const double span = static_cast<double>(reach) * SCALE;
    for (int y = a.y0; y < a.y1; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            const double fade = 1 - (x - a.x0 + y - a.y0) / span;
            // Past the span the fade is negative and would not convert to a byte, so those pixels
            // stay clear.
            if (fade <= 0)
                continue;
            Colour c = glint;
            c.a = static_cast<uint8_t>(glint.a * fade);
            image.Set(x, y, c);
        }
    }
    return image;
}

// Colours the last column and the last row of each 3x3 block, leaving a clear 2x2 dot for each
// screen pixel.
Image DotMask(Colour line)
{
    Image image;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (x % SCALE == SCALE - 1 || y % SCALE == SCALE - 1)
                image.Set(x, y, line);
        }
    }
    return image;
}

bool Write(const std::string& path, const Image& image)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    bool written = false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back to this setjmp with a non-zero value, which skips the block.
    // `written` is set after the last libpng call in it, so it is still false then.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < HEIGHT; ++y)
            png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * WIDTH * 4);
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the condition so that the file is closed after a failed write too. Its
    // result counts because buffered bytes may reach the disk only now.
    return std::fclose(out) == 0 && written;
}

// Returns false so that a caller can report and give up in one statement.
bool Fail(const std::string& file, int line, const std::string& problem)
{
    std::fprintf(stderr, "vornalt-overlay-images: %s:%d: %s\n", file.c_str(), line, problem.c_str());
    return false;
}

// Returns true when the next line may be read, which includes lines that make no image, and false
// once a problem has been reported.
bool MakeLine(const std::string& file, int number, const std::string& text, const std::string& folder)
{
    std::istringstream in(text);
    std::string kind, name;
    if (!(in >> kind))
        return true;  // an empty line
    if (kind[0] == '#')
        return true;
    // The name becomes part of the output path, so '/' and '.' are refused along with other
    // characters.
    if (!(in >> name) || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        return Fail(file, number, "an image needs a name of lower-case letters, digits and '_'");
    Image image;
    Margins margins;
    Colour first, second;
    int reach = 0;
    if (kind == "frame") {
        if (!ReadMargins(in, margins) || !ReadColour(in, first) || !ReadColour(in, second))
            return Fail(
                file, number, "a frame reads: frame <name> <left> <top> <right> <bottom> <RRGGBBAA> <RRGGBBAA>");
        image = Frame(margins, first, second);
    } else if (kind == "reflection") {
        if (!ReadMargins(in, margins) || !ReadColour(in, first) || !(in >> reach) || reach <= 0)
            return Fail(
                file, number, "a reflection reads: reflection <name> <left> <top> <right> <bottom> <RRGGBBAA> <reach>");
        image = Reflection(margins, first, reach);
    } else if (kind == "dotmask") {
        if (!ReadColour(in, first))
            return Fail(file, number, "a dot mask reads: dotmask <name> <RRGGBBAA>");
        image = DotMask(first);
    } else {
        return Fail(file, number, "unknown image kind '" + kind + "'");
    }
    // The line has to be used up before the file is written. This also refuses a '#' remark after
    // the values.
    std::string rest;
    if (in >> rest)
        return Fail(file, number, "unexpected '" + rest + "' at the end of the line");
    if (!Write(folder + "/" + name + ".png", image))
        return Fail(file, number, "cannot write " + folder + "/" + name + ".png");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vornalt-overlay-images <numbers.txt> <folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "vornalt-overlay-images: cannot read %s\n", argv[1]);
        return 1;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Empty lines and remarks are counted too, so the number matches a text editor's. Images
        // made from earlier lines stay in the folder when a later line fails.
        if (!MakeLine(argv[1], ++number, line, argv[2]))
            return 1;
    }
    return 0;
}
