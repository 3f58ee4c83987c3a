// The script workloads in Lua 5.4, run by the interpreter Debian ships (liblua5.4-dev). Indexes
// start at 1 in Lua; the algorithms are otherwise those of the runtime's side.

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "script_workloads.h"

namespace {

// Runs the Lua side of the script workloads: one interpreter state, held in s_lua, loads the
// script text once, and the exported functions then call its global functions by name. Each call
// goes through CallNumber, which passes numbers in and takes one number out, so a workload's
// answer can be compared as a double. LuaWorkloads_Start has to come first, because it creates the
// state, defines the scripts and fills the input that rle_pack reads. It leaves automatic
// collection off, so garbage stays until Lua_CollectGarbage, the collection inside structs, or
// LuaWorkloads_Stop frees it.
lua_State* s_lua = nullptr;

// Running this text only defines globals. flood_fill marks a cell when it is popped, so a cell can
// be on the stack more than once and later copies are dropped; nested_fill marks before pushing,
// so a cell is pushed once. Both push x, then y, and must pop y first. The wall test makes x = 8,
// y = 1 a wall: 7 * 7 % 11 = 5. rle_prepare starts with 23 zeros, since 22 * 22 // 512 is 0 and 23
// * 23 // 512 is 1, so rle_pack's first pair is 23, 0.
const char* const WORKLOADS = R"LUA(
function flood_fill(width, height)
  local grid = {}
  for y = 1, height do
    local row = {}
    for x = 1, width do
      if ((x - 1) * 7 + (y - 1) * 13) % 11 == 5 then row[x] = 1 else row[x] = 0 end
    end
    grid[y] = row
  end
  local stack, top = {}, 0
  top = top + 1; stack[top] = 1
  top = top + 1; stack[top] = 1
  local filled = 0
  while top > 0 do
    local y = stack[top]; top = top - 1
    local x = stack[top]; top = top - 1
    local row = grid[y]
    if row[x] == 0 then
      row[x] = 2
      filled = filled + 1
      if x > 1 then top = top + 1; stack[top] = x - 1; top = top + 1; stack[top] = y end
      if x < width then top = top + 1; stack[top] = x + 1; top = top + 1; stack[top] = y end
      if y > 1 then top = top + 1; stack[top] = x; top = top + 1; stack[top] = y - 1 end
      if y < height then top = top + 1; stack[top] = x; top = top + 1; stack[top] = y + 1 end
    end
  end
  return filled
end

function nested_fill(width, height)
  local grid = {}
  for y = 1, height do
    local row = {}
    for x = 1, width do
      if ((x - 1) * 7 + (y - 1) * 13) % 11 == 5 then row[x] = 1 else row[x] = 0 end
    end
    grid[y] = row
  end
  local stack, top = {}, 0
  grid[1][1] = 2
  local filled = 1
  top = top + 1; stack[top] = 1
  top = top + 1; stack[top] = 1
  while top > 0 do
    local y = stack[top]; top = top - 1
    local x = stack[top]; top = top - 1
    if x > 1 and grid[y][x - 1] == 0 then
      grid[y][x - 1] = 2; filled = filled + 1; top = top + 1; stack[top] = x - 1; top = top + 1; stack[top] = y
    end
    if x < width and grid[y][x + 1] == 0 then
      grid[y][x + 1] = 2; filled = filled + 1; top = top + 1; stack[top] = x + 1; top = top + 1; stack[top] = y
    end
    if y > 1 and grid[y - 1][x] == 0 then
      grid[y - 1][x] = 2; filled = filled + 1; top = top + 1; stack[top] = x; top = top + 1; stack[top] = y - 1
    end
    if y < height and grid[y + 1][x] == 0 then
      grid[y + 1][x] = 2; filled = filled + 1; top = top + 1; stack[top] = x; top = top + 1; stack[top] = y + 1
    end
  end
  return filled
end

rle_input = {}
function rle_prepare(count)
  for i = 1, count do
    local k = i - 1
    rle_input[i] = ((k * k) // 512) % 4
  end
end

function rle_pack(count)
  local input, out, n = rle_input, {}, 0
  local i = 1
  while i <= count do
    local value = input[i]
    local run = 1
    while i + run <= count and input[i + run] == value and run < 255 do run = run + 1 end
    n = n + 1; out[n] = run
    n = n + 1; out[n] = value
    i = i + run
  end
  return #out
end

function text_appends(lines, appends)
  local kept = {}
  local total = 0
  for l = 1, lines do
    local s = ""
    for i = 1, appends do s = s .. "ab" end
    kept[l] = s
    total = total + #s
  end
  return total
end

function structs(count, keepEvery)
  local kept, n = {}, 0
  local sum = 0
  for i = 0, count - 1 do
    local s = {x = i, y = i * 2, alive = true}
    s.x = s.x + s.y
    if s.alive then sum = sum + s.x end
    if i % keepEvery == 0 then n = n + 1; kept[n] = s end
  end
  kept = nil
  collectgarbage("collect")
  return sum + n
end
)LUA";

// Expects the arguments in the order of the script's parameters. They arrive as floats, but the
// scripts' loops still count in integers, because Lua 5.4 goes by the type of the start and step.
double CallNumber(const char* function, int argumentCount, const double* arguments)
{
    // The function must lie below its arguments on the stack; lua_pcall removes them all and
    // leaves one result or the error message.
    lua_getglobal(s_lua, function);
    for (int i = 0; i < argumentCount; ++i)
        lua_pushnumber(s_lua, arguments[i]);
    // A failing script ends the process, so no made-up answer reaches the results.
    if (lua_pcall(s_lua, argumentCount, 1, 0) != LUA_OK) {
        std::fprintf(stderr, "Lua %s: %s\n", function, lua_tostring(s_lua, -1));
        std::exit(1);
    }
    // A function that returns nothing, such as rle_prepare, leaves nil here, which reads as 0.
    const double result = lua_tonumber(s_lua, -1);
    // Keeps the stack level, so repeated calls do not grow it.
    lua_pop(s_lua, 1);
    return result;
}

}  // namespace

void LuaWorkloads_Start()
{
    s_lua = luaL_newstate();
    // The structs script needs collectgarbage from the base library.
    luaL_openlibs(s_lua);
    if (luaL_dostring(s_lua, WORKLOADS) != LUA_OK) {
        std::fprintf(stderr, "Lua workloads: %s\n", lua_tostring(s_lua, -1));
        std::exit(1);
    }
    const double count = RLE_BYTES;
    CallNumber("rle_prepare", 1, &count);
    // Stops only the automatic steps; explicit full collections still run. Coming last, it lets
    // loading and preparation run with the collector on.
    lua_gc(s_lua, LUA_GCSTOP);
}

void Lua_CollectGarbage() { lua_gc(s_lua, LUA_GCCOLLECT); }

void LuaWorkloads_Stop()
{
    lua_close(s_lua);
    s_lua = nullptr;
}

double Lua_FloodFill()
{
    const double size[] = {FLOOD_WIDTH, FLOOD_HEIGHT};
    return CallNumber("flood_fill", 2, size);
}

double Lua_NestedFill()
{
    const double size[] = {FLOOD_WIDTH, FLOOD_HEIGHT};
    return CallNumber("nested_fill", 2, size);
}

// Passes the same count as rle_prepare got; a larger one would run into nil elements past the
// prepared input.
double Lua_RlePack()
{
    const double count = RLE_BYTES;
    return CallNumber("rle_pack", 1, &count);
}

// The answer is lines * appends * 2, as each append adds the two bytes of "ab": 3 lines of 4
// appends would give 24.
double Lua_TextAppends()
{
    const double sizes[] = {TEXT_LINES, TEXT_APPENDS_PER_LINE};
    return CallNumber("text_appends", 2, sizes);
}

// Each struct adds 3 * i to the sum, and the number kept is added at the end: 5 structs with every
// 2nd kept would give 30 + 3 = 33. The script's own full collection is part of the call.
double Lua_Structs()
{
    const double sizes[] = {STRUCT_COUNT, STRUCT_KEPT_EVERY};
    return CallNumber("structs", 2, sizes);
}
