/*
 * Runs the method and weak-reference built-ins by name against a small linked program and checks
 * results, object identity and error reports. The fixture registers both built-in lists and links
 * two scripts, whose indexes 100000 and 100001 the tests pass to the method built-ins. Calls that
 * reach the recording script leave their arguments in a shared log, which has to be cleared before
 * each call that is checked. Errors gather in the report list, which the tests compare as a whole
 * and in order, so a stray or missing report fails them too.
 */
#include "Files/WorldFunction/Function_Method.h"

#include "Compiled/LinkedProgram_test.h"
#include "Files/Base/WeakRef.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/Instance/Instance.h"
#include "Files/Value/Struct.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace {

RValue Real(double number) { return RValue(number); }

RValue Undefined()
{
    RValue value;
    value.kind = VALUE_UNDEFINED;
    return value;
}

RValue ObjectValue(WZObjectBase* object)
{
    RValue value;
    value.pObj = object;
    value.kind = VALUE_OBJECT;
    return value;
}

RValue NewStruct()
{
    RValue value;
    Struct_Create(&value);
    return value;
}

// The log is shared by every test in the process, which is why SetUp empties it.
std::vector<std::vector<double>>& CallsSeen()
{
    static std::vector<std::vector<double>> calls;
    return calls;
}

// Answers the argument count, so a test can check the returned value as well as the arguments that
// arrived.
RValue& RecordArguments(CInstance*, CInstance*, RValue& result, int argc, RValue** args)
{
    std::vector<double> seen;
    for (int i = 0; i < argc; ++i)
        seen.push_back(args[i]->val);
    CallsSeen().push_back(seen);
    result = argc;
    return result;
}

// Gives the program a second script, so index 100001 is valid and differs from the recorder's.
RValue& Other(CInstance*, CInstance*, RValue& result, int, RValue**) { return result; }

class MethodBuiltinTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        // Clears the registry before the two lists are added, so the tests can use 0 as the index
        // of a native function.
        Function_FreeAll();
#define REGISTER_BUILTIN(name, argumentCount, function, flag) Function_Add(name, function, argumentCount, flag);
        METHOD_BUILTINS(REGISTER_BUILTIN)
        WEAK_REF_BUILTINS(REGISTER_BUILTIN)
#undef REGISTER_BUILTIN
        builder.InstanceSlots(4).Script("Record", RecordArguments).Script("Other", Other);
        // The order fixes the indexes: Record becomes 100000 and Other 100001, while 100009 names
        // no script.
        Link({"Record", "Other"});
        CallsSeen().clear();
    }

    void TearDown() override
    {
        // The cache names entries of the script table, so it is emptied before the base class
        // takes the program down.
        MethodCache_Forget();
        LinkedProgram::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> arguments, WZObjectBase* self = nullptr)
    {
        return CallBuiltinByName(name, std::move(arguments), self);
    }
};

TEST_F(MethodBuiltinTest, UnboundScriptMethodsAreCachedBuiltinMethodsAreNot)
{
    const RValue first = Call("method", {Undefined(), Real(100000)});
    ASSERT_EQ(first.Kind(), VALUE_OBJECT);
    // Pointer equality is the point here: the second call must find the cached object, not build
    // an equal one.
    EXPECT_EQ(Call("method", {Undefined(), Real(100000)}).pObj, first.pObj);
    EXPECT_STREQ(first.pObj->classText, "method");
    EXPECT_EQ(first.pObj->prototype, Method_GetPrototype());
    EXPECT_EQ(Call("method_get_index", {first}).val, 100000);

    const int builtin = Function_FindBuiltin("method_call");
    const RValue native = Call("method", {Undefined(), Real(builtin)});
    // The first native method is still held in a local, so a different pointer shows that a new
    // object was made.
    EXPECT_NE(Call("method", {Undefined(), Real(builtin)}).pObj, native.pObj);
    EXPECT_EQ(Call("method_get_index", {native}).val, builtin);
    EXPECT_EQ(Call("method_get_index", {Real(3)}).Kind(), VALUE_UNDEFINED);

    // An index with no script gives an object value holding a null pointer, whereas -1 below gives
    // undefined. Callers that check only the kind would miss the first case.
    const RValue none = Call("method", {Undefined(), Real(100009)});
    EXPECT_EQ(none.Kind(), VALUE_OBJECT);
    EXPECT_EQ(none.pObj, nullptr);
    EXPECT_EQ(Call("method", {Undefined(), Real(-1)}).Kind(), VALUE_UNDEFINED);
}

TEST_F(MethodBuiltinTest, BoundMethodsAnswerTheirSelf)
{
    const RValue context = NewStruct();
    const RValue bound = Call("method", {context, Real(100001)});
    // Binding to a context bypasses the cache: the same struct and index give a new method each
    // time.
    EXPECT_NE(Call("method", {context, Real(100001)}).pObj, bound.pObj);
    EXPECT_EQ(Call("method_get_self", {bound}).pObj, context.pObj);
    EXPECT_EQ(Call("method_get_self", {Call("method", {Undefined(), Real(100001)})}).Kind(), VALUE_UNDEFINED);
    // Rebinding a script's method makes a new method; a built-in's method is answered unchanged.
    const RValue rebound = Call("method", {NewStruct(), bound});
    EXPECT_NE(rebound.pObj, bound.pObj);
    EXPECT_EQ(Call("method_get_index", {rebound}).val, 100001);
    const RValue native = Call("method", {Undefined(), Real(0)});
    EXPECT_EQ(Call("method", {context, native}).pObj, native.pObj);

    CInstance instance(0, 0, 100123, 0, false);
    // Target -1 stands for the calling instance, passed here as self. The bound self is then
    // checked through its id, 100123, and not by object pointer as for the struct above.
    const RValue ofSelf = Call("method", {Real(-1), Real(100000)}, Instance_AsObject(&instance));
    EXPECT_EQ(Call("method_get_self", {ofSelf}).val, 100123);
}

TEST_F(MethodBuiltinTest, AnUnknownInstanceIsReportedExceptTheNoInstanceTarget)
{
    EXPECT_EQ(Call("method", {Real(-7), Real(100000)}).Kind(), VALUE_UNDEFINED);
    // Target -16 gives an unbound method without a report, so the list below holds the message for
    // -7 alone.
    const RValue unbound = Call("method", {Real(-16), Real(100000)});
    EXPECT_EQ(Call("method_get_self", {unbound}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Unable to find instance for id -7"});
}

TEST_F(MethodBuiltinTest, MethodCallTakesARangeOfTheArray)
{
    const RValue values = MakeArray({Real(1), Real(2), Real(3)});
    struct Case {
        std::vector<RValue> range;
        std::vector<double> arguments;
    };
    // The values are 1, 2, 3. Offset -1 counts from the end and gives 3; offset -9 is held at the
    // front and gives all three. A negative length walks backwards: offset 2 with length -2 gives
    // 3 then 2, and offset 0 with length -5 stops after 1. Offset 9 with length -2 gives just 3.
    const Case cases[] = {
        {{}, {1, 2, 3}},
        {{Real(1)}, {2, 3}},
        {{Real(-1)}, {3}},
        {{Real(2), Real(-2)}, {3, 2}},
        {{Real(0), Real(0)}, {}},
        {{Real(0), Real(-5)}, {1}},
        {{Real(-9)}, {1, 2, 3}},
        {{Real(9), Real(-2)}, {3}},
    };
    for (const Case& c : cases) {
        CallsSeen().clear();
        std::vector<RValue> arguments{Real(100000), values};
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        const RValue result = Call("method_call", arguments);
        // An empty range must still call the script once, with no arguments. Stopping here on
        // failure also protects the element access below.
        ASSERT_EQ(CallsSeen().size(), 1u);
        EXPECT_EQ(CallsSeen()[0], c.arguments);
        EXPECT_EQ(result.val, static_cast<double>(c.arguments.size()));
    }
    // A missing array is answered with undefined and no report; only the non-array argument on the
    // next line adds one.
    EXPECT_EQ(Call("method_call", {Real(100000)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("method_call", {Real(100000), Real(1)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"method_call : argument 1 must be an array"});
}

TEST_F(MethodBuiltinTest, WeakReferences)
{
    const RValue target = NewStruct();
    const RValue weak = Call("weak_ref_create", {target});
    ASSERT_EQ(weak.Kind(), VALUE_OBJECT);
    EXPECT_TRUE(Call("weak_ref_alive", {weak}).ToBool());
    // A live struct is not itself a weak reference, so the answer is undefined and not true.
    EXPECT_EQ(Call("weak_ref_alive", {target}).Kind(), VALUE_UNDEFINED);

    auto* gone = new CWeakRef();  // a reference whose target has been freed
    const RValue dead = ObjectValue(gone);
    EXPECT_FALSE(Call("weak_ref_alive", {dead}).ToBool());

    EXPECT_TRUE(Call("weak_ref_any_alive", {MakeArray({dead, weak})}).ToBool());
    // Offset 0 and length 1 cover only the dead reference, so the live one at index 1 must not
    // count.
    EXPECT_FALSE(Call("weak_ref_any_alive", {MakeArray({dead, weak}), Real(0), Real(1)}).ToBool());
    // A negative offset shortens the range from the front: here to element 0 alone.
    EXPECT_TRUE(Call("weak_ref_any_alive", {MakeArray({weak, dead}), Real(-1), Real(2)}).ToBool());
    // The mirror case: the shortened range sees only the dead element 0. Were the offset merely
    // raised to 0, the range would reach the live reference and answer true.
    EXPECT_FALSE(Call("weak_ref_any_alive", {MakeArray({dead, weak}), Real(-1), Real(2)}).ToBool());
    // The number in the array outweighs the live reference before it and leaves the result
    // undefined.
    EXPECT_EQ(Call("weak_ref_any_alive", {MakeArray({weak, Real(1)})}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("weak_ref_any_alive", {MakeArray({weak, dead}), Real(5)}).Kind(), VALUE_UNDEFINED);
    // Wrong element types and offsets past the end are silent, so no report may exist before the
    // failing calls below.
    EXPECT_TRUE(Reports().empty());

    Call("weak_ref_create", {Real(1)});
    Call("weak_ref_create", {});
    Call("weak_ref_alive", {});
    Call("weak_ref_any_alive", {Real(1)});
    // An array made from no elements is reported as invalid, not as holding nothing alive.
    Call("weak_ref_any_alive", {MakeArray({})});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "invalid argument passed to weak_ref_create",
            "incorrect number of arguments to weak_ref_create",
            "incorrect number of arguments to weak_ref_alive",
            "first argument to weak_ref_any_alive is not an array",
            "array passed to weak_ref_any_alive is invalid",
        }));
}

}  // namespace
