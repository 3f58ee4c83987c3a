/*
 * Trains a row of colour neurons on a sample of the picture and then uses them as its palette.
 * Each sampled pixel that is not a reserved colour goes through Contest, which picks a neuron, and
 * Learn, which pulls that neuron and its neighbours towards the pixel, while strength and reach
 * shrink in steps. SortByGreen then fixes the neurons as whole components, and it must run before
 * Search, which maps every pixel through the sorted arrays and their index. The palette comes out
 * in green order, so an entry's position is not its neuron number.
 */
#include "Files/Graphics/Graphics_GifQuantiser.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Files/Value/Error.h"

namespace {

constexpr int NEURONS = 256;
constexpr int RESERVED = 3;  // 0 black, 1 white, 2 background
constexpr int BACKGROUND = 2;
constexpr int CYCLES = 100;
constexpr int SMALLEST_PICTURE = 503;
constexpr int PRIMES[4] = {499, 491, 487, 503};
constexpr int INITIAL_ALPHA = 1024;
constexpr int INITIAL_RADIUS = 2048;  // the radius with 6 bias bits
constexpr int RADIUS_BIAS = 64;
constexpr int RADIUS_DECREASE = 30;
constexpr double BETA = 1.0 / 1024;

struct Colour {
    double blue, green, red;
};

Colour Split(uint32_t pixel)
{
    return {static_cast<double>((pixel >> 16) & 0xFF), static_cast<double>((pixel >> 8) & 0xFF),
        static_cast<double>(pixel & 0xFF)};
}

struct Network {
    Colour neurons[NEURONS];
    double bias[NEURONS] = {};
    double frequency[NEURONS];
    int green[NEURONS];  // after unbiasing: whole components, for the search
    int blue[NEURONS];
    int red[NEURONS];
    int index[NEURONS];  // first sorted position for each green value

    Network()
    {
        neurons[0] = {0, 0, 0};
        neurons[1] = {255, 255, 255};
        neurons[BACKGROUND] = {0, 0, 0};
        for (int i = RESERVED; i < NEURONS; ++i) {
            // An even grey ramp, from 0 at neuron 3 to about 254 at neuron 255, so neighbours in
            // the row start out alike.
            const double grey = (i - RESERVED) * 255.0 / (NEURONS - RESERVED);
            neurons[i] = {grey, grey, grey};
        }
        std::fill(std::begin(frequency), std::end(frequency), 1.0 / NEURONS);
    }

    static double Distance(const Colour& a, const Colour& b)
    {
        return std::fabs(a.blue - b.blue) + std::fabs(a.green - b.green) + std::fabs(a.red - b.red);
    }

    // The learning neuron the pixel pulls: the least distance less bias; the nearest one gains
    // frequency, every other loses a little.
    int Contest(const Colour& pixel)
    {
        double bestDistance = 1e30, bestBiased = 1e30;
        int nearest = RESERVED, winner = RESERVED;
        for (int i = RESERVED; i < NEURONS; ++i) {
            const double distance = Distance(neurons[i], pixel);
            if (distance < bestDistance) {
                bestDistance = distance;
                nearest = i;
            }
            // Bias grows by the neuron's frequency at each contest and drops by 1 for the nearest,
            // so a neuron that is seldom nearest gathers bias until it wins pixels it is not
            // closest to. In the first contest every bias is 0 and the winner is the nearest.
            const double biased = distance - bias[i];
            if (biased < bestBiased) {
                bestBiased = biased;
                winner = i;
            }
            frequency[i] -= frequency[i] * BETA;
            bias[i] += frequency[i];
        }
        frequency[nearest] += BETA;
        bias[nearest] -= 1.0;
        return winner;
    }

    static void Move(Colour& neuron, const Colour& pixel, double amount)
    {
        neuron.blue -= (neuron.blue - pixel.blue) * amount;
        neuron.green -= (neuron.green - pixel.green) * amount;
        neuron.red -= (neuron.red - pixel.red) * amount;
    }

    void Learn(const Colour& pixel, int winner, int alpha, int rad)
    {
        const double amount = static_cast<double>(alpha) / INITIAL_ALPHA;
        Move(neurons[winner], pixel, amount);
        if (rad <= 0)
            return;
        // Both bounds are exclusive. Winner 10 with rad 32 gives low 2 and high 42, so neurons 3
        // to 9 and 11 to 41 move and the reserved ones stay as they are.
        const int low = std::max(winner - rad, BACKGROUND);
        const int high = std::min(winner + rad, NEURONS);
        const double area = static_cast<double>(rad) * rad;
        for (int k = 1; winner - k > low || winner + k < high; ++k) {
            // The pull fades with the square of the distance: with rad 32 the direct neighbours
            // move by the full amount, the 31st by 124/1024 of it.
            const double share = amount * (area - static_cast<double>(k - 1) * (k - 1)) / area;
            if (winner - k > low)
                Move(neurons[winner - k], pixel, share);
            if (winner + k < high)
                Move(neurons[winner + k], pixel, share);
        }
    }

    bool IsReserved(const Colour& pixel) const
    {
        for (int i = 0; i < RESERVED; ++i)
            if (neurons[i].blue == pixel.blue && neurons[i].green == pixel.green && neurons[i].red == pixel.red)
                return true;
        return false;
    }

    static int Whole(double value) { return std::clamp(static_cast<int>(value + 0.5), 0, 255); }

    // Whole components, sorted by green, with the first position of each green value indexed.
    void SortByGreen()
    {
        for (int i = 0; i < NEURONS; ++i) {
            blue[i] = Whole(neurons[i].blue);
            green[i] = Whole(neurons[i].green);
            red[i] = Whole(neurons[i].red);
        }
        int previous = 0, start = 0;
        for (int i = 0; i < NEURONS; ++i) {
            int smallest = i;
            for (int j = i + 1; j < NEURONS; ++j)
                if (green[j] < green[smallest])
                    smallest = j;
            // The three arrays are swapped together, so a position still names one whole colour.
            std::swap(blue[i], blue[smallest]);
            std::swap(green[i], green[smallest]);
            std::swap(red[i], red[smallest]);
            if (green[i] != previous) {
                // The middle of the run of equal greens: a run at positions 10 to 13 is left at i
                // = 14 and gives 12. Green values no entry has point to i, the next larger green.
                index[previous] = (start + i) / 2;
                for (int g = previous + 1; g < green[i]; ++g)
                    index[g] = i;
                previous = green[i];
                start = i;
            }
        }
        index[previous] = (start + NEURONS - 1) / 2;
        for (int g = previous + 1; g < NEURONS; ++g)
            index[g] = NEURONS - 1;
    }

    // The sorted position of the closest colour: outwards from the pixel's green, stopping each way
    // once green alone is as far as the best so far.
    int Search(uint32_t pixel) const
    {
        const int b = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, r = pixel & 0xFF;
        // 1000 is more than the largest distance, 3 x 255 = 765, so the first entry looked at is
        // taken and -1 is never returned.
        int best = -1, bestDistance = 1000;
        int up = index[g], down = up - 1;
        auto consider = [&](int at, int greenDistance) {
            int distance = greenDistance + std::abs(blue[at] - b);
            if (distance >= bestDistance)
                return;
            distance += std::abs(red[at] - r);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = at;
            }
        };
        while (up < NEURONS || down >= 0) {
            if (up < NEURONS) {
                const int distance = green[up] - g;
                if (distance >= bestDistance)
                    up = NEURONS;
                else
                    consider(up++, std::abs(distance));
            }
            if (down >= 0) {
                const int distance = g - green[down];
                if (distance >= bestDistance)
                    down = -1;
                else
                    consider(down--, std::abs(distance));
            }
        }
        return best;
    }
};

// A stride with no factor in common with the count reaches every pixel before it repeats one. 998
// pixels are 2 x 499, so they get 491. A count divisible by the first three falls to 503, which
// cannot divide it too: the product of all four is beyond an int.
int Stride(int count)
{
    for (int prime : PRIMES)
        if (count % prime != 0 || prime == PRIMES[3])
            return prime;
    return PRIMES[3];
}

}  // namespace

void Gif_Quantise(const uint32_t* pixels, int count, int factor, uint8_t map[768], uint8_t* indices)
{
    if (count < SMALLEST_PICTURE)
        Error_Raise("Gif too small");
    Network network;
    const int samples = count / factor;
    // A picture sampled fewer than 100 times still steps its learning down: at least every sample.
    const int stepEvery = std::max(1, samples / CYCLES);
    const int alphaDivisor = 30 + (factor - 1) / 3;
    int alpha = INITIAL_ALPHA, radius = INITIAL_RADIUS;
    int rad = radius / RADIUS_BIAS;
    const int stride = Stride(count);
    // 64 bits, so that adding the stride cannot overflow for a count near the top of int.
    int64_t position = 0;
    for (int sample = 0; sample < samples; ++sample) {
        const Colour pixel = Split(pixels[position]);
        // The first sample becomes a reserved colour and so is skipped by the test below. A
        // picture of one colour trains nothing, yet has that colour exactly in its palette.
        if (sample == 0)
            network.neurons[BACKGROUND] = pixel;
        if (!network.IsReserved(pixel)) {
            const int winner = network.Contest(pixel);
            if (winner >= RESERVED)
                network.Learn(pixel, winner, alpha, rad);
        }
        position = (position + stride) % count;
        if ((sample + 1) % stepEvery == 0) {
            // With factor 10 the divisor is 33, so the first step takes alpha from 1024 to 993,
            // radius from 2048 to 1980 and rad from 32 to 30.
            alpha -= alpha / alphaDivisor;
            radius -= radius / RADIUS_DECREASE;
            rad = radius / RADIUS_BIAS;
            // From here on only the winner moves.
            if (rad < 2)
                rad = 0;
        }
    }
    network.SortByGreen();
    for (int i = 0; i < NEURONS; ++i) {
        map[i * 3] = static_cast<uint8_t>(network.red[i]);
        map[i * 3 + 1] = static_cast<uint8_t>(network.green[i]);
        map[i * 3 + 2] = static_cast<uint8_t>(network.blue[i]);
    }
    for (int i = 0; i < count; ++i)
        indices[i] = static_cast<uint8_t>(network.Search(pixels[i]));
}
