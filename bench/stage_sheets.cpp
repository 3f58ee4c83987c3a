// The stage conversion and the NESmaker tile sheets inside the editor (goal: 50 ms each): a
// 98,360-byte sheet read into a CHR page, a full page written as a sheet, a 64 KB map converted into
// its three stage files; and, for comparison, the sheet's bytes read one built-in call a byte.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "EditorRun.h"
#include "formats/Formats.h"
#include "formats/NesmakerExporter.h"
#include "formats/StageFiles.h"
#include "base/Controller.h"

namespace {

constexpr int SHEET_BYTES = 54 + 256 * 384 + 2;  // 98,360: a sheet of 256 rows

void WriteInput(const std::string& name, int size, int trailerWidth = 0, int trailerHeight = 0)
{
    std::ofstream file(Sandbox_State().saveFolder + name, std::ios::binary);
    for (int i = 0; i < size; ++i)
        file.put(static_cast<char>((i % 3) * 127));
    if (trailerWidth > 0)
        file.put(static_cast<char>(trailerWidth & 255))
            .put(static_cast<char>(trailerWidth >> 8))
            .put(static_cast<char>(trailerHeight & 255))
            .put(static_cast<char>(trailerHeight >> 8));
}

void Run(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& body)
{
    if (!bench::RunEditor([&] {
            prepare();
            for (auto _ : state)
                body();
        }))
        state.SkipWithError("the editor did not run");
}

void LoadNesmakerSheetOf98360Bytes(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("sheet.bmp", SHEET_BYTES); },
        [] { krl::CallScript(LoadNESmakerBmpFile, "sheet.bmp", 0); });
}
BENCHMARK(LoadNesmakerSheetOf98360Bytes)->Unit(benchmark::kMillisecond);

// The way the reader was first written: a built-in call for each byte of the pixel rows.
void ReadSheetByteByByte(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("sheet.bmp", SHEET_BYTES); },
        [] {
            const krl::Value file = krl::file_bin_open("sheet.bmp", 0);
            krl::file_bin_seek(file, 54);
            for (int i = 0; i < 256 * 384; ++i)
                benchmark::DoNotOptimize(krl::file_bin_read_byte(file).Real());
            krl::file_bin_close(file);
        });
}
BENCHMARK(ReadSheetByteByByte)->Unit(benchmark::kMillisecond);

void SaveFullPageSheet(benchmark::State& state)
{
    Run(
        state, [] {}, [] { qor::formats::SaveActiveSheet("page.bmp"); });
}
BENCHMARK(SaveFullPageSheet)->Unit(benchmark::kMillisecond);

// 128 x 128 tiles and 1024 attribute bytes: 65,540 bytes with the trailer.
void ConvertMapOf64KB(benchmark::State& state)
{
    Run(
        state, [] { WriteInput("world.map", 128 * 128 + 32 * 32, 128, 128); },
        [] {
            int next = 0;
            qor::formats::ConvertStageFile("world.map", false, [&](const qor::formats::FileDialogRequest&) {
                static const char* const names[] = {"world.til", "world.atr", "world.stg"};
                return Sandbox_State().saveFolder + names[next++];
            });
        });
}
BENCHMARK(ConvertMapOf64KB)->Unit(benchmark::kMillisecond);

}  // namespace
