#include "AppLayer/Instance.h"

#include "AppLayer/Context.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/Variable/VariableOnId.h"
#include "Files/Variable/VariableTarget.h"
#include "Files/VariableNames/VariableNames.h"

namespace krl {

namespace {
constexpr double NO_INSTANCE = -4;
}  // namespace

Value Self()
{
    const CInstance* self = CurrentSelf();
    return Value(self != nullptr ? static_cast<double>(self->id) : NO_INSTANCE);
}

// Inline: every access starts with it.
inline CInstance* InstanceVariables::Usable() const
{
    // A missing instance is looked for again at the next access: an instance made since may have the id.
    if (m_found == nullptr || m_removals != g_Instances.ids.Removals()) {
        const RValue& target = m_instance.Raw();
        const int id = JS_IsNumberLike(target.Kind()) ? target.ToInt32() : TARGET_NOONE;
        m_found = id >= INSTANCE_ID_FIRST ? Instance_FindById(id) : nullptr;
        m_removals = g_Instances.ids.Removals();
    }
    return m_found != nullptr && !m_found->IsGone() ? m_found : nullptr;
}

// Inline: the typed reads take no call of their own on the way to the runtime's.
inline void InstanceVariables::Read(int variable, int index, RValue& out) const
{
    const int id = detail::VariableIdOf(*m_names[variable]);
    if (CInstance* instance = Usable())
        Variable_GetOnInstanceChecked(instance, id, index, &out);
    else
        Variable_GetOnTargetChecked(&m_instance.Raw(), id, index, &out);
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
    return Value::StoredBy([&](RValue& out) { Read(variable, index, out); });
}

template <typename Convert>
auto InstanceVariables::ReadConverted(int variable, Convert convert) const
{
    // An own variable that holds nothing counted is converted where it lies: the runtime's read would
    // only copy it out, and cannot fail.
    const int id = detail::VariableIdOf(*m_names[variable]);
    CInstance* instance = id >= VARIABLE_USER_SLOT_BASE ? Usable() : nullptr;
    if (const RValue* own = instance != nullptr ? Variable_FindOwn(Instance_AsObject(instance), id) : nullptr) {
        if (!own->OwnsReference())
            return convert(*own);
    }
    // Made in place: a copy of detail::UNDEFINED would test what that value owns.
    RValue out;
    out.kind = VALUE_UNDEFINED;
    Read(variable, ARRAY_INDEX_NONE, out);
    return convert(out);
}

double InstanceVariables::GetReal(int variable) const { return ReadConverted(variable, detail::RealOf); }

int InstanceVariables::GetInt(int variable) const { return ReadConverted(variable, detail::IntOf); }

bool InstanceVariables::GetBool(int variable) const { return ReadConverted(variable, detail::TruthyOf); }

void InstanceVariables::SetElement(int variable, int index, const Value& value)
{
    const int id = detail::VariableIdOf(*m_names[variable]);
    if (CInstance* instance = Usable())
        Variable_SetOnObject(Instance_AsObject(instance), id, index, &value.Raw());
    else
        Variable_SetOnTargetChecked(&m_instance.Raw(), id, index, &value.Raw());
}

}  // namespace krl
