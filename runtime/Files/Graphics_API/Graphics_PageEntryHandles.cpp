/*
 * Maps page entries to handles and back through two maps that must change together.
 */
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"

#include <unordered_map>

namespace {

struct Handles {
    std::unordered_map<int64_t, TPAGEntry*> entries;
    std::unordered_map<const TPAGEntry*, int64_t> handles;
    // Advances only when an entry is added and is never reset, not even by
    // GR_TPAGEntry_Forget_All, so old handles cannot come to mean new entries.
    int64_t next = PAGE_ENTRY_HANDLE_FIRST;
};
Handles s_handles;

}  // namespace

int64_t GR_TPAGEntry_Handle(TPAGEntry* entry)
{
    if (entry == nullptr)
        return 0;
    const auto [found, added] = s_handles.handles.try_emplace(entry, s_handles.next);
    if (added)
        s_handles.entries.emplace(s_handles.next++, entry);
    return found->second;
}

RValue GR_TPAGEntry_Value(TPAGEntry* entry)
{
    RValue value;
    value.v64 = GR_TPAGEntry_Handle(entry);
    value.flags = 0;
    value.kind = VALUE_PTR;
    return value;
}

TPAGEntry* GR_TPAGEntry_From_Handle(int64_t handle)
{
    const auto found = s_handles.entries.find(handle);
    return found == s_handles.entries.end() ? nullptr : found->second;
}

void GR_TPAGEntry_Forget(const TPAGEntry* entry)
{
    const auto found = s_handles.handles.find(entry);
    if (found == s_handles.handles.end())
        return;
    // The handle is read through the iterator, so this erase must come before the one that
    // invalidates it.
    s_handles.entries.erase(found->second);
    s_handles.handles.erase(found);
}

void GR_TPAGEntry_Forget_All()
{
    s_handles.entries.clear();
    s_handles.handles.clear();
}
