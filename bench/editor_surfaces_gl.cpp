// The editor's surface work on OpenGL (llvmpipe on SDL's offscreen driver), each way it can be done.
// The four-nametable picture, as a nametable stroke frame asks for it: the picture and its attribute
// overlay made on the CPU and each uploaded once, against 3,840 tile-part draws from the page surface
// and 3,840 overlay points; each iteration waits for the device to finish. The uniqueness list of a
// page of 256 distinct tiles: compared in the working copy, against the surface method (each block
// copied off the page surface and read back for every one of the 32,640 comparisons), once.

#include <SDL_hints.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_ColourBuiltins.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_SurfaceBuiltins.h"
#include "Files/Graphics/Graphics_SurfaceDraw.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Window/Run_Window.h"
#include "Host/Timing.h"
#include "RandomBytes.h"
#include "chr/kernels/TileCompare.h"
#include "nametable/kernels/FourNametables.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

using namespace qor::nametable;

// An OpenGL device with one frame open, the page surface filled, the picture and overlay surfaces.
// Frames run back to back, with no wait for the frame's time.
class PictureSetUp {
public:
    PictureSetUp()
    {
        static const PacingClock NO_WAIT{Timing_Time, [](int64_t) {}};
        Pacing_SetClock(&NO_WAIT);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        Window_SetSystem(&m_system);
        m_window = m_system
                       .OpenWindow(
                           {.caption = "bench", .clientSize = {640, 480}, .graphics = platform::WindowGraphics::OpenGl})
                       .window;
        m_ready = m_window != nullptr && GR_D3D_Init(m_window.get(), 640, 480, 0) && Start_Frame();
        page = GR_Surface_Create(128, 128, -1, 6);
        picture = GR_Surface_Create(PICTURE_WIDTH, PICTURE_HEIGHT, -1, 6);
        overlay = GR_Surface_Create(PICTURE_COLUMNS, PICTURE_ROWS, -1, 6);
        const std::vector<uint8_t> pixels = RandomBytes(PAGE_RGBA_BYTES, 9);
        Buffer_Standard pageBytes(PAGE_RGBA_BYTES, buffer_fixed, 1);
        std::copy(pixels.begin(), pixels.end(), pageBytes.data);
        Buffer_SetSurface(&pageBytes, page, 0);
    }
    ~PictureSetUp()
    {
        End_Frame(false);
        GR_D3D_Finish();
        m_window.reset();
        Window_SetSystem(nullptr);
        Pacing_SetClock(nullptr);
    }
    bool Ready() const { return m_ready && page >= 0 && picture >= 0 && overlay >= 0; }

    // The end of a frame and the start of the next, then a one-pixel read-back: the device is done.
    void Finish()
    {
        End_Frame(false);
        Start_Frame();
        uint32_t pixel = 0;
        GR_D3D_Device->ReadTexture({}, {0, 0, 1, 1}, &pixel, 4);
    }

    int page = -1, picture = -1, overlay = -1;

private:
    platform::sdl::SdlWindowSystem m_system;
    std::unique_ptr<platform::Window> m_window;
    bool m_ready = false;
};

const std::vector<uint8_t> NAMETABLES = RandomBytes(4096, 7);

void FromTheKernel(benchmark::State& state)
{
    PictureSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    const std::vector<uint8_t> page = RandomBytes(PAGE_RGBA_BYTES, 9);
    Buffer_Standard picture(PICTURE_BYTES, buffer_fixed, 1);
    Buffer_Standard overlay(OVERLAY_BYTES, buffer_fixed, 1);
    const std::span<const uint8_t, 4096> tiles(NAMETABLES.data(), 4096);
    std::array<uint8_t, PICTURE_CELLS> palettes{};
    for (auto _ : state) {
        DrawPicture(tiles, std::span<const uint8_t, PAGE_RGBA_BYTES>(page.data(), PAGE_RGBA_BYTES),
            std::span<uint8_t, PICTURE_BYTES>(picture.data, PICTURE_BYTES));
        PaletteMap(tiles, palettes);
        DrawOverlay(palettes, {0, 0x323232, 0x646464, 0xB4B4B4},
            std::span<uint8_t, OVERLAY_BYTES>(overlay.data, OVERLAY_BYTES));
        Buffer_SetSurface(&picture, setUp.picture, 0);
        Buffer_SetSurface(&overlay, setUp.overlay, 0);
        setUp.Finish();
    }
}
BENCHMARK(FromTheKernel)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ByDrawCalls(benchmark::State& state)
{
    PictureSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // The arguments of every call, made once: the calls alone are measured.
    std::vector<std::array<RValue, 7>> parts;
    for (int nametable = 0; nametable < 4; ++nametable) {
        for (int cell = 0; cell < 960; ++cell) {
            const int tile = NAMETABLES[static_cast<size_t>(nametable * 1024 + cell)];
            parts.push_back({RValue(setUp.page), RValue((tile % 16) * 8.0), RValue((tile / 16) * 8.0), RValue(8.0),
                RValue(8.0), RValue((nametable % 2) * 256.0 + (cell % 32) * 8.0),
                RValue((nametable / 2) * 240.0 + (cell / 32) * 8.0)});
        }
    }
    std::vector<std::array<RValue, 3>> points;
    for (int cell = 0; cell < PICTURE_CELLS; ++cell)
        points.push_back({RValue(cell % 64 * 1.0), RValue(cell / 64 * 1.0), RValue(0x646464 * 1.0)});
    std::array<RValue, 2> clear = {RValue(0.0), RValue(0.0)};
    RValue pictureId(setUp.picture);
    RValue overlayId(setUp.overlay);
    for (auto _ : state) {
        RValue result;
        F_Surface_Set_Target(result, nullptr, nullptr, 1, &pictureId);
        F_DrawClearAlpha(result, nullptr, nullptr, 2, clear.data());
        for (auto& part : parts)
            F_Draw_Surface_Part(result, nullptr, nullptr, 7, part.data());
        F_Surface_Reset_Target(result, nullptr, nullptr, 0, nullptr);
        F_Surface_Set_Target(result, nullptr, nullptr, 1, &overlayId);
        for (auto& point : points)
            F_Draw_Point_Colour(result, nullptr, nullptr, 3, point.data());
        F_Surface_Reset_Target(result, nullptr, nullptr, 0, nullptr);
        setUp.Finish();
    }
}
BENCHMARK(ByDrawCalls)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Tile t holds its number in its top row, so no two tiles are equal.
std::vector<uint8_t> DistinctPage()
{
    std::vector<uint8_t> page(PAGE_RGBA_BYTES, 255);
    for (int tile = 0; tile < 256; ++tile) {
        for (int bit = 0; bit < 8; ++bit)
            page[static_cast<size_t>((tile % 16) * 32 + (tile / 16) * 4096 + bit * 4)] = (tile >> bit) & 1 ? 50 : 0;
    }
    return page;
}

void UniqueTilesInTheWorkingCopy(benchmark::State& state)
{
    const std::vector<uint8_t> page = DistinctPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::chr::UniqueTiles(page));
}
BENCHMARK(UniqueTilesInTheWorkingCopy)->Unit(benchmark::kMillisecond);

void UniqueTilesByTheSurfaceMethod(benchmark::State& state)
{
    PictureSetUp setUp;
    if (!setUp.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    const std::vector<uint8_t> pixels = DistinctPage();
    Buffer_Standard pageBytes(PAGE_RGBA_BYTES, buffer_fixed, 1);
    std::copy(pixels.begin(), pixels.end(), pageBytes.data);
    Buffer_SetSurface(&pageBytes, setUp.page, 0);
    const int first = GR_Surface_Create(8, 8, -1, 6);
    const int second = GR_Surface_Create(8, 8, -1, 6);
    Buffer_Standard firstBytes(256, buffer_grow, 1);
    Buffer_Standard secondBytes(256, buffer_grow, 1);
    const auto readBlock = [&](int surface, Buffer_Standard& bytes, int tile) {
        std::array<RValue, 8> copy = {RValue(surface), RValue(0.0), RValue(0.0), RValue(setUp.page),
            RValue((tile % 16) * 8.0), RValue((tile / 16) * 8.0), RValue(8.0), RValue(8.0)};
        RValue result;
        F_Surface_Copy_Part(result, nullptr, nullptr, 8, copy.data());
        bytes.Seek(0, 0);
        Buffer_GetSurface(&bytes, surface);
    };
    int duplicates = 0;
    for (auto _ : state) {
        std::vector<int> list(256, -1);
        for (int i = 0; i < 256; ++i) {
            if (list[static_cast<size_t>(i)] != -1)
                continue;
            readBlock(first, firstBytes, i);
            for (int j = i + 1; j < 256; ++j) {
                if (list[static_cast<size_t>(j)] != -1)
                    continue;
                readBlock(second, secondBytes, j);
                if (std::equal(firstBytes.data, firstBytes.data + 256, secondBytes.data))
                    list[static_cast<size_t>(j)] = i;
            }
        }
        duplicates = static_cast<int>(std::count_if(list.begin(), list.end(), [](int entry) { return entry != -1; }));
    }
    // 0 when every copy and read-back reached the device and back.
    state.counters["duplicates"] = duplicates;
}
BENCHMARK(UniqueTilesByTheSurfaceMethod)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
