// Cost of the application layer against what it stands for: a typed built-in wrapper against the
// registry call it makes (goal: within 1.2x), a buffer's byte view against a raw byte array (within
// 2x; a loop that a compiler turns into vector code takes a span, checked once), and a controller
// variable's read and write against a plain C++ member (within 3x).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "AppLayer/Krl.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Function/Function_Registry.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/GameData/GameDataLog.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Startup.h"

namespace {

// ---- Built-in calls ----

void RegisterBuiltins()
{
    if (Function_Count() > 0)
        return;
    GameData_SetLogSink([](Console, const char*) {});
    Builtins_RegisterAll();
}

// The call compiled code makes: an index resolved once, the arguments as pointers.
void BM_RegistryCall(benchmark::State& state, const char* name, std::vector<RValue> arguments)
{
    RegisterBuiltins();
    const int index = Function_FindBuiltin(name);
    std::vector<RValue*> pointers;
    for (RValue& argument : arguments)
        pointers.push_back(&argument);
    for (auto _ : state) {
        RValue result;
        Function_CallBuiltin(nullptr, nullptr, result, static_cast<int>(pointers.size()), index, pointers.data());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(BM_RegistryCall, abs, "abs", {RValue(-3.5)});
BENCHMARK_CAPTURE(BM_RegistryCall, string_upper, "string_upper", {krl::Value("vornalt").Raw()});

void BM_WrapperCall_abs(benchmark::State& state)
{
    RegisterBuiltins();
    const krl::Value number(-3.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(krl::abs(number));
}
BENCHMARK(BM_WrapperCall_abs);

void BM_WrapperCall_string_upper(benchmark::State& state)
{
    RegisterBuiltins();
    const krl::Value text("vornalt");
    for (auto _ : state)
        benchmark::DoNotOptimize(krl::string_upper(text));
}
BENCHMARK(BM_WrapperCall_string_upper);

// ---- Byte loops over a CHR page ----

constexpr int CHR_PAGE_BYTES = 4096;
constexpr int TILE_BYTES = 16;

uint8_t Mirrored(uint8_t bits)
{
    bits = static_cast<uint8_t>((bits & 0xF0) >> 4 | (bits & 0x0F) << 4);
    bits = static_cast<uint8_t>((bits & 0xCC) >> 2 | (bits & 0x33) << 2);
    return static_cast<uint8_t>((bits & 0xAA) >> 1 | (bits & 0x55) << 1);
}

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

// Every tile of the page mirrored, one after the other: the loop the tile-flip tool runs.
template <typename Bytes>
void MirrorAllTiles(Bytes& page)
{
    for (int tile = 0; tile < CHR_PAGE_BYTES / TILE_BYTES; ++tile) {
        for (int i = tile * TILE_BYTES; i < (tile + 1) * TILE_BYTES; ++i)
            page[i] = Mirrored(page[i]);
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

void BM_RawArray_Sum(benchmark::State& state)
{
    std::array<uint8_t, CHR_PAGE_BYTES> page{};
    for (int i = 0; i < CHR_PAGE_BYTES; ++i)
        page[i] = static_cast<uint8_t>(i * 37);
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.data());
        benchmark::DoNotOptimize(Sum(page));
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
        benchmark::DoNotOptimize(Sum(page.Span(0, CHR_PAGE_BYTES)));
    }
    state.SetBytesProcessed(state.iterations() * CHR_PAGE_BYTES);
}
BENCHMARK(BM_BufferBytesSpan_Sum);

// ---- A controller variable ----

#define BENCH_CONTROLLER_VARIABLES(X) X(chrTile, Real)
KRL_CONTROLLER(BenchController, BENCH_CONTROLLER_VARIABLES)

void BM_PlainMember_ReadWrite(benchmark::State& state)
{
    struct {
        double chrTile = 0;
    } g;
    for (auto _ : state) {
        g.chrTile = g.chrTile + 1;
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_PlainMember_ReadWrite);

// A world of one controller object and its instance in the current room; the loader's step for the
// variable records.
void BM_Controller_ReadWrite(benchmark::State& state)
{
    Object_InitTable();
    const int32_t objectIndex = Object_Add();
    Object_GetDefinition(objectIndex)->SetName("ctrl");
    CRoom room;
    Run_SetCurrentRoom(&room);
    room.CreateInstance(0, 0, objectIndex);
    krl::Program program;
    BenchController g{"ctrl", program};
    CompiledLink link{};
    program.Fill(&link);
    GameData_LinkCompiledNames(&link);
    g.set_chrTile(0);

    for (auto _ : state) {
        g.set_chrTile(g.chrTile() + 1);
        benchmark::DoNotOptimize(g);
    }
    Run_SetCurrentRoom(nullptr);
}
BENCHMARK(BM_Controller_ReadWrite);

}  // namespace
