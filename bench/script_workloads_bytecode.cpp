// Flood fill and RLE packing as bytecode for the interpreter, assembled the way the interpreter's own
// tests assemble it (typed pushes, local variables and their elements, real operators, fused-friendly
// compare-and-branch sequences), with the algorithms of the compiled and Lua forms. Arrays are made by
// the array-literal built-in, as compiled array literals are.

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Code/Function_Registry.h"
#include "Files/VM/VM_Assembler_test.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Fast.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "script_workloads.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

enum Comparison : uint32_t { LESS = 1, EQUAL = 3, NOT_EQUAL = 4, GREATER = 6 };

// The assembler's words, in the few statement shapes the two workloads are written in.
struct Script {
    Assembler code;

    Script& Local(int32_t id) { return Then(code.PushLocal(id)); }
    Script& Real(double value) { return Then(code.PushD(value)); }
    Script& Argument(int32_t id) { return Then(code.PushVar(static_cast<int16_t>(VM_SCOPE_ARGUMENT), id)); }
    // The top .d becomes a value.
    Script& AsValue() { return Then(code.Conv(VM_DOUBLE, VM_VAR)); }
    // An operator on two values, or on a value and a real constant.
    Script& Op(uint32_t slot, uint32_t right) { return Then(code.Op(slot, VM_VAR, right)); }
    Script& Compare(Comparison comparison, uint32_t right) { return Then(code.Set(comparison, VM_VAR, right)); }
    Script& Mark(Label& label) { return Then(code.Mark(label)); }
    Script& B(Label& label) { return Then(code.B(label)); }
    Script& Bf(Label& label) { return Then(code.Bf(label)); }
    Script& Bt(Label& label) { return Then(code.Bt(label)); }
    Script& Ret() { return Then(code.Ret()); }
    // local = the value on the stack.
    Script& Store(int32_t local) { return Then(code.Pop(VM_SCOPE_LOCAL, local)); }
    // local = a new array.
    Script& NewArray(int32_t local)
    {
        code.Call(Function_FindBuiltin("@@NewKRLArray@@"), 0);
        return Store(local);
    }
    // local = local + amount.
    Script& Step(int32_t local, double amount) { return Local(local).Real(amount).Op(VM_ADD, VM_DOUBLE).Store(local); }
    // The value of local as an index.
    Script& Index(int32_t local) { return Local(local).Then(code.Conv(VM_VAR, VM_INT)); }
    // array[index local] = the value on the stack.
    Script& StoreAt(int32_t array, int32_t index) { return Index(index).Then(code.PopElement(VM_SCOPE_LOCAL, array)); }
    // Pushes array[index local].
    Script& At(int32_t array, int32_t index) { return Index(index).Then(code.PushElement(VM_SCOPE_LOCAL, array)); }
    // Leaves the statement for `target` unless (local <comparison> limit).
    Script& Unless(int32_t local, Comparison comparison, double limit, Label& target)
    {
        return Local(local).Real(limit).Compare(comparison, VM_DOUBLE).Bf(target);
    }

private:
    Script& Then(Assembler&) { return *this; }
};

RValue Execute(const Script& script, int32_t locals, int argc = 0, RValue* args = nullptr)
{
    const std::vector<uint8_t>& bytes = script.code.bytes;
    VMBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()), locals, argc, false);
    RValue result;
    VM_ExecBuffer(&buffer, "workload", nullptr, nullptr, &result, argc, args);
    return result;
}

// ---- Flood fill ----
enum FloodLocal : int32_t { GRID, ROW, STACK, TOP, FILLED, X, Y, FLOOD_LOCALS };

// stack[top] = the value on the stack; top = top + 1.
void PushCoordinate(Script& code)
{
    code.StoreAt(STACK, TOP).Step(TOP, 1);
}

// Pushes (x + dx, y + dy) when (coordinate <comparison> limit).
void PushNeighbour(Script& code, int32_t coordinate, Comparison comparison, double limit, double dx, double dy)
{
    Label skip;
    code.Unless(coordinate, comparison, limit, skip);
    code.Local(X);
    if (dx != 0)
        code.Real(dx).Op(VM_ADD, VM_DOUBLE);
    PushCoordinate(code);
    code.Local(Y);
    if (dy != 0)
        code.Real(dy).Op(VM_ADD, VM_DOUBLE);
    PushCoordinate(code);
    code.Mark(skip);
}

Script FloodFill()
{
    Script code;
    Label rows, rowsDone, cells, cellsDone, wall, cellDone, fill, fillDone;
    // The grid: 1 where (x * 7 + y * 13) mod 11 is 5, else 0.
    code.NewArray(GRID).Real(0).AsValue().Store(Y);
    code.Mark(rows).Unless(Y, LESS, FLOOD_HEIGHT, rowsDone);
    code.NewArray(ROW).Real(0).AsValue().Store(X);
    code.Mark(cells).Unless(X, LESS, FLOOD_WIDTH, cellsDone);
    code.Local(X).Real(7).Op(VM_MUL, VM_DOUBLE).Local(Y).Real(13).Op(VM_MUL, VM_DOUBLE);
    code.Op(VM_ADD, VM_VAR).Real(11).Op(VM_MOD, VM_DOUBLE);
    code.Real(5).Compare(EQUAL, VM_DOUBLE).Bf(wall);
    code.Real(1).AsValue().StoreAt(ROW, X).B(cellDone);
    code.Mark(wall).Real(0).AsValue().StoreAt(ROW, X);
    code.Mark(cellDone).Step(X, 1).B(cells);
    code.Mark(cellsDone).Local(ROW).StoreAt(GRID, Y).Step(Y, 1).B(rows);
    code.Mark(rowsDone);

    // The fill from (0, 0) through an explicit stack of coordinates.
    code.NewArray(STACK).Real(0).AsValue().Store(TOP);
    code.Real(0).AsValue();
    PushCoordinate(code);
    code.Real(0).AsValue();
    PushCoordinate(code);
    code.Real(0).AsValue().Store(FILLED);
    code.Mark(fill).Unless(TOP, GREATER, 0, fillDone);
    code.Step(TOP, -1).At(STACK, TOP).Store(Y);
    code.Step(TOP, -1).At(STACK, TOP).Store(X);
    code.At(GRID, Y).Store(ROW);
    code.At(ROW, X).Real(0).Compare(NOT_EQUAL, VM_DOUBLE).Bt(fill);
    code.Real(2).AsValue().StoreAt(ROW, X).Step(FILLED, 1);
    PushNeighbour(code, X, GREATER, 0, -1, 0);
    PushNeighbour(code, X, LESS, FLOOD_WIDTH - 1, 1, 0);
    PushNeighbour(code, Y, GREATER, 0, 0, -1);
    PushNeighbour(code, Y, LESS, FLOOD_HEIGHT - 1, 0, 1);
    code.B(fill);
    code.Mark(fillDone).Local(FILLED).Ret();
    return code;
}

// ---- RLE packing ----
enum RleLocal : int32_t { INPUT, OUT, N, I, VALUE, RUN, AHEAD, RLE_LOCALS };

// The input bytes: ((i * i) div 512) mod 4, the quotient taken as (t - t mod 512) / 512.
Script RlePrepare()
{
    Script code;
    Label bytes, done;
    code.NewArray(INPUT).Real(0).AsValue().Store(I);
    code.Mark(bytes).Unless(I, LESS, RLE_BYTES, done);
    code.Local(I).Local(I).Op(VM_MUL, VM_VAR).Store(AHEAD);
    code.Local(AHEAD).Local(AHEAD).Real(512).Op(VM_MOD, VM_DOUBLE).Op(VM_SUB, VM_VAR);
    code.Real(512).Op(VM_DIV, VM_DOUBLE).Real(4).Op(VM_MOD, VM_DOUBLE);
    code.StoreAt(INPUT, I).Step(I, 1).B(bytes);
    code.Mark(done).Local(INPUT).Ret();
    return code;
}

// The input comes as the first argument; the answer is the number of elements packed.
Script RlePack()
{
    Script code;
    Label pairs, done, runs, runDone;
    const int32_t argument0 = Variable_BuiltIn_InstanceCount() + 2;
    code.Argument(argument0).Store(INPUT).NewArray(OUT).Real(0).AsValue().Store(N).Real(0).AsValue().Store(I);
    code.Mark(pairs).Unless(I, LESS, RLE_BYTES, done);
    code.At(INPUT, I).Store(VALUE).Real(1).AsValue().Store(RUN);
    code.Mark(runs).Local(I).Local(RUN).Op(VM_ADD, VM_VAR).Store(AHEAD);
    code.Unless(AHEAD, LESS, RLE_BYTES, runDone);
    code.At(INPUT, AHEAD).Local(VALUE).Compare(EQUAL, VM_VAR).Bf(runDone);
    code.Unless(RUN, LESS, 255, runDone);
    code.Step(RUN, 1).B(runs);
    code.Mark(runDone).Local(RUN).StoreAt(OUT, N).Step(N, 1);
    code.Local(VALUE).StoreAt(OUT, N).Step(N, 1);
    code.Local(I).Local(RUN).Op(VM_ADD, VM_VAR).Store(I).B(pairs);
    code.Mark(done).Local(N).Ret();
    return code;
}

struct Workloads {
    Script flood = FloodFill();
    Script rle = RlePack();
    RValue rleInput;
};

Workloads& Bytecode()
{
    static Workloads* workloads = nullptr;
    if (workloads == nullptr) {
        workloads = new Workloads;
        workloads->rleInput = Execute(RlePrepare(), RLE_LOCALS);
        // Held by the global object, the input outlives the collections.
        GC_GetGlobalObject()->AddValue("bytecode_rle_input", &workloads->rleInput, 7);
    }
    return *workloads;
}

}  // namespace

double Bytecode_FloodFill() { return Execute(Bytecode().flood, FLOOD_LOCALS).val; }

double Bytecode_RlePack()
{
    RValue input = Bytecode().rleInput;
    return Execute(Bytecode().rle, RLE_LOCALS, 1, &input).val;
}
