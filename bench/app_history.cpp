// The undo history's costs: one snapshot against a plain copy of the same bytes (goal: at most
// 50 µs), one restore (goal: an undo of a full document drawn on the GL device in at most 250 µs), and the memory that 501 levels hold (goal: at most 60 MB; the level layout
// gives about 101 MB when no copy is shared). Each runs inside one frame of the editor. A level
// shares the copies that did not change since the level before, so snapshots and memory are
// measured both with nothing changed and after a typical edit (one CHR page and the nametables).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "EditorRun.h"
#include "RandomBytes.h"
#include "document/Document.h"
#include "base/Controller.h"

namespace {

// The bytes one level copies: three CHR working copies, the nametables, palettes, OAM, registers
// and the three fixed records.
constexpr size_t LEVEL_BYTES = 3 * 65536 + 4096 + 32 + 256 + 32 + 1126 + 16 + 192;

// Resident bytes of the process.
double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A typical edit: one byte of CHR page 0's working copy and one of the nametables, new each time.
void EditOnePage()
{
    static uint8_t mark = 0;
    ++mark;
    krl::bytes(g.buffer_chr0_rgba())[4] = mark;
    krl::bytes(g.buffer_nam_nes())[0] = mark;
}

// Every byte of the document set: the three CHR pages, the nametables, palettes and sprites.
void FillTheDocument()
{
    unsigned seed = 1;
    const auto fill = [&](int buffer, int size) {
        const std::vector<uint8_t> bytes = RandomBytes(static_cast<size_t>(size), seed++);
        std::memcpy(krl::bytes(buffer).Span(0, size).data(), bytes.data(), bytes.size());
    };
    fill(g.buffer_chr0_rgba(), g.rgbasize());
    fill(g.buffer_chr1_rgba(), g.rgbasize());
    fill(g.buffer_chr2_rgba(), g.rgbasize());
    fill(g.buffer_nam_nes(), g.ppu_size_nam() * 4);
    fill(g.buffer_oam_nes(), g.oam_size());
    std::span<uint8_t> palettes = krl::bytes(g.buffer_dat_nes()).Span(0, g.ppu_size_pal() * 2);
    for (size_t entry = 0; entry < palettes.size(); ++entry)
        palettes[entry] = static_cast<uint8_t>(entry * 7 % 64);
}

void InEditor(benchmark::State& state, const std::function<void()>& body, bool drawn = false)
{
    if (!bench::RunEditor(body, drawn))
        state.SkipWithError("the editor did not start");
}

void SaveStateOneLevel(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(SaveState);
    });
}
BENCHMARK(SaveStateOneLevel)->Unit(benchmark::kMicrosecond);

void SaveStateAfterAnEdit(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state) {
            EditOnePage();
            krl::CallScript(SaveState);
        }
    });
}
BENCHMARK(SaveStateAfterAnEdit)->Unit(benchmark::kMicrosecond);

void MemcpyOfALevel(benchmark::State& state)
{
    std::vector<char> source(LEVEL_BYTES, 1);
    std::vector<char> destination(LEVEL_BYTES);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), LEVEL_BYTES);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemcpyOfALevel)->Unit(benchmark::kMicrosecond);

void LoadStateOneLevel(benchmark::State& state)
{
    InEditor(state, [&] {
        for (auto _ : state)
            krl::CallScript(LoadState);
    });
}
BENCHMARK(LoadStateOneLevel)->Unit(benchmark::kMicrosecond);

// The restore the user waits for, on a document with every byte set, on the GL device: an undo and a
// redo of one edit, which restore two levels in turn, and the worst case, a level that colours every
// view anew.
void FullDocumentUndo(benchmark::State& state, QorController::Handle<krl::kind::Int> edited)
{
    InEditor(
        state,
        [&] {
            FillTheDocument();
            krl::CallScript(SaveState);
            std::span<uint8_t> bytes = krl::bytes(g.get(edited)).Span(0, 1);
            bytes[0] = static_cast<uint8_t>(bytes[0] + 1);
            krl::CallScript(SaveState);
            const int edit = g.historypos();
            int level = edit - 1;
            for (auto _ : state) {
                g.set_historypos(level);
                krl::CallScript(LoadState);
                level = level == edit ? edit - 1 : edit;
            }
        },
        true);
}

void UndoOfANametableEdit(benchmark::State& state) { FullDocumentUndo(state, QorController::Var::buffer_nam_nes); }
BENCHMARK(UndoOfANametableEdit)->Unit(benchmark::kMicrosecond);

void UndoOfACHREdit(benchmark::State& state) { FullDocumentUndo(state, QorController::Var::buffer_chr0_rgba); }
BENCHMARK(UndoOfACHREdit)->Unit(benchmark::kMicrosecond);

void UndoOfAPaletteEdit(benchmark::State& state) { FullDocumentUndo(state, QorController::Var::buffer_dat_nes); }
BENCHMARK(UndoOfAPaletteEdit)->Unit(benchmark::kMicrosecond);

void ResidentMemoryOf501Levels(benchmark::State& state, bool edited)
{
    InEditor(state, [&] {
        for (auto _ : state) {
            krl::CallScript(ClearHistory);
            const double before = ResidentBytes();
            for (int level = 0; level < 501; ++level) {
                if (edited)
                    EditOnePage();
                krl::CallScript(SaveState);
            }
            state.counters["MB"] = (ResidentBytes() - before) / 1e6;
        }
    });
}
BENCHMARK_CAPTURE(ResidentMemoryOf501Levels, unchanged, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResidentMemoryOf501Levels, edited, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
