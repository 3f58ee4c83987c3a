// The clipboard library's own work on the main thread for a 1024x1024 picture: decoding what the
// other program sent, and for a picture the alpha rule changes, encoding it again. Goal: dump and
// load ≤ 50 ms besides the peer.

#include <benchmark/benchmark.h>
#include <png.h>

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

// The picture as other programs send it: libpng's defaults, deflate level 6 and adaptive filters.
std::vector<uint8_t> AsOthersWriteIt(const sorvex::Image& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    png_image_write_get_memory_size(image, bytes, 0, picture.rgba.data(), 0, nullptr);
    std::vector<uint8_t> png(bytes);
    png_image_write_to_memory(&image, png.data(), &bytes, 0, picture.rgba.data(), 0, nullptr);
    png.resize(bytes);
    return png;
}

void DecodeOnly(benchmark::State& state)
{
    const std::vector<uint8_t> png = AsOthersWriteIt(Picture());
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
    const std::vector<uint8_t> png = AsOthersWriteIt(transparent);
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

// The encoding alone, of the picture once the alpha rule made it opaque.
void EncodeOpaque(benchmark::State& state)
{
    sorvex::Image image = Picture();
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        sorvex::EncodePng(image, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(EncodeOpaque)->Unit(benchmark::kMillisecond);

}  // namespace
