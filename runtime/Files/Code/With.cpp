/*
 * Resolves the target of a with-statement into a list of objects and steps the caller's self and
 * other through it. Begin saves both instances, sorts the target by kind and hands the finished
 * list to the iterator, which owns the block from then on. Next walks back towards the null at the
 * front. End restores the saved pair, while Dispose leaves self and other as they are; both free
 * the list.
 */
#include "Files/Code/With.h"

#include "Files/Base/MemoryManager.h"
#include "Files/Services/CodeServices.h"
#include "Files/Value/Error.h"

namespace {

constexpr int TARGET_SELF = -1;
constexpr int TARGET_OTHER = -2;
constexpr int TARGET_ALL = -3;
constexpr int TARGET_NOONE = -4;
constexpr int TARGET_GLOBAL = -5;
constexpr int TARGET_SELF_ALIAS = -6;
constexpr int TARGET_NEVER = -7;

constexpr int BEGIN_NEVER_ITERATES = -1;

bool IsNumberLike(uint32_t kind)
{
    // Texts count as numbers here: "100001" goes through ToInt32 and then names an instance id.
    return kind == VALUE_REAL || kind == VALUE_STRING || kind == VALUE_INT32 || kind == VALUE_INT64
        || kind == VALUE_BOOL || kind == VALUE_REF;
}

void FreeTargets(WithIterator* iterator)
{
    // Next tests targets for null, so an iterator that was ended or disposed yields no further
    // entry.
    MEM_FREE(iterator->targets);
    iterator->targets = nullptr;
    iterator->cursor = nullptr;
}

// Resolves a number target into the list; answers the number of targets or BEGIN_NEVER_ITERATES.
int CollectCode(int code, const WithIterator* iterator, WithTargets* targets)
{
    switch (code) {
    case TARGET_SELF:
    case TARGET_SELF_ALIAS:
        targets->Add(Instance_AsObject(iterator->savedSelf));
        return targets->count;
    case TARGET_OTHER:
        targets->Add(Instance_AsObject(iterator->savedOther));
        return targets->count;
    case TARGET_NOONE:
    case TARGET_GLOBAL:
    case TARGET_NEVER:
        return BEGIN_NEVER_ITERATES;
    default:
        // Other negatives, such as -8, skip the collector and answer 0 because nothing was added.
        if (code == TARGET_ALL || code >= 0)
            g_CodeServices.collectWithTargets(code, targets);
        return targets->count;
    }
}

}  // namespace

void WithTargets::Add(WZObjectBase* target)
{
    // A null entry would end the visit early: it is the list's end marker.
    if (target == nullptr)
        return;
    // The two extra places are the marker and the new target. A block of 8 therefore holds 7
    // targets, and the eighth (7 + 2 > 8) grows it to 16.
    if (count + 2 > capacity) {
        capacity = capacity == 0 ? 8 : capacity * 2;
        items = static_cast<WZObjectBase**>(MEM_REALLOC(items, sizeof(WZObjectBase*) * static_cast<size_t>(capacity)));
    }
    items[0] = nullptr;
    items[++count] = target;
}

int WithIterator_Begin(WithIterator* iterator, CInstance** self, CInstance** other, const RValue* target)
{
    // Saved before the target is resolved: CollectCode reads them, and End restores them even when
    // Begin answers 0 or -1.
    iterator->savedSelf = *self;
    iterator->savedOther = *other;
    iterator->targets = nullptr;
    iterator->cursor = nullptr;

    WithTargets targets;
    int result = 0;
    const uint32_t kind = target->Kind();
    if (kind == VALUE_UNDEFINED) {
        result = BEGIN_NEVER_ITERATES;
    } else if (kind == VALUE_OBJECT) {
        targets.Add(target->pObj);
        result = targets.count;
    } else if (IsNumberLike(kind)) {
        result = CollectCode(target->ToInt32(), iterator, &targets);
    } else {
        Error_Raise("invalid with reference");
    }

    if (targets.count == 0) {
        MEM_FREE(targets.items);
        return result;
    }
    // WithTargets has no destructor, so the block outlives the local list and stays until End or
    // Dispose.
    iterator->targets = targets.items;
    iterator->cursor = targets.items + targets.count;
    *self = Object_AsInstance(targets.items[targets.count]);
    *other = iterator->savedSelf;
    return targets.count;
}

bool WithIterator_Next(WithIterator* iterator, CInstance** self)
{
    if (iterator->targets == nullptr)
        return false;
    // With two targets the cursor starts at items[2]; the first call yields items[1] and the
    // second meets the null in items[0].
    --iterator->cursor;
    if (*iterator->cursor == nullptr)
        return false;
    *self = Object_AsInstance(*iterator->cursor);
    return true;
}

void WithIterator_End(WithIterator* iterator, CInstance** self, CInstance** other)
{
    FreeTargets(iterator);
    *self = iterator->savedSelf;
    *other = iterator->savedOther;
}

void WithIterator_Dispose(WithIterator* iterator) { FreeTargets(iterator); }
