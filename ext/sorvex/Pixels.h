// The image rules of the clipboard library, apart from any display: the alpha rule, PNG bytes to
// 8-bit RGBA rows (top row first) whatever the file's colour type, RGBA rows back to PNG bytes, and
// the size caps that turn a too-large picture into "no image".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorvex {

// A picture wider or taller than this, or a transfer larger than this, counts as no image.
inline constexpr uint32_t kMaxSide = 8192;
inline constexpr size_t kMaxTransferBytes = size_t{64} << 20;
// True when neither side is 0 or over kMaxSide.
bool WithinCaps(uint32_t width, uint32_t height);

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes: R, G, B, A
};

// When every alpha byte is 0 the picture becomes fully opaque; otherwise every alpha is kept.
// True when it changed the picture.
bool ApplyAlphaRule(std::vector<uint8_t>& rgba);

// False for anything that is not a whole, decodable PNG within the caps; `out` is then left empty.
bool DecodePng(const uint8_t* data, size_t size, Image& out);

// False when the picture is empty, over the caps or cannot be encoded; `out` is then left empty.
// The picture only travels between programs, so speed goes before size.
bool EncodePng(const Image& image, std::vector<uint8_t>& out);

}  // namespace sorvex
