#pragma once
// Four script workloads, each written once for the runtime (as compiled scripts are written) and
// once in Lua 5.4, with the same algorithm and the same answer (flood fill and RLE packing also as
// bytecode for the interpreter):
//   flood fill   a 256 x 240 grid held as an array of row arrays, walls on a fixed pattern, filled
//                from one corner through an explicit stack of coordinates
//   nested fill  the same grid filled by reading grid[y][x] of each neighbour before it is pushed,
//                on the runtime once in the typed layer and once written against the compiled-code
//                interface (RValue and the inline element reads)
//   RLE packing  1,024 bytes held in an array packed into (run length, byte) pairs appended to a
//                new array
//   text appends 100,000 appends of a two-character text, 1,000 to a line, the 100 lines kept in an
//                array
//   structs      1,000,000 structs of three members made, read and changed; every tenth is kept in
//                an array, the rest are garbage for the collector (on the runtime by member names
//                fixed in the code, reached through the variable ids the loader gives the names)
// Each run answers a checksum, so the two sides can be checked to do the same work.
//
// Collector work is timed on neither side, except in the struct workload, where both end with a
// full collection of the garbage they made: otherwise garbage is collected between runs with the
// clock stopped, and Lua's collector does not run while the clock runs.

#include <cstdint>

// Sizes shared by both sides.
constexpr int FLOOD_WIDTH = 256;
constexpr int FLOOD_HEIGHT = 240;
constexpr int RLE_BYTES = 1024;
constexpr int TEXT_LINES = 100;
constexpr int TEXT_APPENDS_PER_LINE = 1000;
constexpr int STRUCT_COUNT = 1000000;
constexpr int STRUCT_KEPT_EVERY = 10;
constexpr int APPEND_COUNT = 1024;

// ---- The runtime ----
// Memory manager, global object and collector thread, as start-up leaves them for the scripts.
void RuntimeWorkloads_Start();
// The young generation collected and the collector thread's share waited for.
void Runtime_CollectGarbage();
double Runtime_FloodFill();
double Runtime_NestedFill();
double Runtime_NestedFillCompiled();
double Runtime_RlePack();
double Runtime_TextAppends();
// The same appends through the string_concat built-in instead of +=.
double Runtime_TextConcat();
double Runtime_Structs();
// APPEND_COUNT reals appended to a new array, a[array_length(a)] = i.
double Runtime_Appends();

// ---- The bytecode interpreter ----
// The flood fill and RLE packing as bytecode, with the same algorithms and answers.
double Bytecode_FloodFill();
double Bytecode_RlePack();

// ---- Lua 5.4 ----
// Lua's collector is stopped: it runs only when asked.
void LuaWorkloads_Start();
void LuaWorkloads_Stop();
void Lua_CollectGarbage();
double Lua_FloodFill();
double Lua_NestedFill();
double Lua_RlePack();
double Lua_TextAppends();
double Lua_Structs();
