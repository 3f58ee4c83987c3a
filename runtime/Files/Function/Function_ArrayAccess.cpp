// Creating arrays, their lengths, and reading and writing single elements (also two levels deep).

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_ArrayShared.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

// A value can be of array kind and still carry a null array, so both tests are needed before
// pRefArray is read. Callers that must tell the two failures apart check Kind() again.
bool HoldsArray(const RValue* value) { return value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr; }

// Frees what the result owns before its bits are overwritten, since a reference held there would
// otherwise be lost.
void SetUndefined(RValue& result)
{
    result.FreeOwned();
    result.v64 = 0;
    result.flags = 0;
    result.kind = VALUE_UNDEFINED;
}

// Reports a pending index error with the built-in's text; true when there was one.
bool ReportIndexError(const char* format)
{
    // Array calls do not return an index error; they leave it pending in this global. Callers
    // therefore clear it before the call and ask here straight after it.
    if (!g_ArrayIndexError.pending)
        return false;
    // The format must take two integers, first the index and then the length. Clearing afterwards
    // keeps a later caller from reporting the same error twice.
    Error_Raise(format, g_ArrayIndexError.index, g_ArrayIndexError.length);
    ArrayIndexError_Clear();
    return true;
}

// ---- One level ----

struct SetForm {
    // The first two texts go through "%s" as plain strings, while indexError is itself a format
    // for ReportIndexError and needs its two %d.
    const char* countError;
    const char* notArrayError;
    const char* indexError;
};

constexpr SetForm SET = {"array_set :: takes 3 arguments", "array_set :: argument 0 is not an array",
    "array_set :: variable Index [%d] out of range [%d]"};
constexpr SetForm SET_PRE = {"array_set_pre :: takes 3 arguments", "array_set_pre :: argument 0 is not an array",
    "array_set_pre :: variable Index [%d] out of range [%d]"};

// Stores args[2] at args[1]; false after an error.
bool SetChecked(int argc, RValue* args, const SetForm& form)
{
    RValue* holder = Array_FollowReference(&args[0]);
    // An argument that is an array but fails this test gets the count text, even when its array is
    // null. The text about argument 0 is kept for other kinds.
    if (argc != 3 || !HoldsArray(holder)) {
        Error_Raise("%s", holder->Kind() == VALUE_ARRAY ? form.countError : form.notArrayError);
        return false;
    }
    // Drops an error left over from earlier work, so that the check after the write sees this
    // write's own error.
    ArrayIndexError_Clear();
    Array_SetElement(holder, &args[2], WZGI32(args, 1));
    return !ReportIndexError(form.indexError);
}

// ---- Two levels ----

enum class TwoLevelMode { Get, Set, SetPre, SetPost };

// One row of this table makes one built-in: TwoLevel runs the shared steps and uses the row for
// the mode, the expected argument count and the error texts.
struct TwoLevelForm {
    TwoLevelMode mode;
    int argumentCount;
    const char* countError;
    const char* notArrayError;
    const char* innerError;
    const char* indexError;
};

constexpr TwoLevelForm GET_2D = {TwoLevelMode::Get, 3, "array_get_2D :: takes 3 arguments",
    "array_get_2D :: argument 0 is not an array", "array_get_2D :: first referenced entry is not an array",
    "array_get_2d :: variable Index [%d] out of range [%d]"};
constexpr TwoLevelForm SET_2D = {TwoLevelMode::Set, 4, "array_set_2d :: takes 4 arguments",
    "array_set_2d :: argument 0 is not an array", "array_set_2D :: first referenced entry is not an array",
    "array_set_2d :: variable Index [%d] out of range [%d]"};
constexpr TwoLevelForm SET_2D_PRE = {TwoLevelMode::SetPre, 4, "array_set_2d_pre :: takes 4 arguments",
    "array_set_2d_pre :: argument 0 is not an array", "array_set_2D_pre :: first referenced entry is not an array",
    "array_set_2d_pre :: variable Index [%d] out of range [%d]"};
constexpr TwoLevelForm SET_2D_POST = {TwoLevelMode::SetPost, 4, "array_set_2d_post :: takes 4 arguments",
    "array_set_2d_post :: argument 0 is not an array", "array_set_2D_post :: first referenced entry is not an array",
    "array_set_2d_post :: variable Index [%d] out of range [%d]"};

// Fetches the outer element into a local, follows it to the inner array, then reads, writes or
// does both there according to the mode. With [[1, 2], [3]], indexes 0 and 1 and the value 9, Get
// answers 2, SetPre stores 9 and answers 9, and SetPost answers 2 and then stores 9. Set leaves
// the result alone.
void TwoLevel(RValue& result, int argc, RValue* args, const TwoLevelForm& form)
{
    RValue* holder = Array_FollowReference(&args[0]);
    // Plain Set ignores a null array without a report. The other modes go on to the next check and
    // raise the count text.
    if (form.mode == TwoLevelMode::Set && holder->Kind() == VALUE_ARRAY && holder->pRefArray == nullptr)
        return;
    if (argc != form.argumentCount || !HoldsArray(holder)) {
        Error_Raise("%s", holder->Kind() == VALUE_ARRAY ? form.countError : form.notArrayError);
        return;
    }
    const int outerIndex = WZGI32(args, 1);
    const int innerIndex = WZGI32(args, 2);
    const bool writing = form.mode != TwoLevelMode::Get;

    // The outer element is fetched with the outer array's own owner as the current one. The owner
    // is global state, so the old one is saved here and put back right after the fetch, before any
    // of the returns below can leave it changed.
    const ArrayOwnerToken savedOwner = g_CurrentArrayOwner;
    Array_SetCurrentOwner(holder->pRefArray->owner);
    ArrayIndexError_Clear();
    // A local takes the outer element, so an error on the way to the inner array leaves the
    // caller's result untouched.
    RValue outer;
    Array_GetValue(&outer, holder, nullptr, outerIndex, writing, writing);
    Array_SetCurrentOwner(savedOwner);
    if (ReportIndexError(form.indexError))
        return;

    RValue* inner = Array_FollowReference(&outer);
    // The outer index was valid, but the element there may be a number, a string or a null array,
    // which has no second level.
    if (!HoldsArray(inner)) {
        Error_Raise("%s", form.innerError);
        return;
    }
    // SetPost must read before it writes, because the write below replaces the value it has to
    // answer. If this read reports a bad index, the result becomes undefined and nothing is
    // stored.
    if (form.mode == TwoLevelMode::Get || form.mode == TwoLevelMode::SetPost) {
        Array_GetValue(&result, inner, nullptr, innerIndex, false, false);
        if (ReportIndexError(form.indexError)) {
            SetUndefined(result);
            return;
        }
        if (form.mode == TwoLevelMode::Get)
            return;
    }
    Array_SetElement(inner, &args[3], innerIndex);
    if (ReportIndexError(form.indexError))
        return;
    // The new value becomes the answer only once the store has gone through without an index
    // error.
    if (form.mode == TwoLevelMode::SetPre)
        result = args[3];
}

}  // namespace

// ---- Creation ----

void F_Array_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The result becomes an array before the size is looked at, so a zero or negative size answers
    // an empty array.
    RefDynamicArrayOfRValue* array = Array_CreateResult(result);
    const int size = argc > 0 ? WZGI32(args, 0) : 0;
    // With no fill value the elements stay as Array_Grow leaves them.
    if (size <= 0 || !Array_Grow(array, size) || argc < 2)
        return;
    for (int i = 0; i < size; ++i)
        array->items[i] = args[1];
}

// Fills the new array with the function's answers, calling it from the highest index down: size 3
// makes calls with 2, 1 and 0. An unreadable function or a size of zero or less leaves the empty
// array as the answer.
void F_Array_CreateExt(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    RefDynamicArrayOfRValue* array = Array_CreateResult(result);
    const int size = WZGI32(args, 0);
    const RValue* function = Arg_GetMethod(args, 1, self, other);
    if (function == nullptr || size <= 0 || !Array_Grow(array, size))
        return;
    BorrowedArguments<1> call;
    for (int i = size - 1; i >= 0; --i) {
        call.SetReal(0, i);
        // A fresh value for each call, so that no answer carries over from the call before.
        RValue element;
        Method_CallValue(Instance_AsObject(self), Instance_AsObject(other), &element, function, 1, call.Values());
        Array_SetElement(&result, &element, i);
    }
}

// ---- Lengths ----

void F_Array_Length(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A null array has length 0, while a value of another kind leaves the result as the caller
    // passed it.
    const RValue* holder = Array_FollowReference(&args[0]);
    if (HoldsArray(holder))
        result = Array_Length(holder->pRefArray);
    else if (holder->Kind() == VALUE_ARRAY)
        result = 0;
}

void F_Array_Length2D(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0;
    const RValue* holder = Array_FollowReference(&args[0]);
    const int index = WZGI32(args, 1);
    // A bad index, like a row that is not an array, answers 0 here without raising an error.
    if (!HoldsArray(holder) || index < 0 || index >= Array_Length(holder->pRefArray))
        return;
    const RValue& element = holder->pRefArray->items[index];
    if (HoldsArray(&element))
        result = Array_Length(element.pRefArray);
}

// The height is the length of the outer array: [[1, 2], [3], [4]] has height 3. A second argument
// makes the answer 0.
void F_Array_Height2D(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const RValue* holder = Array_FollowReference(&args[0]);
    result = argc == 1 && HoldsArray(holder) ? Array_Length(holder->pRefArray) : 0;
}

// ---- One element ----

RValue& Array_Get(RValue& result, RValue* arrayValue, int index, bool forWrite)
{
    // Something that is not an array gives undefined without a report, whereas a bad index is
    // reported and then gives undefined. Callers that want an error for the first case check it
    // themselves, as F_Array_Get does.
    RValue* holder = Array_FollowReference(arrayValue);
    if (!HoldsArray(holder)) {
        SetUndefined(result);
        return result;
    }
    ArrayIndexError_Clear();
    Array_GetValue(&result, holder, nullptr, index, forWrite, false);
    if (ReportIndexError("array_get :: Index [%d] out of range [%d]"))
        SetUndefined(result);
    return result;
}

void F_Array_Get(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RValue* holder = Array_FollowReference(&args[0]);
    if (holder->Kind() != VALUE_ARRAY) {
        Error_Raise("array_get :: argument 0 is not an array %d(%08x)", holder->kind, holder->kind);
        return;
    }
    if (holder->pRefArray == nullptr) {
        Error_Raise("array_get :: takes 2 arguments");
        return;
    }
    // The third argument is optional and counts as false when it is not passed.
    const bool forWrite = argc > 2 && WZGB(args, 2);
    Array_Get(result, holder, WZGI32(args, 1), forWrite);
}

void F_Array_Set(RValue&, CInstance*, CInstance*, int argc, RValue* args) { SetChecked(argc, args, SET); }

void F_Array_SetPre(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // After an error the result keeps what it held; otherwise the answer is the value just stored.
    if (SetChecked(argc, args, SET_PRE))
        result = args[2];
}

// Answers the old value, so the read comes first and a bad index there ends the call before the
// store.
void F_Array_SetPost(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue* holder = Array_FollowReference(&args[0]);
    const int index = WZGI32(args, 1);
    ArrayIndexError_Clear();
    Array_GetValue(&result, holder, nullptr, index, false, false);
    if (ReportIndexError("array_set_post :: variable Index [%d] out of range [%d]")) {
        SetUndefined(result);
        return;
    }
    Array_SetElement(holder, &args[2], index);
    ReportIndexError("array_set_post :: variable Index [%d] out of range [%d]");
}

void F_Array_Get2D(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TwoLevel(result, argc, args, GET_2D);
}
void F_Array_Set2D(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TwoLevel(result, argc, args, SET_2D);
}
void F_Array_Set2DPre(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TwoLevel(result, argc, args, SET_2D_PRE);
}
void F_Array_Set2DPost(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    TwoLevel(result, argc, args, SET_2D_POST);
}

// The token stays current for later array calls until it is set again. TwoLevel swaps it for a
// moment and restores it, so a script's setting survives those calls.
void F_Array_SetOwner(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Array_SetCurrentOwner(static_cast<ArrayOwnerToken>(Arg_GetInt64(args, 0)));
}
