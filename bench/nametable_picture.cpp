// The four-nametable picture's two ways on OpenGL (llvmpipe on SDL's offscreen driver), as a
// nametable stroke frame asks for it: the picture and its attribute overlay made on the CPU and each
// uploaded once, against 3,840 tile-part draws from the page surface and 3,840 overlay points. Each
// iteration waits for the device to finish.

#include <SDL_hints.h>
#include <benchmark/benchmark.h>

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
#include "Files/Run/Run_Window.h"
#include "Host/Timing.h"
#include "nametable/kernels/FourNametables.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

using namespace qor::nametable;

std::vector<uint8_t> RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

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

}  // namespace
