#include "formats/kernels/NromModel.h"

#include "document/Nes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor::formats {

using namespace nes;

namespace {

constexpr int HEADER_MAPPER_LOW = 6;   // flags 6: the mapper's low nibble in the top four bits
constexpr int HEADER_MAPPER_HIGH = 7;  // flags 7: the mapper's high nibble in the top four bits

// NMI = $C090, RESET = $C010, IRQ = $C090, low byte first.
constexpr std::array<uint8_t, 6> VECTORS{0x90, 0xC0, 0x10, 0xC0, 0x90, 0xC0};

uint8_t Low8(int value) { return static_cast<uint8_t>(value & 0xFF); }

void Patch(std::vector<uint8_t>& image, int offset, std::span<const uint8_t> bytes, int length)
{
    const auto n = std::min(bytes.size(), static_cast<size_t>(length));
    std::copy_n(bytes.begin(), n, image.begin() + offset);
}

// Floor division and its remainder, so a negative position wraps as the PPU's counters do.
int FloorMod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

// The whole plane pixel of a view position, reduced to the PPU's two screens first so that no
// position is too large for an int; a position that is no number counts as 0.
int PlanePixel(double position, double zoom, int screens)
{
    const double pixel = std::floor(position / zoom);
    return std::isfinite(pixel) ? static_cast<int>(std::fmod(pixel, screens)) : 0;
}

}  // namespace

std::string_view TemplateProblem(std::span<const uint8_t> bytes)
{
    if (bytes.size() < static_cast<size_t>(NROM_IMAGE_BYTES))
        return "shorter than an NROM image";
    if (!(bytes[0] == 'N' && bytes[1] == 'E' && bytes[2] == 'S' && bytes[3] == 0x1A))
        return "not an iNES image";
    if ((bytes[HEADER_MAPPER_LOW] >> 4) != 0 || (bytes[HEADER_MAPPER_HIGH] >> 4) != 0)
        return "not mapper 0";
    return {};
}

std::vector<uint8_t> BuildNrom(std::span<const uint8_t> templateImage, const NromParts& parts)
{
    std::vector<uint8_t> image(templateImage.begin(), templateImage.end());
    if (image.size() < static_cast<size_t>(NROM_IMAGE_BYTES))
        return image;
    image[NROM_PPUCTRL] = Low8(parts.ppuctrl);
    image[NROM_PPUMASK] = Low8(parts.ppumask);
    image[NROM_SCROLLX] = Low8(parts.scrollx);
    image[NROM_SCROLLY] = Low8(parts.scrolly);
    Patch(image, NROM_PALETTE, parts.palette, PALETTE_BYTES);
    for (int entry = 0; entry < PALETTE_BYTES; entry += SUBPALETTE_COLOURS)
        image[NROM_PALETTE + entry] = Low8(parts.bgcolor);
    Patch(image, NROM_NAMETABLES, parts.nametables, NROM_NAMETABLES_BYTES);
    Patch(image, NROM_CHR0, parts.chr0, PAGE_BYTES);
    Patch(image, NROM_CHR1, parts.chr1, PAGE_BYTES);
    Patch(image, NROM_OAM, parts.oam, OAM_BYTES);
    Patch(image, NROM_VECTORS, VECTORS, static_cast<int>(VECTORS.size()));
    const auto label = NROM_LABEL_TEXT.substr(0, NROM_LABEL_BYTES);
    std::copy(label.begin(), label.end(), image.begin() + NROM_LABEL);
    return image;
}

NromScrollValues NromScroll(double viewx, double viewy, double viewz, bool planeUnits, int ctrl)
{
    const double zoom = planeUnits || !(viewz >= 1) ? 1 : viewz;
    const int x = PlanePixel(viewx, zoom, 2 * SCREEN_WIDTH) + (ctrl & 1) * SCREEN_WIDTH;
    const int y = PlanePixel(viewy, zoom, 2 * SCREEN_HEIGHT) + ((ctrl >> 1) & 1) * SCREEN_HEIGHT;
    const int wrappedX = FloorMod(x, 2 * SCREEN_WIDTH);
    const int wrappedY = FloorMod(y, 2 * SCREEN_HEIGHT);
    const int bits = wrappedX / SCREEN_WIDTH | (wrappedY / SCREEN_HEIGHT) << 1;
    return {wrappedX % SCREEN_WIDTH, wrappedY % SCREEN_HEIGHT, (ctrl & ~3) | bits};
}

}  // namespace qor::formats
