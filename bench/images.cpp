// Decoding a 1024 x 1024 texture page: a "fioq" page (goal: at most 8 ms), and a PNG through our
// decoder beside libpng's own simplified reader on the same file (goal: within 1.1 times of it).

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

constexpr int SIDE = 1024;

// A picture-like stream: small and medium differences, a run now and then, a full set every row.
std::vector<uint8_t> FioqPage()
{
    std::vector<uint8_t> page = {'f', 'i', 'o', 'q', SIDE & 0xFF, SIDE >> 8, SIDE & 0xFF, SIDE >> 8, 0, 0, 0, 0};
    for (int y = 0; y < SIDE; ++y) {
        page.insert(page.end(), {0xFE, uint8_t(y), uint8_t(y * 3), uint8_t(y * 7)});
        for (int x = 1; x < SIDE;) {
            if (x % 61 == 0) {
                page.push_back(0x40 | 7);
                x += 8;
            } else if (x % 5 == 0) {
                page.insert(page.end(), {uint8_t(0xC0 | (x & 31)), uint8_t(x * 13)});
                ++x;
            } else {
                page.push_back(uint8_t(0x80 | (x & 63)));
                ++x;
            }
        }
    }
    return page;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> PngPage()
{
    int width = 0, height = 0;
    const std::vector<uint8_t> fioq = FioqPage();
    uint8_t* pixels = Fioq_Decode(fioq.data(), int(fioq.size()), &width, &height);
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, SIDE, SIDE, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < SIDE; ++y)
        png_write_row(png, pixels + size_t(y) * SIDE * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    MEM_FREE(pixels);
    return out;
}

void BM_FioqDecode(benchmark::State& state)
{
    const std::vector<uint8_t> page = FioqPage();
    for (auto _ : state) {
        int width = 0, height = 0;
        uint8_t* pixels = Fioq_Decode(page.data(), int(page.size()), &width, &height);
        benchmark::DoNotOptimize(pixels);
        MEM_FREE(pixels);
    }
}
BENCHMARK(BM_FioqDecode)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state)
{
    const std::vector<uint8_t> page = PngPage();
    for (auto _ : state) {
        int width = 0, height = 0;
        uint8_t* pixels = PNG_DecodePixels(page.data(), int(page.size()), &width, &height, 1);
        benchmark::DoNotOptimize(pixels);
        MEM_FREE(pixels);
    }
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

void BM_PngDecodeLibpngAlone(benchmark::State& state)
{
    const std::vector<uint8_t> page = PngPage();
    std::vector<uint8_t> pixels(size_t(SIDE) * SIDE * 4);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, page.data(), page.size());
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PngDecodeLibpngAlone)->Unit(benchmark::kMillisecond);

}  // namespace
