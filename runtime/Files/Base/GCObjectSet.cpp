#include "Files/Base/GCObjectSet.h"

void GCObjectSet::Init(int capacity) { m_map = new Map(capacity); }

void GCObjectSet::Destroy()
{
    delete m_map;
    m_map = nullptr;
}

void GCObjectSet::Insert(WZObjectBase* object) { m_map->InsertObject(object, object); }

void GCObjectSet::Remove(WZObjectBase* object)
{
    if (m_map->Used() != 0)
        m_map->Remove(object);
}

bool GCObjectSet::Contains(WZObjectBase* object) const { return m_map->Find(object) != nullptr; }

void GCObjectSet::Empty() { m_map->Clear(); }

void GCObjectSet::Shrink(int minimum) { m_map->Shrink(minimum); }

int GCObjectSet::Count() const { return m_map->Used(); }

int GCObjectSet::Capacity() const { return m_map->Capacity(); }

void GCObjectSet::ForEach(Visitor visit, void* context) const
{
    for (auto& entry : *m_map)
        visit(entry.value, context);
}
