#include "Files/Function/Function_Array.h"

#include <cmath>

#include "Files/Function/Function_ArrayCalls_test.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Support/Support_Random.h"

namespace {

using ArrayBuiltinTest = BuiltinCallTest;
using Reals_ = std::vector<double>;

RValue Real(double number) { return RValue(number); }

// ---- The range rule ----

TEST(ArrayRange, RulesOnAnArrayOfLengthFive)
{
    constexpr double ALL = 5;  // the default length: the array's
    struct Case {
        double offset;
        double length;
        std::vector<int> visited;
    };
    const Case cases[] = {
        {0, ALL, {0, 1, 2, 3, 4}},
        {2, ALL, {2, 3, 4}},
        {-1, ALL, {4}},
        {7, ALL, {4}},
        {-9, ALL, {0, 1, 2, 3, 4}},
        {3, -2, {3, 2}},
        {0, -3, {0}},
        {1, 2, {1, 2}},
        {0, 0, {}},
        {-2, -9, {3, 2, 1, 0}},
        {1.9, 2.9, {1, 2}},
        {4, 100, {4}},
    };
    for (const Case& c : cases) {
        const ArrayRange range = Array_Range(5, c.offset, c.length);
        std::vector<int> visited;
        for (int k = 0; k < range.count; ++k)
            visited.push_back(range.At(k));
        EXPECT_EQ(visited, c.visited) << "offset " << c.offset << ", length " << c.length;
    }
    EXPECT_EQ(Array_Range(0, -1, -5).count, 0);
    EXPECT_EQ(Array_Range(5, NAN, NAN).count, 0);
}

std::vector<double>& SeenIndexes()
{
    static std::vector<double> seen;
    return seen;
}

void RecordIndex(RValue&, CInstance*, CInstance*, int, RValue* args) { SeenIndexes().push_back(args[1].val); }

TEST_F(ArrayBuiltinTest, ForeachReadsOffsetAndLengthArguments)
{
    const RValue array = RealArray({10, 11, 12, 13, 14});
    SeenIndexes().clear();
    Call("array_foreach", {array, MethodValue(RecordIndex), Real(3), Real(-2)});
    EXPECT_EQ(SeenIndexes(), (Reals_{3, 2}));
    SeenIndexes().clear();
    Call("array_foreach", {array, MethodValue(RecordIndex), Real(-1)});
    EXPECT_EQ(SeenIndexes(), (Reals_{4}));
}

// ---- Creation and access ----

TEST_F(ArrayBuiltinTest, CreateFillsAndLengthsMeasure)
{
    EXPECT_EQ(Reals(Call("array_create", {Real(3)})), (Reals_{0, 0, 0}));
    EXPECT_EQ(Array_Length(Call("array_create", {Real(0), Real(5)}).pRefArray), 0);
    EXPECT_EQ(Array_Length(Call("array_create", {}).pRefArray), 0);
    RValue text = MakeString("s");
    const RValue shared = Call("array_create", {Real(2), text});
    EXPECT_EQ(shared.pRefArray->items[0].pRefString, text.pRefString);
    EXPECT_EQ(shared.pRefArray->items[1].pRefString, text.pRefString);

    EXPECT_EQ(Call("array_length", {Real(3)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("array_length_1d", {RealArray({1, 2})}).val, 2);
    const RValue nested = MakeArray({RealArray({1, 2}), Real(3)});
    EXPECT_EQ(Call("array_length_2d", {nested, Real(0)}).val, 2);
    EXPECT_EQ(Call("array_length_2d", {nested, Real(1)}).val, 0);
    EXPECT_EQ(Call("array_length_2d", {nested, Real(-1)}).val, 0);
    EXPECT_EQ(Call("array_height_2d", {nested}).val, 2);
    EXPECT_EQ(Call("array_height_2d", {nested, Real(1)}).val, 0);
    RValue reference;
    reference.ptr = const_cast<RValue*>(&nested);
    reference.kind = VALUE_PTR;
    EXPECT_EQ(Call("array_length", {reference}).val, 2);
    EXPECT_TRUE(Reports().empty());
}

std::vector<double>& CreateCalls()
{
    static std::vector<double> calls;
    return calls;
}

void SquareIndex(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateCalls().push_back(args[0].val);
    result = args[0].val * args[0].val;
}

TEST_F(ArrayBuiltinTest, CreateExtCallsFromTheHighestIndexDown)
{
    CreateCalls().clear();
    EXPECT_EQ(Reals(Call("array_create_ext", {Real(3), MethodValue(SquareIndex)})), (Reals_{0, 1, 4}));
    EXPECT_EQ(CreateCalls(), (Reals_{2, 1, 0}));
}

TEST_F(ArrayBuiltinTest, GetAndSetReportIndexErrorsInTheirOwnWords)
{
    RValue array = RealArray({10, 20});
    EXPECT_EQ(Call("array_get", {array, Real(1)}).val, 20);
    EXPECT_EQ(Call("array_get", {array, Real(5)}).Kind(), VALUE_UNDEFINED);
    Call("array_set", {array, Real(4), Real(7)});
    EXPECT_EQ(Reals(array), (Reals_{10, 20, 0, 0, 7}));
    EXPECT_EQ(Call("array_set_pre", {array, Real(0), Real(9)}).val, 9);
    EXPECT_EQ(Call("array_set_post", {array, Real(0), Real(8)}).val, 9);
    EXPECT_EQ(array.pRefArray->items[0].val, 8);
    Call("array_set", {array, Real(-1), Real(7)});
    Call("array_set_post", {array, Real(9), Real(7)});
    Call("array_set", {array, Real(1)});
    Call("array_set", {Real(1), Real(1), Real(1)});
    Call("array_get", {Real(1), Real(0)});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "array_get :: Index [5] out of range [2]",
            "array_set :: variable Index [-1] out of range [5]",
            "array_set_post :: variable Index [9] out of range [5]",
            "array_set :: takes 3 arguments",
            "array_set :: argument 0 is not an array",
            "array_get :: argument 0 is not an array 0(00000000)",
        }));
    EXPECT_EQ(Array_Length(array.pRefArray), 5);
}

TEST_F(ArrayBuiltinTest, TwoLevelAccessCreatesInnerArrays)
{
    RValue outer = MakeArray({RealArray({1, 2}), Real(3)});
    EXPECT_EQ(Call("array_get_2D", {outer, Real(0), Real(1)}).val, 2);
    Call("array_set_2D", {outer, Real(2), Real(1), Real(5)});
    EXPECT_EQ(Reals(outer.pRefArray->items[2]), (Reals_{0, 5}));
    EXPECT_EQ(Call("array_set_2D_pre", {outer, Real(0), Real(0), Real(6)}).val, 6);
    EXPECT_EQ(Call("array_set_2D_post", {outer, Real(0), Real(0), Real(7)}).val, 6);
    EXPECT_EQ(Reals(outer.pRefArray->items[0]), (Reals_{7, 2}));
    Call("array_get_2D", {outer, Real(1), Real(0)});
    Call("array_get_2D", {outer, Real(0), Real(9)});
    Call("array_set_2D", {outer, Real(0), Real(-1), Real(0)});
    Call("array_set_2D_post", {outer, Real(0), Real(0)});
    Call("array_get_2D", {Real(0), Real(0), Real(0)});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "array_get_2D :: first referenced entry is not an array",
            "array_get_2d :: variable Index [9] out of range [2]",
            "array_set_2d :: variable Index [-1] out of range [2]",
            "array_set_2d_post :: takes 4 arguments",
            "array_get_2D :: argument 0 is not an array",
        }));
}

// ---- Length changes ----

TEST_F(ArrayBuiltinTest, PushPopInsertDeleteResize)
{
    RValue array = RealArray({0});
    Call("array_push", {array, Real(1), Real(2)});
    EXPECT_EQ(Reals(array), (Reals_{0, 1, 2}));
    EXPECT_EQ(Call("array_pop", {array}).val, 2);
    EXPECT_EQ(Reals(array), (Reals_{0, 1}));
    EXPECT_EQ(Call("array_pop", {RealArray({})}).Kind(), VALUE_UNDEFINED);

    struct Case {
        const char* builtin;
        std::vector<double> before;
        std::vector<double> arguments;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"array_insert", {1, 2, 3}, {1, 8, 9}, {1, 8, 9, 2, 3}},
        {"array_insert", {1}, {5, 8, 9}, {1, 0, 0, 0, 0, 8, 9}},
        {"array_insert", {1, 2}, {2, 3}, {1, 2, 3}},
        {"array_delete", {1, 2, 3}, {1, 10}, {1}},
        {"array_delete", {1, 2, 3}, {3, 1}, {1, 2, 3}},
        {"array_delete", {1, 2, 3, 4}, {1, 2}, {1, 4}},
        {"array_resize", {1}, {3}, {1, 0, 0}},
        {"array_resize", {1, 2}, {-1}, {}},
    };
    for (const Case& c : cases) {
        RValue target = RealArray({});
        for (size_t i = 0; i < c.before.size(); ++i) {
            RValue element(c.before[i]);
            Array_SetElement(&target, &element, static_cast<int>(i));
        }
        std::vector<RValue> arguments{target};
        for (double argument : c.arguments)
            arguments.push_back(Real(argument));
        Call(c.builtin, arguments);
        EXPECT_EQ(Reals(target), c.after) << c.builtin;
    }
    EXPECT_TRUE(Reports().empty());
    Call("array_insert", {RealArray({1}), Real(-1), Real(2)});
    Call("array_delete", {RealArray({1}), Real(-1), Real(1)});
    Call("array_delete", {RealArray({1}), Real(0), Real(-1)});
    Call("array_delete", {RealArray({1, 2, 3}), Real(4), Real(1)});
    Call("array_push", {Real(1), Real(2)});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "array_insert :: base index cannot be negative",
            "array_delete :: base index cannot be negative",
            "array_delete :: count delete cannot be negative",
            "array_delete :: index is not within the array bounds",
            "array_push :: argument 0 is not an array",
        }));
}

TEST_F(ArrayBuiltinTest, ImmutableArraysRefuseEdits)
{
    RValue array = RealArray({1, 2});
    array.pRefArray->flags |= ARRAY_FLAG_IMMUTABLE;
    Call("array_push", {array, Real(3)});
    Call("array_sort", {array, RValue(false)});
    EXPECT_EQ(Reals(array), (Reals_{1, 2}));
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"array_push :: argument 0 cannot be an immutable array",
            "array_sort :: argument 0 cannot be an immutable array"}));
}

TEST_F(ArrayBuiltinTest, CopyWithinOneArrayReadsEveryElementBeforeOverwritingIt)
{
    struct Case {
        std::vector<double> arguments;  // destination index, source index, count
        std::vector<double> after;
    };
    const Case cases[] = {
        {{0, 1, 3}, {2, 3, 4, 4}},        // towards a lower index
        {{1, 0, 3}, {1, 1, 2, 3}},        // towards a higher index
        {{2, 0, 4}, {1, 2, 1, 2, 3, 4}},  // growing the array it reads
        {{0, 2, 9}, {3, 4, 3, 4}},        // past the source's end: nothing to copy there
    };
    for (const Case& c : cases) {
        RValue array = RealArray({1, 2, 3, 4});
        Call("array_copy", {array, Real(c.arguments[0]), array, Real(c.arguments[1]), Real(c.arguments[2])});
        EXPECT_EQ(Reals(array), c.after) << c.arguments[0] << " <- " << c.arguments[1];
    }
    RValue destination = RealArray({0});
    Call("array_copy", {destination, Real(2), RealArray({7, 8, 9}), Real(1), Real(2)});
    EXPECT_EQ(Reals(destination), (Reals_{0, 0, 8, 9}));
    EXPECT_TRUE(Reports().empty());
    Call("array_copy", {destination, Real(0), RealArray({1})});
    EXPECT_EQ(Reports(), std::vector<std::string>{"array_copy :: takes 5 arguments"});
}

// ---- Comparison, concatenation, ends ----

TEST_F(ArrayBuiltinTest, EqualsConcatFirstLast)
{
    EXPECT_TRUE(Call("array_equals", {MakeArray({Real(1), RealArray({2, 3})}), MakeArray({Real(1), RealArray({2, 3})})})
                    .ToBool());
    EXPECT_TRUE(Call("array_equals", {RealArray({1}), RealArray({1.000001})}).ToBool());
    EXPECT_FALSE(Call("array_equals", {RealArray({1}), RealArray({1, 1})}).ToBool());
    EXPECT_FALSE(Call("array_equals", {RealArray({1}), Real(1)}).ToBool());
    RValue self = RealArray({});
    Array_SetElement(&self, &self, 0);  // an array holding itself
    EXPECT_TRUE(Call("array_equals", {self, self}).ToBool());

    EXPECT_EQ(Reals(Call("array_concat", {RealArray({1}), RealArray({2, 3}), RealArray({})})), (Reals_{1, 2, 3}));
    EXPECT_EQ(Array_Length(Call("array_concat", {RealArray({1}), Real(2)}).pRefArray), 0);
    EXPECT_EQ(Call("array_first", {RealArray({4, 5})}).val, 4);
    EXPECT_EQ(Call("array_last", {RealArray({4, 5})}).val, 5);
    EXPECT_EQ(Call("array_last", {RealArray({})}).Kind(), VALUE_UNDEFINED);
    Reports().clear();
    EXPECT_EQ(Call("array_concat", {RealArray({1})}).Kind(), VALUE_UNDEFINED);
    Call("array_equals", {RealArray({1})});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "array_concat :: needs at least 2 arguments to operate on", "array_equals :: takes 2 arguments"}));
}

// ---- Sorting ----

void Descending(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = args[1].val - args[0].val; }

RValue* s_innerArray = nullptr;

// Sorts another array inside the comparison, then compares ascending.
void AscendingAfterInnerSort(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int index = Function_FindBuiltin("array_sort");
    RValue order(false);
    RValue* inner[] = {s_innerArray, &order};
    RValue ignored;
    Function_CallBuiltin(nullptr, nullptr, ignored, 2, index, inner);
    result = args[0].val - args[1].val;
}

void Throwing(RValue&, CInstance*, CInstance*, int, RValue*) { throw 7; }

TEST_F(ArrayBuiltinTest, SortByOrderOrFunction)
{
    RValue array = RealArray({3, 1, 2});
    Call("array_sort", {array, RValue(true)});
    EXPECT_EQ(Reals(array), (Reals_{1, 2, 3}));
    Call("array_sort", {array, RValue(false)});
    EXPECT_EQ(Reals(array), (Reals_{3, 2, 1}));
    RValue numbers = RealArray({5, 9, 1, 7});
    Call("array_sort", {numbers, MethodValue(Descending)});
    EXPECT_EQ(Reals(numbers), (Reals_{9, 7, 5, 1}));

    RValue inner = RealArray({1, 3, 2});
    s_innerArray = &inner;
    RValue outer = RealArray({2, 3, 1});
    Call("array_sort", {outer, MethodValue(AscendingAfterInnerSort)});
    EXPECT_EQ(Reals(outer), (Reals_{1, 2, 3}));
    EXPECT_EQ(Reals(inner), (Reals_{3, 2, 1}));
}

TEST_F(ArrayBuiltinTest, AComparatorThatThrowsLeavesTheArrayWhole)
{
    RValue texts = TextArray({"b", "c", "a"});
    EXPECT_THROW(Call("array_sort", {texts, MethodValue(Throwing)}), int);
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"b", "c", "a"}));
    Call("array_sort", {texts, RValue(true)});
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
