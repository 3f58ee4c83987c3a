/*
 * Defines the shared g_Instances and the array operations behind its queues, which compare
 * pointers in a linear search.
 */
#include "Files/Instance/Instance_Lists.h"

#include <algorithm>

InstanceCollections g_Instances;

bool InstanceArray::Add(CInstance* instance)
{
    if (Contains(instance))
        return false;
    m_items.push_back(instance);
    return true;
}

bool InstanceArray::Remove(CInstance* instance)
{
    auto found = std::find(m_items.begin(), m_items.end(), instance);
    if (found == m_items.end())
        return false;
    // Later entries move down by one and keep their order, so a walk by index must not step on
    // after removing its current entry.
    m_items.erase(found);
    return true;
}

bool InstanceArray::Contains(const CInstance* instance) const
{
    return std::find(m_items.begin(), m_items.end(), instance) != m_items.end();
}

CInstance* Instance_FindById(int32_t id) { return g_Instances.ids.Find(id); }

void Instance_RaiseListMarkers()
{
    g_Instances.activeListChanged = true;
    g_Instances.deactivatedListChanged = true;
}
