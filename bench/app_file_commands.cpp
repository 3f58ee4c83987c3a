// The import commands' work inside the editor (goal: 50 ms each): a 4096-byte nametable file read
// into all four nametables with every surface marked for rebuilding, a nametable read as sprites, and
// the picture check of a 768 x 720 picture with its one read-back; and a 16,646-byte file read in one
// block by the readers' ByteFile against one built-in call a byte.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>

#include "EditorRun.h"
#include "commands/FileCommands.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int DUMP_BYTES = 16646;

void WriteInput(const std::string& name, int size)
{
    std::ofstream file(Sandbox_State().saveFolder + name, std::ios::binary);
    for (int i = 0; i < size; ++i)
        file.put(static_cast<char>(i * 13 + i / 256));
}

void Run(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& body,
    bool drawn = false)
{
    if (!bench::RunEditor(
            [&] {
                prepare();
                for (auto _ : state)
                    body();
            },
            drawn))
        state.SkipWithError("the editor did not run");
}

void ImportNametablesOf4096Bytes(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("four.nam", 4096); },
        [] {
            qor::files::ImportNametable("four.nam");
            krl::CallScript(SurfUpdateAll);
        });
}
BENCHMARK(ImportNametablesOf4096Bytes)->Unit(benchmark::kMillisecond);

void LoadNametableAsSprites(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("sprites.nam", 1024); }, [] { qor::files::ImportNametableAsSprites("sprites.nam"); });
}
BENCHMARK(LoadNametableAsSprites)->Unit(benchmark::kMillisecond);

// A picture of four colour bands, written by the editor's own surface, checked area by area.
void CheckPictureOf768By720(benchmark::State& state)
{
    Run(
        state,
        [] {
            g.set_nam_area_w(768);
            g.set_nam_area_h(720);
            const krl::Value surface = krl::CallScript(SurfaceCreate, 768, 720);
            krl::surface_set_target(surface);
            krl::draw_clear_alpha(0, 1);
            const int colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x808080};
            for (int band = 0; band < 5; ++band)
                krl::draw_rectangle_colour(band * 150, 0, band * 150 + 149, 719, colours[band], colours[band],
                    colours[band], colours[band], false);
            krl::surface_reset_target();
            krl::surface_save(surface, "picture.png");
            krl::CallScript(SurfaceFree, surface);
        },
        [] { benchmark::DoNotOptimize(krl::CallScript(ConvertImageFile, "picture.png").Truthy()); }, true);
}
BENCHMARK(CheckPictureOf768By720)->Unit(benchmark::kMillisecond);

void ReadFileInOneBlock(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("dump.bin", DUMP_BYTES); },
        [] {
            const qor::formats::ByteFile file("dump.bin", "bench");
            benchmark::DoNotOptimize(file.Read(0, file.Size()).data());
        });
}
BENCHMARK(ReadFileInOneBlock)->Unit(benchmark::kMicrosecond);

// The same bytes the way the readers were first written: one built-in call a byte.
void ReadFileByteByByte(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("dump.bin", DUMP_BYTES); },
        [] {
            const krl::Value file = krl::file_bin_open("dump.bin", 0);
            const int size = krl::file_bin_size(file).Int();
            for (int i = 0; i < size; ++i)
                benchmark::DoNotOptimize(krl::file_bin_read_byte(file).Real());
            krl::file_bin_close(file);
        });
}
BENCHMARK(ReadFileByteByByte)->Unit(benchmark::kMicrosecond);

}  // namespace
