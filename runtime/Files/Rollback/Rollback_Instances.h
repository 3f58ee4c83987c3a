#pragma once
// The instance section of a rollback state: the room's live managed instances and nothing else of
// the room. A save writes them in the room's order with their id list; a load makes the room's managed
// instances exactly the saved set again (reusing the instances that still exist, destroying those
// made since, creating those that are gone) and fills them from their records.

#include <cstdint>
#include <vector>

#include "Files/Buffer/Buffer_CheckedReader.h"

class CInstance;
class IBuffer;

// The instances a section holds: the current room's live managed instances, in room order.
std::vector<CInstance*> Rollback_SectionInstances();
// Writes the section; ids becomes {count, id...}. False when a record could not be written.
bool Rollback_SaveInstances(IBuffer* buffer, std::vector<int32_t>* ids);
// ids: the saved id list ({count, id...}), or null for a full load that creates every instance anew.
bool Rollback_LoadInstances(BufferCheckedReader& read, const int32_t* ids, int32_t idCount);
// Reads the section into new instances that belong to no room; true unless the stream broke off
// (the instances read so far are kept). Release them with Rollback_FreeDetachedInstances.
bool Rollback_ReadDetachedInstances(BufferCheckedReader& read, std::vector<CInstance*>* out);
void Rollback_FreeDetachedInstances(std::vector<CInstance*>* instances);
// Warns of every variable of a persistent managed instance that refers to an instance outside the
// room's live managed instances.
void Rollback_CheckReferences();
