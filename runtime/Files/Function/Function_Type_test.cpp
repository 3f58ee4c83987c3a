/*
 * Calls the type tests and conversions directly through the fixture and compares the kind and
 * payload of the results, then reads the reported errors to show whether a call stayed quiet.
 * Values are built by hand from a kind word and a raw payload, which also gives null objects and
 * marked kinds. The class tests chain prototypes that carry class texts, and is_instanceof matches
 * those against names in the global script and function tables, which are emptied after each test.
 */
#include "Files/Function/Function_Type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Files/Base/WeakRef.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_MathCalls_test.h"
#include "Files/Script/Script.h"
#include "Files/Script/ScriptChunk_test.h"
#include "Files/Value/Struct.h"

namespace {

// Sets the payload bits and the kind word with no conversion or check, so a caller can build an
// object with a null pointer or a real with a high mark bit.
RValue OfKind(uint32_t kind, int64_t payload = 0)
{
    RValue value;
    value.v64 = payload;
    value.kind = kind;
    return value;
}

// The pointer travels through the integer payload, which works because v64 and pObj share storage.
RValue ObjectValue(WZObjectBase* object) { return OfKind(VALUE_OBJECT, reinterpret_cast<intptr_t>(object)); }

WZObjectBase* NewObject(int32_t objectKind) { return WZObjectBase_Alloc(0, VALUE_UNSET, objectKind, false); }

// A struct whose prototype carries the class name, as constructors and struct literals make them.
RValue StructOfClass(const char* className, WZObjectBase* prototypeOfPrototype = nullptr)
{
    // The name sits on the prototype and not on the object, since is_instanceof starts its walk
    // one step up; prototypeOfPrototype adds a parent class, and null ends the chain.
    WZObjectBase* prototype = NewObject(OBJECT_KIND_STRUCT);
    prototype->classText = className;
    prototype->prototype = prototypeOfPrototype;
    WZObjectBase* object = NewObject(OBJECT_KIND_STRUCT);
    object->prototype = prototype;
    return ObjectValue(object);
}

// False for a wrong kind as well as for 0.0, so the case tables check the kind separately.
bool IsTrue(const RValue& result) { return result.Kind() == VALUE_BOOL && result.val == 1.0; }

class TypeTest : public MathCalls {
protected:
    void TearDown() override
    {
        // Scripts and built-ins live in global tables. Emptying them gives the next test indices
        // from 0 again, which the test that adds "function" and names it by 0.0 depends on.
        Script_Free();
        Function_FreeAll();
        MathCalls::TearDown();
    }
};

// The marked real separates two ways of testing: is_numeric drops the high bits through Kind() and
// accepts it, while is_real compares the whole word and refuses it.
TEST_F(TypeTest, KindTestsAnswerBoolsFromTheKindWord)
{
    RValue text = Text("12");
    RValue method = ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false));
    RValue plainStruct;
    Struct_Create(&plainStruct);
    const RValue instance = ObjectValue(NewObject(OBJECT_KIND_INSTANCE));

    struct Case {
        const char* what;
        BuiltinFunction test;
        RValue value;
        bool expected;
    };
    const Case cases[] = {
        {"is_numeric(ref)", F_Type_IsNumeric, OfKind(VALUE_REF, 3), true},
        {"is_numeric(int64)", F_Type_IsNumeric, OfKind(VALUE_INT64, 3), true},
        {"is_numeric(bool)", F_Type_IsNumeric, RValue(true), true},
        {"is_numeric(\"12\")", F_Type_IsNumeric, text, false},
        {"is_numeric(marked real)", F_Type_IsNumeric, OfKind(VALUE_REAL | 0x80000000u), true},
        {"is_real(marked real)", F_Type_IsReal, OfKind(VALUE_REAL | 0x80000000u), false},
        {"is_real(1)", F_Type_IsReal, RValue(1.0), true},
        {"is_bool(1)", F_Type_IsBool, RValue(1.0), false},
        {"is_string", F_Type_IsString, text, true},
        {"is_undefined", F_Type_IsUndefined, OfKind(VALUE_UNDEFINED), true},
        {"is_undefined(unset)", F_Type_IsUndefined, RValue(), false},
        {"is_int32", F_Type_IsInt32, OfKind(VALUE_INT32), true},
        {"is_int64", F_Type_IsInt64, OfKind(VALUE_INT64), true},
        {"is_ptr", F_Type_IsPtr, OfKind(VALUE_PTR), true},
        {"is_struct(struct)", F_Type_IsStruct, plainStruct, true},
        {"is_struct(method)", F_Type_IsStruct, method, true},
        {"is_struct(instance)", F_Type_IsStruct, instance, false},
        {"is_struct(null object)", F_Type_IsStruct, OfKind(VALUE_OBJECT), false},
        {"is_method(method)", F_Type_IsMethod, method, true},
        {"is_method(struct)", F_Type_IsMethod, plainStruct, false},
        {"is_callable(method)", F_Type_IsCallable, method, true},
        {"is_callable(string)", F_Type_IsCallable, text, false},
    };
    for (const Case& c : cases) {
        const RValue result = Call(c.test, {c.value});
        EXPECT_EQ(result.Kind(), VALUE_BOOL) << c.what;
        EXPECT_EQ(IsTrue(result), c.expected) << c.what;
    }
    EXPECT_TRUE(Reports().empty());
}

// Both tests convert with errors suppressed and then put the two flags back. The error flag is
// cleared first so that a leak from converting "abc" or undefined would show at the end.
TEST_F(TypeTest, NaNAndInfinityTestsLeaveNoErrorBehind)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Infinity = std::numeric_limits<double>::infinity();
    g_ErrorHappened = false;

    EXPECT_FALSE(IsTrue(Call(F_Type_IsNaN, {Text("abc")})));
    EXPECT_FALSE(IsTrue(Call(F_Type_IsInfinity, {OfKind(VALUE_UNDEFINED)})));
    EXPECT_TRUE(IsTrue(Call(F_Type_IsNaN, {NaN})));
    EXPECT_TRUE(IsTrue(Call(F_Type_IsInfinity, {-Infinity})));
    EXPECT_FALSE(IsTrue(Call(F_Type_IsInfinity, {NaN})));
    EXPECT_FALSE(IsTrue(Call(F_Type_IsNaN, {5.0})));

    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(g_ErrorHappened);
    EXPECT_FALSE(g_ErrorsSuppressed);
}

TEST_F(TypeTest, TypeOfNamesTheKindAndRefusesUnset)
{
    RValue method = ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false));
    EXPECT_EQ(TextOf(Call(F_Type_TypeOf, {method})), "method");
    EXPECT_EQ(TextOf(Call(F_Type_TypeOf, {2.0})), "number");
    EXPECT_EQ(TextOf(Call(F_Type_TypeOf, {OfKind(VALUE_INT64)})), "int64");
    EXPECT_TRUE(Reports().empty());

    // An unset value gets undefined and one report, where the kinds above report nothing.
    EXPECT_EQ(Call(F_Type_TypeOf, {RValue()}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"typeof : argument is unset"});
}

// The expected names show how class text is cut: "krl_Script_Foo" loses its prefix and gives
// "Foo", while "krl_Script____struct___7" leaves "___struct___7", which counts as an anonymous
// struct. Instances, methods, accessors and weak references are named by what they are, without
// any class text.
TEST_F(TypeTest, InstanceOfNamesConstructorsAndObjectKinds)
{
    auto* weakRef = new CWeakRef();
    struct Case {
        const char* what;
        RValue value;
        const char* expected;  // null: undefined
    };
    const Case cases[] = {
        {"anonymous literal", StructOfClass("___struct___12"), "struct"},
        {"constructor Foo", StructOfClass("krl_Script_Foo"), "Foo"},
        {"constructor without prefix", StructOfClass("Bar"), "Bar"},
        {"literal of a script", StructOfClass("krl_Script____struct___7"), "struct"},
        {"nameless", StructOfClass(nullptr), "<unknown>"},
        {"instance", ObjectValue(NewObject(OBJECT_KIND_INSTANCE)), "instance"},
        {"method", ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false)), "function"},
        {"accessor", ObjectValue(NewObject(OBJECT_KIND_ACCESSOR_PAIR)), "accessor"},
        {"weak reference", ObjectValue(weakRef), "weakref"},
        {"array object", ObjectValue(NewObject(OBJECT_KIND_ARRAY)), nullptr},
        {"number", RValue(3.0), nullptr},
        {"null object", OfKind(VALUE_OBJECT), nullptr},
    };
    for (const Case& c : cases) {
        const RValue result = Call(F_Type_InstanceOf, {c.value});
        if (c.expected == nullptr)
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << c.what;
        else
            EXPECT_EQ(TextOf(result), c.expected) << c.what;
    }
    EXPECT_TRUE(Reports().empty());

    // Call takes the function itself, so the registered count does not apply and the function must
    // check its own; none and two give the same text.
    EXPECT_EQ(Call(F_Type_InstanceOf, {}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_Type_InstanceOf, {1.0, 2.0}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(
        Reports(), (std::vector<std::string>{"too many arguments to instanceof", "too many arguments to instanceof"}));
}

TEST_F(TypeTest, IsInstanceOfFollowsThePrototypeChainToTheConstructorsScript)
{
    // The order of names fixes the indices: Shape is script 0 and Circle script 1, so 100000 + 1
    // names Circle, and the bare code index 1.0 reaches the same script.
    const std::vector<uint8_t> chunk = ScriptChunkOfNames({"krl_Script_Shape", "krl_Script_Circle"});
    ASSERT_TRUE(Script_Load(chunk.data(), static_cast<uint32_t>(chunk.size()), 0, static_cast<uint32_t>(chunk.size())));
    const double shape = 100000;
    const double circle = 100001;

    // One prototype serves both as the parent of Circle's prototype and as the direct prototype of
    // aShape, so the walk from a circle meets Shape at its second step, while the walk from a
    // shape does not meet Circle.
    WZObjectBase* shapePrototype = NewObject(OBJECT_KIND_STRUCT);
    shapePrototype->classText = "krl_Script_Shape";
    const RValue aCircle = StructOfClass("krl_Script_Circle", shapePrototype);
    const RValue aShape = ObjectValue(NewObject(OBJECT_KIND_STRUCT));
    aShape.pObj->prototype = shapePrototype;

    struct Case {
        const char* what;
        RValue value;
        RValue constructor;
        bool expected;
    };
    // 100005 lies past the two loaded scripts. 0x1000000 | 1 would reach script 1 if the upper
    // bits were dropped, so the expected false shows that they count.
    const Case cases[] = {
        {"circle is a circle", aCircle, circle, true},
        {"circle inherits shape", aCircle, shape, true},
        {"circle by code index", aCircle, 1.0, true},
        {"shape is no circle", aShape, circle, false},
        {"anonymous literal", StructOfClass("___struct___1"), shape, false},
        {"number", RValue(4.0), shape, false},
        {"no script there", aCircle, 100005.0, false},
        {"index -1", aCircle, -1.0, false},
        {"bit 24 set", aCircle, static_cast<double>(0x1000000 | 1), false},
        {"method without a script", aCircle, ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false)), false},
        {"a struct as constructor", aCircle, aShape, false},
    };
    for (const Case& c : cases) {
        const RValue result = Call(F_Type_IsInstanceOf, {c.value, c.constructor});
        EXPECT_EQ(result.Kind(), VALUE_BOOL) << c.what;
        EXPECT_EQ(IsTrue(result), c.expected) << c.what;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TypeTest, IsInstanceOfNamesBuiltinsAndFixedObjectKinds)
{
    // The function table is empty here, so the entry gets index 0 and 0.0 in the calls below names
    // it.
    Function_Add("function", F_Type_IsBool, 1, 0);
    const RValue method = ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false));
    EXPECT_TRUE(IsTrue(Call(F_Type_IsInstanceOf, {method, 0.0}))) << "a method compares the text function";
    EXPECT_TRUE(IsTrue(Call(F_Type_IsInstanceOf, {StructOfClass("function"), 0.0})));

    // The text is put on the object itself and no prototype is given, so a match here would mean
    // the walk had looked at the object first.
    WZObjectBase* ownClass = NewObject(OBJECT_KIND_STRUCT);
    ownClass->classText = "function";
    EXPECT_FALSE(IsTrue(Call(F_Type_IsInstanceOf, {ObjectValue(ownClass), 0.0}))) << "the walk starts at the prototype";
}

TEST_F(TypeTest, ConversionsGiveTheirKinds)
{
    const RValue real = Call(F_Type_Real, {Text("3.5")});
    EXPECT_EQ(real.Kind(), VALUE_REAL);
    EXPECT_EQ(real.val, 3.5);

    const RValue truth = Call(F_Type_Bool, {0.7});
    EXPECT_EQ(truth.Kind(), VALUE_BOOL);
    EXPECT_EQ(truth.val, 1.0);

    // Infinity saturates at INT64_MAX and NaN turns into 0, both without a report.
    const RValue saturated = Call(F_Type_Int64, {std::numeric_limits<double>::infinity()});
    EXPECT_EQ(saturated.Kind(), VALUE_INT64);
    EXPECT_EQ(saturated.v64, INT64_MAX);
    EXPECT_EQ(Call(F_Type_Int64, {std::nan("")}).v64, 0);

    // The text is read as hexadecimal digits: "ff" is 15 * 16 + 15 = 255.
    const RValue pointer = Call(F_Type_Ptr, {Text("ff")});
    EXPECT_EQ(pointer.Kind(), VALUE_PTR);
    EXPECT_EQ(pointer.v64, 0xFF);
    EXPECT_TRUE(Reports().empty());

    // An array still yields 0.0, so only the report tells this failure from a real zero.
    const RValue fromArray = Call(F_Type_Real, {OfKind(VALUE_ARRAY)});
    EXPECT_EQ(fromArray.val, 0.0);
    EXPECT_EQ(Reports().size(), 1u) << "the converter's array error";
}

TEST_F(TypeTest, WzAsmDoesNothing)
{
    // The function does not write its result, so undefined is what Call handed in. The argument is
    // a string, so the kind check passes quietly.
    EXPECT_EQ(Call(F_Type_WzAsm, {Text("mov eax, 1")}).Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
