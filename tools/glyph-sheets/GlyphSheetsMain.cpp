// vornalt-glyph-sheets <fixed font> <kana font> <output folder>
// vornalt-glyph-sheets --maps
//
// Renders the glyph sheets of the six sprite fonts into <output folder>/<sheet>/<frame>.png and then
// writes <output folder>/sheets.stamp. Every sheet is rendered before anything is written, and the
// folder is replaced whole, so a font that lacks a character or cannot be read stops the build with a
// message and leaves no half-written sheet. --maps prints the six glyph maps, one a line.

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "GlyphSheet.h"
#include "ui/kernels/GlyphMaps.h"

namespace {

struct Sheet {
    const char* name;
    std::string_view map;
    bool contour;
    bool switchMarks;
};

// In the order the fonts are made at start-up. The hex viewer's font shows the code pages' own
// characters; the others draw the switches' captions.
constexpr Sheet SHEETS[] = {
    {"spr_retrofont", qor::ui::RETRO_MAP, false, true},
    {"spr_retrofontcontour", qor::ui::RETRO_CONTOUR_MAP, true, true},
    {"spr_hexfont", qor::ui::HEX_MAP, false, true},
    {"spr_hexfonteditor", qor::ui::HEX_EDITOR_MAP, false, false},
    {"spr_segafont", qor::ui::SEGA_MAP, false, true},
    {"spr_segafontcontour", qor::ui::SEGA_CONTOUR_MAP, true, true},
};

bool WritePng(const std::filesystem::path& path, const glyphsheets::Frame& frame)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--maps") {
        for (const Sheet& sheet : SHEETS)
            std::cout << sheet.name << " " << sheet.map << "\n";
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: vornalt-glyph-sheets <fixed font> <kana font> <output folder> | --maps\n";
        return 2;
    }
    const std::unique_ptr<glyphraster::Face> fixed = glyphsheets::OpenSheetFace(argv[1], "vornalt-glyph-sheets");
    const std::unique_ptr<glyphraster::Face> kana = glyphsheets::OpenSheetFace(argv[2], "vornalt-glyph-sheets");
    if (!fixed || !kana)
        return 1;
    std::vector<std::vector<glyphsheets::Frame>> rendered;
    for (const Sheet& sheet : SHEETS) {
        std::string error;
        rendered.push_back(
            glyphsheets::RenderSheet(sheet.map, sheet.contour, sheet.switchMarks, {*fixed, *kana}, error));
        if (!error.empty()) {
            std::cerr << "vornalt-glyph-sheets: " << sheet.name << ": " << error << "\n";
            return 1;
        }
    }
    const std::filesystem::path output = argv[3];
    std::filesystem::path partial = output;
    partial += ".partial";
    std::error_code failure;
    std::filesystem::remove_all(partial, failure);
    for (size_t s = 0; s < std::size(SHEETS); ++s) {
        const std::filesystem::path folder = partial / SHEETS[s].name;
        std::filesystem::create_directories(folder, failure);
        for (size_t f = 0; f < rendered[s].size() && !failure; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "%03zu.png", f);
            if (!WritePng(folder / name, rendered[s][f])) {
                std::cerr << "vornalt-glyph-sheets: cannot write " << (folder / name).string() << "\n";
                std::filesystem::remove_all(partial, failure);
                return 1;
            }
        }
    }
    std::ofstream(partial / "sheets.stamp") << "six glyph sheets\n";
    std::filesystem::remove_all(output, failure);
    std::filesystem::rename(partial, output, failure);
    if (failure) {
        std::cerr << "vornalt-glyph-sheets: cannot write " << output.string() << ": " << failure.message() << "\n";
        return 1;
    }
    return 0;
}
