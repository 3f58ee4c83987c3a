// The list of rooted values and the collector hook that marks them.

#include "AppLayer/Roots.h"

namespace krl {

namespace {

constinit RootLink s_head{&s_head, &s_head};
constinit GCExtraRootsHook s_previousHook = nullptr;
constinit bool s_hookInstalled = false;

// Runs at the start of every collection step; a hook installed before this one keeps running first.
void MarkRootedValues(GCGeneration* record)
{
    if (s_previousHook != nullptr)
        s_previousHook(record);
    for (RootLink* link = s_head.next; link != &s_head; link = link->next)
        GC_MarkValue(&static_cast<RootedValue*>(link)->raw);
}

}  // namespace

void Roots_Add(RootedValue* value)
{
    if (!s_hookInstalled) {
        s_previousHook = g_GCCollectExtraRoots;
        g_GCCollectExtraRoots = MarkRootedValues;
        s_hookInstalled = true;
    }
    value->previous = &s_head;
    value->next = s_head.next;
    s_head.next->previous = value;
    s_head.next = value;
}

int Roots_Count()
{
    int count = 0;
    for (const RootLink* link = s_head.next; link != &s_head; link = link->next)
        ++count;
    return count;
}

}  // namespace krl
