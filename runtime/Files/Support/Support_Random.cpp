/*
 * Keeps one process-wide state, which seeding fills, each draw advances and the state calls copy
 * whole. Bounded and real values are derived from a single raw draw, so the order of calls decides
 * the numbers.
 */
#include "Files/Support/Support_Random.h"

namespace {

constexpr uint32_t Random_WellMask = 0xDA442D24u;

RandomState g_Random{};

}  // namespace

uint32_t Random_SetSeed(uint32_t seed)
{
    g_Random.seed = seed;
    uint32_t s = seed;
    for (uint32_t& word : g_Random.state) {
        // The shifted value feeds the next round, so each seeded word is below 65536.
        s = (s * 214013u + 2531011u) >> 16;
        word = s;
    }
    g_Random.index = 0;
    return seed;
}

uint32_t Random_Next()
{
    uint32_t* state = g_Random.state;
    uint32_t i = g_Random.index;
    const uint32_t a = state[i];
    const uint32_t b = state[(i + 13) & 15];
    const uint32_t c = state[(i + 9) & 15];
    const uint32_t b1 = a ^ b ^ (a << 16) ^ (b << 15);
    const uint32_t c1 = c ^ (c >> 11);
    const uint32_t a1 = b1 ^ c1;
    state[i] = a1;
    const uint32_t d = a1 ^ ((a1 << 5) & Random_WellMask);
    // Steps back one slot modulo 16: 0 goes to 15.
    i = (i + 15) & 15;
    const uint32_t e = state[i];
    state[i] = e ^ b1 ^ d ^ (e << 2) ^ (b1 << 18) ^ (c1 << 28);
    g_Random.index = i;
    return state[i];
}

uint32_t Random_Below(int n)
{
    // Negating as unsigned keeps the lowest int defined: it gives 0x80000000.
    const uint32_t range = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (range == 0)
        return 0;
    return Random_Next() % range;
}

double Random_Real(double x)
{
    // The largest draw gives 4294967295/4294967296, still below 1.
    const double unit = Random_Next() * (1.0 / 4294967296.0);
    return x == 1.0 ? unit : unit * x;
}

void Random_GetState(RandomState* record) { *record = g_Random; }

void Random_SetState(const RandomState* record)
{
    g_Random = *record;
    g_Random.index &= 15;  // a damaged record must not index outside the state words
}
