// The document's costs: a full project written and read, in memory and through the file, and one
// CHR page converted each way. Each runs inside one frame of the editor.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>

#include "EditorRun.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Every byte of the document random and a name and TBL map of full length.
void FillDocument()
{
    std::mt19937 random(7);
    // The globals hold buffer handles as numbers, hence the cast before the bytes are reached.
    for (const double buffer : {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes()}) {
        krl::BufferBytes bytes = krl::bytes(static_cast<int>(buffer));
        for (int at = 0; at < bytes.Size(); ++at)
            bytes[at] = static_cast<uint8_t>(random());
    }
    // The rendered pages are derived from the raw ones, so this must follow the random fill; done
    // earlier, they would still show the old tiles.
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    g.set_projname("A full project for the benchmark");
    g.set_tblchrs(std::string(256, 'A'));
}

void InEditor(benchmark::State& state, const std::function<void()>& body)
{
    // The whole measuring loop runs inside this one call. The document is filled before the body
    // reaches its loop, so the filling is not timed.
    if (!bench::RunEditor([&] {
            FillDocument();
            body();
        }))
        state.SkipWithError("the editor did not start");
}

void SaveQorInMemory(benchmark::State& state)
{
    InEditor(state, [&] {
        // The built file is a buffer that the caller must delete. Deleting it in each iteration
        // keeps memory from growing, at the price of counting the deletion in the time.
        for (auto _ : state)
            krl::CallScript(BufferDelete, qor::BuildProjectFile(false));
    });
}
BENCHMARK(SaveQorInMemory)->Unit(benchmark::kMicrosecond);

void SaveQorToTheFile(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(SaveQor, "bench.qor", false);
    });
}
BENCHMARK(SaveQorToTheFile)->Unit(benchmark::kMicrosecond);

void LoadQorInMemory(benchmark::State& state)
{
    InEditor(state, [&] {
        // One file serves every iteration, so it is built before the loop and deleted only after
        // it.
        const krl::Value file = qor::BuildProjectFile(false);
        for (auto _ : state) {
            krl::CallScript(LoadQor, file);
            // Rendering the three pages is timed as part of the load, because the loaded raw pages
            // have to be converted before they can be shown.
            for (int page = 0; page < 3; ++page)
                krl::CallScript(PrerenderChr, page);
        }
        krl::CallScript(BufferDelete, file);
    });
}
BENCHMARK(LoadQorInMemory)->Unit(benchmark::kMicrosecond);

void LoadQorFromTheFile(benchmark::State& state)
{
    InEditor(state, [&] {
        // Writes the file first, untimed, so this benchmark also works when it is run alone.
        krl::CallScript(SaveQor, "bench.qor", false);
        for (auto _ : state)
            benchmark::DoNotOptimize(krl::CallScript(LoadQorFile, "bench.qor").Truthy());
    });
}
BENCHMARK(LoadQorFromTheFile)->Unit(benchmark::kMicrosecond);

void PrerenderChrOnePage(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(PrerenderChr, 0);
    });
}
BENCHMARK(PrerenderChrOnePage)->Unit(benchmark::kMicrosecond);

void ChrRenderToRawOnePage(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(ChrRenderToRaw, 0);
    });
}
BENCHMARK(ChrRenderToRawOnePage)->Unit(benchmark::kMicrosecond);

}  // namespace
