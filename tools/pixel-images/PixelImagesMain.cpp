// vornalt-pixel-image <image.txt> <image.png>: a picture written as text made into a PNG file.
//
// The first line is the palette: entries of one character and its colour as eight hex digits
// RRGGBBAA, separated by spaces ("." 00000000 is see-through black):
//
//     .00000000 #282828ff o=b4b4b4ff
//
// is read as ". 00000000", "# 282828ff" (a character, then the colour; an '=' between them may be
// written). Every further line is one row of pixels, one palette character each; all rows are as
// wide as the first. A character missing from the palette, a row of another width or an empty
// picture is reported with its line, and no file is written.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

bool Fail(const std::string& file, int line, const std::string& problem)
{
    std::fprintf(stderr, "vornalt-pixel-image: %s:%d: %s\n", file.c_str(), line, problem.c_str());
    return false;
}

bool ReadPalette(const std::string& file, const std::string& line, std::map<char, uint32_t>& palette)
{
    std::istringstream entries(line);
    for (std::string entry; entries >> entry;) {
        std::string digits = entry.substr(1);
        if (!digits.empty() && digits[0] == '=')
            digits.erase(0, 1);
        if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return Fail(file, 1, "palette entry \"" + entry + "\" is not a character and RRGGBBAA");
        palette[entry[0]] = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
    }
    return !palette.empty() || Fail(file, 1, "no palette");
}

bool ReadPicture(const std::string& file, Picture& picture)
{
    std::ifstream in(file);
    if (!in)
        return Fail(file, 0, "cannot be read");
    std::string line;
    std::map<char, uint32_t> palette;
    if (!std::getline(in, line) || !ReadPalette(file, line, palette))
        return false;
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (picture.width == 0)
            picture.width = static_cast<int>(line.size());
        if (static_cast<int>(line.size()) != picture.width)
            return Fail(file, number, "row is not as wide as the first");
        for (const char c : line) {
            const auto colour = palette.find(c);
            if (colour == palette.end())
                return Fail(file, number, std::string("character '") + c + "' is not in the palette");
            for (const int shift : {24, 16, 8, 0})
                picture.rgba.push_back(static_cast<uint8_t>(colour->second >> shift));
        }
        ++picture.height;
    }
    return picture.height > 0 || Fail(file, 0, "no rows");
}

bool WritePng(const std::string& file, const Picture& picture)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return Fail(file, 0, "cannot be written");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
            PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y)
            png_write_row(png, picture.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 4);
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0 && written ? true : Fail(file, 0, "cannot be written");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vornalt-pixel-image <image.txt> <image.png>\n");
        return 2;
    }
    Picture picture;
    if (!ReadPicture(argv[1], picture))
        return 1;
    const std::string temporary = std::string(argv[2]) + ".part";
    if (!WritePng(temporary, picture) || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
