// The matrix built-ins and the script's matrix stack.

#include "Files/Graphics/Graphics_MatrixBuiltins.h"

#include <vector>

#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_MathCalls_test.h"
#include "Files/Value/Array.h"

namespace {

// Calls the built-ins as a script would and compares whole arrays. The matrix stack is static and
// outlives a test, so it is cleared before each one to keep tests independent of their order.
class MatrixBuiltinsTest : public MathCalls {
protected:
    void SetUp() override
    {
        MathCalls::SetUp();
        Call(F_Matrix_StackClear);
    }

    // Takes any number of elements, so tests can also build arrays that are too short to be a
    // matrix.
    static RValue Matrix(const std::vector<double>& elements)
    {
        RValue value;
        Array_CreateResult(value);
        for (const double element : elements)
            Array_Append(value, RValue(element));
        return value;
    }

    // Anything but an array gives an empty vector, so a call that was refused shows up as a failed
    // comparison instead of a read through a wrong pointer.
    static std::vector<double> Elements(const RValue& value)
    {
        std::vector<double> elements;
        if (value.Kind() != VALUE_ARRAY)
            return elements;
        for (int i = 0; i < Array_Length(value.pRefArray); ++i)
            elements.push_back(value.pRefArray->items[i].val);
        return elements;
    }

    static std::vector<double> Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }
};

// Angles of 0 give exact sines and cosines, so exact comparison works; the element -sx * zs is
// -0.0, which compares equal to 0.
TEST_F(MatrixBuiltinsTest, BuildPutsScaleOnTheDiagonalAndTranslationInTheLastRow)
{
    EXPECT_EQ(Elements(Call(F_Matrix_Build, {0, 0, 0, 0, 0, 0, 1, 1, 1})), Identity());
    EXPECT_EQ(Elements(Call(F_Matrix_Build, {10, 20, 30, 0, 0, 0, 2, 3, 4})),
        (std::vector<double>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}));
    // 90 degrees in float radians is not exactly a right angle, so the cosine is tiny but not 0
    // and needs a tolerance.
    const std::vector<double> turned = Elements(Call(F_Matrix_Build, {0, 0, 0, 0, 0, 90, 1, 1, 1}));
    ASSERT_EQ(turned.size(), 16u);
    EXPECT_NEAR(turned[0], 0.0, 1e-6);
    EXPECT_NEAR(turned[1], -1.0, 1e-6);
    EXPECT_NEAR(turned[4], 1.0, 1e-6);
    Call(F_Matrix_Build, {0, 0, 0});
    EXPECT_EQ(Reports(), std::vector<std::string>{"Illegal argument count or type"});
}

// The orthographic call has equal near and far values and quietly yields the identity. The
// perspective calls have a zero width and a zero aspect, and each raises its own error.
TEST_F(MatrixBuiltinsTest, ProjectionsOfNoSizeAreTheIdentityOrRefused)
{
    EXPECT_EQ(Elements(Call(F_Matrix_BuildProjectionOrtho, {640, 480, 0, 0})), Identity());
    const RValue refused = Call(F_Matrix_BuildProjectionPerspective, {0, 480, 1, 100});
    // The error path returns before a result array is created.
    EXPECT_NE(refused.Kind(), VALUE_ARRAY);
    Call(F_Matrix_BuildProjectionPerspectiveFov, {60, 0, 1, 100});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"matrix_build_projection_perspective() - can't have width or height of zero",
            "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"}));
}

// Three coordinates imply w = 1: (1, 2, 3) moved by (5, 6, 7) is (6, 8, 10). An explicit w of 0
// cancels the last row, and the result then has four elements.
TEST_F(MatrixBuiltinsTest, TransformingWithWZeroLeavesTheTranslationOut)
{
    const RValue translation = Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    EXPECT_EQ(Elements(Call(F_Matrix_TransformVertex, {translation, 1, 2, 3})), (std::vector<double>{6, 8, 10}));
    EXPECT_EQ(Elements(Call(F_Matrix_TransformVertex, {translation, 1, 2, 3, 0})), (std::vector<double>{1, 2, 3, 0}));
}

// Elements 12 to 14 are missing as well, so no translation is added, and an empty array sends each
// point to the origin. A value that is no array at all is still an error.
TEST_F(MatrixBuiltinsTest, AShortMatrixIsReadOnlyAsFarAsItGoes)
{
    // The missing elements count as 0: only the x row is there.
    EXPECT_EQ(Elements(Call(F_Matrix_TransformVertex, {Matrix({2, 3, 4}), 1, 1, 1})), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(Elements(Call(F_Matrix_TransformVertex, {Matrix({}), 1, 1, 1})), (std::vector<double>{0, 0, 0}));
    Call(F_Matrix_TransformVertex, {5, 1, 1, 1});
    EXPECT_EQ(Reports(), std::vector<std::string>{"Illegal argument type"});
}

// Scaling comes first, so the translation stays (3, 4, 5); with the factors swapped it would be
// (6, 8, 10).
TEST_F(MatrixBuiltinsTest, MultiplyWantsTwoMatricesOfSixteen)
{
    const RValue scale = Matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    const RValue move = Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
    EXPECT_EQ(Elements(Call(F_Matrix_Multiply, {scale, move})),
        (std::vector<double>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1}));
    std::vector<double> fifteen(15, 1.0);
    // Each call fails a different check: 15 elements, a number in place of an array, and a single
    // argument.
    Call(F_Matrix_Multiply, {Matrix(fifteen), move});
    Call(F_Matrix_Multiply, {1, move});
    Call(F_Matrix_Multiply, {move});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Illegal matrix expected array with 16 elements",
            "Illegal argument type expected array", "Illegal argument count expected 2 got 1"}));
}

// Fifty pushes fill slots 1 to 50 above the bottom one, and the next push must fail without moving
// the top: exactly fifty pops then reach empty.
TEST_F(MatrixBuiltinsTest, TheStackHoldsFiftyPushesAndAnEmptyPopResetsTheBottom)
{
    for (int push = 0; push < 50; ++push)
        Call(F_Matrix_StackPush);
    EXPECT_TRUE(Reports().empty());
    Call(F_Matrix_StackPush);
    EXPECT_EQ(Reports(), std::vector<std::string>{"matrix_stack_push() - stack is full"});
    for (int pop = 0; pop < 50; ++pop) {
        EXPECT_EQ(RealOf(F_Matrix_StackIsEmpty), 0.0);
        Call(F_Matrix_StackPop);
    }
    EXPECT_EQ(RealOf(F_Matrix_StackIsEmpty), 1.0);

    // Setting at depth 0 changes the bottom slot, so the next pop takes the branch that restores
    // the identity.
    Call(F_Matrix_StackSet, {Matrix({3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1})});
    EXPECT_EQ(Elements(Call(F_Matrix_StackTop))[0], 3.0);
    Call(F_Matrix_StackPop);
    EXPECT_EQ(Elements(Call(F_Matrix_StackTop)), Identity());
}

// The push computes move x scale, so the translation is doubled from (3, 4, 5) to (6, 8, 10). This
// pins the order of the factors, since scale x move would leave it at (3, 4, 5).
TEST_F(MatrixBuiltinsTest, APushWithAMatrixMultipliesItOntoTheTop)
{
    const RValue move = Matrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1});
    Call(F_Matrix_StackSet, {Matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1})});
    Call(F_Matrix_StackPush, {move});
    EXPECT_EQ(
        Elements(Call(F_Matrix_StackTop)), (std::vector<double>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 6, 8, 10, 1}));
    // A wrong length and a wrong type have separate messages for a push, and matrix_stack_set
    // checks the length as well.
    Call(F_Matrix_StackPush, {Matrix({1, 2})});
    Call(F_Matrix_StackPush, {7});
    Call(F_Matrix_StackSet, {Matrix({1})});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"matrix_stack_push() - matrix not valid",
            "matrix_stack_push() - argument must be matrix", "matrix_stack_set() - Illegal matrix"}));
}

// Type 3 is the first value past the valid range 0..2. The two set calls use a valid type, so they
// reach the later checks for an array and for 16 elements.
TEST_F(MatrixBuiltinsTest, TheRenderersMatricesAreReachedByType)
{
    Call(F_Matrix_Get, {3});
    Call(F_Matrix_Set, {2, 5});
    Call(F_Matrix_Set, {2, Matrix({1, 2, 3})});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Illegal matrix type", "Illegal argument type, expecting matrix", "Illegal matrix"}));
    // Only the length is compared, because the values come from the renderer's current state.
    EXPECT_EQ(Elements(Call(F_Matrix_Get, {2})).size(), 16u);
}

}  // namespace
