// The system palette in use: the loaded one with the PPU mask's greyscale and colour emphasis.

#include <algorithm>

#include "formats/FormatVariables.h"
#include "formats/Formats.h"
#include "shell/Controller.h"

namespace {

constexpr int COLOURS = 64;
constexpr int ROW = 16;
constexpr int CHANNELS = 3;
constexpr double LARGEST_CHANNEL = 255;

int Channel(int colour, int channel) { return (colour >> (8 * channel)) & 0xFF; }

}  // namespace

// (): greyscale first (every colour of a row takes the row's first colour), then each channel times
// the emphasis row's factor, at most 255, truncated.
KRL_SCRIPT(CreateEmphasisPalette)
{
    const bool grey = g.graymode() > 0.5;
    const int emphasis = (g.emphred() > 0.5 ? 4 : 0) + (g.emphgreen() > 0.5 ? 2 : 0) + (g.emphblue() > 0.5 ? 1 : 0);
    const krl::Value factors = g.eM(emphasis);
    krl::Value palette = krl::Value::Array();
    for (int n = 0; n < COLOURS; ++n) {
        const int source = grey ? n - n % ROW : n;
        const int colour = g.nespalettefile(source).Int();
        int tinted = 0;
        for (int channel = 0; channel < CHANNELS; ++channel) {
            const double scaled = std::min(Channel(colour, channel) * factors[channel].Real(), LARGEST_CHANNEL);
            tinted |= static_cast<int>(scaled) << (8 * channel);
        }
        palette.SetAt(n, tinted);
    }
    formats.set_nespalette(palette);
}
