#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"

namespace {

// Every instance of the object's family joins (or leaves) the family list of each ancestor.
template <typename Change>
void ForAncestorLists(CObject* object, Change change)
{
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next) {
        for (CObject* ancestor = object->parent; ancestor != nullptr; ancestor = ancestor->parent)
            change(ancestor->familyInstances, node->item);
    }
}

}  // namespace

void CObject::DetachFromParent()
{
    ForAncestorLists(this, [](SLinkedList<CInstance>& list, CInstance* instance) { list.Remove(instance); });
    if (parent != nullptr)
        parent->children.Remove(index);
    parent = nullptr;
    RemoveInheritedEvents();
}

void CObject::RefreshInherited()
{
    parent = parentIndex >= 0 ? Object_GetDefinition(parentIndex) : nullptr;
    if (parent != nullptr)
        parent->children.Insert(index, this);
    ForAncestorLists(this, [](SLinkedList<CInstance>& list, CInstance* instance) { list.Append(instance); });
    MergeParentEvents();
}
