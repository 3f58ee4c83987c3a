// Decoding a 1024 x 1024 texture page: a "fioq" page (goal: at most 8 ms), and a PNG through our
// decoder beside libpng's own simplified reader on the same file (goal: within 1.1 times of it); and
// the longest frame of an asynchronous load of a group of eight such pages (goal: at most 1 ms).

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

// ---- An asynchronous group load: the longest frame (goal: at most 1 ms) ----

#include <chrono>
#include <filesystem>
#include <fstream>

#include "Files/Base/JobWorker.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/IO/Sandbox.h"
#include "ThreadClock.h"

namespace {

constexpr int GROUP_PAGES = 8;

using bench::ThreadClock;

// A group of eight 1024 x 1024 PNG page files in a temporary program folder.
void SetUpGroup(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "program");
    std::filesystem::create_directories(root / "save");
    Sandbox_State().programFolder = (root / "program").string() + "/";
    Sandbox_State().saveFolder = (root / "save").string() + "/";
    const std::vector<uint8_t> png = PngPage();
    GameData_SetFile(nullptr, 0);
    GameDataState& game = GameData_State();
    GameDataTextureGroup group{"pages", "", ".png", 1, {}, 0, 0, 0};
    for (uint32_t i = 0; i < GROUP_PAGES; ++i) {
        game.textures.push_back({i, 0, 0, 0, SIDE, SIDE, i, 0});
        group.pages.push_back(static_cast<int32_t>(i));
        std::ofstream(root / "program" / ("pages_" + std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    game.textureGroups = {group};
    GR_Texture_Load_Pages();
}

void BM_AsynchronousGroupLoadLongestFrame(benchmark::State& state)
{
    if (g_JobWorkerPool.workerCount == 0) {
        g_JobWorkerPool.Init();
        g_JobWorkerPool.StartThreadsAtFirstJob();
    }
    // The loader's "Loaded texture" lines are not what is measured.
    DummyConsole quiet;
    tagIConsole* const debug = DebugConsole;
    DebugConsole = &quiet;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "krl_bench_group_load";
    SetUpGroup(root);
    double longest = 0, longestWork = 0;
    long longestWaits = 0;
    for (auto _ : state) {
        TextureLoadManager::UnloadGroup(0);
        TextureLoadManager::LoadGroup(0, false, true);
        double frameLongest = 0;
        while (TextureLoadManager::QueuedGroupLoadCount() > 0) {
            const ThreadClock before = ThreadClock::Now();
            TextureLoadManager::Update();
            const ThreadClock after = ThreadClock::Now();
            if (after.wall - before.wall > frameLongest) {
                frameLongest = after.wall - before.wall;
                if (frameLongest > longest) {
                    longestWork = after.cpu - before.cpu;
                    longestWaits = after.waits - before.waits;
                }
            }
        }
        longest = std::max(longest, frameLongest);
        state.SetIterationTime(frameLongest);
    }
    // The longest frame's own processor time and the times it gave way on a lock: a frame much longer
    // than its work waited for the processor or for a lock.
    state.counters["longest_frame_ms"] = longest * 1000;
    state.counters["its_work_ms"] = longestWork * 1000;
    state.counters["its_lock_waits"] = static_cast<double>(longestWaits);
    TextureLoadManager::Reset();
    GR_Texture_Free_All();
    std::filesystem::remove_all(root);
    DebugConsole = debug;
}
BENCHMARK(BM_AsynchronousGroupLoadLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
