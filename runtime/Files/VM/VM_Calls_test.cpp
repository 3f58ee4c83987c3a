// Method values whose function is bytecode: bound self and arguments and the padding to the method's
// length, whether the interpreter calls them or the struct runtime does (Method_Invoke, accessors);
// closures reading and writing the arguments of the calls around them; constructor code's statics.

#include <cmath>
#include <string>
#include <vector>

#include "Files/Base/ScriptRef.h"
#include "Files/Code/CompiledCode.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/VM/VM_Internal.h"
#include "Files/VM/VM_Methods.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

using vm_test::Assembler;

namespace {

constexpr int32_t SCRIPT = 100000;

void ArgumentCount(RValue& result, CInstance*, CInstance*, int, RValue*) { result = g_CurrentArgCount; }

class VMCalls : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        if (Function_FindBuiltin("vm_test_argument_count") < 0)
            Function_Add("vm_test_argument_count", ArgumentCount, 0, 0);
        for (int k = 0; k < 3; ++k)
            a[k] = Variable_FindOrAddSlot(nullptr, ("a" + std::to_string(k)).c_str());
        method = Variable_FindOrAddSlot(nullptr, "method");
    }

    // A method value of a script, bound to `bound` (none when null), with a "length" member when
    // length is 0 or more and "[[BoundArgs]]" holding the bound arguments when there are any.
    static RValue MethodValue(int script, WZObjectBase* bound, int length, const std::vector<double>& boundArgs)
    {
        RValue value;
        CScriptRef* created = RValue_MakeScriptRef(&value);
        created->code = Script_Get(script)->code;
        if (bound != nullptr)
            RValue::SetObject(&created->boundSelf, bound);
        if (length >= 0)
            created->AddInt("length", length, 0);
        if (!boundArgs.empty()) {
            RValue holder;
            WZObjectBase* list = RValue_MakeStruct(&holder);
            WZObjectBase* elements = WZObjectBase_Alloc(
                static_cast<uint32_t>(boundArgs.size()), VALUE_UNDEFINED, OBJECT_KIND_STRUCT, true);
            for (size_t i = 0; i < boundArgs.size(); ++i)
                elements->denseSlots[i] = boundArgs[i];
            RValue::SetObject(list->OwnVariable(1), elements);
            *created->GetOrCreateMember("[[BoundArgs]]") = holder;
        }
        return value;
    }

    // Stores arguments 0-2 in self's a0-a2 and answers the argument count.
    Assembler RecordsItsArguments() const
    {
        const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
        Assembler code;
        for (int k = 0; k < 3; ++k)
            code.PushVar(-15, argument0 + k).Pop(-1, a[k]);
        code.Call(Function_FindBuiltin("vm_test_argument_count"), 0).Ret();
        return code;
    }

    RValue Member(WZObjectBase* object, int id)
    {
        RValue out;
        Variable_GetOnObject(object, id, ARRAY_INDEX_NONE, &out, false, false);
        return out;
    }

    int a[3] = {};
    int method = 0;
};

// A method value called by the interpreter ("call" of a value) or by the struct runtime
// (Method_Invoke): the bound self, the bound arguments first, undefined up to the method's length.
TEST_F(VMCalls, BytecodeMethodsGetTheirBoundSelfBoundArgumentsAndLength)
{
    MakeScripts({RecordsItsArguments()}, {0});
    RValue holder;
    WZObjectBase* bound = RValue_MakeStruct(&holder);
    const struct {
        const char* name;
        bool bind;
        int length;
        std::vector<double> boundArgs;
        std::vector<double> given;
        std::vector<double> seen;  // a0-a2; NaN for undefined
        int count;
    } cases[] = {
        {"bound self and arguments", true, -1, {1, 2}, {3}, {1, 2, 3}, 3},
        {"padded to the length", false, 3, {}, {5}, {5, NAN, NAN}, 3},
        {"more arguments than the length", false, 1, {}, {7, 8}, {7, 8, NAN}, 2},
    };
    for (const auto& c : cases) {
        for (const bool fromBytecode : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fromBytecode ? ", called from bytecode" : ", through Method_Invoke"));
            const RValue callee = MethodValue(0, c.bind ? bound : nullptr, c.length, c.boundArgs);
            WZObjectBase* expectedSelf = c.bind ? bound : Instance_AsObject(self);
            for (int k = 0; k < 3; ++k) {
                const RValue cleared;
                Variable_SetOnObject(expectedSelf, a[k], ARRAY_INDEX_NONE, &cleared);
            }
            RValue result;
            if (fromBytecode) {
                Variable_SetOnObject(Instance_AsObject(self), method, ARRAY_INDEX_NONE, &callee);
                Assembler code;
                for (size_t i = c.given.size(); i-- > 0;)
                    code.PushD(c.given[i]).Conv(VM_DOUBLE, VM_VAR);
                code.PushI(-1)
                    .Conv(VM_INT, VM_VAR)
                    .PushVar(-1, method)
                    .CallValue(static_cast<uint16_t>(c.given.size()));
                code.Ret();
                result = Run(code);
            } else {
                std::vector<RValue> args(c.given.begin(), c.given.end());
                Method_CallValue(Instance_AsObject(self), Instance_AsObject(self), &result, &callee,
                    static_cast<int>(args.size()), args.data());
            }
            EXPECT_EQ(result.ToInt32(), c.count);
            for (int k = 0; k < 3; ++k) {
                const RValue seen = Member(expectedSelf, a[k]);
                if (std::isnan(c.seen[k])) {
                    EXPECT_EQ(seen.Kind(), static_cast<uint32_t>(VALUE_UNDEFINED)) << k;
                } else {
                    ASSERT_EQ(seen.Kind(), static_cast<uint32_t>(VALUE_REAL)) << k;
                    EXPECT_EQ(seen.val, c.seen[k]) << k;
                }
            }
        }
    }
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

TEST_F(VMCalls, AnAccessorWithABytecodeGetterRunsItOnTheObject)
{
    Assembler getter;
    getter.PushVar(-1, hp).Ret();
    MakeScripts({getter}, {0});
    RValue holder;
    WZObjectBase* object = RValue_MakeStruct(&holder);
    const RValue eleven(11.0);
    Variable_SetOnObject(object, hp, ARRAY_INDEX_NONE, &eleven);
    const RValue method = MethodValue(0, nullptr, -1, {});
    const RValue none;
    RValue accessor;
    RValue::SetObject(&accessor, AccessorPair_Create(&method, &none));
    RValue out;
    Accessor_CallGetter(object, &out, &accessor);
    EXPECT_EQ(out.val, 11.0);
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

// ---- Closures ----

// The closure the built-in makes: a method of `g_closureScript` whose scope is the locals object of
// the call that makes it, as a closure made inside that call would have.
int g_closureScript = 0;
void MakesAClosure(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    CScriptRef* closure = RValue_MakeScriptRef(&result);
    closure->code = Script_Get(g_closureScript)->code;
    RValue::SetObject(&closure->heldValue, VM_Locals(g_VMCurrentRun));
}

// Encloses(levels, number): the id that names argument `number` of the call `levels` out.
int32_t Encloses(int levels, int number) { return levels << 8 | number; }

TEST_F(VMCalls, AClosureReadsAndWritesTheArgumentsOfTheCallAroundIt)
{
    if (Function_FindBuiltin("vm_test_closure") < 0)
        Function_Add("vm_test_closure", MakesAClosure, 0, 0);
    // outer(x, y): makes a closure in its own call and answers what calling it gives.
    Assembler outer;
    outer.PushI(-1).Conv(VM_INT, VM_VAR).Call(Function_FindBuiltin("vm_test_closure"), 0).CallValue(0).Ret();
    Assembler readsY;
    readsY.PushVar(-13, Encloses(1, 1)).Ret();
    Assembler writesX;
    writesX.PushD(9.0).Conv(VM_DOUBLE, VM_VAR).Pop(-13, Encloses(1, 0)).PushVar(-13, Encloses(1, 0)).Ret();
    // Level 0 is the closure's own argument.
    Assembler readsOwn;
    readsOwn.PushVar(-13, Encloses(0, 0)).Ret();
    const int32_t usesArguments = VM_CODE_USES_ARGUMENTS << 12;
    MakeScripts({outer, readsY, writesX, readsOwn}, {2 | usesArguments, 0, 0, 1});
    const struct {
        int closure;
        double expected;
    } cases[] = {{1, 20.0}, {2, 9.0}, {3, 0.0}};
    // Argument 0 pushed alone, or by a fused local + constant whose step makes the call at once.
    for (const bool fused : {false, true}) {
        for (const auto& c : cases) {
            g_closureScript = c.closure;
            Assembler code;
            if (fused)
                code.PushD(5.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
            code.PushD(20.0).Conv(VM_DOUBLE, VM_VAR);
            if (fused)
                code.PushLocal(0).PushD(5.0).Op(VM_ADD, VM_VAR, VM_DOUBLE);
            else
                code.PushD(10.0).Conv(VM_DOUBLE, VM_VAR);
            code.Call(SCRIPT, 2).Ret();
            const RValue result = Run(code);
            if (c.closure == 3) {
                // Called with no argument, its own first one is undefined.
                EXPECT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_UNDEFINED)) << fused;
                continue;
            }
            ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_REAL)) << c.closure << fused;
            EXPECT_EQ(result.val, c.expected) << c.closure << fused;
        }
    }
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

TEST_F(VMCalls, AClosureWithoutAnEnclosingCallFindsNoArguments)
{
    Assembler reads;
    reads.PushVar(-13, Encloses(1, 0)).Ret();
    Assembler writes;
    writes.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Pop(-13, Encloses(1, 0));
    MakeScripts({reads, writes}, {0, 0});
    for (int script : {0, 1}) {
        const RValue callee = MethodValue(script, nullptr, -1, {});
        Variable_SetOnObject(Instance_AsObject(self), method, ARRAY_INDEX_NONE, &callee);
        Assembler code;
        code.PushI(-1).Conv(VM_INT, VM_VAR).PushVar(-1, method).CallValue(0).Ret();
        Run(code);
    }
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_NE(Reports()[0].find("Variable Get -13."), std::string::npos) << Reports()[0];
    EXPECT_EQ(Reports()[1], "Unable to find any instance for argument scope '0 / 1'");
}

// ---- Statics ----

TEST_F(VMCalls, ConstructorCodeRunsWithSelfsStaticsSwappedForItsOwn)
{
    const int32_t counter = Variable_FindOrAddSlot(nullptr, "counter");
    Assembler constructor;
    constructor.PushVar(-1, counter).Ret();
    MakeScripts({constructor}, {0});
    CCode* code = Script_Get(0)->code;
    code->flags |= CODE_INDEX_FLAG;
    const RValue seven(7.0);
    Variable_SetOnObject(code->GetPrototype(), counter, ARRAY_INDEX_NONE, &seven);
    RValue holder;
    WZObjectBase* created = RValue_MakeStruct(&holder);
    WZObjectBase* const ownPrototype = created->prototype;
    const RValue callee = MethodValue(0, created, -1, {});
    Variable_SetOnObject(Instance_AsObject(self), method, ARRAY_INDEX_NONE, &callee);
    Assembler calls;
    calls.PushI(-1).Conv(VM_INT, VM_VAR).PushVar(-1, method).CallValue(0).Ret();
    const RValue result = Run(calls);
    EXPECT_EQ(result.val, 7.0);
    EXPECT_EQ(created->prototype, ownPrototype);
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

TEST_F(VMCalls, AnObjectWithoutPrototypeReadsTheStaticsOfTheCalledCode)
{
    const int32_t counter = Variable_FindOrAddSlot(nullptr, "counter");
    Assembler reads;
    reads.PushVar(-1, counter).Ret();
    MakeScripts({reads}, {0});
    const RValue five(5.0);
    Variable_SetOnObject(Script_Get(0)->code->GetPrototype(), counter, ARRAY_INDEX_NONE, &five);
    WZObjectBase* bare = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    const RValue callee = MethodValue(0, bare, -1, {});
    Variable_SetOnObject(Instance_AsObject(self), method, ARRAY_INDEX_NONE, &callee);
    // Called from code of no code unit: the called script's statics count only while it runs.
    Assembler code;
    code.PushI(-1).Conv(VM_INT, VM_VAR).PushVar(-1, method).CallValue(0).Ret();
    EXPECT_EQ(Run(code).val, 5.0);
    EXPECT_EQ(g_VariableInterpreter.statics, nullptr);
    RValue out;
    EXPECT_FALSE(Variable_GetOnObject(bare, counter, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

void GivesOne(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 1.0; }
void GivesTwo(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 2.0; }

// A built-in call keeps its registry entry across runs of the same decoded code, and looks it up again
// once the entry is replaced; an index past the registry is reported, not called.
TEST_F(VMCalls, ABuiltInCallFollowsTheRegistryAcrossRuns)
{
    if (Function_FindBuiltin("vm_test_gives") < 0)
        Function_Add("vm_test_gives", GivesOne, 1, 0);
    Function_Replace("vm_test_gives", GivesOne);
    Assembler code;
    code.PushD(5).Conv(VM_DOUBLE, VM_VAR).Call(Function_FindBuiltin("vm_test_gives"), 1).Ret();
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 4, 0, false);
    auto run = [&]() {
        RValue result;
        VM_ExecBuffer(&buffer, "test", self, self, &result, 0, nullptr);
        return result.val;
    };
    EXPECT_EQ(run(), 1.0);
    EXPECT_EQ(run(), 1.0);
    Function_Replace("vm_test_gives", GivesTwo);
    EXPECT_EQ(run(), 2.0);
    Function_Replace("vm_test_gives", GivesOne);
    EXPECT_TRUE(Reports().empty()) << Reports()[0];

    const int missing = Function_Count() + 10;
    Assembler callsNothing;
    callsNothing.PushD(5).Conv(VM_DOUBLE, VM_VAR).Call(missing, 1).Ret();
    Run(callsNothing);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("call to non-existent function " + std::to_string(missing)), std::string::npos)
        << Reports()[0];
}

}  // namespace
