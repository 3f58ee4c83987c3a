/*
 * Exercises structs, function objects and arguments objects, partly by calling the C++ functions
 * directly and partly by calling the registered builtins by name, as with "@@NewKRLObject@@". The
 * fixture registers the struct builtins afresh for each test and records raised errors, so a test
 * can check both the answer and the exact error texts. Several tests build values or prototype
 * links by hand to reach a state that the creation functions do not produce by themselves.
 */
#include "Files/Value/Struct.h"
#include "Files/WorldFunction/StructBuiltins.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Property.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
// The function registry is emptied on both sides of a test, so a test sees the builtins registered
// in SetUp and leaves none behind. The base class is set up first and torn down last, which keeps
// error recording active around the registry work.
class StructTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Function_FreeAll();
        Struct_RegisterBuiltins();
    }
    void TearDown() override
    {
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    // Looks the builtin up by name, so it works only after SetUp has registered it. self is null
    // unless a test passes one.
    static RValue Call(const char* name, std::initializer_list<RValue> arguments, WZObjectBase* self = nullptr)
    {
        return CallBuiltinByName(name, arguments, self);
    }

    static std::string Text(const RValue& value)
    {
        const char* text = RValue::GetText(&value);
        // The placeholder keeps a null text from reaching std::string, which must not be built
        // from null, and makes it visible in a failed comparison.
        return text != nullptr ? text : "<none>";
    }

    static RValue ObjectValue(WZObjectBase* object)
    {
        RValue value;
        value.pObj = object;
        value.kind = VALUE_OBJECT;
        return value;
    }
};

// A null value counts as "object" and a default RValue, which is unset, as "undefined". A function
// object and a struct are both VALUE_OBJECT, so they differ only by the kind of the object they
// hold.
TEST_F(StructTest, TypeOfNamesEveryKind)
{
    RValue method = ObjectValue(Method_CreateNative(Struct_ToStringNative, 0, false));
    RValue structure;
    Struct_Create(&structure);
    RValue null;
    null.kind = VALUE_NULL;
    RValue int64;
    int64 = static_cast<int64_t>(5);
    RValue vec3;
    vec3.kind = VALUE_VEC3;
    RValue text;
    RValue::SetString(&text, "t");
    EXPECT_EQ(Text(Call("@@typeof@@", {method})), "function");
    EXPECT_EQ(Text(Call("@@typeof@@", {structure})), "object");
    EXPECT_EQ(Text(Call("@@typeof@@", {null})), "object");
    EXPECT_EQ(Text(Call("@@typeof@@", {int64})), "number");
    EXPECT_EQ(Text(Call("@@typeof@@", {vec3})), "[[unknown]]");
    EXPECT_EQ(Text(Call("@@typeof@@", {text})), "string");
    EXPECT_EQ(Text(Call("@@typeof@@", {RValue(true)})), "boolean");
    EXPECT_EQ(Text(Call("@@typeof@@", {RValue()})), "undefined");
}

// A global because ConstructorBody is stored as a plain function pointer and cannot carry state of
// its own. The test sets it to 0 before constructing.
int g_constructed = 0;

// Stores the first argument, or 0 without one, as "health" on self. It leaves result alone, so the
// test also shows that the new struct is what the construct builtin answers.
RValue& ConstructorBody(CInstance* self, CInstance*, RValue& result, int argc, RValue** args)
{
    ++g_constructed;
    const RValue value = argc > 0 ? *args[0] : RValue(0.0);
    Variable_SetOnObject(Instance_AsObject(self), Variable_FindOrAddSlot(nullptr, "health"), ARRAY_INDEX_NONE, &value);
    return result;
}

// A constructor whose statics inherit from a parent's statics: the new struct's chain is
// struct -> child statics -> parent statics, statics read through it, and instanceof follows it.
TEST_F(StructTest, ConstructorsWithStaticsAndInheritanceBuildThePrototypeChain)
{
    RValue parentStatics;
    RValue childStatics;
    Struct_Create(&parentStatics);
    Struct_Create(&childStatics);
    // Replaces the link to the root prototype that Struct_Create made. The parent statics keep
    // theirs, so the root is still reached at the end of the chain.
    childStatics.pObj->prototype = parentStatics.pObj;
    const int speciesId = Variable_FindOrAddSlot(nullptr, "species");
    RValue species;
    RValue::SetString(&species, "slime");
    Variable_SetOnObject(parentStatics.pObj, speciesId, ARRAY_INDEX_NONE, &species);

    RValue constructor;
    CScriptRef* method = RValue_MakeScriptRef(&constructor);
    method->compiled = ConstructorBody;
    method->objectFlags |= OBJECT_FLAG_CONSTRUCTOR;
    // The struct made by "@@NewKRLObject@@" gets this object as its prototype, which the checks on
    // created confirm.
    method->constructPrototype = childStatics.pObj;

    g_constructed = 0;
    RValue made = Call("@@NewKRLObject@@", {constructor, RValue(12.0)});
    EXPECT_EQ(g_constructed, 1);
    ASSERT_EQ(made.Kind(), VALUE_OBJECT);
    WZObjectBase* created = made.pObj;
    EXPECT_EQ(created->prototype, childStatics.pObj);
    EXPECT_EQ(created->prototype->prototype, parentStatics.pObj);
    RValue out;
    ASSERT_TRUE(
        Variable_GetOnObject(created, Variable_FindOrAddSlot(nullptr, "health"), ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(out.val, 12.0);
    // "species" is set only on the parent statics, so this read succeeds only by following two
    // prototype links.
    ASSERT_TRUE(Variable_GetOnObject(created, speciesId, ARRAY_INDEX_NONE, &out, false, false));
    EXPECT_EQ(Text(out), "slime");

    // instanceof: a function whose member of id 0 is the parent statics.
    CScriptRef* function = Method_CreateNative(Struct_ToStringNative, 0, true);
    function->AddObject(Variable_GetName(0), parentStatics.pObj, 6);
    // Function_HasInstance reads slot 0 and needs kind VALUE_OBJECT there, or it answers 2. The
    // chain of made reaches the parent statics at its second link, giving 1, while plain has only
    // the root prototype above it, giving 0.
    function->OwnVariable(0)->pObj = parentStatics.pObj;
    function->OwnVariable(0)->kind = VALUE_OBJECT;
    RValue answer = Call("@@instanceof@@", {ObjectValue(function), made});
    EXPECT_EQ(answer.Kind(), VALUE_BOOL);
    EXPECT_EQ(answer.val, 1.0);
    RValue plain;
    Struct_Create(&plain);
    EXPECT_EQ(Call("@@instanceof@@", {ObjectValue(function), plain}).val, 0.0);
    EXPECT_TRUE(Reports().empty());
}

// Each call must raise exactly one error, in call order. In the second call the function operand,
// 1.0, is unusable too, yet only the missing left side is reported.
TEST_F(StructTest, ConstructionErrorsUseTheirTexts)
{
    Call("@@NewKRLObject@@", {RValue(3.0)});
    Call("@@instanceof@@", {RValue(1.0), RValue()});
    Call("@@new@@", {RValue(2.0)});
    ASSERT_EQ(Reports().size(), 3u);
    EXPECT_EQ(Reports()[0], "Trying to construct something that isn't a function");
    EXPECT_EQ(Reports()[1], "lhs of instanceof does not exist");
    EXPECT_EQ(Reports()[2], "Trying to construct something which isn't an object");
}

TEST_F(StructTest, NewObjectAndToStringListOwnMembers)
{
    RValue name;
    RValue::SetString(&name, "lives");
    // The arguments are a name followed by its value. The real 3.0 appears in the text as "3",
    // without decimals.
    RValue made = Call("@@NewObject@@", {name, RValue(3.0)});
    RValue text;
    Struct_ToString(&text, made.pObj);
    EXPECT_EQ(Text(text), "{ lives : 3 }");
    RValue empty;
    Struct_Create(&empty);
    Struct_ToString(&text, empty.pObj);
    // Two spaces, because "{ " and " }" are joined with nothing between them.
    EXPECT_EQ(Text(text), "{  }");
    EXPECT_EQ(made.pObj->FindMember("lives")->flags, 7u);
}

TEST_F(StructTest, PropertyDefineAndDeleteFollowTheAttributes)
{
    RValue object;
    Struct_Create(&object);
    // Struct_Create makes every struct extensible, so the flag is cleared to have the new member
    // refused. It is set again below, as otherwise "fixed_member" could not be added either.
    object.pObj->objectFlags &= ~OBJECT_FLAG_EXTENSIBLE;
    RValue value(1.0);
    value.flags = 7;
    EXPECT_EQ(Struct_DefineOwnProperty(object.pObj, "closed_member", &value, false), PROPERTY_REFUSED);
    object.pObj->objectFlags |= OBJECT_FLAG_EXTENSIBLE;
    value.flags = PROPERTY_ENUMERABLE | PROPERTY_WRITABLE;
    EXPECT_EQ(Struct_DefineOwnProperty(object.pObj, "fixed_member", &value, false), PROPERTY_DONE);
    RValue answer;
    // The last argument asks for strict behaviour: the refused delete answers 0 and also raises
    // the error checked below.
    Struct_DeleteProperty(object.pObj, &answer, "fixed_member", true);
    EXPECT_EQ(answer.val, 0.0);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "Trying to delete a non-configurable variable in a strict mode script.");
    RValue found;
    // The struct has no "toString" of its own, so this finds the function object on the root
    // prototype.
    JS_Get(object.pObj, &found, "toString");
    EXPECT_TRUE(JS_IsCallable(&found));
}

// Unset and string values are primitives and answer false silently. A pointer is neither primitive
// nor object, so it answers false as well but leaves one report, whose 3 is the number of
// VALUE_PTR.
TEST_F(StructTest, PrimitivesAreNotCallableAndOtherKindsAreReported)
{
    RValue unset;
    RValue text;
    RValue::SetString(&text, "f");
    for (const RValue* primitive : {&unset, &text})
        EXPECT_FALSE(JS_IsCallable(primitive));
    EXPECT_TRUE(Reports().empty());
    RValue pointer;
    pointer.ptr = nullptr;
    pointer.kind = VALUE_PTR;
    EXPECT_FALSE(JS_IsCallable(&pointer));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"unhandled type for JS_IsCallable 3"}));
}
}  // namespace

namespace {
TEST_F(StructTest, AnArgumentsObjectHoldsCopiesOfTheArgumentsUpToTheFunctionsLength)
{
    // The function is never called; only its "length" of 3 matters. With 2 arguments the elements
    // number max(2, 3) = 3, so index 2 exists as undefined and index 3 is unset, while the
    // "length" of the arguments object stays 2.
    CScriptRef* function = Method_CreateNative([](RValue&, CInstance*, CInstance*, int, RValue*) {}, 3, false);
    RValue args[2] = {RValue(10.0), RValue(20.0)};
    for (const bool strict : {false, true}) {
        RValue arguments;
        Arguments_Create(&arguments, function, 2, args, strict);
        ASSERT_EQ(arguments.Kind(), static_cast<uint32_t>(VALUE_OBJECT));
        WZObjectBase* object = arguments.pObj;
        EXPECT_STREQ(object->classText, "Arguments");
        RValue out;
        JS_GetProperty(object, &out, "length");
        EXPECT_EQ(out.val, 2.0);
        JS_GetProperty(object, &out, "1");
        EXPECT_EQ(out.val, 20.0);
        // The function's length makes a third element, undefined.
        EXPECT_EQ(JS_GetProperty(object, &out, "2"), static_cast<uint32_t>(VALUE_UNDEFINED));
        EXPECT_EQ(JS_GetProperty(object, &out, "3"), static_cast<uint32_t>(VALUE_UNSET));
        JS_GetProperty(object, &out, "callee");
        if (strict) {
            EXPECT_EQ(out.Kind(), static_cast<uint32_t>(VALUE_UNSET));
        } else {
            ASSERT_EQ(out.Kind(), static_cast<uint32_t>(VALUE_OBJECT));
            EXPECT_EQ(out.pObj, function);
        }
    }
    EXPECT_TRUE(Reports().empty());
}
}  // namespace
