/*
 * Tests the runtime entries that compiled code calls: built-ins by index, values called as
 * functions, extension calls, argument arrays, statics, method objects and the resolving of names.
 * The fixture offers one script and registers four built-ins, whose registration order gives the
 * indices used throughout. A fixture test calls Link with the scripts it wants before it uses the
 * entry under test. The called functions write what they saw, such as self, names and reference
 * counts, into file-level variables, which the test compares after the call returns.
 */
#include "Files/Code/CompiledCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Compiled/LinkedProgram_test.h"
#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// ---- Compiled functions, written as the application writes them ----

CInstance* s_lastSelf = nullptr;
int s_lastArgc = -1;

// Twice its first argument.
RValue& ScriptDouble(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_Double", self, result);
    ScriptArguments args(argc, argv);
    s_lastSelf = self;
    s_lastArgc = argc;
    frame.Line(1);
    result = args.Get(0) * 2;
    return result;
}

// ---- Built-ins ----

std::vector<std::string> s_namesSeen;

void BuiltinRecordName(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The text is copied into the vector, so the entry stays as it was when the current name
    // changes later.
    s_namesSeen.push_back(g_CurrentBuiltinName);
    result = 1.0;
}

// Calls built-in 1 ("record_name") from inside, then records its own name again.
void BuiltinNested(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    s_namesSeen.push_back(g_CurrentBuiltinName);
    RValue inner;
    Function_CallBuiltin(self, other, inner, 0, 1, nullptr);
    s_namesSeen.push_back(g_CurrentBuiltinName);
    result = inner;
}

int s_referenceCountDuringCall = 0;
uint32_t s_resultKindOnEntry = 0;

// Shows how arguments are passed: an unchanged reference count during the call means borrowed
// bits, one more means a counted copy. The count is -1 when there is no string as first argument,
// and the result is argc.
void BuiltinInspect(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    s_resultKindOnEntry = result.Kind();
    s_referenceCountDuringCall = argc > 0 && args[0].Kind() == VALUE_STRING ? args[0].pRefString->refCount : -1;
    result = static_cast<double>(argc);
}

// The `method` built-in as far as calls through numbers need it: scripts become method values of
// their compiled function; built-in indices become native method objects.
void BuiltinMethod(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // args[0] is the context; Method_FromFunctionIndex passes the function index second.
    const int index = args[1].ToInt32();
    if (index >= 100000) {
        // Script ids start at 100000, so id 100000 is entry 0 of the script table.
        Method_Create(&result, CompiledFunction_AsScript(Script_Get(index - 100000)->compiledEntry), nullptr);
        return;
    }
    BuiltinFunction native = nullptr;
    Function_GetInfo(index, nullptr, &native, nullptr);
    // Only native is set on the empty method object, so Method_CallFromScript finds no compiled
    // function and goes through Method_Invoke.
    RValue_MakeScriptRef(&result)->native = native;
}

class CompiledCodeTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        // The recording variables outlive a test, so they are cleared before the next one.
        s_namesSeen.clear();
        s_lastSelf = nullptr;
        s_lastArgc = -1;
        builder.InstanceSlots(4).Script("Double", ScriptDouble);
        // The order fixes the indices the tests write as numbers: method 0, record_name 1, nested
        // 2, inspect 3. Index 4 is the first unknown one, so a built-in added here changes those
        // cases.
        Function_Add("method", BuiltinMethod, 2, 0);
        Function_Add("record_name", BuiltinRecordName, 0, 0);
        Function_Add("nested", BuiltinNested, 0, 0);
        Function_Add("inspect", BuiltinInspect, -1, 0);
    }
    void TearDown() override
    {
        // Removes the extension service a test may have installed, so that it does not stay active
        // for the next test.
        g_PlatformServices = PlatformServices{};
        LinkedProgram::TearDown();
    }

    // The callers go on using the struct after the holder is destroyed, so its life must not
    // depend on that value.
    static WZObjectBase* NewStruct()
    {
        RValue holder;
        return RValue_MakeStruct(&holder);
    }
};

// ---- Built-in calls ----

TEST_F(CompiledCodeTest, BuiltinCallsNameTheBuiltinAndRestoreTheCallersName)
{
    Link({});
    g_CurrentBuiltinName = "outer";
    RValue result;
    Function_CallBuiltin(nullptr, nullptr, result, 0, 2, nullptr);
    // Built-in 2 records its name, its inner call of built-in 1 records the second entry, and the
    // third shows that the inner call put the name back.
    EXPECT_EQ(s_namesSeen, (std::vector<std::string>{"nested", "record_name", "nested"}));
    EXPECT_STREQ(g_CurrentBuiltinName, "outer");
    // The name is a plain global, so "outer" would otherwise still be there in later tests.
    g_CurrentBuiltinName = "";
}

TEST_F(CompiledCodeTest, BuiltinArgumentsAreBorrowedAndTheResultArrivesUndefined)
{
    Link({});
    RValue text = Text("shared");
    const int countBefore = text.pRefString->refCount;
    RValue* args[] = {&text};
    RValue result = Text("old result");
    RefCountedString* oldResult = result.pRefString;
    // This extra reference keeps the string alive when the call releases the old result; its count
    // can then be read and must have gone from 2 to 1.
    oldResult->AddRef();

    Function_CallBuiltin(nullptr, nullptr, result, 1, 3, args);

    EXPECT_EQ(s_resultKindOnEntry, VALUE_UNDEFINED);
    EXPECT_EQ(s_referenceCountDuringCall, countBefore);
    EXPECT_EQ(text.pRefString->refCount, countBefore);
    EXPECT_EQ(oldResult->refCount, 1);  // the result let go of it
    oldResult->Release();
    EXPECT_DOUBLE_EQ(result.val, 1.0);
}

TEST_F(CompiledCodeTest, ManyBuiltinArgumentsArriveInOrder)
{
    Link({});
    std::vector<RValue> values;
    // Forty arguments are more than the 16 that fit inline, so this call takes the heap path of
    // the borrowed copies.
    for (int i = 0; i < 40; ++i)
        values.emplace_back(static_cast<double>(i));
    // The addresses are taken only when the vector is full, because growth would move its elements
    // and leave the pointers dangling.
    std::vector<RValue*> pointers;
    for (RValue& value : values)
        pointers.push_back(&value);
    RValue result;
    Function_CallBuiltin(nullptr, nullptr, result, 40, 3, pointers.data());
    EXPECT_DOUBLE_EQ(result.val, 40.0);
}

TEST_F(CompiledCodeTest, AnUnknownBuiltinIndexIsReportedAndLeavesTheResultUndefined)
{
    Link({});
    // One index below the range, the first one past the four built-ins, and a script id, which is
    // no built-in index.
    for (int index : {-1, 4, 100000}) {
        Reports().clear();
        // Starts as a real, so an undefined result proves the reset also happens when the index is
        // refused.
        RValue result(5.0);
        Function_CallBuiltin(nullptr, nullptr, result, 0, index, nullptr);
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], "unknown built-in function index " + std::to_string(index));
    }
}

// ---- Calls through values ----

TEST_F(CompiledCodeTest, CallingAScriptIdAsARealRunsThatScript)
{
    Link({"Double"});
    RValue argument(21.0);
    RValue* args[] = {&argument};
    RValue result;
    // The number passes as an existing script id, the method built-in wraps it around
    // ScriptDouble, and the compiled function turns 21 into 42.
    const RValue callee(100000.0);
    Method_CallFromScript(nullptr, nullptr, result, 1, &callee, args);
    EXPECT_DOUBLE_EQ(result.val, 42.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CompiledCodeTest, InvalidCalleesReportAndLeaveTheResultAlone)
{
    Link({"Double"});
    struct Case {
        RValue callee;
        const char* message;
    };
    // The numbers are a negative index, the id after the only script, and one lying between the
    // built-ins and the script ids. The others are of kinds that are neither number nor method
    // object.
    const Case cases[] = {
        {RValue(-3.0), "attempting to call invalid function with script index -3"},
        {Int32(100001), "attempting to call invalid function with script index 100001"},
        {Int64(99999), "attempting to call invalid function with script index 99999"},
        {Text("Double"), "argument is not a method, unable to call"},
        {Undefined(), "argument is not a method, unable to call"},
        {OfKind(VALUE_OBJECT), "argument is not a method, unable to call"},
    };
    for (const Case& c : cases) {
        Reports().clear();
        // The value 7 must survive, since the result is reset only once the callee has been
        // accepted.
        RValue result(7.0);
        Method_CallFromScript(nullptr, nullptr, result, 0, &c.callee, nullptr);
        EXPECT_DOUBLE_EQ(result.val, 7.0) << c.message;
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], c.message);
    }
}

TEST_F(CompiledCodeTest, ABoundMethodRunsWithItsBoundSelf)
{
    Link({"Double"});
    WZObjectBase* bound = NewStruct();
    RValue method;
    Method_Create(&method, ScriptDouble, bound);
    RValue argument(2.0);
    RValue* args[] = {&argument};
    RValue result;

    // The caller's self is null here, so the self recorded by the script can only come from the
    // binding.
    Method_CallFromScript(nullptr, nullptr, result, 1, &method, args);
    EXPECT_EQ(s_lastSelf, Object_AsInstance(bound));

    RValue unbound;
    Method_Create(&unbound, ScriptDouble, nullptr);
    WZObjectBase* caller = NewStruct();
    // Without a bound object the caller's own self is used, and the doubled argument 2 gives 4.
    Method_CallFromScript(Object_AsInstance(caller), nullptr, result, 1, &unbound, args);
    EXPECT_EQ(s_lastSelf, Object_AsInstance(caller));
    EXPECT_DOUBLE_EQ(result.val, 4.0);
}

// The native method object runs with counted copies of the arguments, released afterwards.
TEST_F(CompiledCodeTest, ABuiltinIndexAboveTheScriptCountRunsAsANativeMethod)
{
    Link({"Double"});
    RValue argument;
    RValue::InitString(&argument, "counted");
    RValue* args[] = {&argument};
    RValue result;
    const RValue callee(3.0);  // "inspect": a built-in index, while there is one script
    Method_CallFromScript(nullptr, nullptr, result, 1, &callee, args);
    EXPECT_TRUE(Reports().empty());
    // One reference is the argument's own and one belongs to the counted copy; after the call only
    // the first is left.
    EXPECT_EQ(s_referenceCountDuringCall, 2);
    EXPECT_EQ(argument.pRefString->refCount, 1);
    EXPECT_DOUBLE_EQ(result.val, 1.0);
}

TEST_F(CompiledCodeTest, MethodOrFunctionAcceptsMethodsBuiltinIndicesAndExistingScriptIds)
{
    Link({"Double"});
    RValue method;
    // Even an empty method object qualifies: the check looks at the object kind and not at whether
    // there is something to run.
    RValue_MakeScriptRef(&method);
    struct Case {
        RValue value;
        bool expected;
    };
    // Numbers of each accepted kind are read as an index, so the bool holding 1 names built-in 1.
    // The text "0" is not converted and fails.
    const Case cases[] = {
        {method, true},
        {RValue(0.0), true},
        {Int32(3), true},
        {Int32(4), false},  // past the registry
        {RValue(100000.0), true},
        {Int64(100001), false},  // no such script
        {BoolHolding(1.0), true},
        {RValue(-1.0), false},
        {Text("0"), false},
        {OfKind(VALUE_OBJECT), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RValue_IsMethodOrFunction(&cases[i].value), cases[i].expected) << "case " << i;
}

// ---- Extension calls ----

int s_extensionIndex = -1;
int s_extensionReferenceCount = 0;
void RecordExtensionCall(CInstance*, CInstance*, int index, int argc, RValue* args, RValue* result)
{
    s_extensionIndex = index;
    // Reads the first argument as a string without checking its kind, so a test that uses this
    // must pass a string first.
    s_extensionReferenceCount = argc > 0 ? args[0].pRefString->refCount : 0;
    *result = 8.0;
}

TEST_F(CompiledCodeTest, ExtensionCallsPassCountedCopiesAndReleaseThemAfterwards)
{
    Link({});
    g_PlatformServices.callExtensionFunction = RecordExtensionCall;
    RValue text = Text("arg");
    const int countBefore = text.pRefString->refCount;
    RValue* args[] = {&text};
    RValue result;
    // The service receives the id less 500000, here 3.
    Extension_Call(nullptr, nullptr, result, 1, 500003, args);
    EXPECT_EQ(s_extensionIndex, 3);
    EXPECT_EQ(s_extensionReferenceCount, countBefore + 1);
    EXPECT_EQ(text.pRefString->refCount, countBefore);
    EXPECT_DOUBLE_EQ(result.val, 8.0);
}

// ---- Argument arrays ----

TEST(ArgArray, BuildsCountedCopiesPaddedWithUndefinedAndFreeReleasesThem)
{
    RValue text = Text("kept");
    RValue number(3.0);
    RValue* args[] = {&text, &number};
    ArgArray array;
    // Two arguments with a minimum of four give four values, the last two being padding.
    ArgArray_Build(&array, 2, 4, args);

    ASSERT_EQ(array.count, 4);
    RValue** pointers = ArgArray_Pointers(&array);
    RValue* values = ArgArray_Values(&array);
    // Each pointer must lead to the value of the same position, so both views describe the same
    // arguments.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pointers[i], &values[i]);
    EXPECT_STREQ(RValue::GetText(&values[0]), "kept");
    EXPECT_EQ(text.pRefString->refCount, 2);
    EXPECT_DOUBLE_EQ(values[1].val, 3.0);
    EXPECT_EQ(values[2].Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(values[3].Kind(), VALUE_UNDEFINED);

    ArgArray_Free(&array);
    EXPECT_EQ(text.pRefString->refCount, 1);
    EXPECT_EQ(array.block, nullptr);
}

// ---- Statics and method objects ----

TEST_F(CompiledCodeTest, StaticsAreNullBelowScriptIdsAndTheSameObjectEachTime)
{
    Link({"Double"});
    EXPECT_EQ(Script_GetStatics(5), nullptr);
    // The first request creates the object; the second must return the same one, or variables
    // stored in it would be lost between calls.
    WZObjectBase* statics = Script_GetStatics(100000);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(Script_GetStatics(100000), statics);
    EXPECT_STREQ(statics->classText, "krl_Script_Double");
    // This id is in the script range, but only one script is linked, so there is nothing to hold
    // statics for.
    EXPECT_EQ(Script_GetStatics(100007), nullptr);
}

TEST_F(CompiledCodeTest, AMethodOfAConstructorScriptGetsTheFlagAndTheStaticsAsConstructPrototype)
{
    Link({"Double"}, 0x80000000u);
    WZObjectBase* self = NewStruct();
    RValue method;
    Method_Create(&method, ScriptDouble, self);
    auto* ref = static_cast<CScriptRef*>(method.pObj);
    EXPECT_EQ(ref->compiled, ScriptDouble);
    // The same bit must stay clear for a function that belongs to no script, as the next test
    // checks.
    EXPECT_NE(ref->objectFlags & 0x4u, 0u);
    EXPECT_EQ(ref->constructPrototype, Script_GetStatics(100000));
    EXPECT_EQ(ref->boundSelf.Kind(), VALUE_OBJECT);
    EXPECT_EQ(ref->boundSelf.pObj, self);
}

TEST_F(CompiledCodeTest, AMethodOfAFunctionThatIsNoScriptHasNoConstructPrototype)
{
    // No script is linked, so no script can be found for ScriptDouble when the method is created.
    Link({});
    RValue method;
    Method_Create(&method, ScriptDouble, nullptr);
    auto* ref = static_cast<CScriptRef*>(method.pObj);
    EXPECT_EQ(ref->constructPrototype, nullptr);
    // Unset is not an object kind, so a call of this method falls back to the caller's self.
    EXPECT_EQ(ref->boundSelf.Kind(), VALUE_UNSET);
    EXPECT_EQ(ref->objectFlags & 0x4u, 0u);
}

TEST_F(CompiledCodeTest, NewStructsAndMethodsHaveTheInstanceSlotCount)
{
    Link({});
    // Starts with an owned string, so making the struct has to replace a value that holds a
    // reference.
    RValue value = Text("released");
    WZObjectBase* object = RValue_MakeStruct(&value);
    EXPECT_EQ(value.Kind(), VALUE_OBJECT);
    EXPECT_EQ(object->objectKind, OBJECT_KIND_STRUCT);
    // Four is the instance slot count the fixture gave the builder.
    EXPECT_EQ(object->slotCount, 4u);
    CScriptRef* method = RValue_MakeScriptRef(&value);
    EXPECT_EQ(value.pObj, method);
    EXPECT_EQ(method->slotCount, 4u);

    WZObjectBase* prototype = Method_CreatePrototype();
    WZObjectBase_SetPrototype(object, prototype);
    EXPECT_EQ(object->prototype, prototype);
    EXPECT_STREQ(prototype->classText, "[[Method]]");
    EXPECT_NE(prototype->prototype, nullptr);
}

TEST_F(CompiledCodeTest, VariableReadsOfObjectsGoThroughThePrototypeChain)
{
    Link({});
    WZObjectBase* parent = NewStruct();
    WZObjectBase* child = NewStruct();
    WZObjectBase_SetPrototype(child, parent);
    *WZObjectBase_GetOwnVarRef(parent, 100001) = 5.0;
    // The child has no variable of its own yet, so the read finds the parent's 5.
    EXPECT_DOUBLE_EQ(WZObjectBase_GetVarRef(child, 100001)->val, 5.0);
    *WZObjectBase_GetOwnVarRef(child, 100001) = 6.0;
    // Writing 6 gave the child its own variable; the parent must still hold 5.
    EXPECT_DOUBLE_EQ(WZObjectBase_GetVarRef(parent, 100001)->val, 5.0);

    // The pointer comes first, as Holder_Get requires, and the int after it must not affect the
    // result.
    struct Holder {
        void* held;
        int other;
    } holder{child, 3};
    EXPECT_EQ(Holder_Get(&holder), child);
}

// ---- The link record ----

NameRecord s_knownBuiltin{"inspect", -1, 0};
// The preset 77 shows that a name which is not found is overwritten with -1, and not just left
// alone.
NameRecord s_unknownBuiltin{"no_such_builtin", 77, 0};
NameRecord s_scriptName{"krl_Script_Double", -1, 0};

TEST_F(CompiledCodeTest, FunctionNameRecordsResolveToTheirIndices)
{
    builder.FunctionName(s_knownBuiltin).FunctionName(s_unknownBuiltin).FunctionName(s_scriptName);
    builder.Event("krl_Object_thing_Create_0", [](CInstance*, CInstance*) {});
    Link({"Double"});
    CompiledLink_ResolveFunctions(&link);
    EXPECT_EQ(s_knownBuiltin.id, 3);
    EXPECT_EQ(s_unknownBuiltin.id, -1);
    // The only script linked is the first one, so its name resolves to id 100000.
    EXPECT_EQ(s_scriptName.id, 100000);
    EXPECT_EQ(link.functions[builder.CodeIndexOf("krl_Script_Double")].nameRecord->id, 100000);
    // No function of that name: the preset stays.
    EXPECT_EQ(link.functions[builder.CodeIndexOf("krl_Object_thing_Create_0")].nameRecord->id, -1);
}

TEST_F(CompiledCodeTest, TheCompiledFunctionTableIsNeverReadPastItsEnd)
{
    Link({"Double"});
    // One function is linked, so 0 is the only valid index and 1 is already past the end.
    EXPECT_NE(CompiledLink_FunctionAt(0), nullptr);
    EXPECT_EQ(CompiledLink_FunctionAt(1), nullptr);
    EXPECT_EQ(CompiledLink_FunctionAt(-1), nullptr);
    // The largest int checks that the bound holds far outside the table too.
    EXPECT_EQ(CompiledLink_FunctionAt(0x7FFFFFFF), nullptr);
}

}  // namespace
