// CHR pages in two forms: the document's 2-bitplane bytes (16 bytes a tile, plane 0 then plane 1,
// bit 7 the leftmost pixel) and a 128 x 128 RGBA working copy per page whose grey level codes each
// pixel's value. The loaders fill the bytes and convert forward; the savers convert back first.

#include <array>
#include <span>

#include "chr/Chr.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int TILES_PER_ROW = 16;
constexpr int TILE_BYTES = 16;
constexpr int PLANE_BYTES = 8;
constexpr int PAGE_PIXELS = 128;
constexpr int PIXEL_BYTES = 4;
constexpr int OPAQUE = 255;
constexpr int PAGE_BYTES = 4096;
constexpr int IMAGE_BYTES = PAGE_PIXELS * PAGE_PIXELS * PIXEL_BYTES;

// The value a red byte stands for; a byte off the four grey levels gives its two lowest bits.
int ValueOfRed(uint8_t red)
{
    switch (red) {
    case 0:
        return 0;
    case 50:
        return 1;
    case 100:
        return 2;
    case 180:
        return 3;
    default:
        return red & 3;
    }
}

}  // namespace

double qor::ChrWorkingCopy(const krl::Value& page)
{
    if (page == 0)
        return g.buffer_chr0_rgba();
    if (page == 1)
        return g.buffer_chr1_rgba();
    if (page == 2)
        return g.buffer_chr2_rgba();
    return -1;
}

// (page): rewrites the page's working copy from its 2-bitplane bytes. Every pixel is opaque: the
// views draw from the surfaces, and value 0 must stay value 0 whatever the background colour is.
KRL_SCRIPT(PrerenderChr)
{
    const krl::Value page = arg(0);
    const double copy = qor::ChrWorkingCopy(page);
    if (copy < 0) {
        krl::CallScript(log, "error trying to prerender a bogus bank number: ", page);
        return;
    }
    const int base = page.Int() * g.ppu_size_chr_4K();
    const krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    const std::span<const uint8_t> raw = chr.Span(base, PAGE_BYTES);
    krl::BufferBytes image = krl::bytes(static_cast<int>(copy));
    const std::span<uint8_t> pixels = image.Span(0, IMAGE_BYTES);
    if (raw.empty() || pixels.empty())
        return;
    std::array<uint8_t, 4> grey{};
    std::array<int, 4> colours{};
    for (int value = 0; value < 4; ++value)
        colours[value] = g.rawattrcolors(value).Int();
    size_t out = 0;
    for (int y = 0; y < PAGE_PIXELS; ++y) {
        for (int column = 0; column < TILES_PER_ROW; ++column) {
            const int offset = (y / 8) * TILES_PER_ROW * TILE_BYTES + column * TILE_BYTES + y % 8;
            const uint8_t plane0 = raw[offset];
            const uint8_t plane1 = raw[offset + PLANE_BYTES];
            for (int k = 0; k < 8; ++k) {
                const int mask = 0x80 >> k;
                const int value = ((plane0 & mask) != 0 ? 1 : 0) | ((plane1 & mask) != 0 ? 2 : 0);
                const int colour = colours[value];
                grey = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                    static_cast<uint8_t>((colour >> 16) & 0xFF), OPAQUE};
                for (const uint8_t channel : grey)
                    pixels[out++] = channel;
            }
        }
    }
}

// (page): rewrites the page's 2-bitplane bytes from its working copy; only the red bytes are read.
KRL_SCRIPT(ChrRenderToRaw)
{
    const krl::Value page = arg(0);
    const double copy = qor::ChrWorkingCopy(page);
    if (copy < 0) {
        krl::CallScript(log, "error trying to render a bogus bank number CHR to RAW. bank: ", page);
        return;
    }
    const int base = page.Int() * g.ppu_size_chr_4K();
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    const std::span<uint8_t> raw = chr.Span(base, PAGE_BYTES);
    const krl::BufferBytes image = krl::bytes(static_cast<int>(copy));
    const std::span<const uint8_t> pixels = image.Span(0, IMAGE_BYTES);
    if (raw.empty() || pixels.empty())
        return;
    for (int tile = 0; tile < TILES_PER_ROW * TILES_PER_ROW; ++tile) {
        const int row = tile / TILES_PER_ROW;
        const int column = tile % TILES_PER_ROW;
        for (int line = 0; line < 8; ++line) {
            int plane0 = 0;
            int plane1 = 0;
            for (int k = 0; k < 8; ++k) {
                const int value = ValueOfRed(pixels[column * 32 + row * 4096 + line * 512 + k * PIXEL_BYTES]);
                plane0 |= (value & 1) << (7 - k);
                plane1 |= ((value >> 1) & 1) << (7 - k);
            }
            raw[tile * TILE_BYTES + line] = static_cast<uint8_t>(plane0);
            raw[tile * TILE_BYTES + line + PLANE_BYTES] = static_cast<uint8_t>(plane1);
        }
    }
}
