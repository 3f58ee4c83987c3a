// New arrays and structs, and the members of structs and instances by name.

#include "AppLayer/Value.h"

#include "Files/Base/Object.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"
#include "Files/Variable/VariableOnId.h"

namespace krl {

// ---- Arrays ----

Value Value::Array(std::initializer_list<Value> elements)
{
    Value array;
    RefDynamicArrayOfRValue* record = Array_Create();
    array.raw.pRefArray = record;
    array.raw.kind = VALUE_ARRAY;
    array.KeepRooted();
    const auto length = static_cast<int>(elements.size());
    if (length == 0)
        return array;
    if (!Array_Grow(record, length))
        return array;
    // As the literal does: the elements' arrays keep the owner they have (none is given meanwhile),
    // and the new array is the parent of the references copied in.
    const ArrayOwnerToken savedOwner = g_CurrentArrayOwner;
    Array_SetCurrentOwner(0);
    {
        TemporaryRoot parent(record);
        int index = 0;
        for (const Value& element : elements)
            *Array_ElementPtr(record, index++) = element.raw;
    }
    Array_SetCurrentOwner(savedOwner);
    return array;
}

void Value::StoreAt(int32_t at, const Value& element) &
{
    if (&element == this) {
        // The stored value is the one from before the write, not the holder a copy may replace.
        const Value before(element);
        StoreAt(at, before);
        return;
    }
    RValue* slot = Array_ElementForWrite(&raw, at);
    KeepRooted();
    if (slot == nullptr) {
        ReportRefusedWrite(at);
        return;
    }
    if (!element.raw.OwnsReference()) {
        *slot = element.raw;
        return;
    }
    // The array is the parent the write barrier of the copied reference names.
    TemporaryRoot parent(raw.pRefArray);
    *slot = element.raw;
}

void Value::ReportRefusedWrite(int32_t index) const
{
    const RefDynamicArrayOfRValue* array = raw.Kind() == VALUE_ARRAY ? raw.pRefArray : nullptr;
    // An immutable array has reported the refusal itself.
    if (array != nullptr && (array->flags & ARRAY_FLAG_IMMUTABLE) != 0)
        return;
    Error_Raise("index out of bounds request %d maximum size is %d", index, array != nullptr ? array->length : 0);
}

// ---- Structs and instances ----

Value Value::Struct()
{
    Value object;
    Struct_Create(&object.raw);
    object.KeepRooted();
    return object;
}

Value Value::Member(const char* name) const { return MemberOnId(Variable_FindOrAddSlot(nullptr, name)); }

void Value::SetMember(const char* name, const Value& member) const
{
    SetMemberOnId(Variable_FindOrAddSlot(nullptr, name), member);
}

namespace {

// The struct's own variable when reading it is a plain copy: the general read copies such a
// variable too, but first rules out instances' built-in variables, arrays (the read gives them an
// owner) and accessors (the read runs code). Null sends the read the general way.
const RValue* PlainOwnVariable(const RValue& target, int id)
{
    if (target.Kind() != VALUE_OBJECT || target.pObj == nullptr)
        return nullptr;
    WZObjectBase* object = target.pObj;
    if (object->objectKind == OBJECT_KIND_INSTANCE || object->denseSlots != nullptr)
        return nullptr;
    const RValue* variable = object->FindVariable(id);
    if (variable == nullptr || variable->Kind() == VALUE_ARRAY)
        return nullptr;
    const bool accessor = variable->Kind() == VALUE_OBJECT && variable->pObj != nullptr
        && variable->pObj->objectKind == OBJECT_KIND_PROPERTY;
    return accessor ? nullptr : variable;
}

}  // namespace

Value Value::MemberOf(const RValue& target, int id)
{
    if (const RValue* variable = PlainOwnVariable(target, id))
        return From(*variable);
    Value member;
    Variable_GetOnTargetChecked(&target, id, ARRAY_INDEX_NONE, &member.raw);
    member.KeepRooted();
    return member;
}

void Value::SetMemberOf(const RValue& target, int id, const Value& member)
{
    Variable_SetOnTargetChecked(&target, id, ARRAY_INDEX_NONE, &member.raw);
}

Value Element::Member(const char* name) && { return Value::MemberOf(*m_value, Variable_FindOrAddSlot(nullptr, name)); }

void Element::SetMember(const char* name, const Value& member) &&
{
    Value::SetMemberOf(*m_value, Variable_FindOrAddSlot(nullptr, name), member);
}

}  // namespace krl
