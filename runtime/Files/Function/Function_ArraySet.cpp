// The duplicate-free built-ins and the set operations over several arrays. Values are told apart by
// a hash set whose hash is the value hash and whose equality is the general comparison under the
// epsilon (values equal within the epsilon but with different hashes stay distinct).

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_ArrayRange.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Value/Error.h"

namespace {

// The containers below hold pointers, so hash and equality both look through to the value; the
// default ones would treat equal elements in different cells as distinct.
struct ValueHash {
    size_t operator()(const RValue* value) const { return value->Hash(); }
};

struct ValueEqual {
    bool operator()(const RValue* a, const RValue* b) const
    {
        return RValue::Compare(a, b, g_CompareEpsilon, false) == 0;
    }
};

// A starting size only; the containers grow as they fill.
constexpr size_t INITIAL_BUCKETS = 8;

using ValueSet = std::unordered_set<const RValue*, ValueHash, ValueEqual>;
using ValueMap = std::unordered_map<const RValue*, int, ValueHash, ValueEqual>;

// The distinct elements of the range in visiting order.
std::vector<const RValue*> DistinctInRange(RefDynamicArrayOfRValue* array, const ArrayRange& range)
{
    ValueSet seen(INITIAL_BUCKETS);
    std::vector<const RValue*> distinct;
    for (int k = 0; k < range.count; ++k) {
        // These pointers lead into the array's own storage, so the array must not be resized while
        // the returned list is in use.
        const RValue* element = &array->items[range.At(k)];
        // insert reports false for a value already present, so the first one visited is kept. For
        // a backward range that is the occurrence with the highest index.
        if (seen.insert(element).second)
            distinct.push_back(element);
    }
    return distinct;
}

bool EnoughArguments(int argc, const char* message)
{
    if (argc >= 2)
        return true;
    Error_Raise("%s", message);
    return false;
}

}  // namespace

void F_Array_Unique(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* unique = Array_CreateResult(result);
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, false);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    const std::vector<const RValue*> distinct = DistinctInRange(array, range);
    // Growing the new array leaves the source's storage alone, so the collected pointers still
    // hold for the copy loop.
    if (!Array_Grow(unique, static_cast<int>(distinct.size())))
        return;
    for (size_t i = 0; i < distinct.size(); ++i)
        unique->items[i] = *distinct[i];
}

void F_Array_UniqueExt(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0;
    RefDynamicArrayOfRValue* array = Arg_GetArray(args, 0, true);
    if (array == nullptr)
        return;
    const ArrayRange range = Array_RangeFromArguments(Array_Length(array), argc, args, 1);
    // The distinct values are copied out before the first write, so the write-back does not read
    // from cells it is overwriting.
    std::vector<RValue> copies;
    for (const RValue* element : DistinctInRange(array, range))
        copies.push_back(*element);
    // Writes along the range in visiting order and leaves the array's length and remaining cells
    // alone. [3, 3, 5, 5] becomes [3, 5, 5, 5] with result 2, which tells the script how many
    // leading places of the range count.
    for (size_t k = 0; k < copies.size(); ++k)
        array->items[range.At(static_cast<int>(k))] = copies[k];
    result = static_cast<int>(copies.size());
}

void F_Array_Union(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!EnoughArguments(argc, "array_union :: needs at least 2 arguments to operate on"))
        return;
    RefDynamicArrayOfRValue* united = Array_CreateResult(result);
    // One set serves all the arguments, so repeats are dropped both within an array and between
    // arrays, and the order is that of first appearance.
    ValueSet seen(INITIAL_BUCKETS);
    std::vector<const RValue*> collected;
    for (int i = 0; i < argc; ++i) {
        RefDynamicArrayOfRValue* array = Arg_GetArray(args, i, false);
        // Nothing is written to the result until every argument has been read, so a failed read
        // leaves it an empty array.
        if (array == nullptr)
            return;
        for (int j = 0; j < Array_Length(array); ++j) {
            if (seen.insert(&array->items[j]).second)
                collected.push_back(&array->items[j]);
        }
    }
    if (!Array_Grow(united, static_cast<int>(collected.size())))
        return;
    for (size_t i = 0; i < collected.size(); ++i)
        united->items[i] = *collected[i];
}

void F_Array_Intersection(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!EnoughArguments(argc, "array_intersection :: needs at least 2 arguments to operate on"))
        return;
    RefDynamicArrayOfRValue* common = Array_CreateResult(result);
    RefDynamicArrayOfRValue* first = Arg_GetArray(args, 0, false);
    if (first == nullptr)
        return;
    // Each value maps to the last argument (from 1) in which it was seen in every argument before.
    ValueMap lastSeen(INITIAL_BUCKETS);
    // The first argument stays out of the map; it is walked last and supplies the order and the
    // values of the result.
    for (int i = 1; i < argc; ++i) {
        RefDynamicArrayOfRValue* array = Arg_GetArray(args, i, false);
        if (array == nullptr)
            return;
        for (int j = 0; j < Array_Length(array); ++j) {
            // A value first met in a later argument starts at 0, which can't equal i - 1 once i is
            // 2 or more, so it never catches up. Repeats within one argument change nothing, as
            // the entry then already equals i.
            const auto [entry, added] = lastSeen.try_emplace(&array->items[j], i == 1 ? 1 : 0);
            if (!added && entry->second == i - 1)
                entry->second = i;
        }
    }
    int kept = 0;
    for (int j = 0; j < Array_Length(first); ++j) {
        const auto entry = lastSeen.find(&first->items[j]);
        // For [1, 2, 2, 3], [2, 3] and [3, 2, 4] the map ends as 2 and 3 at 2, 4 at 0. With argc -
        // 1 = 2 the result is [2, 3].
        if (entry == lastSeen.end() || entry->second != argc - 1)
            continue;
        Array_SetElement(&result, &first->items[j], kept++);
        // -1 can't match argc - 1, so a value repeated in the first array is taken once.
        entry->second = -1;
    }
    Array_Resize(common, kept);
}
