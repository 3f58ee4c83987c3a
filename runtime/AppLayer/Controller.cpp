/*
 * Serves the accesses that the header's inline paths do not finish. Reads and writes first try the
 * variable's bound slot; without one, Rebind takes the ids of the latest load, finds the instance
 * and looks up the slot, and the access goes by object index and variable id. Ids, instance, slots
 * and removal count are one cached binding, which const reads refresh too, hence the mutable
 * members.
 */
#include "AppLayer/Controller.h"

#include "Files/Code/CompiledCode.h"
#include "Files/Object/Object_Main.h"
#include "Files/Value/Error.h"
#include "Files/Variable/VariableOnId.h"
#include "Files/Variable/VariableTarget.h"
#include "Files/VariableNames/VariableNames.h"

namespace krl {

Controller::Controller(const char* objectName, std::initializer_list<const char*> variableNames, Program& program)
    : m_objectName(objectName), m_slots(variableNames.size(), nullptr)
{
    m_variables.reserve(variableNames.size());
    for (const char* name : variableNames)
        m_variables.push_back(Variable{{name, VARIABLE_NOT_FOUND, 0}, VARIABLE_NOT_FOUND});
    for (Variable& variable : m_variables)
        program.VariableName(variable.record);
}

Controller::~Controller() = default;

void Controller::SetArray(int variable, const Value& value)
{
    // A value of another kind is reported and the variable keeps what it held.
    if (value.Raw().Kind() != VALUE_ARRAY) {
        Error_Raise("controller variable %s holds arrays, not a %s", m_variables[variable].record.name,
            RValue::KindName(&value.Raw()));
        return;
    }
    Write(variable, ARRAY_INDEX_NONE, value.Raw());
}

bool Controller::Read(int variable, int arrayIndex, RValue* out) const
{
    if (RValue* slot = Bound(variable)) {
        return Variable_GetOnSlotChecked(
            m_objectIndex, Instance_AsObject(m_instance), slot, m_variables[variable].id, arrayIndex, out);
    }
    // Rebind must run first, as it sets the object index and id used by the access after it.
    // Built-in variables never get a slot, so their reads come this way every time.
    return Rebind(variable) && Variable_GetOnIdChecked(m_objectIndex, m_variables[variable].id, arrayIndex, out);
}

double Controller::ReadReal(int variable) const
{
    RValue out;
    return Read(variable, ARRAY_INDEX_NONE, &out) ? out.ToReal() : 0.0;
}

int Controller::ReadInt(int variable) const
{
    RValue out;
    return Read(variable, ARRAY_INDEX_NONE, &out) ? out.ToInt32() : 0;
}

bool Controller::ReadBool(int variable) const
{
    RValue out;
    return Read(variable, ARRAY_INDEX_NONE, &out) && out.ToBool();
}

std::string Controller::GetText(int variable) const
{
    RValue out;
    return Read(variable, ARRAY_INDEX_NONE, &out) ? Value::Adopt(std::move(out)).Text() : std::string();
}

Value Controller::GetElement(int variable, int index) const
{
    if (RValue* slot = Bound(variable)) {
        // A null peek is not yet a failure: the full read below decides.
        if (const RValue* value = Variable_PeekOnSlotChecked(slot, index))
            return Value::From(*value);
    }
    // The read's own copy becomes the value: an array element is not counted and rooted twice.
    return Value::StoredBy([&](RValue& out) {
        if (!Read(variable, index, &out))
            out = detail::UNDEFINED;
    });
}

void Controller::Write(int variable, int arrayIndex, const RValue& value)
{
    if (RValue* slot = Bound(variable)) {
        Variable_SetOnSlot(Instance_AsObject(m_instance), slot, m_variables[variable].id, arrayIndex, &value);
        return;
    }
    if (!Rebind(variable))
        return;
    Variable_SetOnIdChecked(m_objectIndex, m_variables[variable].id, arrayIndex, &value);
    // A first write creates the variable: the next access may use its slot.
    Rebind(variable);
}

bool Controller::Rebind(int variable) const
{
    // The first record stands for all of them, so the list needs at least one variable. Setting
    // each record back to -1 keeps one load from being taken twice.
    if (m_variables.front().record.id != VARIABLE_NOT_FOUND) {
        Unbind();
        for (Variable& each : m_variables) {
            each.id = each.record.id;
            each.record.id = VARIABLE_NOT_FOUND;
        }
        m_objectIndex = Object_Find(m_objectName);
    }
    const Variable& wanted = m_variables[variable];
    if (wanted.id == VARIABLE_NOT_FOUND || m_objectIndex < 0) {
        Error_Raise(
            "controller variable %s of object %s is not linked to the game data", wanted.record.name, m_objectName);
        return false;
    }
    if (m_instance != nullptr) {
        // Must precede BindingHolds, which reads through m_instance. If another instance was
        // removed, this refreshes the count and the binding survives; if this one is gone, the
        // count can no longer match, and BindingHolds stops before touching the stale pointer.
        CheckInstanceStillHeld();
        if (!BindingHolds())
            Unbind();
    }
    if (m_instance == nullptr) {
        m_instance = Instance_FirstLiveOfObject(m_objectIndex);
        m_instanceId = m_instance != nullptr ? m_instance->id : -1;
        CheckInstanceStillHeld();
    }
    // Built-in variables are served by getters and setters, never from a slot. A slot found stays
    // the variable's while the binding holds (Unbind forgets them all), so it is looked up once.
    if (m_instance != nullptr && wanted.id >= VARIABLE_USER_SLOT_BASE && m_slots[variable] == nullptr)
        m_slots[variable] = Instance_AsObject(m_instance)->FindVariable(wanted.id);
    // True even when no live instance was found: the id and object index are enough for the
    // runtime's access.
    return true;
}

void Controller::CheckInstanceStillHeld() const
{
    // A count the hash does not reach, so an instance it no longer gives for its id fails
    // BindingHolds until the next Rebind.
    constexpr uint64_t NEVER = UINT64_MAX;
    m_removals = m_instance != nullptr && g_Instances.ids.Find(m_instanceId) == m_instance ? g_Instances.ids.Removals()
                                                                                              : NEVER;
}

void Controller::Unbind() const
{
    m_instance = nullptr;
    m_instanceId = -1;
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
}

}  // namespace krl
