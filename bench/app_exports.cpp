// The NROM export's cost in the editor: ExportNrom from the confirmed dialog to the written image
// (the template read in one piece, the image built in memory and written once), against a goal of
// 50 ms; and the image alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "commands/Exports.h"
#include "formats/kernels/NromModel.h"
#include "harness/InProcess.h"
#include "platform/null/scripted_dialogs.h"
#include "base/Controller.h"

namespace {

std::vector<uint8_t> Template()
{
    // The filler gives the image its full size; only the first 16 bytes are then replaced by the
    // header, whose unnamed last eight bytes are zero.
    std::vector<uint8_t> bytes(qor::formats::NROM_IMAGE_BYTES, 0xEA);
    const uint8_t header[16] = {'N', 'E', 'S', 0x1A, 1, 1, 1, 0};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

void BuildNromImage(benchmark::State& state)
{
    const std::vector<uint8_t> templateImage = Template();
    const std::vector<uint8_t> data(8192, 0x5A);
    // All five data parts are given the same 8192 bytes, so the parts differ in their place in the
    // image but not in content.
    const qor::formats::NromParts parts{0x88, 0x1E, 3, 4, 0x0F, data, data, data, data, data};
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::formats::BuildNrom(templateImage, parts).data());
}
BENCHMARK(BuildNromImage)->Unit(benchmark::kMicrosecond);

void ExportNromToFile(benchmark::State& state)
{
    // The process id keeps two benchmark runs at the same time out of each other's folder.
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("vornalt-bench-nrom-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> templateImage = Template();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the export looks for the template.
    std::ofstream(folder / "samplerom.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(templateImage.data()), static_cast<std::streamsize>(templateImage.size()));
    // The folders are set before the editor starts. The slash is added by hand because neither
    // path ends with one.
    Sandbox_State().saveFolder = folder.string() + "/";
    Sandbox_State().programFolder = std::filesystem::path(VORNALT_PROBE_GAME_DATA).parent_path().string() + "/";
    platform::ScriptedDialogs dialogs;
    const std::string target = (folder / "bench.nes").string();
    qor::probe::RunInProcess({"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"}, 1,
        [&](int) {
            g.set_viewx(0);
            g.set_viewy(0);
            g.set_viewz(1);
            for (auto _ : state) {
                // Each export asks for its target once, so one answer is queued before each call.
                // Every iteration writes to the same path, and the queueing is part of the
                // measured time.
                dialogs.QueueAnswer({.confirmed = true, .text = target});
                krl::CallScript(ExportNrom);
            }
            // All iterations have run by now, within a single frame.
            return false;
        },
        {.dialogs = &dialogs});
    // Removed only after the editor has ended, since the template and the exported image are both
    // in this folder.
    std::filesystem::remove_all(folder);
}
BENCHMARK(ExportNromToFile)->Unit(benchmark::kMillisecond);

}  // namespace
