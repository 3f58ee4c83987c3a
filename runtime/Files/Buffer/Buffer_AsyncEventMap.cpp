/*
 * Fills the map before taking the table lock, which is then held only while the map is added.
 */
#include "Files/Buffer/Buffer_AsyncEventMap.h"

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"

int BufferAsync_CreateEventMap(int requestId, int status, int error)
{
    auto* map = new CDS_Map();
    map->AddKeyValue("id", requestId, nullptr);
    map->AddKeyValue("status", status, nullptr);
    map->AddKeyValue("error", error, nullptr);
    DsLockGuard hold;
    return g_DsMaps.Add(map);
}
