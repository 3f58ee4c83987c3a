// The list of rooted values and the collector's extra-roots entry that marks them.

#include "AppLayer/Roots.h"

#include "Files/Services/ObjectServices.h"

namespace krl {

namespace {

constinit RootLink s_head{&s_head, &s_head};
using ExtraRootsEntry = void (*)(GCGeneration* record);
constinit ExtraRootsEntry s_previousEntry = nullptr;
constinit bool s_entryInstalled = false;

// Runs at the start of every collection step; the entry it replaced keeps running first.
void MarkRootedValues(GCGeneration* record)
{
    s_previousEntry(record);
    for (RootLink* link = s_head.next; link != &s_head; link = link->next)
        GC_MarkValue(&static_cast<RootedValue*>(link)->raw);
}

}  // namespace

void Roots_Add(RootedValue* value)
{
    if (!s_entryInstalled) {
        s_previousEntry = g_ObjectServices.collectExtraRoots;
        g_ObjectServices.collectExtraRoots = MarkRootedValues;
        s_entryInstalled = true;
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
