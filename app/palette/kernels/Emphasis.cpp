// The emphasis factors: an emphasised channel is kept up and the other two are dimmed.

#include "palette/kernels/Emphasis.h"

#include <array>

namespace qor::palette {

namespace {

constexpr std::array<ChannelFactors, EMPHASIS_VALUES> FACTORS{{
    {1.0, 1.0, 1.0},
    {0.905, 1.026, 1.277},
    {0.5, 1.285, 0.5},
    {0.5, 1.087, 1.101},
    {1.239, 0.715, 0.543},
    {1.023, 0.708, 0.979},
    {0.9, 1.1, 0.5},
    {0.75, 0.75, 0.75},
}};

}  // namespace

ChannelFactors EmphasisFactors(int emphasis)
{
    if (emphasis < 0 || emphasis >= EMPHASIS_VALUES)
        return {};
    return FACTORS[emphasis];
}

}  // namespace qor::palette
