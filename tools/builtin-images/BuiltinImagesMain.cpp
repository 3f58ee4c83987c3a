// Makes the runtime's built-in image table as a C++ source: 15 shapes of 64 x 64 (0 solid, then the
// particle shapes pixel, disk, square, line, star, circle, ring, sphere, flare, spark, explosion,
// cloud, smoke, snow), the 256 x 128 debug-font sheet rendered with FreeType from a monospaced font
// with its glyph table for codes 32..136, and a 64 x 64 glow as a PNG. Beside the table: the built-in
// default font, codes 32..127 of a bold monospaced font at 11 points (96 dots per inch) on a PNG sheet
// with one 16-byte glyph record per code (code, x, y, w, h, shift, offset, no kerning).
//
// Usage: vornalt-builtin-images <font file> <bold font file> <output .cpp>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include "GlyphRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int SHAPE_SIZE = 64;
constexpr int FONT_WIDTH = 256;
constexpr int FONT_HEIGHT = 128;
constexpr int FIRST_CODE = 32;
constexpr int LAST_CODE = 136;
constexpr int FONT_PIXELS = 13;
constexpr int DEFAULT_FONT_POINTS = 11;
constexpr int DEFAULT_FONT_DPI = 96;
constexpr int DEFAULT_FONT_LAST = 127;
constexpr int DEFAULT_FONT_WIDTH = 256;
constexpr double PI = 3.14159265358979323846;

void PutU32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A white "RAW " page whose alpha is the coverage given per pixel.
Bytes RawPage(int width, int height, const std::vector<uint8_t>& alpha)
{
    Bytes page = {'R', 'A', 'W', ' '};
    PutU32(page, static_cast<uint32_t>(width));
    PutU32(page, static_cast<uint32_t>(height));
    PutU32(page, 0);
    for (uint8_t a : alpha)
        page.insert(page.end(), {255, 255, 255, a});
    return page;
}

uint8_t Coverage(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

// Coverage over the square from -1 to 1, sampled at pixel centres.
std::vector<uint8_t> ShapeAlpha(const std::function<double(double, double)>& shape)
{
    std::vector<uint8_t> alpha;
    for (int y = 0; y < SHAPE_SIZE; ++y)
        for (int x = 0; x < SHAPE_SIZE; ++x)
            alpha.push_back(Coverage(shape((x + 0.5) / SHAPE_SIZE * 2 - 1, (y + 0.5) / SHAPE_SIZE * 2 - 1)));
    return alpha;
}

double Edge(double distance, double radius) { return std::clamp((radius - distance) * SHAPE_SIZE / 2 + 0.5, 0.0, 1.0); }

std::vector<std::function<double(double, double)>> Shapes()
{
    auto r = [](double x, double y) { return std::hypot(x, y); };
    auto angle = [](double x, double y) { return std::atan2(y, x); };
    return {
        [](double, double) { return 1.0; },
        [=](double x, double y) { return Edge(r(x, y), 0.1); },
        [=](double x, double y) { return Edge(r(x, y), 0.95); },
        [](double, double) { return 1.0; },
        [](double, double y) { return Edge(std::fabs(y), 0.08); },
        [=](double x, double y) {
            const double spikes = std::pow(std::max(0.0, std::cos(2.5 * (angle(x, y) + PI / 2))), 2.0);
            return Edge(r(x, y), 0.35 + 0.6 * spikes);
        },
        [=](double x, double y) { return Edge(std::fabs(r(x, y) - 0.88), 0.07); },
        [=](double x, double y) { return std::exp(-std::pow((r(x, y) - 0.65) / 0.15, 2.0)); },
        [=](double x, double y) { return 1.0 - std::pow(r(x, y), 2.0); },
        [=](double x, double y) {
            const double glow = std::exp(-r(x, y) * 5.0);
            const double rays = std::exp(-std::fabs(x) * 30.0) + std::exp(-std::fabs(y) * 30.0);
            return glow + rays * (1.0 - r(x, y));
        },
        [](double x, double y) {
            return std::max(std::exp(-std::fabs(x) * 18.0) * (1.0 - std::fabs(y)),
                std::exp(-std::fabs(y) * 18.0) * (1.0 - std::fabs(x)));
        },
        [=](double x, double y) {
            const double rough = 0.65 + 0.35 * std::sin(7.0 * angle(x, y)) * std::sin(5.0 * PI * r(x, y));
            return (1.0 - r(x, y)) * rough * 1.5;
        },
        [](double x, double y) {
            const double blobs[4][3] = {{-0.3, 0.1, 0.45}, {0.25, 0.15, 0.5}, {0.0, -0.25, 0.45}, {0.05, 0.35, 0.35}};
            double sum = 0.0;
            for (const auto& blob : blobs)
                sum += std::exp(-(std::pow(x - blob[0], 2.0) + std::pow(y - blob[1], 2.0)) / (blob[2] * blob[2]));
            return sum * 0.7;
        },
        [=](double x, double y) {
            return std::pow(std::max(0.0, 1.0 - r(x, y)), 2.0) * (0.8 + 0.2 * std::sin(9.0 * x + 4.0 * y));
        },
        [=](double x, double y) {
            double arms = 0.0;
            for (int arm = 0; arm < 3; ++arm) {
                const double a = arm * PI / 3;
                arms = std::max(arms, std::exp(-std::fabs(-std::sin(a) * x + std::cos(a) * y) * 14.0));
            }
            return r(x, y) < 0.95 ? arms : 0.0;
        },
    };
}

// Codes past the printable ones draw these shapes of the font.
char32_t CharacterOf(int code)
{
    static const char32_t EXTRA[] = {0x25A0, 0x25A1, 0x25B2, 0x25BA, 0x25BC, 0x25C4, 0x25CF, 0x25CB, 0x25C6, 0x25C7};
    return code < 127 ? static_cast<char32_t>(code) : EXTRA[code - 127];
}

struct Glyph {
    uint8_t x, y, width, height;
};

bool FontSheet(const char* fontPath, Bytes& page, std::vector<Glyph>& glyphs)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &face) != 0
        || FT_Set_Pixel_Sizes(face, 0, FONT_PIXELS) != 0) {
        std::fprintf(stderr, "cannot open the font %s\n", fontPath);
        return false;
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int cellHeight = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    std::vector<uint8_t> alpha(FONT_WIDTH * FONT_HEIGHT, 0);
    int penX = 0;
    int penY = 0;
    bool fits = true;
    for (int code = FIRST_CODE; code <= LAST_CODE && fits; ++code) {
        if (FT_Load_Char(face, CharacterOf(code), FT_LOAD_RENDER) != 0) {
            std::fprintf(stderr, "the font has no glyph for %d\n", code);
            fits = false;
            break;
        }
        const FT_GlyphSlot slot = face->glyph;
        const int advance = static_cast<int>(slot->advance.x >> 6);
        if (penX + advance > FONT_WIDTH) {
            penX = 0;
            penY += cellHeight + 1;
        }
        fits = penY + cellHeight <= FONT_HEIGHT;
        for (unsigned row = 0; fits && row < slot->bitmap.rows; ++row) {
            for (unsigned column = 0; column < slot->bitmap.width; ++column) {
                const int x = penX + slot->bitmap_left + static_cast<int>(column);
                const int y = penY + ascender - slot->bitmap_top + static_cast<int>(row);
                if (x >= penX && x < penX + advance && y >= penY && y < penY + cellHeight)
                    alpha[static_cast<size_t>(y * FONT_WIDTH + x)]
                        = slot->bitmap.buffer[row * static_cast<unsigned>(slot->bitmap.pitch) + column];
            }
        }
        glyphs.push_back({static_cast<uint8_t>(penX), static_cast<uint8_t>(penY), static_cast<uint8_t>(advance),
            static_cast<uint8_t>(cellHeight)});
        penX += advance + 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!fits) {
        std::fprintf(stderr, "the glyphs do not fit the font sheet\n");
        return false;
    }
    page = RawPage(FONT_WIDTH, FONT_HEIGHT, alpha);
    return true;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// White pixels whose alpha is the coverage, as a PNG.
bool AlphaPng(int width, int height, const std::vector<uint8_t>& alpha, Bytes& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    std::vector<uint8_t> rows;
    for (uint8_t a : alpha)
        rows.insert(rows.end(), {255, 255, 255, a});
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rows[static_cast<size_t>(y * width * 4)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool GlowPng(Bytes& out)
{
    return AlphaPng(
        SHAPE_SIZE, SHAPE_SIZE, ShapeAlpha([](double x, double y) { return std::exp(-(x * x + y * y) * 3.0); }), out);
}

void PutU16(Bytes& out, int value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The default font: cells a pixel apart in rows as wide as the sheet.
bool DefaultFont(const char* fontPath, Bytes& png, Bytes& records)
{
    std::string error;
    std::optional<Bytes> fontFile = glyphraster::ReadFontFile(fontPath);
    const glyphraster::FaceOptions options{DEFAULT_FONT_POINTS, DEFAULT_FONT_DPI};
    const std::unique_ptr<glyphraster::Face> face
        = fontFile ? glyphraster::Face::Open(std::move(*fontFile), options, error) : nullptr;
    if (face == nullptr) {
        std::fprintf(stderr, "cannot open the font %s %s\n", fontPath, error.c_str());
        return false;
    }
    const int cellHeight = face->LineHeight();
    struct Placed {
        int x, y;
        glyphraster::RenderedGlyph glyph;
    };
    std::vector<Placed> placed;
    int penX = 0, penY = 0;
    for (int code = FIRST_CODE; code <= DEFAULT_FONT_LAST; ++code) {
        // A code the font lacks (127) keeps an empty cell of the space's advance.
        std::optional<glyphraster::RenderedGlyph> glyph
            = face->Render(static_cast<uint32_t>(face->Has(code) ? code : ' '));
        if (!glyph) {
            std::fprintf(stderr, "cannot render the default font\n");
            return false;
        }
        if (penX + glyph->width > DEFAULT_FONT_WIDTH) {
            penX = 0;
            penY += cellHeight + 1;
        }
        placed.push_back({penX, penY, std::move(*glyph)});
        penX += placed.back().glyph.width + 1;
    }
    const int height = penY + cellHeight;
    std::vector<uint8_t> alpha(static_cast<size_t>(DEFAULT_FONT_WIDTH * height), 0);
    int code = FIRST_CODE;
    for (const Placed& cell : placed) {
        const glyphraster::RenderedGlyph& glyph = cell.glyph;
        for (int y = 0; y < cellHeight; ++y)
            std::copy_n(glyph.alpha.begin() + y * glyph.width, glyph.width,
                alpha.begin() + (cell.y + y) * DEFAULT_FONT_WIDTH + cell.x);
        for (int value : {code++, cell.x, cell.y, glyph.width, cellHeight, glyph.advance, glyph.left, 0})
            PutU16(records, value);
    }
    return AlphaPng(DEFAULT_FONT_WIDTH, height, alpha, png);
}

void WriteArray(std::ofstream& out, const char* name, const Bytes& bytes)
{
    out << "extern const unsigned char " << name << "[];\n";
    out << "const unsigned char " << name << "[] = {";
    for (size_t index = 0; index < bytes.size(); ++index)
        out << (index % 24 == 0 ? "\n    " : "") << static_cast<int>(bytes[index]) << ",";
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vornalt-builtin-images <font file> <bold font file> <output .cpp>\n");
        return 2;
    }
    std::vector<Bytes> entries;
    for (const auto& shape : Shapes())
        entries.push_back(RawPage(SHAPE_SIZE, SHAPE_SIZE, ShapeAlpha(shape)));
    Bytes fontPage;
    std::vector<Glyph> glyphs;
    Bytes glow;
    Bytes defaultPng, defaultGlyphs;
    if (!FontSheet(argv[1], fontPage, glyphs) || !GlowPng(glow) || !DefaultFont(argv[2], defaultPng, defaultGlyphs))
        return 1;
    entries.push_back(std::move(fontPage));
    entries.push_back(std::move(glow));

    // Count, then (size, offset from the table's start) per entry, then the data.
    Bytes table;
    PutU32(table, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(4 + entries.size() * 8);
    for (const Bytes& entry : entries) {
        PutU32(table, static_cast<uint32_t>(entry.size()));
        PutU32(table, offset);
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const Bytes& entry : entries)
        table.insert(table.end(), entry.begin(), entry.end());
    Bytes glyphBytes;
    for (const Glyph& glyph : glyphs)
        glyphBytes.insert(glyphBytes.end(), {glyph.x, glyph.y, glyph.width, glyph.height});

    std::ofstream out(argv[3], std::ios::binary);
    out << "// Made by vornalt-builtin-images; do not edit.\n#include <cstddef>\n\n";
    WriteArray(out, "g_BuiltinImageTable", table);
    out << "extern const std::size_t g_BuiltinImageTableSize;\nconst std::size_t g_BuiltinImageTableSize = "
        << table.size() << ";\n";
    WriteArray(out, "g_DebugFontGlyphs", glyphBytes);
    WriteArray(out, "g_DefaultFontPng", defaultPng);
    out << "extern const std::size_t g_DefaultFontPngSize;\nconst std::size_t g_DefaultFontPngSize = "
        << defaultPng.size() << ";\n";
    WriteArray(out, "g_DefaultFontGlyphs", defaultGlyphs);
    return out.good() ? 0 : 1;
}
