// The script workloads on the runtime, written as the application writes its scripts: definitions
// of the editor-facing layer (KRL_SCRIPT, krl::Value, the typed built-ins), run with a self the way the
// loader's link leaves them. Start-up's own steps make the world they run in.

#include "AppLayer/Krl.h"
#include "Files/Base/GC.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/MemoryManager.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Startup.h"
#include "script_workloads.h"

using krl::Value;

namespace {
CInstance* s_self = nullptr;
RValue s_rleInput;
}  // namespace

// ---- The scripts ----

// The flood fill's walls: 1 on a fixed pattern, else 0.
Value FloodGrid()
{
    Value grid = Value::Array();
    for (Value y = 0; y < FLOOD_HEIGHT; ++y) {
        Value row = Value::Array();
        for (Value x = 0; x < FLOOD_WIDTH; ++x)
            row.SetAt(x, krl::Mod(x * 7 + y * 13, 11) == 5 ? 1 : 0);
        grid.SetAt(y, row);
    }
    return grid;
}

KRL_SCRIPT(FloodFill)
{
    Value grid = FloodGrid();
    Value stack = Value::Array();
    Value top = 0;
    auto push = [&](const Value& x, const Value& y) {
        stack.SetAt(top, x);
        ++top;
        stack.SetAt(top, y);
        ++top;
    };
    push(0, 0);
    Value filled = 0;
    while (top > 0) {
        --top;
        const Value y = stack[top];
        --top;
        const Value x = stack[top];
        Value row = grid[y];
        if (row[x] != 0)
            continue;
        row.SetAt(x, 2);
        ++filled;
        if (x > 0)
            push(x - 1, y);
        if (x < FLOOD_WIDTH - 1)
            push(x + 1, y);
        if (y > 0)
            push(x, y - 1);
        if (y < FLOOD_HEIGHT - 1)
            push(x, y + 1);
    }
    result = filled;
}

KRL_SCRIPT(NestedFill)
{
    Value grid = FloodGrid();
    Value stack = Value::Array();
    Value top = 0;
    Value filled = 0;
    // A cell still 0 is filled and pushed.
    auto visit = [&](const Value& x, const Value& y) {
        if (grid[y][x] != 0)
            return;
        Value row = grid[y];
        row.SetAt(x, 2);
        ++filled;
        stack.SetAt(top, x);
        ++top;
        stack.SetAt(top, y);
        ++top;
    };
    visit(0, 0);
    while (top > 0) {
        --top;
        const Value y = stack[top];
        --top;
        const Value x = stack[top];
        if (x > 0)
            visit(x - 1, y);
        if (x < FLOOD_WIDTH - 1)
            visit(x + 1, y);
        if (y > 0)
            visit(x, y - 1);
        if (y < FLOOD_HEIGHT - 1)
            visit(x, y + 1);
    }
    result = filled;
}

KRL_SCRIPT(RlePrepare)
{
    Value input = Value::Array();
    for (Value i = 0; i < RLE_BYTES; ++i)
        input.SetAt(i, krl::Mod(krl::Div(i * i, 512), 4));
    result = input;
}

KRL_SCRIPT(RlePack)
{
    const Value input = arg(0);
    Value out = Value::Array();
    Value i = 0;
    while (i < RLE_BYTES) {
        const Value value = input[i];
        Value run = 1;
        while (i + run < RLE_BYTES && input[i + run] == value && run < 255)
            ++run;
        out.SetAt(out.ArrayLength(), run);
        out.SetAt(out.ArrayLength(), value);
        i += run;
    }
    result = out.ArrayLength();
}

namespace {

// TEXT_LINES lines of TEXT_APPENDS_PER_LINE appends each, kept in an array; the summed lengths.
template <typename Append>
Value BuildLines(Append append)
{
    const Value piece = "ab";
    Value kept = Value::Array();
    Value total = 0;
    for (Value line = 0; line < TEXT_LINES; ++line) {
        Value text = "";
        for (Value i = 0; i < TEXT_APPENDS_PER_LINE; ++i)
            append(text, piece);
        kept.SetAt(line, text);
        total += krl::string_byte_length(text);
    }
    return total;
}

}  // namespace

KRL_SCRIPT(TextAppends)
{
    result = BuildLines([](Value& text, const Value& piece) { text += piece; });
}

KRL_SCRIPT(TextConcat)
{
    result = BuildLines([](Value& text, const Value& piece) { text = krl::string_concat(text, piece); });
}

// STRUCT_COUNT structs {x, y, alive}, every STRUCT_KEPT_EVERY-th kept in an array.
KRL_SCRIPT(Structs)
{
    using krl::Field;
    Value kept = Value::Array();
    Value n = 0;
    Value sum = 0;
    for (Value i = 0; i < STRUCT_COUNT; ++i) {
        const Value s = Value::Struct();
        s.SetMember(Field<"x">, i);
        s.SetMember(Field<"y">, i * 2);
        s.SetMember(Field<"alive">, true);
        s.SetMember(Field<"x">, s.Member(Field<"x">) + s.Member(Field<"y">));
        if (s.Member(Field<"alive">))
            sum += s.Member(Field<"x">);
        if (krl::Mod(i, STRUCT_KEPT_EVERY) == 0) {
            kept.SetAt(n, s);
            ++n;
        }
    }
    result = sum + n;
}

KRL_SCRIPT(Appends)
{
    Value array = Value::Array();
    for (Value i = 0; i < APPEND_COUNT; ++i)
        array.SetAt(array.ArrayLength(), i);
    result = array.ArrayLength();
}

// ---- The nested fill against the compiled-code interface ----

namespace {

// An element of an element, read in place; the inner index converted on the inline path for reals.
const RValue& Cell(RValue& grid, const RValue& x, const RValue& y)
{
    return *Array_ElementForRead(Array_ElementForRead(&grid, y.ToInt32()), x.ToInt32());
}

void Push(RValue& stack, int* top, const RValue& value) { *Array_ElementForWrite(&stack, (*top)++) = value; }

}  // namespace

double Runtime_NestedFillCompiled()
{
    RValue grid;
    for (int y = 0; y < FLOOD_HEIGHT; ++y) {
        RValue row;
        for (int x = 0; x < FLOOD_WIDTH; ++x)
            *Array_ElementForWrite(&row, x) = RValue((x * 7 + y * 13) % 11 == 5 ? 1 : 0);
        Array_SetValue(&grid, &row, s_self, y);
    }
    RValue stack;
    int top = 0;
    double filled = 0;
    const auto visit = [&](const RValue& x, const RValue& y) {
        if (Cell(grid, x, y).ToInt32() != 0)
            return;
        *Array_ElementForWrite(Array_ElementForWrite(&grid, y.ToInt32()), x.ToInt32()) = RValue(2);
        ++filled;
        Push(stack, &top, x);
        Push(stack, &top, y);
    };
    visit(RValue(0), RValue(0));
    while (top > 0) {
        const RValue y = *Array_ElementForRead(&stack, --top);
        const RValue x = *Array_ElementForRead(&stack, --top);
        if (x.val > 0)
            visit(RValue(x.val - 1), y);
        if (x.val < FLOOD_WIDTH - 1)
            visit(RValue(x.val + 1), y);
        if (y.val > 0)
            visit(x, RValue(y.val - 1));
        if (y.val < FLOOD_HEIGHT - 1)
            visit(x, RValue(y.val + 1));
    }
    return filled;
}

// ---- Running them ----

namespace {

double Run(ScriptFunction script, RValue* argument = nullptr)
{
    RValue result;
    RValue* arguments[] = {argument};
    script(s_self, s_self, result, argument != nullptr ? 1 : 0, arguments);
    return result.ToReal();
}

}  // namespace

void RuntimeWorkloads_Start()
{
    MemoryManager_Init();
    Services_Install();
    Builtins_RegisterAll();
    // As the game-data loader does it: what it makes is born old.
    static CompiledLink link;
    krl::Program::Default().Fill(&link);
    GC_SetLoaderRunning(true);
    GameData_PrepareGlobals(&link, false);
    GameData_LinkCompiledNames(&link);
    GC_SetLoaderRunning(false);
    s_self = Object_AsInstance(GC_GetGlobalObject());
    RValue* none[] = {nullptr};
    RlePrepare(s_self, s_self, s_rleInput, 0, none);
    // Held by the global object, the input outlives the collections.
    GC_GetGlobalObject()->AddValue("rle_input", &s_rleInput, 7);
}

void Runtime_CollectGarbage()
{
    GC_Collect(0);
    GC_WaitForThread();
}

double Runtime_FloodFill() { return Run(FloodFill); }

double Runtime_NestedFill() { return Run(NestedFill); }

double Runtime_RlePack() { return Run(RlePack, &s_rleInput); }

double Runtime_TextAppends() { return Run(TextAppends); }

double Runtime_TextConcat() { return Run(TextConcat); }

// The frame ends with the collection of the young generation, all garbage by then.
double Runtime_Structs()
{
    const double answer = Run(Structs);
    Runtime_CollectGarbage();
    return answer;
}

double Runtime_Appends() { return Run(Appends); }
