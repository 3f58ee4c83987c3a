/*
 * Reads, writes, defines and deletes named members of objects, with each member's attribute bits
 * kept in the flags of its stored value. Lookups ask the get-own hook link by link along the
 * prototype chain, and the unset kind stands for "no such member", which differs from a member
 * holding undefined. JS_Put first consults JS_CanPut, then calls a setter, stores an array or
 * arguments element, or goes through the define hook. Stores made here end in StoreMember, which
 * also tells the collector about object references.
 */
#include "Files/Value/Property.h"

#include <cstdlib>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
constexpr int ELEMENT_SLOT = 1;

bool IsAbsent(const RValue* value) { return value->Kind() == VALUE_UNSET; }
bool IsAbsentOrUndefined(const RValue* value) { return IsAbsent(value) || value->Kind() == VALUE_UNDEFINED; }

bool IsAccessorPair(const RValue* value)
{
    return value->Kind() == VALUE_OBJECT && value->pObj != nullptr
        && value->pObj->objectKind == OBJECT_KIND_ACCESSOR_PAIR;
}

bool HasClass(const WZObjectBase* object, const char* classText)
{
    return object->classText != nullptr && std::strcmp(object->classText, classText) == 0;
}

bool IsElementHolder(const WZObjectBase* object) { return HasClass(object, "Array") || HasClass(object, "Arguments"); }

// A name made only of decimal digits, as an index (false for other names and for overflowing ones).
bool DigitsIndex(const char* name, int* index)
{
    if (name == nullptr || *name == 0)
        return false;
    long long value = 0;
    for (const char* cursor = name; *cursor != 0; ++cursor) {
        if (*cursor < '0' || *cursor > '9')
            return false;
        value = value * 10 + (*cursor - '0');
        // Tested after every digit, so value never exceeds INT32_MAX * 10 + 9 and cannot overflow.
        // "2147483648" is refused at its last digit with index left unchanged, and "007" gives 7.
        if (value > INT32_MAX)
            return false;
    }
    *index = static_cast<int>(value);
    return true;
}

// Answers null when slot 1 holds no object and also when that object has no dense slots, so
// callers must test the result before reading slotCount.
WZObjectBase* ElementObject(WZObjectBase* object)
{
    RValue* holder = object->denseSlots != nullptr && object->denseCapacity > ELEMENT_SLOT
        ? &object->denseSlots[ELEMENT_SLOT]
        : object->FindVariable(ELEMENT_SLOT);
    if (holder == nullptr || holder->Kind() != VALUE_OBJECT || holder->pObj == nullptr
        || holder->pObj->denseSlots == nullptr)
        return nullptr;
    return holder->pObj;
}

void SetUnset(RValue* value)
{
    // What the value owned is released before the payload is cleared, so the value must already be
    // initialised.
    value->FreeOwned();
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

template <typename Hook>
Hook NearestHook(WZObjectBase* object, Hook WZObjectBase::*field)
{
    for (WZObjectBase* link = object; link != nullptr; link = link->prototype) {
        if (link->*field != nullptr)
            return link->*field;
    }
    return nullptr;
}

int DefineThroughHook(WZObjectBase* object, const char* name, const RValue* value, uint32_t flags)
{
    // The attributes travel in the value's own flags and the hook takes a value it may change, so
    // a copy keeps the caller's value as it was.
    RValue copy(*value);
    copy.flags = flags;
    DefineOwnPropertyHook define = NearestHook(object, &WZObjectBase::defineOwnProperty);
    return (define != nullptr ? define : Struct_DefineOwnProperty)(object, name, &copy, false);
}

void StoreMember(WZObjectBase* object, RValue* member, const RValue* value, uint32_t flags)
{
    *member = *value;
    // Set after the assignment so the member ends with the requested attributes. The barrier needs
    // the object that holds the slot, which for elements is the element object and not the array.
    member->flags = flags;
    if (value->Kind() == VALUE_OBJECT)
        GC_WriteBarrier(object, value->pObj);
}
}  // namespace

// ---- The plain hooks ----

void Struct_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name)
{
    SetUnset(out);
    if (object->variables == nullptr)
        return;
    const RValue* member = object->FindVariable(Variable_FindOrAddSlot(object, name));
    if (member != nullptr)
        *out = *member;
}

void Struct_CallGetOwnHook(WZObjectBase* object, RValue* out, const char* name)
{
    SetUnset(out);
    GetOwnPropertyHook hook = NearestHook(object, &WZObjectBase::getOwnProperty);
    if (hook != nullptr)
        hook(object, out, name);
}

int Struct_DefineOwnProperty(WZObjectBase* object, const char* name, RValue* value, bool throwOnRefusal)
{
    const int refused = throwOnRefusal ? PROPERTY_REFUSED_THROW : PROPERTY_REFUSED;
    RValue current;
    Struct_CallGetOwnHook(object, &current, name);
    if (IsAbsent(&current)) {
        if (!object->IsExtensible())
            return refused;
        StoreMember(object, object->OwnVariable(Variable_FindOrAddSlot(object, name)), value, value->flags);
        return PROPERTY_DONE;
    }
    // An unset value, or an identical one with the same flags, succeeds before any restriction is
    // looked at, so repeating a definition works even on a locked member.
    if (IsAbsent(value) || (JS_SameValue(&current, value) && current.flags == value->flags))
        return PROPERTY_DONE;
    uint32_t flags = value->flags;
    const bool configurable = (current.flags & PROPERTY_CONFIGURABLE) != 0;
    if (!configurable) {
        if ((flags & PROPERTY_CONFIGURABLE) != 0)
            return refused;
        if ((flags & PROPERTY_ENUMERABLE) != 0 && (current.flags & PROPERTY_ENUMERABLE) == 0)
            return refused;
    }
    const bool currentAccessor = IsAccessorPair(&current);
    const bool newAccessor = IsAccessorPair(value);
    if (currentAccessor != newAccessor) {
        if (!configurable)
            return refused;
        const uint32_t kept = PROPERTY_ENUMERABLE | PROPERTY_CONFIGURABLE;
        // On a change between data and accessor, enumerable and configurable survive only if set
        // in both the old and the new flags. Old flags 2 and new flags 7 give (7 & ~3) | (7 & 2 &
        // 3) = 4 | 2 = 6.
        flags = (flags & ~kept) | (flags & current.flags & kept);
    } else if (currentAccessor) {
        Error_Raise("these are both accessors i guess??");
        return refused;
    } else if (!configurable && (current.flags & PROPERTY_WRITABLE) == 0) {
        // With 5 stored under flags 0, defining 6 or asking for writable is refused. A read-only
        // member that is still configurable skips this branch and can be replaced.
        if ((flags & PROPERTY_WRITABLE) != 0 || !JS_SameValue(&current, value))
            return refused;
    }
    StoreMember(object, object->OwnVariable(Variable_FindOrAddSlot(object, name)), value, flags);
    return PROPERTY_DONE;
}

void Struct_DeleteProperty(WZObjectBase* object, RValue* out, const char* name, bool strict)
{
    int index = 0;
    if (IsElementHolder(object) && DigitsIndex(name, &index)) {
        WZObjectBase* elements = ElementObject(object);
        const bool inside = elements != nullptr && static_cast<uint32_t>(index) < elements->slotCount;
        // Deleting an element leaves undefined in its place; slotCount stays, so later elements
        // keep their indexes. Attribute bits are not consulted. An index outside the elements
        // answers false, while a missing named member answers true.
        if (inside) {
            elements->denseSlots[index].FreeOwned();
            elements->denseSlots[index].kind = VALUE_UNDEFINED;
        }
        *out = inside;
        return;
    }
    const int slot = Variable_FindSlot(object, name);
    RValue* member = slot < 0 ? nullptr : object->FindVariable(slot);
    if (member == nullptr || IsAbsent(member)) {
        *out = true;
        return;
    }
    if ((member->flags & PROPERTY_CONFIGURABLE) == 0) {
        if (strict)
            Error_Raise("Trying to delete a non-configurable variable in a strict mode script.");
        *out = false;
        return;
    }
    // The slot itself stays and is only marked unset, which later lookups read as absent.
    SetUnset(member);
    *out = true;
}

// ---- Operations ----

uint32_t JS_GetProperty(WZObjectBase* object, RValue* out, const char* name)
{
    SetUnset(out);
    for (WZObjectBase* link = object; link != nullptr && IsAbsent(out); link = link->prototype)
        Struct_CallGetOwnHook(link, out, name);
    return out->Kind();
}

void JS_Get(WZObjectBase* object, RValue* out, const char* name)
{
    JS_GetProperty(object, out, name);
    if (IsAccessorPair(out)) {
        // The getter writes its result to out, so the pair is copied aside first. The preset
        // undefined is the answer if the getter writes nothing. The getter is given the object the
        // read started from, not the prototype that held the pair.
        RValue pair(*out);
        out->kind = VALUE_UNDEFINED;
        Accessor_CallGetter(object, out, &pair);
    }
}

bool JS_HasProperty(WZObjectBase* object, const char* name)
{
    RValue found;
    Struct_CallGetOwnHook(object, &found, name);
    if (!IsAbsent(&found))
        return true;
    return object->prototype != nullptr && JS_GetProperty(object->prototype, &found, name) != VALUE_UNSET;
}

bool JS_CanPut(WZObjectBase* object, const char* name)
{
    RValue own;
    Struct_CallGetOwnHook(object, &own, name);
    // An own member holding undefined is treated like a missing one, so the prototype chain and
    // extensibility decide for it. An accessor accepts a put only when the second slot of its pair
    // is filled.
    if (!IsAbsentOrUndefined(&own)) {
        if (IsAccessorPair(&own))
            return !IsAbsentOrUndefined(&own.pObj->denseSlots[1]);
        return (own.flags & PROPERTY_WRITABLE) != 0;
    }
    if (object->prototype == nullptr)
        return object->IsExtensible();
    RValue inherited;
    if (JS_GetProperty(object->prototype, &inherited, name) == VALUE_UNSET || IsAccessorPair(&inherited))
        return object->IsExtensible();
    // A read-only data member on a prototype blocks the put even when the object itself is
    // extensible.
    return (inherited.flags & PROPERTY_WRITABLE) != 0;
}

void JS_Put(WZObjectBase* object, const RValue* value, const char* name, bool throwOnRefusal)
{
    if (!JS_CanPut(object, name)) {
        if (throwOnRefusal)
            Error_Raise("NoMessage");
        return;
    }
    RValue own;
    Struct_CallGetOwnHook(object, &own, name);
    // The whole chain is searched for an accessor, whose setter then takes the value. Without one,
    // the object gets a new member of its own with all three attribute bits set.
    if (IsAbsent(&own) || IsAccessorPair(&own)) {
        RValue found;
        JS_GetProperty(object, &found, name);
        if (IsAccessorPair(&found))
            Accessor_CallSetter(object, value, &found);
        else
            DefineThroughHook(object, name, value, PROPERTY_FLAGS_DATA);
        return;
    }
    if (HasClass(object, "Array"))
        Array_Put(object, value, name);
    else if (HasClass(object, "Arguments"))
        Arguments_Put(object, value, name);
    else
        DefineThroughHook(object, name, value, own.flags);
}

bool JS_GetIndexedValue(const RValue* objectValue, const RValue* key, RValue* out)
{
    if (objectValue->Kind() != VALUE_OBJECT || objectValue->pObj == nullptr)
        return false;
    WZObjectBase* object = objectValue->pObj;
    if (HasClass(object, "Array")) {
        WZObjectBase* elements = ElementObject(object);
        // Array keys become integers, never member names; an undefined key maps to -1 and reads as
        // undefined. Arrays answer true even out of range, whereas other objects answer false and
        // leave out untouched when the member is not found.
        const int index = key->Kind() == VALUE_UNDEFINED ? -1 : key->ToInt32();
        if (elements != nullptr && index >= 0 && static_cast<uint32_t>(index) < elements->slotCount) {
            *out = elements->denseSlots[index];
        } else {
            SetUnset(out);
            out->kind = VALUE_UNDEFINED;
        }
        return true;
    }
    RValue text;
    JS_ToString(&text, key);
    const char* name = RValue::GetText(&text);
    const RValue* member = name != nullptr && object->HasMember(name) ? object->FindMember(name) : nullptr;
    if (member == nullptr)
        return false;
    *out = *member;
    return true;
}

// ---- Array and arguments objects ----

void Arguments_GetOwnProperty(WZObjectBase* object, RValue* out, const char* name)
{
    int index = 0;
    WZObjectBase* elements = ElementObject(object);
    if (DigitsIndex(name, &index) && elements != nullptr && static_cast<uint32_t>(index) < elements->slotCount) {
        SetUnset(out);
        *out = elements->denseSlots[index];
        return;
    }
    Struct_GetOwnProperty(object, out, name);
}

void Arguments_Put(WZObjectBase* object, const RValue* value, const char* name)
{
    int index = 0;
    WZObjectBase* elements = ElementObject(object);
    if (DigitsIndex(name, &index) && elements != nullptr && static_cast<uint32_t>(index) < elements->slotCount) {
        // Only existing elements are overwritten, and they keep their flags. With two arguments,
        // the name "5" becomes an ordinary member instead of a longer list.
        StoreMember(elements, &elements->denseSlots[index], value, elements->denseSlots[index].flags);
        return;
    }
    DefineThroughHook(object, name, value, PROPERTY_FLAGS_DATA);
}

void Array_Put(WZObjectBase* object, const RValue* value, const char* name)
{
    int index = 0;
    WZObjectBase* elements = ElementObject(object);
    // Unlike in Arguments_Put, an index past the end is accepted and makes the array longer.
    if (DigitsIndex(name, &index) && elements != nullptr && ArrayObject_DefineIndex(elements, index, value))
        return;
    DefineThroughHook(object, name, value, PROPERTY_FLAGS_DATA);
}

bool ArrayObject_DefineIndex(WZObjectBase* elements, int index, const RValue* value)
{
    const uint32_t position = static_cast<uint32_t>(index);
    if (position >= elements->denseCapacity) {
        // Grows by half, or to the exact size needed if that is more: capacity 8 becomes 12 for
        // position 8 and 21 for position 20. The second rule also covers capacities 0 and 1, where
        // half adds nothing. Element pointers taken earlier may be stale after the reallocation.
        uint32_t capacity = elements->denseCapacity + elements->denseCapacity / 2;
        if (capacity < position + 1)
            capacity = position + 1;
        elements->denseSlots = static_cast<RValue*>(MEM_REALLOC(elements->denseSlots, sizeof(RValue) * capacity));
        // The added memory is uninitialised, so its fields are written directly; SetUnset would
        // first try to free what they seem to own.
        for (uint32_t i = elements->denseCapacity; i < capacity; ++i) {
            elements->denseSlots[i].v64 = 0;
            elements->denseSlots[i].flags = 0;
            elements->denseSlots[i].kind = VALUE_UNSET;
        }
        elements->denseCapacity = capacity;
    }
    if (position >= elements->slotCount) {
        // Skipped positions now count as elements and become undefined: writing position 5 with
        // slotCount 2 fills 2, 3 and 4, and slotCount becomes 6.
        for (uint32_t i = elements->slotCount; i < position; ++i) {
            if (IsAbsent(&elements->denseSlots[i]))
                elements->denseSlots[i].kind = VALUE_UNDEFINED;
        }
        elements->slotCount = position + 1;
    }
    // Elements end up configurable and writable but not enumerable, even when an existing one is
    // overwritten.
    StoreMember(elements, &elements->denseSlots[position], value, PROPERTY_FLAGS_METHOD);
    return true;
}
