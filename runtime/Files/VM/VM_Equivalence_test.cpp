// The same small scripts, assembled as bytecode and written as compiled functions, give the same
// result, the same instance variable and the same reports.

#include <cstdio>
#include <string>
#include <vector>

#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Base/GC.h"
#include "Files/Code/ValueMakers_test.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/Variable/VariableBuiltIn.h"
#include "Files/Variable/VariableNames.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

constexpr int32_t SCRIPT = 100000;
constexpr double HP_BEFORE = 3.0;

// The slots of "hp" and "score", set by the fixture; compiled code names its variables by slot.
int s_hp = -1;
int s_score = -1;

int Argument0() { return Variable_BuiltIn_InstanceCount() + 2; }

RValue ReadHp(CInstance* self)
{
    RValue value;
    Variable_GetOnObject(Instance_AsObject(self), s_hp, ARRAY_INDEX_NONE, &value, false, false);
    return value;
}

// ---- ((7 * 3) - 4) / 2 mod 5 on typed reals ----
Assembler TypedArithmetic()
{
    Assembler code;
    code.PushD(7).PushD(3).Op(VM_MUL, VM_DOUBLE, VM_DOUBLE).PushD(4).Op(VM_SUB, VM_DOUBLE, VM_DOUBLE);
    code.PushD(2).Op(VM_DIV, VM_DOUBLE, VM_DOUBLE).PushD(5).Op(VM_MOD, VM_DOUBLE, VM_DOUBLE);
    code.Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}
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
RValue& CompiledInt32Wrap(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Int32Wrap", self, result);
    result = Int32(2147483647) + Int32(1);
    return result;
}
Assembler Int64Wrap()
{
    Assembler code;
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
    code.Mark(test).PushLocal(1).PushD(10).Set(1, VM_VAR, VM_DOUBLE).Bf(done);
    code.PushLocal(0).PushLocal(1).Op(VM_ADD, VM_VAR, VM_VAR).Pop(-7, 0);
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
    code.PushVar(-1, hp).PushD(4).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-1, hp);
    code.PushVar(-1, hp).Ret();
    return code;
}
RValue& CompiledInstanceVariable(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_InstanceVariable", self, result);
    const RValue hp = ReadHp(self) * RValue(4.0) + RValue(1.0);
    Variable_SetOnObject(Instance_AsObject(self), s_hp, ARRAY_INDEX_NONE, &hp);
    result = ReadHp(self);
    return result;
}

// ---- A global: global.score = 10; global.score = global.score * 2 + hp; return global.score ----
Assembler GlobalVariable(int hp, int score)
{
    Assembler code;
    code.PushD(10).Conv(VM_DOUBLE, VM_VAR).Pop(-5, score);
    code.PushVar(-5, score).PushD(2).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushVar(-1, hp).Op(VM_ADD, VM_VAR, VM_VAR);
    code.Pop(-5, score).PushVar(-5, score).Ret();
    return code;
}
RValue& CompiledGlobalVariable(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_GlobalVariable", self, result);
    const RValue ten(10.0);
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
    code.PushVar(-15, Argument0()).PushD(1.0).Set(2, VM_VAR, VM_DOUBLE).Bf(recurse);
    code.PushVar(-15, Argument0()).Ret();
    code.Mark(recurse);
    code.PushVar(-15, Argument0()).PushD(1.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    code.PushVar(-15, Argument0()).PushD(2.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    code.Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}
Assembler CallsFibonacci()
{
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

// What a run leaves behind, in a form that compares and prints.
struct Outcome {
    std::string result;
    std::string hp;
    std::vector<std::string> reports;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const RValue& value)
{
    char text[64];
    switch (value.Kind()) {
    case VALUE_REAL:
        std::snprintf(text, sizeof text, "real %.17g", value.val);
        return text;
    case VALUE_INT32:
        return "int32 " + std::to_string(value.v32);
    case VALUE_INT64:
        return "int64 " + std::to_string(value.v64);
    case VALUE_STRING:
        return std::string("string ") + RValue::GetText(&value);
    default:
        return "kind " + std::to_string(value.Kind());
    }
}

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
        VMTest::SetUp();
        s_hp = hp;
        s_score = Variable_FindOrAddSlot(nullptr, "score");
        VM_SetStringTable({"ab", "cd"});
        m_previousGlobal = GC_GetGlobalObject();
        GC_SetGlobalObject(WZObjectBase_Alloc(GLOBAL_SLOTS, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    }

    void TearDown() override
    {
        GC_SetGlobalObject(m_previousGlobal);
        VMTest::TearDown();
    }

    void ResetHp()
    {
        const RValue before(HP_BEFORE);
        Variable_SetOnObject(Instance_AsObject(self), hp, ARRAY_INDEX_NONE, &before);
        Reports().clear();
    }

    Outcome Collect(const RValue& result)
    {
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
        function(self, self, result, 0, nullptr);
        return Collect(result);
    }

private:
    static constexpr uint32_t GLOBAL_SLOTS = 8;
    WZObjectBase* m_previousGlobal = nullptr;
};

TEST_F(VMEquivalence, BytecodeAndCompiledScriptsAgree)
{
    MakeScripts({Fibonacci()}, {1});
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
    };
    for (const auto& c : cases) {
        const Outcome bytecode = RunBytecode(c.bytecode);
        const Outcome compiled = RunCompiled(c.compiled);
        EXPECT_EQ(bytecode, compiled) << c.name;
        EXPECT_EQ(bytecode, (Outcome{c.result, c.hp, {}})) << c.name;
    }
}

}  // namespace
