/*
 * Copies script arrays into float buffers, does the arithmetic with the Matrix_ functions and
 * returns the answer as a new array. A rejected argument raises an error and returns before the
 * result, the renderer or the stack is changed. The stack functions share one static stack that
 * lasts between calls. Matrix_InitFunctions must run first, because it both registers the
 * functions and puts the identity in the bottom slot.
 */
#include "Files/Graphics/Graphics_MatrixBuiltins.h"

#include <cmath>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr int STACK_SLOTS = 51;

// depth is the index of the top matrix, not a count: slot 0 is in use even when the stack counts
// as empty, which leaves room for 50 pushes.
struct MatrixStack {
    float slots[STACK_SLOTS][16];
    int depth = 0;
};
MatrixStack s_stack;

// Resets just the bottom slot. Higher slots keep old values, which is harmless because a push
// overwrites a slot before it becomes the top.
void ClearStack()
{
    s_stack.depth = 0;
    Matrix_Identity(s_stack.slots[0]);
}

// A null array pointer counts as no array, so LengthOf and ReadMatrix never follow one.
bool IsArray(const RValue& value) { return value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr; }
int LengthOf(const RValue& value) { return IsArray(value) ? Array_Length(value.pRefArray) : 0; }

// The elements of an array as floats; those the array does not have read as 0.
void ReadMatrix(const RValue& value, float out[16])
{
    const int length = LengthOf(value);
    for (int i = 0; i < 16; ++i)
        out[i] = i < length ? static_cast<float>(static_cast<double>(value.pRefArray->items[i])) : 0.0f;
}

// Elements have passed through float, so a script's 0.1 comes back as about 0.100000001.
void SetMatrixResult(RValue& result, const float m[16])
{
    Array_CreateResult(result);
    for (int i = 0; i < 16; ++i)
        Array_Append(result, RValue(static_cast<double>(m[i])));
}

void SetRealsResult(RValue& result, const float* values, int count)
{
    Array_CreateResult(result);
    for (int i = 0; i < count; ++i)
        Array_Append(result, RValue(static_cast<double>(values[i])));
}

// Raises the error itself, so callers need only return on false.
bool ValidType(int type)
{
    if (type >= 0 && type <= 2)
        return true;
    Error_Raise("Illegal matrix type");
    return false;
}

}  // namespace

void F_Matrix_Get(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    if (!ValidType(type))
        return;
    float m[16];
    Graphics::GetMatrix(type, m);
    SetMatrixResult(result, m);
}

void F_Matrix_Set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    if (!ValidType(type))
        return;
    if (!IsArray(args[1])) {
        Error_Raise("Illegal argument type, expecting matrix");
        return;
    }
    // Checked here because ReadMatrix would fill a short array up with zeros instead of refusing
    // it.
    if (LengthOf(args[1]) != 16) {
        Error_Raise("Illegal matrix");
        return;
    }
    float m[16];
    ReadMatrix(args[1], m);
    Graphics::SetMatrix(type, m);
}

void F_Matrix_BuildIdentity(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    float m[16];
    Matrix_Identity(m);
    SetMatrixResult(result, m);
}

// The arguments are position, angles in degrees and scale, each as x, y, z. With row vectors the
// matrix turns about y, then x, then z, then scales, then translates.
void F_Matrix_Build(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 9) {
        Error_Raise("Illegal argument count or type");
        return;
    }
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = WZGF(args, i);
    const float sx = std::sin(v[3] * DEGREES_TO_RADIANS), cx = std::cos(v[3] * DEGREES_TO_RADIANS);
    const float sy = std::sin(v[4] * DEGREES_TO_RADIANS), cy = std::cos(v[4] * DEGREES_TO_RADIANS);
    const float sz = std::sin(v[5] * DEGREES_TO_RADIANS), cz = std::cos(v[5] * DEGREES_TO_RADIANS);
    const float xs = v[6], ys = v[7], zs = v[8];
    // Each scale factor multiplies a column, so it acts along the axes after the rotation. With a
    // z angle of 90 and scales (2, 3, 1), the point (1, 0, 0) turns to (0, -1, 0) and ends at (0,
    // -3, 0): the y factor applies, not the x one.
    const float m[16] = {(cz * cy + sx * sy * sz) * xs, (sx * sy * cz - sz * cy) * ys, sy * cx * zs, 0,  //
        sz * cx * xs, cz * cx * ys, -sx * zs, 0,                                                         //
        (sx * sz * cy - cz * sy) * xs, (sx * cz * cy + sz * sy) * ys, cy * cx * zs, 0,                   //
        v[0], v[1], v[2], 1};
    SetMatrixResult(result, m);
}

// The nine reals are eye, target and up, three each, passed on as pointers into v.
void F_Matrix_BuildLookAt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = WZGF(args, i);
    float m[16];
    Matrix_BuildLookAt(m, v, v + 3, v + 6);
    SetMatrixResult(result, m);
}

// Raises no error for a zero size or an empty depth range: Matrix_BuildOrtho answers those with
// the identity.
void F_Matrix_BuildProjectionOrtho(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    float m[16];
    Matrix_BuildOrtho(m, WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3));
    SetMatrixResult(result, m);
}

void F_Matrix_BuildProjectionPerspective(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float width = WZGF(args, 0);
    const float height = WZGF(args, 1);
    // Zero sizes are refused here, before the identity fallback of Matrix_BuildPerspective can
    // hide them. Equal near and far values are not tested, so they do return the identity.
    if (width == 0.0f || height == 0.0f) {
        Error_Raise("matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    float m[16];
    Matrix_BuildPerspective(m, width, height, WZGF(args, 2), WZGF(args, 3));
    SetMatrixResult(result, m);
}

// Scripts give the angle in degrees, while Matrix_BuildPerspectiveFov takes radians.
void F_Matrix_BuildProjectionPerspectiveFov(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float fov = WZGF(args, 0);
    const float aspect = WZGF(args, 1);
    if (fov == 0.0f || aspect == 0.0f) {
        Error_Raise("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    float m[16];
    Matrix_BuildPerspectiveFov(m, fov * DEGREES_TO_RADIANS, aspect, WZGF(args, 2), WZGF(args, 3));
    SetMatrixResult(result, m);
}

// The first argument is the left factor, so its transform applies to a vertex before the second
// one's.
void F_Matrix_Multiply(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 2) {
        Error_Raise("Illegal argument count expected 2 got %d", argc);
        return;
    }
    if (!IsArray(args[0]) || !IsArray(args[1])) {
        Error_Raise("Illegal argument type expected array");
        return;
    }
    if (LengthOf(args[0]) != 16 || LengthOf(args[1]) != 16) {
        Error_Raise("Illegal matrix expected array with 16 elements");
        return;
    }
    float a[16], b[16], m[16];
    ReadMatrix(args[0], a);
    ReadMatrix(args[1], b);
    Matrix_Multiply(m, a, b);
    SetMatrixResult(result, m);
}

// A fifth argument supplies w and makes the result four reals; without it w is 1 and three reals
// return. Passing w = 0 leaves out the translation, as a direction needs. No divide by w takes
// place in either form.
void F_Matrix_TransformVertex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!IsArray(args[0])) {
        Error_Raise("Illegal argument type");
        return;
    }
    // A shorter array is read as if its missing elements were 0: nothing past it is read.
    float m[16];
    ReadMatrix(args[0], m);
    const float x = WZGF(args, 1), y = WZGF(args, 2), z = WZGF(args, 3);
    if (argc >= 5) {
        const float w = WZGF(args, 4);
        float out[4];
        for (int c = 0; c < 4; ++c)
            out[c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + w * m[12 + c];
        SetRealsResult(result, out, 4);
        return;
    }
    float out[3];
    for (int c = 0; c < 3; ++c)
        out[c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + m[12 + c];
    SetRealsResult(result, out, 3);
}

// With no argument the top is duplicated; with one, the given matrix is multiplied by the top. All
// checks and the product come before depth moves, so a refused push leaves the stack as it was.
void F_Matrix_StackPush(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (s_stack.depth >= STACK_SLOTS - 1) {
        Error_Raise("matrix_stack_push() - stack is full");
        return;
    }
    const float* top = s_stack.slots[s_stack.depth];
    float next[16];
    if (argc >= 1) {
        if (!IsArray(args[0])) {
            Error_Raise("matrix_stack_push() - argument must be matrix");
            return;
        }
        if (LengthOf(args[0]) != 16) {
            Error_Raise("matrix_stack_push() - matrix not valid");
            return;
        }
        float given[16];
        ReadMatrix(args[0], given);
        // given is the left factor, so a vertex goes through the new matrix first and then through
        // those already stacked.
        Matrix_Multiply(next, given, top);
    } else {
        std::memcpy(next, top, sizeof(next));
    }
    ++s_stack.depth;
    std::memcpy(s_stack.slots[s_stack.depth], next, sizeof(next));
}

// At depth 0 there is nothing to remove, but the bottom slot returns to the identity, which undoes
// an earlier matrix_stack_set there.
void F_Matrix_StackPop(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (s_stack.depth > 0)
        --s_stack.depth;
    else
        ClearStack();
}

// Overwrites the top without multiplying and without changing depth.
void F_Matrix_StackSet(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1 || !IsArray(args[0])) {
        Error_Raise("matrix_stack_set() - expects matrix");
        return;
    }
    if (LengthOf(args[0]) != 16) {
        Error_Raise("matrix_stack_set() - Illegal matrix");
        return;
    }
    ReadMatrix(args[0], s_stack.slots[s_stack.depth]);
}

void F_Matrix_StackClear(RValue&, CInstance*, CInstance*, int, RValue*) { ClearStack(); }

void F_Matrix_StackTop(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetMatrixResult(result, s_stack.slots[s_stack.depth]);
}

// Looks at depth alone: after matrix_stack_set on the bottom slot the stack still counts as empty.
void F_Matrix_StackIsEmpty(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = s_stack.depth == 0 ? 1.0 : 0.0;
}

void Matrix_InitFunctions()
{
    // Static storage starts as zeros, so without this the bottom slot would be a zero matrix and
    // pushes onto it would give zero.
    ClearStack();
// Expands the same table that declares the functions in the header, so a new built-in needs one
// row there and a body here.
#define MATRIX_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    MATRIX_BUILTINS(MATRIX_REGISTER_BUILTIN)
#undef MATRIX_REGISTER_BUILTIN
}
