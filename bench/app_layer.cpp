// Cost of the application layer against what it stands for: a typed built-in wrapper against the
// registry call it makes (goal: within 1.2x), a buffer's byte view against a raw byte array (within
// 2x; a loop that a compiler turns into vector code takes a span, checked once, within 1.1x), a
// controller variable's read and write, Real or Int, against a plain C++ member (within 3x), and the
// example editor's tile flip, a whole script call per tile, against its loop on a raw byte array.
//
// The 2x of the byte view holds per-byte access to a raw loop of its own kind, one the compiler does
// not turn into vector code: the tile mirror, 1.7x. The raw page sum is vector code, measured at 0.15
// ns a byte; the same raw loop kept scalar (GCC 12, -O2 -fno-tree-vectorize) took 2.1-2.9 µs for the
// 4096 bytes against the view's per-byte 4.9 µs, and no access that checks its buffer and index per
// byte can be vector code, since a failed check must report at that byte. So a sum is written over a
// span, the form whose goal is 1.1x (measured 1.00x); BM_BufferBytes_Sum shows what the per-byte form
// of a vector loop costs, with no goal of its own.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Editor.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Startup.h"

namespace {

// A world as the loader leaves it: the registry filled, the controller object "ctrl" with its
// instance in the current room, and the program's names resolved.
void MakeWorld()
{
    static const bool made = [] {
        Builtins_RegisterAll();
        Object_InitTable();
        Object_GetDefinition(Object_Add())->SetName("ctrl");
        static CRoom room;
        Run_SetCurrentRoom(&room);
        room.CreateInstance(0, 0, Object_Find("ctrl"));
        static CompiledLink link{};
        krl::Program::Default().Fill(&link);
        GameData_LinkCompiledNames(&link);
        return true;
    }();
    static_cast<void>(made);
}

constexpr int CHR_PAGE_BYTES = 4096;

// A CHR page in the buffer table, made once.
int PageBuffer()
{
    static const int id = [] {
        const int created = Buffer_Create(CHR_PAGE_BYTES, buffer_fixed, 1);
        for (int i = 0; i < CHR_PAGE_BYTES; ++i)
            Buffer_Get(created)->data[i] = static_cast<uint8_t>(i * 37);
        return created;
    }();
    return id;
}

// ---- Built-in calls ----

// The call compiled code makes: an index resolved once, the arguments as pointers.
void BM_RegistryCall(benchmark::State& state, const char* name, std::vector<RValue> (*makeArguments)())
{
    MakeWorld();
    const int index = Function_FindBuiltin(name);
    std::vector<RValue> arguments = makeArguments();
    std::vector<RValue*> pointers;
    for (RValue& argument : arguments)
        pointers.push_back(&argument);
    for (auto _ : state) {
        RValue result;
        Function_CallBuiltin(nullptr, nullptr, result, static_cast<int>(pointers.size()), index, pointers.data());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_RegistryCall, abs, "abs", [] { return std::vector<RValue>{RValue(-3.5)}; });
BENCHMARK_CAPTURE(
    BM_RegistryCall, string_upper, "string_upper", [] { return std::vector<RValue>{krl::Value("vornalt").Raw()}; });
BENCHMARK_CAPTURE(BM_RegistryCall, buffer_peek, "buffer_peek", [] {
    return std::vector<RValue>{RValue(PageBuffer()), RValue(100), RValue(buffer_u8)};
});

void BM_WrapperCall_abs(benchmark::State& state)
{
    MakeWorld();
    const krl::Value number(-3.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(krl::abs(number));
}
BENCHMARK(BM_WrapperCall_abs);

void BM_WrapperCall_string_upper(benchmark::State& state)
{
    MakeWorld();
    const krl::Value text("vornalt");
    for (auto _ : state)
        benchmark::DoNotOptimize(krl::string_upper(text));
}
BENCHMARK(BM_WrapperCall_string_upper);

void BM_WrapperCall_buffer_peek(benchmark::State& state)
{
    MakeWorld();
    const krl::Value page = PageBuffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(krl::buffer_peek(page, 100, buffer_u8));
}
BENCHMARK(BM_WrapperCall_buffer_peek);

// ---- Byte loops over a CHR page ----

// Every tile of the page mirrored, one after the other: the loop the tile-flip tool runs.
template <typename Bytes>
void MirrorAllTiles(Bytes& page)
{
    for (int tile = 0; tile < CHR_PAGE_BYTES / CHR_TILE_BYTES; ++tile) {
        for (int i = tile * CHR_TILE_BYTES; i < (tile + 1) * CHR_TILE_BYTES; ++i)
            page[i] = MirroredBits(page[i]);
    }
}

template <typename Bytes>
unsigned Sum(const Bytes& page)
{
    unsigned sum = 0;
    for (int i = 0; i < CHR_PAGE_BYTES; ++i)
        sum += page[i];
    return sum;
}

// The raw array's sum and the span's are this one loop, in a function that starts a 64-byte block of
// code of its own. Where an inlined loop falls against those blocks depends on all the code linked
// before it, the runtime's cold paths included, and this vector loop takes 1.6x as long where 14 of
// its 17 instructions share one block (AMD Zen 5): 480 bytes of new cold code once moved the span's
// loop there and the raw one away from it, with neither loop changed.
[[gnu::noinline, gnu::aligned(64)]] unsigned SumOfSpan(std::span<const uint8_t> page) { return Sum(page); }

void BM_RawArray_MirrorTiles(benchmark::State& state)
{
    std::array<uint8_t, CHR_PAGE_BYTES> page{};
    for (int i = 0; i < CHR_PAGE_BYTES; ++i)
        page[i] = static_cast<uint8_t>(i * 37);
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.data());
        MirrorAllTiles(page);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_RawArray_MirrorTiles);

void BM_BufferBytes_MirrorTiles(benchmark::State& state)
{
    krl::BufferBytes page = krl::bytes(PageBuffer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(page);
        MirrorAllTiles(page);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_BufferBytes_MirrorTiles);

// The same loop over one span of the page, checked once.
void BM_BufferBytesSpan_MirrorTiles(benchmark::State& state)
{
    krl::BufferBytes page = krl::bytes(PageBuffer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(page);
        std::span<uint8_t> bytes = page.Span(0, CHR_PAGE_BYTES);
        MirrorAllTiles(bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_BufferBytesSpan_MirrorTiles);

void BM_RawArray_Sum(benchmark::State& state)
{
    std::array<uint8_t, CHR_PAGE_BYTES> page{};
    for (int i = 0; i < CHR_PAGE_BYTES; ++i)
        page[i] = static_cast<uint8_t>(i * 37);
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.data());
        benchmark::DoNotOptimize(SumOfSpan(page));
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_RawArray_Sum);

void BM_BufferBytes_Sum(benchmark::State& state)
{
    const krl::BufferBytes page = krl::bytes(PageBuffer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(page);
        benchmark::DoNotOptimize(Sum(page));
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_BufferBytes_Sum);

void BM_BufferBytesSpan_Sum(benchmark::State& state)
{
    const krl::BufferBytes page = krl::bytes(PageBuffer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(page);
        benchmark::DoNotOptimize(SumOfSpan(page.Span(0, CHR_PAGE_BYTES)));
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_BufferBytesSpan_Sum);

// ---- A controller variable ----

void BM_PlainMember_ReadWrite(benchmark::State& state)
{
    struct {
        double undoPosition = 0;
    } plain;
    for (auto _ : state) {
        plain.undoPosition = plain.undoPosition + 1;
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(BM_PlainMember_ReadWrite);

void BM_Controller_ReadWrite(benchmark::State& state)
{
    MakeWorld();
    g.set_undoPosition(0);
    for (auto _ : state) {
        g.set_undoPosition(g.undoPosition() + 1);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_Controller_ReadWrite);

// An id, size, count or index: an Int variable, a real in the instance read as a whole number; its
// two conversions are what it costs beyond the Real one.
#define BENCH_INT_VARIABLES(X) X(tileCount, Int)
KRL_CONTROLLER(BenchIntController, BENCH_INT_VARIABLES)
BenchIntController counters{"ctrl"};

void BM_ControllerInt_ReadWrite(benchmark::State& state)
{
    MakeWorld();
    counters.set_tileCount(0);
    for (auto _ : state) {
        counters.set_tileCount(counters.tileCount() + 1);
        benchmark::DoNotOptimize(counters);
    }
}
BENCHMARK(BM_ControllerInt_ReadWrite);

// ---- The tile flip ----

void BM_RawArray_TileFlipLoop(benchmark::State& state)
{
    std::array<uint8_t, CHR_PAGE_BYTES> page{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.data());
        for (int tile = 0; tile < CHR_PAGE_BYTES / CHR_TILE_BYTES; ++tile) {
            for (uint8_t& row : std::span(page).subspan(tile * CHR_TILE_BYTES, CHR_TILE_BYTES))
                row = MirroredBits(row);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * CHR_PAGE_BYTES / CHR_TILE_BYTES);
}
BENCHMARK(BM_RawArray_TileFlipLoop);

// One script call per tile, as the tool calls it.
void BM_TileFlipScript(benchmark::State& state)
{
    MakeWorld();
    const krl::Value page = PageBuffer();
    for (auto _ : state) {
        for (int tile = 0; tile < CHR_PAGE_BYTES / CHR_TILE_BYTES; ++tile)
            krl::CallScript(ChrTileFlip, page, tile);
    }
    state.SetItemsProcessed(state.iterations() * CHR_PAGE_BYTES / CHR_TILE_BYTES);
}
BENCHMARK(BM_TileFlipScript);

}  // namespace
