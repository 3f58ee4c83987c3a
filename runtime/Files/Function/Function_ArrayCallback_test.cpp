/*
 * Checks the array built-ins that call a function, and also those that search, reverse, shuffle
 * and compare as sets, through the fixture's Call by name. Small native functions stand in for
 * script functions and are wrapped by MethodValue; one of them logs its arguments so that the
 * order of calls can be checked. Copies of an array value share their elements, so a test can pass
 * a variable to an in-place built-in and then look at the same variable. Raised errors gather in
 * Reports(), which the tests compare in full or clear between steps.
 */
#include "Files/Function/Function_ArrayCalls_test.h"
#include "Files/Support/Support_Random.h"

#include <algorithm>

namespace {

using ArrayCallbackTest = BuiltinCallTest;
using Reals_ = std::vector<double>;

RValue Real(double number) { return RValue(number); }

// The native functions read the element from args[0]; the index that follows it is ignored except
// in Add.
void Twice(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = args[0].val * 2; }
void IsEven(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The cast drops any fraction, so the tests pass whole numbers.
    result = static_cast<int>(args[0].val) % 2 == 0;
}
void BelowThree(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = args[0].val < 3; }

// The log is static and outlives a test, so clear it before the calls that are to be checked.
std::vector<std::vector<double>>& ReduceCalls()
{
    static std::vector<std::vector<double>> calls;
    return calls;
}

void Add(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Records the value so far, the element and the index, in the order reduce passes them.
    ReduceCalls().push_back({args[0].val, args[1].val, args[2].val});
    result = args[0].val + args[1].val;
}

// With nothing to visit, all is true, any is false and find_index is -1. An unreadable argument
// gives the same default together with a report.
TEST_F(ArrayCallbackTest, EmptyRangesAndUnreadableArguments)
{
    EXPECT_TRUE(Call("array_all", {RealArray({}), MethodValue(IsEven)}).ToBool());
    EXPECT_FALSE(Call("array_any", {RealArray({}), MethodValue(IsEven)}).ToBool());
    EXPECT_EQ(Call("array_find_index", {RealArray({}), MethodValue(IsEven)}).val, -1);
    EXPECT_EQ(Call("array_find_index", {Real(1), MethodValue(IsEven)}).val, -1);
    // A string is not a function, so map reports argument 1 and still answers an array, with no
    // elements.
    EXPECT_EQ(Array_Length(Call("array_map", {RealArray({1}), MakeString("f")}).pRefArray), 0);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"array_find_index :: argument 0 is not an array",
            "array_map :: argument 1 is neither a method or a function"}));
}

TEST_F(ArrayCallbackTest, TestsStopAtTheDecidingElement)
{
    const RValue numbers = RealArray({1, 2, 3, 4});
    EXPECT_FALSE(Call("array_all", {numbers, MethodValue(IsEven)}).ToBool());
    // Offset 1 and length 1 leave just the 2, so the odd numbers around it no longer count.
    EXPECT_TRUE(Call("array_all", {numbers, MethodValue(IsEven), Real(1), Real(1)}).ToBool());
    EXPECT_TRUE(Call("array_any", {numbers, MethodValue(IsEven)}).ToBool());
    EXPECT_EQ(Call("array_find_index", {numbers, MethodValue(IsEven)}).val, 1);
    // Offset -1 with length -4 walks from index 3 down to 0, so the 4 is found before the 2.
    EXPECT_EQ(Call("array_find_index", {numbers, MethodValue(IsEven), Real(-1), Real(-4)}).val, 3);
}

TEST_F(ArrayCallbackTest, MapAndFilterNewOrInPlace)
{
    RValue numbers = RealArray({1, 2, 3});
    EXPECT_EQ(Reals(Call("array_map", {numbers, MethodValue(Twice)})), (Reals_{2, 4, 6}));
    // Visits index 2 and then index 1, and the new array keeps that order.
    EXPECT_EQ(Reals(Call("array_map", {numbers, MethodValue(Twice), Real(2), Real(-2)})), (Reals_{6, 4}));
    EXPECT_EQ(Call("array_map_ext", {numbers, MethodValue(Twice)}).val, 3);
    // The call received a copy of `numbers`, and the change shows here because both refer to one
    // array.
    EXPECT_EQ(Reals(numbers), (Reals_{2, 4, 6}));

    const RValue source = RealArray({1, 2, 3, 4});
    EXPECT_EQ(Reals(Call("array_filter", {source, MethodValue(IsEven)})), (Reals_{2, 4}));
    RValue inPlace = RealArray({1, 2, 3, 4});
    EXPECT_EQ(Call("array_filter_ext", {inPlace, MethodValue(IsEven)}).val, 2);
    // Only the first two slots belong to the answer; 3 and 4 are what stood there before.
    EXPECT_EQ(Reals(inPlace), (Reals_{2, 4, 3, 4}));
    RValue backward = RealArray({1, 2, 3, 4});
    EXPECT_EQ(Call("array_filter_ext", {backward, MethodValue(IsEven), Real(-1), Real(-4)}).val, 2);
    // Going down, 4 is written to index 3 where it already was, then 2 to index 2. Indexes 0 and 1
    // stay as they were.
    EXPECT_EQ(Reals(backward), (Reals_{1, 2, 2, 4}));
    // The last 1 would pass the test but comes after the 5 that ends the copy.
    EXPECT_EQ(Reals(Call("array_copy_while", {RealArray({1, 2, 5, 1}), MethodValue(BelowThree)})), (Reals_{1, 2}));
}

TEST_F(ArrayCallbackTest, ReduceWithAndWithoutAnInitialValue)
{
    ReduceCalls().clear();
    EXPECT_EQ(Call("array_reduce", {RealArray({1, 2, 3}), MethodValue(Add)}).val, 6);
    // Two calls for three elements: the 1 serves as the starting value, and the indexes passed are
    // still those in the array.
    EXPECT_EQ(ReduceCalls(), (std::vector<std::vector<double>>{{1, 2, 1}, {3, 3, 2}}));
    EXPECT_EQ(Call("array_reduce", {RealArray({1, 2, 3}), MethodValue(Add), Real(10)}).val, 16);
    // The range follows the initial value here: from the last element back over two, 0 + 3 + 2 =
    // 5.
    EXPECT_EQ(Call("array_reduce", {RealArray({1, 2, 3}), MethodValue(Add), Real(0), Real(-1), Real(-2)}).val, 5);
    // Empties the log so that the check below proves that no call was made for the empty array.
    ReduceCalls().clear();
    EXPECT_EQ(Call("array_reduce", {RealArray({}), MethodValue(Add), Real(5)}).val, 5);
    EXPECT_TRUE(ReduceCalls().empty());
    EXPECT_EQ(Call("array_reduce", {RealArray({}), MethodValue(Add)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"array_reduce :: called with both empty array and no initial value"});
}

// ---- Searching, reversing, shuffling ----

TEST_F(ArrayCallbackTest, SearchUnderTheEpsilon)
{
    const RValue numbers = RealArray({1, 2, 3});
    // The number differs from 2 by a millionth and still matches, at index 1.
    EXPECT_EQ(Call("array_get_index", {numbers, Real(2.000001)}).val, 1);
    EXPECT_EQ(Call("array_get_index", {numbers, Real(4)}).val, -1);
    // The search starts at index 1, after the only 1 in the array.
    EXPECT_EQ(Call("array_get_index", {numbers, Real(1), Real(1)}).val, -1);
    EXPECT_TRUE(Call("array_contains", {numbers, Real(3)}).ToBool());
    // Offset 0 and length 2 cover 1 and 2 but not the 3.
    EXPECT_FALSE(Call("array_contains", {numbers, Real(3), Real(0), Real(2)}).ToBool());

    struct Case {
        RValue array;
        RValue values;
        bool requireAll;
        bool expected;
    };
    const Case cases[] = {
        {RealArray({1, 1}), RealArray({1, 2}), true, true},
        {RealArray({1, 2, 1}), RealArray({1, 2}), true, false},
        {RealArray({5, 2}), RealArray({1, 2}), false, true},
        {RealArray({5, 6}), RealArray({1, 2}), false, false},
        {RealArray({}), RealArray({}), true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call("array_contains_ext", {c.array, c.values, RValue(c.requireAll)}).ToBool(), c.expected);
}

TEST_F(ArrayCallbackTest, ReverseNewAndInPlace)
{
    EXPECT_EQ(Reals(Call("array_reverse", {RealArray({1, 2, 3})})), (Reals_{3, 2, 1}));
    // The negative length already walks the array from the back, so reversing that walk gives the
    // original order.
    EXPECT_EQ(Reals(Call("array_reverse", {RealArray({1, 2, 3}), Real(-1), Real(-3)})), (Reals_{1, 2, 3}));
    RValue numbers = RealArray({1, 2, 3, 4});
    EXPECT_EQ(Call("array_reverse_ext", {numbers}).val, 4);
    EXPECT_EQ(Reals(numbers), (Reals_{4, 3, 2, 1}));
    // Works on [4, 3, 2, 1] from the step before: only the 3 and the 2 change places, and the
    // answer is the length of the range.
    EXPECT_EQ(Call("array_reverse_ext", {numbers, Real(1), Real(2)}).val, 2);
    EXPECT_EQ(Reals(numbers), (Reals_{4, 2, 3, 1}));
}

// Takes its argument by value, so the caller's order is kept. Sorting lets a shuffle be checked
// for its elements without relying on the order it produced.
std::vector<double> Sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

TEST_F(ArrayCallbackTest, ShuffleKeepsTheRangeAndRepeatsWithTheSeed)
{
    const RValue numbers = RealArray({1, 2, 3, 4, 5});
    EXPECT_EQ(Sorted(Reals(Call("array_shuffle", {numbers, Real(1), Real(3)}))), (Reals_{2, 3, 4}));
    // Offset 2 with length -2 covers indexes 2 and 1, hence the elements 3 and 2.
    EXPECT_EQ(Sorted(Reals(Call("array_shuffle", {RealArray({1, 2, 3}), Real(2), Real(-2)}))), (Reals_{2, 3}));
    EXPECT_EQ(Reals(numbers), (Reals_{1, 2, 3, 4, 5}));
    Random_SetSeed(42);
    const std::vector<double> first = Reals(Call("array_shuffle", {numbers}));
    // The first shuffle has used up random numbers, so the seed must be set again for the second
    // one to match.
    Random_SetSeed(42);
    EXPECT_EQ(Reals(Call("array_shuffle", {numbers})), first);

    RValue inPlace = RealArray({1, 2, 3, 4, 5});
    // Covers indexes 3, 2 and 1, so the first and the last element must stay in place.
    Call("array_shuffle_ext", {inPlace, Real(3), Real(-3)});
    const std::vector<double> after = Reals(inPlace);
    EXPECT_EQ(Sorted({after[1], after[2], after[3]}), (Reals_{2, 3, 4}));
    EXPECT_EQ(after[0], 1);
    EXPECT_EQ(after[4], 5);
}

// ---- Duplicates and sets ----

TEST_F(ArrayCallbackTest, UniqueUnionIntersection)
{
    EXPECT_EQ(Reals(Call("array_unique", {RealArray({1, 2, 1, 3, 2})})), (Reals_{1, 2, 3}));
    RValue inPlace = RealArray({1, 2, 1, 3, 2});
    EXPECT_EQ(Call("array_unique_ext", {inPlace}).val, 3);
    // The three distinct values move to the front; the last two slots keep their old 3 and 2.
    EXPECT_EQ(Reals(inPlace), (Reals_{1, 2, 3, 3, 2}));
    EXPECT_EQ(Texts(Call("array_unique", {TextArray({"a", "b", "a"})})), (std::vector<std::string>{"a", "b"}));
    // Within the epsilon but hashed apart: distinct.
    EXPECT_EQ(Reals(Call("array_unique", {RealArray({0.9999999, 1})})).size(), 2u);

    EXPECT_EQ(
        Reals(Call("array_union", {RealArray({1, 2}), RealArray({2, 3}), RealArray({3, 4})})), (Reals_{1, 2, 3, 4}));
    // The 2 appears twice in the first array but once in the answer, and the order is that of the
    // first array.
    EXPECT_EQ(Reals(Call("array_intersection", {RealArray({1, 2, 2, 3}), RealArray({2, 3}), RealArray({3, 2, 5})})),
        (Reals_{2, 3}));
    // The second array lacks the 1 and the third lacks the 2, so nothing is common to the three.
    EXPECT_EQ(Reals(Call("array_intersection", {RealArray({1, 2}), RealArray({2, 2}), RealArray({1})})), (Reals_{}));
    // A bad argument among enough arguments gives an empty array, while too few arguments, further
    // down, give undefined.
    EXPECT_EQ(Array_Length(Call("array_union", {RealArray({1}), Real(2)}).pRefArray), 0);
    // Removes the report raised by the number passed as an array, so that the comparison below
    // holds just the two count errors.
    Reports().clear();
    EXPECT_EQ(Call("array_union", {RealArray({1})}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("array_intersection", {RealArray({1})}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"array_union :: needs at least 2 arguments to operate on",
            "array_intersection :: needs at least 2 arguments to operate on"}));
}

}  // namespace
