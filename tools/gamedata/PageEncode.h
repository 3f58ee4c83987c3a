#pragma once
// Texture pages encoded for the runtime. Every page begins with a four-byte magic:
// "RAW "  u32 width, u32 height, u32 pixel kind (0: 32-bit), then the pixels;
// PNG     a whole PNG image (8-bit RGBA);
// "fioq"  u16 width, u16 height, u32 0, then a stream of operations over a current pixel (starting
//         at opaque black) and a 64-entry table indexed by (r ^ g ^ b ^ a) & 63, which every pixel
//         written by a difference or a literal enters:
//           0x00-0x3F  the table entry;  0x40-0x5F  the current pixel 1-32 times;
//           0x60-0x7F + byte  33-8224 times;  0x80-0xBF  red, green, blue each -2..1 (2 bits each);
//           0xC0-0xDF + byte  red -16..15, green and blue -8..7;  0xE0-0xEF + 2 bytes  all four -16..15;
//           0xF0-0xFF  the channels marked by the low bits (8 red .. 1 alpha) follow as whole bytes;
// "2zoq"  u16 width, u16 height, u32 size of the "fioq" page, then that page packed with bzip2.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gamedata {

enum class PageFormat { Raw, Png, Fioq, PackedFioq };

// The format of a manifest name ("raw", "png", "fioq", "2zoq"); none for another name.
std::optional<PageFormat> PageFormatNamed(std::string_view name);

// The page of width x height pixels (red, green, blue, alpha bytes, rows top first); empty when the
// encoder fails (a side outside 1..65535).
std::vector<uint8_t> EncodePage(const uint8_t* pixels, int width, int height, PageFormat format);

}  // namespace gamedata
