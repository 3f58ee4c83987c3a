// array_sort: in place with the platform's qsort, by the general comparison or a script function.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayShared.h"
#include "Files/Value/Struct.h"

namespace {

// One record per array_sort with a function in progress; the comparator uses the top one, so a
// comparison function may itself sort.
struct SortContext {
    const RValue* function;
    CInstance* self;
    CInstance* other;
};

std::vector<SortContext>& SortContexts()
{
    static std::vector<SortContext> contexts;
    return contexts;
}

int Ordered(int comparison) { return comparison == -2 ? -1 : comparison; }

// An element's 16 bytes, without ownership.
struct alignas(RValue) ElementBits {
    unsigned char bytes[sizeof(RValue)];
};

int CompareBits(const void* left, const void* right) { return memcmp(left, right, sizeof(ElementBits)); }

// The same elements, in any order, bit for bit.
bool SameElements(std::vector<ElementBits> left, std::vector<ElementBits> right)
{
    if (left.size() != right.size())
        return false;
    qsort(left.data(), left.size(), sizeof(ElementBits), CompareBits);
    qsort(right.data(), right.size(), sizeof(ElementBits), CompareBits);
    return memcmp(left.data(), right.data(), left.size() * sizeof(ElementBits)) == 0;
}

std::vector<ElementBits> BitsOf(const RefDynamicArrayOfRValue* array)
{
    const auto* first = reinterpret_cast<const ElementBits*>(array->items);
    return std::vector<ElementBits>(first, first + array->length);
}

class SortContextGuard {
public:
    explicit SortContextGuard(const SortContext& context) { SortContexts().push_back(context); }
    ~SortContextGuard() { SortContexts().pop_back(); }
    SortContextGuard(const SortContextGuard&) = delete;
    SortContextGuard& operator=(const SortContextGuard&) = delete;
};

// The script comparator runs on a copy of the element bits, written back only when the sort ends
// normally and the array still holds exactly those elements: a comparator that throws, or that
// changes the array it sorts, can then never leave an element duplicated or freed twice.
void SortByFunction(RefDynamicArrayOfRValue* array, const SortContext& context)
{
    const std::vector<ElementBits> before = BitsOf(array);
    std::vector<ElementBits> sorted = before;
    {
        SortContextGuard guard(context);
        qsort(sorted.data(), sorted.size(), sizeof(ElementBits), Array_SortByFunction);
    }
    if (SameElements(before, BitsOf(array)))
        memcpy(static_cast<void*>(array->items), sorted.data(), sorted.size() * sizeof(ElementBits));
}

}  // namespace

int Array_SortAscending(const void* left, const void* right)
{
    return Ordered(
        RValue::Compare(static_cast<const RValue*>(left), static_cast<const RValue*>(right), g_CompareEpsilon, true));
}

int Array_SortDescending(const void* left, const void* right)
{
    const int comparison
        = RValue::Compare(static_cast<const RValue*>(left), static_cast<const RValue*>(right), g_CompareEpsilon, true);
    return comparison == -2 ? -1 : -comparison;
}

int Array_SortByFunction(const void* left, const void* right)
{
    const SortContext& context = SortContexts().back();
    BorrowedArguments<2> call;
    call.Set(0, *static_cast<const RValue*>(left));
    call.Set(1, *static_cast<const RValue*>(right));
    RValue answer;
    Method_CallValue(
        Instance_AsObject(context.self), Instance_AsObject(context.other), &answer, context.function, 2, call.Values());
    return answer.ToInt32();
}

void F_Array_Sort(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    RValue* holder = Array_FollowReference(&args[0]);
    RefDynamicArrayOfRValue* array = Arg_GetArray(holder, 0, true);
    if (array == nullptr)
        return;
    const size_t count = static_cast<size_t>(Array_Length(array));
    if (args[1].Kind() == VALUE_BOOL) {
        if (count > 1)
            qsort(array->items, count, sizeof(RValue), args[1].val != 0.0 ? Array_SortAscending : Array_SortDescending);
        return;
    }
    const RValue* function = Arg_GetMethod(args, 1, self, other);
    if (function == nullptr)
        return;
    if (count > 1)
        SortByFunction(array, {function, self, other});
}
