// The same small scripts, assembled as bytecode and written as compiled functions, give the same
// result, the same instance variable and the same reports.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Base/GC.h"
#include "Files/Code/With.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/Value/Struct.h"
#include "Files/Value/ValueMakers_test.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"
#include "Files/WorldFunction/Function_Event.h"
#include "Files/WorldFunction/StructBuiltins.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

// Call number of script 0; script n is called as SCRIPT + n.
constexpr int32_t SCRIPT = 100000;
constexpr double HP_BEFORE = 3.0;

// The slots of "hp", "score", "code" and "method", set by the fixture; compiled code names its variables by slot.
int s_hp = -1;
// File-level variables because compiled scripts are plain functions and cannot reach the fixture's
// members. They stay -1 until SetUp has run, so code that uses them must be assembled after it.
int s_score = -1;
int s_code = -1;
int s_method = -1;
// Registry indexes of the built-ins both forms call.
int s_eventUser = -1;
// The bytecode passes these to Call, and the compiled scripts pass the same indexes to
// CallBuiltin, so both forms reach the same built-in.
int s_eventPerform = -1;
int s_newObject = -1;
int s_tryHook = -1;
int s_throw = -1;
// Script 1 throws its argument, script 2 is a method body; the code unit after the scripts' is a
// user event.
constexpr int32_t THROWER = SCRIPT + 1;
// An index for Script_Get, counted from 0, unlike THROWER, which is a call number.
constexpr int32_t METHOD_BODY = 2;
// Three scripts take the units FIRST_SCRIPT_CODE to FIRST_SCRIPT_CODE + 2. Adding a script to
// MakeCaseScripts moves the event's unit and this constant with it.
constexpr int32_t USER_EVENT_UNIT = vm_test::FIRST_SCRIPT_CODE + 3;
// User event n is event number 10 + n of type EVENT_OTHER.
constexpr int32_t EVENT_USER_FIRST = 10;

// Variable id of the first argument in scope -15; the following arguments have the following ids.
// It is a function so that the count is read when code is assembled, not during static
// initialization.
int Argument0() { return Variable_BuiltIn_InstanceCount() + 2; }

// Goes straight to the object's slot, so the compiled scripts and the checks after a run read hp
// in the same way.
RValue ReadHp(CInstance* self)
{
    RValue value;
    Variable_GetOnObject(Instance_AsObject(self), s_hp, ARRAY_INDEX_NONE, &value, false, false);
    return value;
}

void WriteHp(CInstance* self, const RValue& value)
{
    Variable_SetOnObject(Instance_AsObject(self), s_hp, ARRAY_INDEX_NONE, &value);
}

// A built-in called as compiled code calls it; its result.
RValue CallBuiltin(CInstance* self, CInstance* other, int index, std::vector<RValue> args)
{
    // The built-in takes an array of pointers. They point into args, a copy owned by this call,
    // whose size no longer changes, so they stay valid until it returns.
    std::vector<RValue*> pointers;
    for (RValue& argument : args)
        pointers.push_back(&argument);
    RValue result;
    Function_CallBuiltin(self, other, result, static_cast<int>(args.size()), index, pointers.data());
    return result;
}

// Pushes a real as a value: a built-in's argument.
Assembler& PushValue(Assembler& code, double value) { return code.PushD(value).Conv(VM_DOUBLE, VM_VAR); }

// ---- ((7 * 3) - 4) / 2 mod 5 on typed reals ----
Assembler TypedArithmetic()
{
    // 21, 17, 8.5, and 8.5 mod 5 leaves 3.5. The operands stay typed doubles up to the last
    // conversion, which makes the value that Ret answers.
    Assembler code;
    code.PushD(7).PushD(3).Op(VM_MUL, VM_DOUBLE, VM_DOUBLE).PushD(4).Op(VM_SUB, VM_DOUBLE, VM_DOUBLE);
    code.PushD(2).Op(VM_DIV, VM_DOUBLE, VM_DOUBLE).PushD(5).Op(VM_MOD, VM_DOUBLE, VM_DOUBLE);
    code.Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}
// Stands against both the typed and the dynamic bytecode, since the three must all give 3.5.
RValue& CompiledArithmetic(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Arithmetic", self, result);
    result = ((RValue(7.0) * RValue(3.0) - RValue(4.0)) / RValue(2.0)) % RValue(5.0);
    return result;
}

// ---- The same on values held in locals, in the dynamic mode ----
Assembler DynamicArithmetic()
{
    Assembler code;
    // Locals are scope -7. The 7 goes to local 0 and the 3 to local 1, and the last argument 1 of
    // each Op below is what selects the dynamic mode.
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0).PushD(3).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 1);
    code.PushLocal(0).PushLocal(1).Op(VM_MUL, VM_VAR, VM_VAR, 1);
    code.PushD(4).Conv(VM_DOUBLE, VM_VAR).Op(VM_SUB, VM_VAR, VM_VAR, 1);
    code.PushD(2).Conv(VM_DOUBLE, VM_VAR).Op(VM_DIV, VM_VAR, VM_VAR, 1);
    code.PushD(5).Conv(VM_DOUBLE, VM_VAR).Op(VM_MOD, VM_VAR, VM_VAR, 1).Ret();
    return code;
}

// ---- int32 and int64 additions that wrap ----
Assembler Int32Wrap()
{
    Assembler code;
    // Returned as it stands: "conv" to a value would make the int32 a real.
    code.PushInt(2147483647).PushInt(1).Op(VM_ADD, VM_INT, VM_INT).Ret(VM_INT);
    return code;
}
// The wrapped sum is -2147483648. Describe prints the kind too, so a result widened to a real
// would fail even with an equal number.
RValue& CompiledInt32Wrap(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Int32Wrap", self, result);
    result = Int32(2147483647) + Int32(1);
    return result;
}
Assembler Int64Wrap()
{
    Assembler code;
    // Unlike an int32, an int64 keeps its kind through the conversion to a value: the expected
    // result is int64 -9223372036854775808.
    code.PushLong(INT64_MAX).PushLong(1).Op(VM_ADD, VM_LONG, VM_LONG).Conv(VM_LONG, VM_VAR).Ret();
    return code;
}
RValue& CompiledInt64Wrap(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Int64Wrap", self, result);
    result = Int64(INT64_MAX) + Int64(1);
    return result;
}

// ---- Strings: "ab" + "cd" through a local ----
Assembler StringJoin()
{
    Assembler code;
    // String operands are indexes into the table set in SetUp: 0 is "ab" and 1 is "cd". Reordering
    // that table changes this script.
    code.PushString(0).Conv(VM_STRING, VM_VAR).Pop(-7, 0);
    code.PushLocal(0).PushString(1).Conv(VM_STRING, VM_VAR).Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}
RValue& CompiledStringJoin(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_StringJoin", self, result);
    const RValue first = Text("ab");
    result = first + Text("cd");
    return result;
}

// ---- Locals: s = 0; for (i = 0; i < 10; i++) s += i ----
Assembler LocalsLoop()
{
    Assembler code;
    Label test;
    Label done;
    code.PushD(0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0).PushD(0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 1);
    // Comparison 1 is "less than". The test stands at the top, so Bf leaves for done when i
    // reaches 10, after adding 0 to 9, which is 45.
    code.Mark(test).PushLocal(1).PushD(10).Set(1, VM_VAR, VM_DOUBLE).Bf(done);
    code.PushLocal(0).PushLocal(1).Op(VM_ADD, VM_VAR, VM_VAR).Pop(-7, 0);
    // The branch goes back to a label that is already marked, while Bf above used done before its
    // place was known; Label serves both directions.
    code.PushLocal(1).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 1).B(test);
    code.Mark(done).PushLocal(0).Ret();
    return code;
}
RValue& CompiledLocalsLoop(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_LocalsLoop", self, result);
    RValue sum(0.0);
    for (RValue i(0.0); static_cast<double>(i) < 10.0; i = i + RValue(1.0))
        sum = sum + i;
    result = sum;
    return result;
}

// ---- An instance variable: hp = hp * 4 + 1; return hp ----
Assembler InstanceVariable(int hp)
{
    Assembler code;
    // Scope -1 is self. With hp at 3 this stores 3 * 4 + 1 = 13, and the variable is read again
    // for the result, so the store itself is tested too.
    code.PushVar(-1, hp).PushD(4).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-1, hp);
    code.PushVar(-1, hp).Ret();
    return code;
}
RValue& CompiledInstanceVariable(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_InstanceVariable", self, result);
    WriteHp(self, ReadHp(self) * RValue(4.0) + RValue(1.0));
    result = ReadHp(self);
    return result;
}

// ---- A global: global.score = 10; global.score = global.score * 2 + hp; return global.score ----
Assembler GlobalVariable(int hp, int score)
{
    Assembler code;
    // Scope -5 is the global object. Storing 10 first makes the result independent of what an
    // earlier run left there: 10 * 2 + 3 = 23, with hp still 3.
    code.PushD(10).Conv(VM_DOUBLE, VM_VAR).Pop(-5, score);
    code.PushVar(-5, score).PushD(2).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushVar(-1, hp).Op(VM_ADD, VM_VAR, VM_VAR);
    code.Pop(-5, score).PushVar(-5, score).Ret();
    return code;
}
RValue& CompiledGlobalVariable(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_GlobalVariable", self, result);
    const RValue ten(10.0);
    // Uses the global object that SetUp installed, the same one the bytecode's scope -5 reaches.
    Variable_Global_Set(s_score, ARRAY_INDEX_NONE, &ten);
    RValue score;
    Variable_Global_Get(s_score, ARRAY_INDEX_NONE, &score, false, false);
    const RValue next = score * RValue(2.0) + ReadHp(self);
    Variable_Global_Set(s_score, ARRAY_INDEX_NONE, &next);
    Variable_Global_Get(s_score, ARRAY_INDEX_NONE, &result, false, false);
    return result;
}

// ---- An array in a local: a[2] = 7; a[0] = a[2] + 1; return a[0] ----
Assembler LocalArray()
{
    Assembler code;
    // PopElement finds the index on top and the value below it, so the value is pushed first.
    // Index 2 is written while the array is still unset, so the store has to create the array.
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).PushI(2).PopElement(-7, 0);
    code.PushI(2).PushElement(-7, 0).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).PushI(0).PopElement(-7, 0);
    code.PushI(0).PushElement(-7, 0).Ret();
    return code;
}
RValue& CompiledLocalArray(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_LocalArray", self, result);
    WZObjectBase* owner = Instance_AsObject(self);
    RValue a;
    const RValue seven(7.0);
    // The array starts as an unset value, and this first store at index 2 makes it an array, as in
    // the bytecode.
    Array_SetValue(&a, &seven, owner, 2);
    RValue element;
    Array_GetValue(&element, &a, owner, 2, false, false);
    const RValue sum = element + RValue(1.0);
    Array_SetValue(&a, &sum, owner, 0);
    Array_GetValue(&result, &a, owner, 0, false, false);
    return result;
}

// ---- Recursion: fib(n) = n <= 1 ? n : fib(n - 1) + fib(n - 2), called with 15 ----
Assembler Fibonacci()
{
    Assembler code;
    Label recurse;
    // Comparison 2 is "less than or equal". Bf skips the early return when n is above 1.
    code.PushVar(-15, Argument0()).PushD(1.0).Set(2, VM_VAR, VM_DOUBLE).Bf(recurse);
    code.PushVar(-15, Argument0()).Ret();
    code.Mark(recurse);
    // Calls script 0, which is this script itself, so Fibonacci must stay first in
    // MakeCaseScripts. The first result waits on the stack during the second call, and the add
    // takes both.
    code.PushVar(-15, Argument0()).PushD(1.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    code.PushVar(-15, Argument0()).PushD(2.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    code.Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}
Assembler CallsFibonacci()
{
    // The argument is converted to a value before the call, since arguments are passed as values.
    // fib(15) is 610.
    Assembler code;
    code.PushD(15).Conv(VM_DOUBLE, VM_VAR).Call(SCRIPT, 1).Ret();
    return code;
}
RValue& CompiledFibonacci(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_Fibonacci", self, result);
    ScriptArguments args(argc, argv);
    const RValue& n = args.Get(0);
    if (static_cast<double>(n) <= 1.0) {
        result = n;
        return result;
    }
    // Both arguments are worked out before the recursion and live in this frame, because the
    // callee receives only pointers to them.
    RValue first = n - RValue(1.0);
    RValue second = n - RValue(2.0);
    RValue* firstArgs[] = {&first};
    RValue* secondArgs[] = {&second};
    RValue a;
    RValue b;
    CompiledFibonacci(self, other, a, 1, firstArgs);
    CompiledFibonacci(self, other, b, 1, secondArgs);
    result = a + b;
    return result;
}
RValue& CompiledCallsFibonacci(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_CallsFibonacci", self, result);
    RValue n(15.0);
    RValue* args[] = {&n};
    return CompiledFibonacci(self, other, result, 1, args);
}

// ---- with (obj_other) { other.hp = other.hp * 10 + hp; visits += 1 }; return visits ----
// The digits of the caller's hp show which instances the block saw, and in which order.
Assembler WithOverInstances(int hp)
{
    Assembler code;
    Label block;
    Label next;
    code.PushD(0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    // PushEnv goes to next when no instance matches, and PopEnv goes back to block while instances
    // remain. The block itself therefore starts after PushEnv.
    code.PushI(variable_test::OBJ_OTHER).PushEnv(next).Mark(block);
    // Inside the block scope -2 is the caller and -1 the visited instance. The caller's hp goes
    // from 3 to 32 and then 321, so the instance with hp 2, made last, is seen first.
    code.PushVar(-2, hp).PushD(10).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushVar(-1, hp).Op(VM_ADD, VM_VAR, VM_VAR);
    code.Pop(-2, hp);
    code.PushLocal(0).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 0);
    code.Mark(next).PopEnv(block);
    code.PushLocal(0).Ret();
    return code;
}
RValue& CompiledWithOverInstances(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_WithOverInstances", self, result);
    RValue visits(0.0);
    const RValue target(static_cast<double>(variable_test::OBJ_OTHER));
    // The iterator gets the addresses of self and other because it changes them: inside the loop
    // self is the visited instance and other is the caller.
    WithIterator with;
    if (WithIterator_Begin(&with, &self, &other, &target) > 0) {
        do {
            WriteHp(other, ReadHp(other) * RValue(10.0) + ReadHp(self));
            visits = visits + RValue(1.0);
        } while (WithIterator_Next(&with, &self));
    }
    // Runs even when Begin found nothing, so each Begin is matched by an End.
    WithIterator_End(&with, &self, &other);
    result = visits;
    return result;
}

// ---- Nested arrays: a[0] = 5; a[1][2] = 7 ("pushac", "popaf"); return a[1][2] ("pushaf") + a[0] * 10 ----
Assembler NestedArray()
{
    Assembler code;
    code.PushD(5).Conv(VM_DOUBLE, VM_VAR).PushI(0).PopElement(-7, 0);
    // The value 7 waits at the bottom of the stack. Sub-code -4 takes the array and index 1 and
    // leaves the inner array for writing; -3 then takes index 2 and stores the 7.
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).PushVar(-7, 0).PushI(1).Break(-4).PushI(2).Break(-3);
    // Sub-code -2 reads one level at a time: first a[1], then element 2 of that.
    code.PushLocal(0).PushI(1).Break(-2).PushI(2).Break(-2);
    code.PushI(0).PushElement(-7, 0).PushD(10).Op(VM_MUL, VM_VAR, VM_DOUBLE).Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}
RValue& CompiledNestedArray(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_NestedArray", self, result);
    WZObjectBase* owner = Instance_AsObject(self);
    RValue a;
    const RValue five(5.0);
    const RValue seven(7.0);
    Array_SetValue(&a, &five, owner, 0);
    // ElementForWrite gives the place of a[1], which does not hold an array yet; the store at
    // index 2 makes it one.
    Array_SetValue(Array_ElementForWrite(&a, 1), &seven, owner, 2);
    // 7 + 5 * 10 = 57, with a different weight for each element, so reading the wrong one shows.
    result = *Array_ElementForRead(Array_ElementForRead(&a, 1), 2) + *Array_ElementForRead(&a, 0) * RValue(10.0);
    return result;
}

// ---- try { hp = 7; throw_it({code: 42}); hp = 99 } catch (e) { return e.code + 1 } ----
// The struct is thrown from a called script, so the throw leaves a frame to reach the handler.
Assembler Thrower()
{
    Assembler code;
    // The argument is thrown as it came in, so the handler receives the very struct that the
    // caller made.
    code.PushVar(-15, Argument0()).Call(s_throw, 1).Ret();
    return code;
}
Assembler CatchesAStruct(int hp)
{
    Assembler code;
    Label handler;
    // "@@try_hook@@"(catch offset, finally offset): the finally offset is pushed first; the catch
    // offset is the immediate of a "push.i", filled in once the handler's place is known.
    code.PushI(-1).Conv(VM_INT, VM_VAR);
    // Position of the push in the byte vector. Its immediate is the low half of the word, the
    // first two bytes in memory, which are filled in at the end.
    const auto catchOperand = static_cast<size_t>(code.Here());
    code.PushI(0).Conv(VM_INT, VM_VAR).Call(s_tryHook, 2).Popz(VM_VAR);
    PushValue(code, 7).Pop(-1, hp);
    // Arguments are pushed last to first, so the name "code", string 2, ends on top of its value
    // 42. The new struct stays on the stack as the argument of the thrower.
    PushValue(code, 42).PushString(2).Conv(VM_STRING, VM_VAR).Call(s_newObject, 2).Call(THROWER, 1).Popz(VM_VAR);
    PushValue(code, 99).Pop(-1, hp).PushI(0).Conv(VM_INT, VM_VAR).Ret();
    // The handler starts with the caught value on the stack and keeps it in local 1. Scope -9 then
    // reads the variable from the struct on top of the stack, giving 42 + 1 = 43.
    code.Mark(handler).Pop(-7, 1).PushLocal(1).PushVar(-9, s_code).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Ret();
    // Low byte first. Only 16 bits are written, and the immediate is signed, so the handler must
    // lie below offset 32768.
    code.bytes[catchOperand] = static_cast<uint8_t>(handler.at);
    code.bytes[catchOperand + 1] = static_cast<uint8_t>(handler.at >> 8);
    return code;
}
RValue& CompiledThrower(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_Thrower", self, result);
    ScriptArguments args(argc, argv);
    // Leaves through the ScriptFrame, whose destructor runs while the exception is on its way to
    // the caller's Exception_TryCatch.
    throw WZKRLException(args.Get(0));
}
RValue& CompiledCatchesAStruct(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_CatchesAStruct", self, result);
    Exception_TryCatch(
        [&] {
            WriteHp(self, RValue(7.0));
            RValue thrown = CallBuiltin(self, other, s_newObject, {Text("code"), RValue(42.0)});
            RValue* args[] = {&thrown};
            RValue ignored;
            CompiledThrower(self, other, ignored, 1, args);
            // Not reached, as the thrower never returns. The expected hp of 7 proves that in both
            // forms.
            WriteHp(self, RValue(99.0));
            result = Int32(0);
        },
        [&](const RValue& caught) {
            RValue code;
            Variable_GetOnObject(caught.pObj, s_code, ARRAY_INDEX_NONE, &code, false, false);
            result = code + RValue(1.0);
        });
    return result;
}

// ---- event_user(0); event_user(1); event_perform(ev_other, 10); event_user(4); return hp ----
// User event 0 is compiled (hp = hp * 10 + 1), user event 1 is bytecode (hp = hp * 10 + 2), and
// user event 4 does not exist.
void CompiledUserEvent0(CInstance* self, CInstance*) { WriteHp(self, ReadHp(self) * RValue(10.0) + RValue(1.0)); }
// Has no Ret: the event's code simply ends after the store, and its changes to hp are what the
// caller sees.
Assembler UserEvent1(int hp)
{
    Assembler code;
    code.PushVar(-1, hp).PushD(10).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushD(2).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-1, hp);
    return code;
}
Assembler PerformsEvents(int hp)
{
    Assembler code;
    PushValue(code, 0).Call(s_eventUser, 1).Popz(VM_VAR);
    PushValue(code, 1).Call(s_eventUser, 1).Popz(VM_VAR);
    // The event number is pushed before the type, so the type ends on top as the first argument.
    // Number 10 is user event 0 again.
    PushValue(PushValue(code, EVENT_USER_FIRST), EVENT_OTHER).Call(s_eventPerform, 2).Popz(VM_VAR);
    // With hp starting at 3, the events so far give 31, 312 and 3121. User event 4 does not exist,
    // so it must leave hp alone and report nothing.
    PushValue(code, 4).Call(s_eventUser, 1).Popz(VM_VAR);
    code.PushVar(-1, hp).Ret();
    return code;
}
RValue& CompiledPerformsEvents(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_PerformsEvents", self, result);
    CallBuiltin(self, other, s_eventUser, {RValue(0.0)});
    CallBuiltin(self, other, s_eventUser, {RValue(1.0)});
    // Arguments stand in call order here, type before number, the reverse of the order in which
    // the bytecode pushes them.
    CallBuiltin(self, other, s_eventPerform, {RValue(double(EVENT_OTHER)), RValue(double(EVENT_USER_FIRST))});
    CallBuiltin(self, other, s_eventUser, {RValue(4.0)});
    result = ReadHp(self);
    return result;
}

// ---- A method of script 2 bound to a struct {hp: 5} and to the arguments (1, 2), called with 3 ----
// Script 2: return hp * 1000 + argument0 * 100 + argument1 * 10 + argument2.
Assembler MethodBody(int hp)
{
    Assembler code;
    code.PushVar(-1, hp).PushD(1000).Op(VM_MUL, VM_VAR, VM_DOUBLE);
    // Each argument has its own decimal place: hp 5 and arguments 1, 2 and 3 give 5123, so a
    // swapped or missing argument can be read off the result.
    const double weights[] = {100.0, 10.0, 1.0};
    for (int i = 0; i < 3; ++i)
        code.PushVar(-15, Argument0() + i).PushD(weights[i]).Op(VM_MUL, VM_VAR, VM_DOUBLE).Op(VM_ADD, VM_VAR, VM_VAR);
    code.Ret();
    return code;
}
Assembler CallsTheMethod(int method)
{
    Assembler code;
    // Top first: the callee, the self value (the method's bound struct wins), the argument.
    PushValue(PushValue(code, 3), -1).PushVar(-1, method).CallValue(1).Ret();
    return code;
}
RValue& CompiledCallsTheMethod(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_CallsTheMethod", self, result);
    RValue method;
    Variable_GetOnObject(Instance_AsObject(self), s_method, ARRAY_INDEX_NONE, &method, false, false);
    RValue three(3.0);
    RValue* args[] = {&three};
    // Passes only the 3. The bound arguments 1 and 2 are put in front of it by the call, as the
    // result 5123 shows.
    return Method_CallFromScript(self, other, result, 1, &method, args);
}

// A method value of the code unit, bound to a struct {hp: 5} and to the arguments (1, 2), of length 3.
RValue BoundMethod(CCode* code, WZObjectBase* owner)
{
    RValue bound;
    Struct_Create(&bound);
    WriteHp(Object_AsInstance(bound.pObj), RValue(5.0));
    RValue method;
    CScriptRef* function = RValue_MakeScriptRef(&method);
    function->code = code;
    // The bound struct has an hp of 5 where the calling instance has 3, so the result tells which
    // of them the method ran on.
    function->boundSelf = bound;
    *function->GetOrCreateMember("length") = RValue(3.0);
    // "[[BoundArgs]]" holds an object whose variable 1 is the array of bound arguments.
    RValue boundArgs;
    Struct_Create(&boundArgs);
    const RValue one(1.0);
    const RValue two(2.0);
    RValue* array = boundArgs.pObj->GetOwnVarRef(1);
    Array_SetValue(array, &one, owner, 0);
    Array_SetValue(array, &two, owner, 1);
    *function->GetOrCreateMember("[[BoundArgs]]") = boundArgs;
    return method;
}

// What a run leaves behind, in a form that compares and prints.
struct Outcome {
    // Kept as text that includes the kind, so int32 3 and real 3 count as different outcomes.
    std::string result;
    std::string hp;
    std::vector<std::string> reports;
    // Compares the members in turn, so reports must match in number, order and wording.
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const RValue& value)
{
    char text[64];
    switch (value.Kind()) {
    case VALUE_REAL:
        // 17 significant digits tell any two different finite doubles apart, so equal text means
        // equal numbers.
        std::snprintf(text, sizeof text, "real %.17g", value.val);
        return text;
    case VALUE_INT32:
        return "int32 " + std::to_string(value.v32);
    case VALUE_INT64:
        return "int64 " + std::to_string(value.v64);
    case VALUE_STRING:
        return std::string("string ") + RValue::GetText(&value);
    default:
        // Other kinds show just their number, without their contents, so a case should end in a
        // real, an integer or a string.
        return "kind " + std::to_string(value.Kind());
    }
}

// Lets a failed EXPECT_EQ print both outcomes in readable form.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    out << outcome.result << ", hp " << outcome.hp;
    for (const std::string& report : outcome.reports)
        out << ", report \"" << report << '"';
    return out;
}

class VMEquivalence : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the slot of hp is copied from it on the next line.
        VMTest::SetUp();
        s_hp = hp;
        s_score = Variable_FindOrAddSlot(nullptr, "score");
        s_code = Variable_FindOrAddSlot(nullptr, "code");
        s_method = Variable_FindOrAddSlot(nullptr, "method");
        s_eventUser = Builtin("event_user", Event_RegisterFunctions);
        s_eventPerform = Builtin("event_perform", Event_RegisterFunctions);
        s_newObject = Builtin("@@NewObject@@", Struct_RegisterBuiltins);
        s_tryHook = ExceptionBuiltin("@@try_hook@@");
        s_throw = ExceptionBuiltin("@@throw@@");
        // The order is part of the scripts: they push these strings by index 0, 1 and 2.
        VM_SetStringTable({"ab", "cd", "code"});
        // The previous global object is kept so that TearDown can put it back; each test gets a
        // fresh one, and no global carries over to the next.
        m_previousGlobal = GC_GetGlobalObject();
        GC_SetGlobalObject(WZObjectBase_Alloc(GLOBAL_SLOTS, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    }

    void TearDown() override
    {
        // Restored before the base fixture takes down the rest, in the reverse order of SetUp.
        GC_SetGlobalObject(m_previousGlobal);
        VMTest::TearDown();
    }

    // The scripts and the user event the cases call.
    void MakeCaseScripts() { MakeScripts({Fibonacci(), Thrower(), MethodBody(hp)}, {1, 1, 3}, {UserEvent1(hp)}); }

    // Gives self's object user events 0 (compiled) and 1 (bytecode); the events live as long as the
    // answered records.
    std::vector<std::unique_ptr<CEvent>> AddUserEvents()
    {
        // Unit 0 is the compiled event, so its handler is put in place before the CCode for that
        // unit is made.
        world_test::HandlerAt(0) = CompiledUserEvent0;
        std::vector<std::unique_ptr<CEvent>> events;
        for (int32_t unit : {0, USER_EVENT_UNIT}) {
            auto event = std::make_unique<CEvent>();
            event->code = new CCode(unit, 0);
            event->owner = variable_test::OBJ_BASE;
            // The records made so far give the user event's number: 0 for the compiled unit, then
            // 1 for the bytecode one.
            const int number = static_cast<int>(events.size());
            Object_GetDefinition(variable_test::OBJ_BASE)
                ->events.Insert(Event_Key(EVENT_OTHER, EVENT_USER_FIRST + number), event.get());
            events.push_back(std::move(event));
        }
        return events;
    }

    // Puts hp back to 3 and drops old reports before a run, so that the second form does not start
    // from what the first one left.
    void ResetHp()
    {
        const RValue before(HP_BEFORE);
        Variable_SetOnObject(Instance_AsObject(self), hp, ARRAY_INDEX_NONE, &before);
        Reports().clear();
    }

    Outcome Collect(const RValue& result)
    {
        // Reports are copied before they are cleared on the next line, so the following run begins
        // with an empty list.
        Outcome outcome{Describe(result), Describe(ReadHp(self)), Reports()};
        Reports().clear();
        return outcome;
    }

    Outcome RunBytecode(const Assembler& code)
    {
        ResetHp();
        const RValue result = Run(code);
        return Collect(result);
    }

    Outcome RunCompiled(ScriptFunction function)
    {
        ResetHp();
        RValue result;
        // Self is passed as other as well, and there are no arguments. A function given here must
        // therefore not read argv.
        function(self, self, result, 0, nullptr);
        return Collect(result);
    }

private:
    static constexpr uint32_t GLOBAL_SLOTS = 8;
    WZObjectBase* m_previousGlobal = nullptr;
};

TEST_F(VMEquivalence, BytecodeAndCompiledScriptsAgree)
{
    MakeCaseScripts();
    // Must stay in scope for the whole test, since the object's event table holds plain pointers
    // to these records.
    const auto events = AddUserEvents();
    // Made in this order with hp 1 and 2, which the "with" case reads back as the digits of 321.
    CInstance* const others[] = {WithHp(variable_test::OBJ_OTHER, 1.0), WithHp(variable_test::OBJ_OTHER, 2.0)};
    // Holds both forms of a script with the expected result and hp. The assemblers are built here,
    // inside the test, when the slots and built-in indexes are already known.
    const struct {
        const char* name;
        Assembler bytecode;
        ScriptFunction compiled;
        const char* result;
        const char* hp;
    } cases[] = {
        {"typed arithmetic", TypedArithmetic(), CompiledArithmetic, "real 3.5", "real 3"},
        {"dynamic arithmetic", DynamicArithmetic(), CompiledArithmetic, "real 3.5", "real 3"},
        {"int32 wrap", Int32Wrap(), CompiledInt32Wrap, "int32 -2147483648", "real 3"},
        {"int64 wrap", Int64Wrap(), CompiledInt64Wrap, "int64 -9223372036854775808", "real 3"},
        {"string join", StringJoin(), CompiledStringJoin, "string abcd", "real 3"},
        {"locals loop", LocalsLoop(), CompiledLocalsLoop, "real 45", "real 3"},
        {"instance variable", InstanceVariable(hp), CompiledInstanceVariable, "real 13", "real 13"},
        {"global variable", GlobalVariable(hp, s_score), CompiledGlobalVariable, "real 23", "real 3"},
        {"local array", LocalArray(), CompiledLocalArray, "real 8", "real 3"},
        {"recursion", CallsFibonacci(), CompiledCallsFibonacci, "real 610", "real 3"},
        {"with over an object's instances", WithOverInstances(hp), CompiledWithOverInstances, "real 2", "real 321"},
        {"nested array", NestedArray(), CompiledNestedArray, "real 57", "real 3"},
        {"caught struct", CatchesAStruct(hp), CompiledCatchesAStruct, "real 43", "real 7"},
        {"events", PerformsEvents(hp), CompiledPerformsEvents, "real 3121", "real 3121"},
    };
    for (const auto& c : cases) {
        const Outcome bytecode = RunBytecode(c.bytecode);
        const Outcome compiled = RunCompiled(c.compiled);
        EXPECT_EQ(bytecode, compiled) << c.name;
        // Agreement alone would let both forms be wrong in the same way, so the outcome is also
        // held against fixed values and an empty list of reports.
        EXPECT_EQ(bytecode, (Outcome{c.result, c.hp, {}})) << c.name;
    }
    // The with blocks wrote through other alone.
    EXPECT_EQ(Hp(others[0]), 1.0);
    EXPECT_EQ(Hp(others[1]), 2.0);
}

TEST_F(VMEquivalence, AMethodBoundToAStructAndArgumentsAgrees)
{
    // Has to come first: the next line takes the code of script 2, which this call creates.
    MakeCaseScripts();
    const RValue method = BoundMethod(Script_Get(METHOD_BODY)->code, Instance_AsObject(self));
    // Stored in a variable of self because both forms fetch the method from there before calling
    // it.
    Variable_SetOnObject(Instance_AsObject(self), s_method, ARRAY_INDEX_NONE, &method);
    const Outcome bytecode = RunBytecode(CallsTheMethod(s_method));
    EXPECT_EQ(bytecode, RunCompiled(CompiledCallsTheMethod));
    // Self's hp is still 3: the method ran on the bound struct and did not touch the caller.
    EXPECT_EQ(bytecode, (Outcome{"real 5123", "real 3", {}}));
}

}  // namespace
