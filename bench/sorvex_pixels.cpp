// The clipboard library's own work on the main thread for a 1024x1024 picture: decoding what the
// other program sent, and for a picture the alpha rule changes, encoding it again. Goal: dump and
// load ≤ 50 ms besides the peer.

#include <benchmark/benchmark.h>

#include "Pixels.h"
#include "RandomBytes.h"

namespace {

// A picture with areas of one colour, as copied pictures have, and some noise.
sorvex::Image Picture()
{
    sorvex::Image image{1024, 1024, RandomBytes(1024 * 1024 * 4, 5)};
    for (size_t i = 0; i < image.rgba.size(); ++i)
        if ((i / 4 / 64) % 2 == 0)
            image.rgba[i] = static_cast<uint8_t>((i / 4 / 1024) & 0xf0);
    return image;
}

void DecodeOnly(benchmark::State& state)
{
    std::vector<uint8_t> png;
    sorvex::EncodePng(Picture(), png);
    for (auto _ : state) {
        sorvex::Image image;
        sorvex::DecodePng(png.data(), png.size(), image);
        benchmark::DoNotOptimize(sorvex::ApplyAlphaRule(image.rgba));
    }
}
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);

void DecodeRuleEncode(benchmark::State& state)
{
    sorvex::Image transparent = Picture();
    for (size_t i = 3; i < transparent.rgba.size(); i += 4)
        transparent.rgba[i] = 0;
    std::vector<uint8_t> png;
    sorvex::EncodePng(transparent, png);
    for (auto _ : state) {
        sorvex::Image image;
        sorvex::DecodePng(png.data(), png.size(), image);
        sorvex::ApplyAlphaRule(image.rgba);
        std::vector<uint8_t> out;
        sorvex::EncodePng(image, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(DecodeRuleEncode)->Unit(benchmark::kMillisecond);

}  // namespace
