#include "AppLayer/Instance.h"

#include "AppLayer/Context.h"
#include "Files/Code/Error.h"
#include "Files/Instance/Instance.h"
#include "Files/Variable/VariableOnId.h"

namespace krl {

namespace {
constexpr double NO_INSTANCE = -4;
}  // namespace

Value Self()
{
    const CInstance* self = CurrentSelf();
    return Value(self != nullptr ? static_cast<double>(self->id) : NO_INSTANCE);
}

Value InstanceVariables::Get(int variable) const { return GetElement(variable, ARRAY_INDEX_NONE); }

void InstanceVariables::Set(int variable, const Value& value) { SetElement(variable, ARRAY_INDEX_NONE, value); }

void InstanceVariables::SetArray(int variable, const Value& value)
{
    if (value.Raw().Kind() != VALUE_ARRAY) {
        Error_Raise(
            "instance variable %s holds arrays, not a %s", m_names[variable]->name, RValue::KindName(&value.Raw()));
        return;
    }
    Set(variable, value);
}

Value InstanceVariables::GetElement(int variable, int index) const
{
    const int id = detail::VariableIdOf(*m_names[variable]);
    return Value::StoredBy([&](RValue& out) { Variable_GetOnTargetChecked(&m_instance.Raw(), id, index, &out); });
}

void InstanceVariables::SetElement(int variable, int index, const Value& value)
{
    Variable_SetOnTargetChecked(&m_instance.Raw(), detail::VariableIdOf(*m_names[variable]), index, &value.Raw());
}

}  // namespace krl
