// Abstract and strict equality, SameValue and the relational comparison.
//
// Numbers of every number kind (real, int32, int64, ref) compare by numeric value with each other, so
// an int32 5 equals the real 5 and another int32 5, as in ECMAScript where there is only one number.

#include <cmath>
#include <cstring>

#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"

namespace {
bool IsNumeric(uint32_t kind)
{
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_REF;
}

// Two separately stored texts with the same bytes are equal. A missing text counts as empty, which
// also keeps a null pointer away from strcmp.
bool SameText(const RValue* a, const RValue* b)
{
    const char* left = RValue::GetText(a);
    const char* right = RValue::GetText(b);
    return std::strcmp(left != nullptr ? left : "", right != nullptr ? right : "") == 0;
}

bool IsNullish(uint32_t kind) { return kind == VALUE_UNDEFINED || kind == VALUE_NULL; }

// Stores the number 1.0 or 0.0, not a bool, so callers read the answer from val.
void SetTruth(RValue* out, bool truth) { *out = truth ? 1.0 : 0.0; }

// Converts one side and compares again; false with the message when the conversion fails.
int EqualsAfterNumber(RValue* out, const RValue* left, const RValue* right, bool convertLeft, const char* failure)
{
    RValue number;
    if (JS_ToNumber(&number, convertLeft ? left : right, false) != JS_STATUS_DONE) {
        Error_Raise("%s", failure);
        SetTruth(out, false);
        return JS_STATUS_FAILED;
    }
    // The recursion ends because a conversion leaves a number on that side: true == "1" becomes 1
    // == "1", then 1 == 1, and answers 1.0.
    return convertLeft ? JS_Equals(out, &number, right) : JS_Equals(out, left, &number);
}

int EqualsAfterPrimitive(RValue* out, const RValue* left, const RValue* right, bool convertLeft, const char* failure)
{
    RValue primitive;
    const int status = F_JS_ToPrimitive(&primitive, convertLeft ? left : right, JS_HINT_NONE);
    // An unwinding status is passed up unchanged, with no message and out untouched. It must be
    // tested before the general failure branch, which would turn it into JS_STATUS_FAILED.
    if (status == JS_STATUS_UNWINDING)
        return status;
    if (status != JS_STATUS_DONE) {
        Error_Raise("%s", failure);
        SetTruth(out, false);
        return JS_STATUS_FAILED;
    }
    return convertLeft ? JS_Equals(out, &primitive, right) : JS_Equals(out, left, &primitive);
}

bool LessThanText(const char* x, const char* y)
{
    const size_t xLength = std::strlen(x);
    const size_t yLength = std::strlen(y);
    // Both prefix tests must precede the loop, which has no end-of-text check of its own. If y is
    // a prefix of x, equal texts included, x is not less; if x is the shorter prefix, it is. For
    // "ab" and "abc" the first test is skipped, as 3 > 2, and the second answers true.
    if (yLength <= xLength && std::strncmp(x, y, yLength) == 0)
        return false;
    if (xLength < yLength && std::strncmp(x, y, xLength) == 0)
        return true;
    for (;;) {
        const uint32_t left = UTF8_GetChar(&x);
        const uint32_t right = UTF8_GetChar(&y);
        if (left != right)
            return left < right;
    }
}
}  // namespace

int JS_Equals(RValue* out, const RValue* left, const RValue* right)
{
    const uint32_t leftKind = left->Kind();
    const uint32_t rightKind = right->Kind();
    // Runs before the same-kind switch, so mixed number kinds meet as doubles and NaN is unequal
    // to itself.
    if (IsNumeric(leftKind) && IsNumeric(rightKind)) {
        SetTruth(out, JS_NumberValue(left) == JS_NumberValue(right));
        return JS_STATUS_DONE;
    }
    if (leftKind == rightKind) {
        switch (leftKind) {
        case VALUE_STRING:
            SetTruth(out, SameText(left, right));
            break;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            SetTruth(out, true);
            break;
        case VALUE_OBJECT:
            SetTruth(out, left->pObj == right->pObj);
            break;
        case VALUE_BOOL:
            SetTruth(out, left->val == right->val);
            break;
        default:
            SetTruth(out, false);
            break;
        }
        return JS_STATUS_DONE;
    }
    // Booleans become numbers before the text and object rules are tried: true == object turns
    // into 1 == object and then reaches the primitive conversion below.
    if (leftKind == VALUE_BOOL)
        return EqualsAfterNumber(out, left, right, true, "Failed to convert left-hand-side of == to a number.");
    if (rightKind == VALUE_BOOL)
        return EqualsAfterNumber(out, left, right, false, "Failed to convert right-hand-side of == to a number.");
    if (IsNumeric(leftKind) && rightKind == VALUE_STRING)
        return EqualsAfterNumber(out, left, right, false, "Failed to convert right-hand-side of == to a number.");
    if (leftKind == VALUE_STRING && IsNumeric(rightKind))
        return EqualsAfterNumber(out, left, right, true, "Failed to convert left-hand-side of == to a number.");
    // Equal kinds were answered above, so this is null against undefined. Neither is converted to
    // a number here: null == 0 passes every branch and ends at the final false.
    if (IsNullish(leftKind) && IsNullish(rightKind)) {
        SetTruth(out, true);
        return JS_STATUS_DONE;
    }
    const bool leftPlain = IsNumeric(leftKind) || leftKind == VALUE_STRING;
    const bool rightPlain = IsNumeric(rightKind) || rightKind == VALUE_STRING;
    if (leftPlain && rightKind == VALUE_OBJECT)
        return EqualsAfterPrimitive(out, left, right, false, "Failed to convert right-hand-side of == to a primitive.");
    if (leftKind == VALUE_OBJECT && rightPlain)
        return EqualsAfterPrimitive(out, left, right, true, "Failed to convert left-hand-side of == to a primitive.");
    SetTruth(out, false);
    return JS_STATUS_DONE;
}

bool JS_StrictEquals(const RValue* left, const RValue* right)
{
    const uint32_t leftKind = left->Kind();
    const uint32_t rightKind = right->Kind();
    // Nothing is converted in this function: a number against a text fails the kind test below,
    // where JS_Equals would convert the text.
    if (JS_IsNumberLike(leftKind) && JS_IsNumberLike(rightKind))
        return JS_NumberValue(left) == JS_NumberValue(right);
    if (leftKind != rightKind)
        return false;
    switch (leftKind) {
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_STRING:
        return SameText(left, right);
    case VALUE_OBJECT:
        return left->pObj == right->pObj;
    default:
        return false;
    }
}

bool JS_SameValue(const RValue* a, const RValue* b)
{
    const uint32_t kind = a->Kind();
    // Kinds are matched before the number test, so an int32 5 and a real 5.0 differ here although
    // JS_Equals calls them equal.
    if (kind != b->Kind())
        return false;
    if (JS_IsNumberLike(kind))
        return JS_NumberValue(a) == JS_NumberValue(b);
    switch (kind) {
    case VALUE_STRING:
        return SameText(a, b);
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_OBJECT:
        return a->pObj == b->pObj;
    default:
        return false;
    }
}

int JS_LessThan(RValue* out, const RValue* x, const RValue* y, bool leftFirst)
{
    RValue px;
    RValue py;
    // leftFirst sets only which operand is converted first, which matters when a conversion has
    // side effects; px still receives x and py receives y. If the first conversion fails, the
    // second is not started.
    const RValue* first = leftFirst ? x : y;
    const RValue* second = leftFirst ? y : x;
    RValue* firstOut = leftFirst ? &px : &py;
    RValue* secondOut = leftFirst ? &py : &px;
    if (F_JS_ToPrimitive(firstOut, first, JS_HINT_NUMBER) != JS_STATUS_DONE
        || F_JS_ToPrimitive(secondOut, second, JS_HINT_NUMBER) != JS_STATUS_DONE) {
        Error_Raise("Comparison failed to convert left argument to primitive value.");
        return JS_STATUS_FAILED;
    }
    // Text order needs texts on both sides. "10" < 9 falls through to the numbers and compares 10
    // < 9, which is false.
    if (px.Kind() == VALUE_STRING && py.Kind() == VALUE_STRING) {
        const char* left = RValue::GetText(&px);
        const char* right = RValue::GetText(&py);
        SetTruth(out, LessThanText(left != nullptr ? left : "", right != nullptr ? right : ""));
        return JS_STATUS_DONE;
    }
    RValue nx;
    RValue ny;
    JS_ToNumber(&nx, &px, false);
    JS_ToNumber(&ny, &py, false);
    const double a = JS_NumberValue(&nx);
    const double b = JS_NumberValue(&ny);
    // NaN on either side gives undefined instead of 0.0, so a caller can tell "cannot be ordered"
    // from "not less".
    if (std::isnan(a) || std::isnan(b)) {
        *out = RValue();
        out->kind = VALUE_UNDEFINED;
        return JS_STATUS_DONE;
    }
    SetTruth(out, a < b);
    return JS_STATUS_DONE;
}
