/*
 * Takes each system colour apart into its channels, scales and caps them, and packs them again
 * with red in the low byte.
 */
#include "formats/kernels/Emphasis.h"

#include <algorithm>

#include "document/kernels/SystemPalette.h"

namespace qor::formats {

namespace {

constexpr size_t ROW = 16;
constexpr double LARGEST_CHANNEL = 255;

}  // namespace

std::vector<int> EmphasisPalette(std::span<const int> system, bool grey, std::span<const double, 3> factors)
{
    std::vector<int> palette;
    palette.reserve(system.size());
    for (size_t n = 0; n < system.size(); ++n) {
        // With grey, entry 29 reads entry 29 - 29 % 16 = 16.
        const int colour = system[grey ? n - n % ROW : n];
        int tinted = 0;
        for (int channel = 0; channel < 3; ++channel) {
            // Without the cap, 200 x 1.5 = 300 would spill into the next channel's bits.
            const double scaled
                = std::min(document::ColourChannel(colour, channel) * factors[channel], LARGEST_CHANNEL);
            tinted |= static_cast<int>(scaled) << (8 * channel);
        }
        palette.push_back(tinted);
    }
    return palette;
}

}  // namespace qor::formats
