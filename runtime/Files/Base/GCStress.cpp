// The collector's stress mode (built with -DVORNALT_GC_STRESS=ON): a full collection before every new
// collected object is entered. It runs in GC_RegisterObject, the one step every collected object
// passes, before the table holds the new object, so a half-built object is never traced or swept.
// An object that is still used but that no root, remembered set or mark reaches (a cache or a native
// structure that forgot to root it, a class that does not mark a child) is then freed at once, and
// its next use fails near the fault instead of frames later.
//
// Collections normally run only at the frame's collection point, where no native or script code holds
// objects in its locals. A collection at an allocation runs in the middle of such code, so these
// collections also keep every object that the main thread's stack (or a register) points at, and the
// objects natives pushed as temporary roots. Objects held only in native heap memory stay out of
// sight: a test that keeps them there across an allocation is skipped in this build.

#include "Files/Base/GC.h"

#ifdef VORNALT_GC_STRESS

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"

namespace {
bool s_collecting = false;
std::vector<WZObjectBase*> s_held;

const uintptr_t* StackTop()
{
    static const uintptr_t* top = [] {
        pthread_attr_t attributes;
        void* low = nullptr;
        size_t size = 0;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstack(&attributes, &low, &size);
        pthread_attr_destroy(&attributes);
        return reinterpret_cast<const uintptr_t*>(static_cast<char*>(low) + size);
    }();
    return top;
}

// Every registered object that a word of the stack, from this frame up, points at. The words are
// read without the address checker: the stack holds its redzones too.
[[gnu::noinline]] [[gnu::no_sanitize_address]] void FindHeldObjects(const std::vector<uintptr_t>& registered)
{
    volatile uintptr_t marker = 0;
    for (const volatile uintptr_t* word = &marker; word < StackTop(); ++word) {
        const uintptr_t value = *word;
        if (std::binary_search(registered.begin(), registered.end(), value))
            s_held.push_back(reinterpret_cast<WZObjectBase*>(value));
    }
}

void CollectHeldObjects()
{
    std::vector<uintptr_t> registered;
    for (int slot = 0; slot < g_GCObjectTable.Capacity(); ++slot)
        if (WZObjectBase* object = g_GCObjectTable.At(slot))
            registered.push_back(reinterpret_cast<uintptr_t>(object));
    std::sort(registered.begin(), registered.end());
    // The callers' registers go onto this frame, below theirs, where the scan finds them.
    __builtin_unwind_init();
    FindHeldObjects(registered);
}
}  // namespace

void GC_StressCollect()
{
    // Only the main thread's stack is searched. Without the root container no world is built yet (and
    // GC_AddRoot keeps nothing), and the loader is building it; a collection inside a collection (a
    // dispose method making an object) waits for the outer one.
    if (s_collecting || g_pObjectContainer == nullptr || g_GC.loaderRunning || gettid() != getpid())
        return;
    s_collecting = true;
    CollectHeldObjects();
    GC_CollectFull();
    s_held.clear();
    s_collecting = false;
}

void GC_StressGreyHeldObjects()
{
    if (!s_collecting)
        return;
    int tempRootCount = 0;
    WZObjectBase* const* tempRoots = GC_TempRoots(&tempRootCount);
    s_held.insert(s_held.end(), tempRoots, tempRoots + tempRootCount);
    for (WZObjectBase* object : s_held) {
        // A native may push a null self; only registered objects are the collector's to mark.
        if (object == nullptr || object->tableSlot < 0)
            continue;
        if ((object->objectFlags & OBJECT_FLAG_GREY) == 0 && !GC_IsMarkedThisCycle(object))
            GC_MarkObject(object, true);
    }
}

#endif
