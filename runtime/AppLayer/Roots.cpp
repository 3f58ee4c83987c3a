// The list of rooted values and the collector's extra-roots entry that marks them.

#include "AppLayer/Roots.h"

#include "Files/Services/ObjectServices.h"

namespace krl {

constinit RootLink g_RootsHead{&g_RootsHead, &g_RootsHead};
constinit bool g_RootsEntryInstalled = false;

namespace {

using ExtraRootsEntry = void (*)(GCGeneration* record);
constinit ExtraRootsEntry s_previousEntry = nullptr;

// Runs at the start of every collection step; the entry it replaced keeps running first.
void MarkRootedValues(GCGeneration* record)
{
    s_previousEntry(record);
    for (RootLink* link = g_RootsHead.next; link != &g_RootsHead; link = link->next)
        GC_MarkValue(&static_cast<RootedValue*>(link)->raw);
}

}  // namespace

void Roots_InstallEntry()
{
    s_previousEntry = g_ObjectServices.collectExtraRoots;
    g_ObjectServices.collectExtraRoots = MarkRootedValues;
    g_RootsEntryInstalled = true;
}

int Roots_Count()
{
    int count = 0;
    for (const RootLink* link = g_RootsHead.next; link != &g_RootsHead; link = link->next)
        ++count;
    return count;
}

}  // namespace krl
