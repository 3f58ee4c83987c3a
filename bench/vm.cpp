// The bytecode interpreter against Lua 5.4 on the same logic: a 10,000,000-step loop over locals and
// recursive fib(27); the same loop with each value turned to an int and back, as an array index is;
// a million stores into a local array and the sum of its elements read back; and the cost of one
// built-in call from bytecode.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "Files/Code/Function_Registry.h"
#include "Files/Script/Script.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Opcodes.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

// A few instruction words, enough for the workloads.
struct Code {
    std::vector<uint32_t> words;
    int32_t Here() const { return static_cast<int32_t>(words.size() * 4); }
    Code& Add(uint32_t word)
    {
        words.push_back(word);
        return *this;
    }
    Code& PushD(double value)
    {
        uint32_t halves[2];
        std::memcpy(halves, &value, 8);
        return Add(0xC0000000u).Add(halves[0]).Add(halves[1]);
    }
    Code& PushLocal(int id) { return Add(0xC1050000u | 0xFFF9).Add(static_cast<uint32_t>(id) | 0xA0000000u); }
    Code& PopLocal(int id) { return Add(0xC555FFF9u).Add(static_cast<uint32_t>(id) | 0xA0000000u); }
    // An element of local `id`; its index, an int, is on the stack (for a store, above the value).
    Code& PushLocalElement(int id) { return Add(0xC005FFF9u).Add(static_cast<uint32_t>(id) | 0x20000000u); }
    Code& PopLocalElement(int id) { return Add(0xC555FFF9u).Add(static_cast<uint32_t>(id) | 0x20000000u); }
    Code& PushArgument(int id) { return Add(0xC005FFF1u).Add(static_cast<uint32_t>(id) | 0xA0000000u); }
    Code& Branch(uint32_t opcode, int32_t target)
    {
        const int32_t at = Here();
        return Add(opcode << 24 | (static_cast<uint32_t>((target - at) / 4) & 0x7FFFFF));
    }
    int32_t Size() const { return Here(); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(words.data()); }
};

constexpr uint32_t ADD_VD = 0x0C500000u;     // add: left .v, right .d
constexpr uint32_t SUB_VD = 0x0D500000u;     // sub: left .v, right .d
constexpr uint32_t LESS_VD = 0x15500100u;    // set kind 1: left .v < right .d
constexpr uint32_t LESSEQ_VD = 0x15500200u;  // set kind 2
constexpr uint32_t ADD_VV = 0x0C550000u;
constexpr uint32_t CONV_DV = 0x07500000u;
constexpr uint32_t CONV_VI = 0x07250000u;
constexpr uint32_t CONV_IV = 0x07520000u;
constexpr uint32_t RET_V = 0x9C050000u;

double RunBuffer(const Code& code)
{
    VMBuffer buffer(code.Bytes(), code.Size(), 4, 0, false);
    RValue result;
    VM_ExecBuffer(&buffer, "bench", nullptr, nullptr, &result, 0, nullptr);
    return result.val;
}

// s = 0; i = 0; while (i < n) { s = s + i; i = i + 1 } return s, with i turned to an int and back
// for the sum when convert is set.
Code LocalLoop(double n, bool convert = false)
{
    Code code;
    code.PushD(0).Add(CONV_DV).PopLocal(0).PushD(0).Add(CONV_DV).PopLocal(1);
    const int32_t test = code.Here();
    code.PushLocal(1).PushD(n).Add(LESS_VD);
    const size_t exitBranch = code.words.size();
    code.Add(0);
    code.PushLocal(0).PushLocal(1);
    if (convert)
        code.Add(CONV_VI).Add(CONV_IV);
    code.Add(ADD_VV).PopLocal(0);
    code.PushLocal(1).PushD(1).Add(ADD_VD).PopLocal(1).Branch(0xB6, test);
    const int32_t end = code.Here();
    code.words[exitBranch] = 0xB8u << 24 | static_cast<uint32_t>((end - static_cast<int32_t>(exitBranch * 4)) / 4);
    code.PushLocal(0).Add(RET_V);
    return code;
}

// a[i] = i for i < n, then s = s + a[i] for i < n; return s. Locals: a 0, i 1, s 2.
Code ArrayLoop(double n)
{
    Code code;
    const auto loop = [&](auto body) {
        code.PushD(0).Add(CONV_DV).PopLocal(1);
        const int32_t test = code.Here();
        code.PushLocal(1).PushD(n).Add(LESS_VD);
        const size_t exitBranch = code.words.size();
        code.Add(0);
        body();
        code.PushLocal(1).PushD(1).Add(ADD_VD).PopLocal(1).Branch(0xB6, test);
        const int32_t end = code.Here();
        code.words[exitBranch] = 0xB8u << 24 | static_cast<uint32_t>((end - static_cast<int32_t>(exitBranch * 4)) / 4);
    };
    loop([&] { code.PushLocal(1).PushLocal(1).Add(CONV_VI).PopLocalElement(0); });
    code.PushD(0).Add(CONV_DV).PopLocal(2);
    loop([&] { code.PushLocal(2).PushLocal(1).Add(CONV_VI).PushLocalElement(0).Add(ADD_VV).PopLocal(2); });
    code.PushLocal(2).Add(RET_V);
    return code;
}

void BM_VMLocalLoop(benchmark::State& state)
{
    const Code code = LocalLoop(10000000);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBuffer(code));
}
BENCHMARK(BM_VMLocalLoop)->Unit(benchmark::kMillisecond);

void BM_VMLocalLoopThroughInts(benchmark::State& state)
{
    const Code code = LocalLoop(10000000, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBuffer(code));
}
BENCHMARK(BM_VMLocalLoopThroughInts)->Unit(benchmark::kMillisecond);

double RunLua(const char* source)
{
    lua_State* lua = luaL_newstate();
    luaL_dostring(lua, source);
    const double result = lua_tonumber(lua, -1);
    lua_close(lua);
    return result;
}

void BM_VMArrayLoop(benchmark::State& state)
{
    const Code code = ArrayLoop(1000000);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBuffer(code));
}
BENCHMARK(BM_VMArrayLoop)->Unit(benchmark::kMillisecond);

void BM_LuaArrayLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLua("local a, s = {}, 0 for i = 0, 999999 do a[i + 1] = i end "
                                        "for i = 0, 999999 do s = s + a[i + 1] end return s"));
}
BENCHMARK(BM_LuaArrayLoop)->Unit(benchmark::kMillisecond);

void BM_LuaLocalLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLua("local s, i = 0, 0 while i < 10000000 do s = s + i i = i + 1 end return s"));
}
BENCHMARK(BM_LuaLocalLoop)->Unit(benchmark::kMillisecond);

// fib(n): n <= 1 ? n : fib(n - 1) + fib(n - 2), as script 0 reading argument0.
class FibScript {
public:
    FibScript()
    {
        // "argument" is the id after the instance built-ins, argument0 the next.
        const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
        Code& code = m_code;
        code.PushArgument(argument0).PushD(1).Add(LESSEQ_VD);
        const size_t recurse = code.words.size();
        code.Add(0);
        code.PushArgument(argument0).Add(RET_V);
        const int32_t target = code.Here();
        code.words[recurse] = 0xB8u << 24 | static_cast<uint32_t>((target - static_cast<int32_t>(recurse * 4)) / 4);
        code.PushArgument(argument0).PushD(1).Add(SUB_VD).Add(0xD9020001u).Add(100000);
        code.PushArgument(argument0).PushD(2).Add(SUB_VD).Add(0xD9020001u).Add(100000);
        code.Add(ADD_VV).Add(RET_V);
        std::vector<VMCodeRecord> records(1);
        records[0] = {m_code.Bytes(), m_code.Size(), 0, 1};
        VM_SetCodeRecords(std::move(records));
        // The script chunk: one slot {name, code index 0}.
        const char name[] = "fib";
        auto put = [this](uint32_t value) {
            for (int i = 0; i < 4; ++i)
                m_chunk.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        put(1);
        put(8);
        put(16);
        put(0);
        m_chunk.insert(m_chunk.end(), name, name + sizeof name);
        Script_Init();
        Script_Load(m_chunk.data(), static_cast<uint32_t>(m_chunk.size()), 0, static_cast<uint32_t>(m_chunk.size()));
        Script_Prepare({});
    }
    ~FibScript()
    {
        Script_Free();
        VM_ClearCodeSource();
    }

private:
    Code m_code;
    std::vector<uint8_t> m_chunk;
};

void BM_VMFib27(benchmark::State& state)
{
    FibScript script;
    Code call;
    call.PushD(27).Add(CONV_DV).Add(0xD9020001u).Add(100000).Add(RET_V);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunBuffer(call));
}
BENCHMARK(BM_VMFib27)->Unit(benchmark::kMillisecond);

void BM_LuaFib27(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLua(
            "local function fib(n) if n <= 1 then return n end return fib(n - 1) + fib(n - 2) end return fib(27)"));
}
BENCHMARK(BM_LuaFib27)->Unit(benchmark::kMillisecond);

void ReturnsOne(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 1.0; }

// 1,000,000 calls of a built-in with one argument, each result dropped: eight calls a loop step, so
// the time per item is mostly the call's.
void BM_VMBuiltinCall(benchmark::State& state)
{
    int index = Function_FindBuiltin("bench_returns_one");
    if (index < 0) {
        Function_Add("bench_returns_one", ReturnsOne, 1, 0);
        index = Function_FindBuiltin("bench_returns_one");
    }
    Code code;
    code.PushD(0).Add(CONV_DV).PopLocal(0);
    const int32_t test = code.Here();
    code.PushLocal(0).PushD(125000).Add(LESS_VD);
    const size_t exitBranch = code.words.size();
    code.Add(0);
    for (int call = 0; call < 8; ++call)
        code.PushLocal(0).Add(0xD9020001u).Add(static_cast<uint32_t>(index)).Add(0x9E050000u);
    code.PushLocal(0).PushD(1).Add(ADD_VD).PopLocal(0).Branch(0xB6, test);
    const int32_t end = code.Here();
    code.words[exitBranch] = 0xB8u << 24 | static_cast<uint32_t>((end - static_cast<int32_t>(exitBranch * 4)) / 4);
    for (auto _ : state)
        RunBuffer(code);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_VMBuiltinCall)->Unit(benchmark::kMillisecond);

}  // namespace
