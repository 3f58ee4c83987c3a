/*
 * Resolves a target number to instances and hands them out one at a time. The constructor picks
 * the starting state, Current() returns the instance at the present position or null at the end,
 * and Next() moves on by one. For an object target the states follow each other from the family
 * list to the deactivated list, and Current() itself passes over entries that do not match.
 */
#include "Files/Object/InstanceIterator.h"

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"

CInstanceIterator::CInstanceIterator(int32_t target, CInstance* self, CInstance* other, bool includeDeactivated)
    : m_target(target), m_includeDeactivated(includeDeactivated)
{
    switch (target) {
    case -1:
        m_single = self;
        m_state = SINGLE;
        return;
    case -2:
        m_single = other;
        m_state = SINGLE;
        return;
    case -3:
        m_roomInstance = g_RunRoom != nullptr ? g_RunRoom->active.first : nullptr;
        m_state = ROOM_LIST;
        return;
    case -5:
        m_single = reinterpret_cast<CInstance*>(GC_GetGlobalObject());
        m_state = SINGLE;
        return;
    default:
        break;
    }
    if (target >= INSTANCE_ID_FIRST) {
        m_single = Instance_FindById(target);
        m_state = SINGLE;
    } else if (target >= 0) {
        m_object = Object_GetDefinition(target);
        // An unknown object leaves the state at EXHAUSTED, as does a negative target without a
        // case above.
        if (m_object == nullptr)
            return;
        m_node = m_object->familyInstances.First();
        // FAMILY_LIST is entered only with a usable node, because Current() reads m_node->item
        // without a test.
        if (m_node == nullptr || m_node->item == nullptr)
            EnterState(CHANGED_OBJECTS);
        else
            m_state = FAMILY_LIST;
    }
}

bool CInstanceIterator::IsTarget(const CInstance* instance) const
{
    // The walk starts at the instance's own object, so both a direct instance and one of a
    // descendant object match.
    for (const CObject* object = instance->object; object != nullptr; object = object->parent) {
        if (object->index == m_target)
            return true;
    }
    return false;
}

void CInstanceIterator::EnterState(int32_t state)
{
    m_state = state;
    // The two change arrays share this index, so each must start again from 0.
    m_position = 0;
    if (state == DEACTIVATED_LIST) {
        if (m_includeDeactivated && g_RunRoom != nullptr)
            m_deactivatedInstance = g_RunRoom->deactivated.first;
        else
            m_state = EXHAUSTED;
    }
}

CInstance* CInstanceIterator::Current()
{
    for (;;) {
        switch (m_state) {
        case SINGLE:
            return m_single;
        case ROOM_LIST:
            return m_roomInstance;
        case FAMILY_LIST:
            return m_node->item;
        case CHANGED_OBJECTS:
        case ACTIVATION_CHANGES: {
            const InstanceArray& array
                = m_state == CHANGED_OBJECTS ? g_Instances.changedObjects : g_Instances.activationChanges;
            // The position stays on the entry returned, so repeated calls to Current() give the
            // same instance until Next() is called.
            for (; m_position < array.Count(); ++m_position) {
                CInstance* instance = array[m_position];
                // An activation entry counts only while its instance still has the
                // deactivated-list flag; a changed-object entry needs only the family test.
                const bool counted
                    = m_state == CHANGED_OBJECTS || (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0;
                if (counted && IsTarget(instance))
                    return instance;
            }
            // Relies on the order of the enum values: 1 leads to 2, and 2 to 3.
            EnterState(m_state + 1);
            continue;
        }
        case DEACTIVATED_LIST:
            while (m_deactivatedInstance != nullptr && !IsTarget(m_deactivatedInstance))
                m_deactivatedInstance = m_deactivatedInstance->roomNext;
            return m_deactivatedInstance;
        default:
            return nullptr;
        }
    }
}

void CInstanceIterator::Next()
{
    switch (m_state) {
    case SINGLE:
        m_single = nullptr;
        m_state = EXHAUSTED;
        break;
    case ROOM_LIST:
        if (m_roomInstance != nullptr)
            m_roomInstance = m_roomInstance->roomNext;
        break;
    case DEACTIVATED_LIST:
        if (m_deactivatedInstance != nullptr)
            m_deactivatedInstance = m_deactivatedInstance->roomNext;
        break;
    case FAMILY_LIST:
        // The node must still be in the list at this point, since removing an instance deletes its
        // node.
        m_node = m_node->next;
        if (m_node == nullptr || m_node->item == nullptr)
            EnterState(CHANGED_OBJECTS);
        break;
    case CHANGED_OBJECTS:
    case ACTIVATION_CHANGES:
        // Steps past the entry just returned; the next Current() searches on from there for a
        // match.
        ++m_position;
        break;
    default:
        break;
    }
}
