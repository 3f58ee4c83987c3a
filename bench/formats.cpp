// The format scripts' costs: packing one nametable into its run-length stream and that stream's
// ca65 text, against the same algorithm in Lua 5.4 (Debian's liblua5.4); and LoadPPUDumpFile of a
// 16,646-byte dump, run inside the editor on the harness's game data; a text line split into its
// characters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <random>
#include <string>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "formats/Formats.h"
#include "formats/kernels/Rle.h"
#include "formats/kernels/SourceText.h"
#include "formats/kernels/TextCharacters.h"
#include "harness/InProcess.h"

namespace {

// Runs of 1 to 40 bytes of values 0 to 15: a screen of text and tiles, seeded.
std::vector<uint8_t> Nametable()
{
    std::mt19937 random(1024);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> value(0, 15);
    std::vector<uint8_t> bytes;
    while (bytes.size() < 1024)
        bytes.insert(bytes.end(), static_cast<size_t>(length(random)), static_cast<uint8_t>(value(random)));
    bytes.resize(1024);
    return bytes;
}

void RlePackAndCa65Text(benchmark::State& state)
{
    const std::vector<uint8_t> nametable = Nametable();
    for (auto _ : state) {
        const std::string text = qor::formats::Ca65Text("screen", qor::formats::RlePack(nametable), 16);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(RlePackAndCa65Text);

// A text line split into its characters, as the JASC and TBL readers split theirs: linear in its
// length (100,000 mixed one- and two-byte characters).
void TextLineCharacters(benchmark::State& state)
{
    std::string line;
    for (int n = 0; n < 50000; ++n)
        line += "a\xC3\xA9";
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::formats::TextCharacters(line).size());
}
BENCHMARK(TextLineCharacters)->Unit(benchmark::kMillisecond);

// The packer and the text in Lua, as the C++ side does them: tag, pieces, end mark, then lines.
const char* const LUA_PACKER = R"LUA(
function pack_text(nametable)
  local used, largest = {}, 0
  for i = 1, #nametable do
    local v = nametable[i]
    used[v] = true
    if v > largest then largest = v end
  end
  local tag = 255
  for v = 0, largest do
    if not used[v] then tag = v break end
  end
  local stream = {tag}
  local function literal(v)
    stream[#stream + 1] = v
    if v == tag then stream[#stream + 1] = 1 end
  end
  local n, start = #nametable, 1
  while start <= n do
    local v, stop = nametable[start], start + 1
    while stop <= n and nametable[stop] == v and (stop - start < 255 or stop == n) do stop = stop + 1 end
    local length = stop - start
    literal(v)
    if length == 2 then literal(v)
    elseif length >= 3 then stream[#stream + 1] = tag; stream[#stream + 1] = length - 1 end
    start = stop
  end
  stream[#stream + 1] = tag
  stream[#stream + 1] = 0
  local parts = {"screen:\r\n"}
  for i = 1, #stream do
    local column = (i - 1) % 16
    parts[#parts + 1] = (column == 0 and "  .byte $" or ",$") .. string.format("%02X", stream[i])
    if column == 15 then parts[#parts + 1] = "\r\n" end
  end
  return table.concat(parts)
end
)LUA";

void RlePackAndCa65TextInLua(benchmark::State& state)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_dostring(lua, LUA_PACKER) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    const std::vector<uint8_t> nametable = Nametable();
    lua_createtable(lua, 1024, 0);
    for (int i = 0; i < 1024; ++i) {
        lua_pushinteger(lua, nametable[i]);
        lua_rawseti(lua, -2, i + 1);
    }
    const int table = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_getglobal(lua, "pack_text");
        lua_rawgeti(lua, LUA_REGISTRYINDEX, table);
        lua_call(lua, 1, 1);
        benchmark::DoNotOptimize(lua_tostring(lua, -1));
        lua_pop(lua, 1);
    }
    lua_close(lua);
}
BENCHMARK(RlePackAndCa65TextInLua);

// The editor on the harness's game data, in a temporary save area holding a 16,646-byte dump.
void LoadPPUDumpOf16646Bytes(benchmark::State& state)
{
    const std::filesystem::path save
        = std::filesystem::temp_directory_path() / ("vornalt-bench-formats-" + std::to_string(getpid()));
    std::filesystem::create_directories(save);
    {
        std::ofstream dump(save / "dump.bin", std::ios::binary);
        for (int i = 0; i < 16646; ++i)
            dump.put(static_cast<char>(i * 13));
    }
    Sandbox_State().saveFolder = save.string() + "/";
    Sandbox_State().programFolder = std::filesystem::path(VORNALT_PROBE_GAME_DATA).parent_path().string() + "/";
    const qor::probe::InProcessRun run
        = qor::probe::RunInProcess({"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"}, 2, [&](int) {
              for (auto _ : state)
                  krl::CallScript(LoadPPUDumpFile, "dump.bin");
              return false;
          });
    if (run.exitCode != 0)
        state.SkipWithError("the editor did not run");
    std::filesystem::remove_all(save);
}
BENCHMARK(LoadPPUDumpOf16646Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace
