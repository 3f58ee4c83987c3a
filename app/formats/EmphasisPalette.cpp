// The system palette in use (kernels/Emphasis.h) from `nespalettefile` and the PPU mask's bits.

#include <array>

#include "document/Nes.h"
#include "formats/Formats.h"
#include "formats/kernels/Emphasis.h"
#include "base/Controller.h"

// (): `nespalette` from `nespalettefile`, greyscale and the emphasis row `eM` of the three bits.
KRL_SCRIPT(CreateEmphasisPalette)
{
    const bool grey = g.graymode() > 0.5;
    const int emphasis = (g.emphred() > 0.5 ? 4 : 0) + (g.emphgreen() > 0.5 ? 2 : 0) + (g.emphblue() > 0.5 ? 1 : 0);
    const krl::Value row = g.eM(emphasis);
    const std::array<double, 3> factors{row[0].Real(), row[1].Real(), row[2].Real()};
    std::array<int, qor::nes::SYSTEM_COLOURS> system{};
    for (int n = 0; n < qor::nes::SYSTEM_COLOURS; ++n)
        system[static_cast<size_t>(n)] = g.nespalettefile(n).Int();
    const std::vector<int> tinted = qor::formats::EmphasisPalette(system, grey, factors);
    krl::Value palette = krl::Value::Array();
    for (size_t n = 0; n < tinted.size(); ++n)
        palette.SetAt(static_cast<int>(n), tinted[n]);
    g.set_nespalette(palette);
}
