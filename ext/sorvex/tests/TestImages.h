// Pictures for the clipboard tests: seeded noise, a few coloured pixels, PNG bytes in any layout.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Pixels.h"

namespace sorvex::test {

Image Noise(uint32_t width, uint32_t height, uint32_t seed);
Image Filled(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// `image` stored in libpng's `format` (PNG_FORMAT_GRAY, PNG_FORMAT_RGB, ...), 16 bits when `linear`.
std::vector<uint8_t> EncodeAs(const Image& image, png_uint_32 format);
std::vector<uint8_t> Png(const Image& image);
Image Decoded(const std::vector<uint8_t>& png);
// The bytes as libpng's own reader gives them in RGBA, independently of the library's decoder; an
// empty picture when libpng refuses them.
Image ReadByLibpng(const std::vector<uint8_t>& png);

// libpng's own writer with the choices its simplified writer does not offer: which row filters it
// may use, the alpha bytes dropped (RGB), interlacing, a gAMA or a tEXt chunk, and the size of each
// image data chunk.
struct WriteChoices {
    int filters = PNG_ALL_FILTERS;
    bool rgb = false;
    bool interlaced = false;
    bool gamma = false;
    bool text = false;
    size_t dataChunkBytes = 8192;
};
std::vector<uint8_t> WriteWith(const Image& image, const WriteChoices& choices);

std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh folder under the temporary folder, removed with its files when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return path_; }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace sorvex::test
