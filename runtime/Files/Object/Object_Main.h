#pragma once
// The object table: every object definition of the run, keyed by object index in a chained table
// of 512 buckets. Indexes are handed out in order (the object count is the next free one); an
// "OBJT" slot with offset 0 takes an index but gets no definition.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Host/Hash/ChainedHash.h"

class CEvent;
class CObject;

constexpr int OBJECT_TABLE_BUCKETS = 512;
// Object indexes lie below this; larger numbers name instances.
constexpr int32_t INSTANCE_OBJECT_LIMIT = 100000;

struct ObjectTable {
    ChainedHash<CObject>* definitions = nullptr;
    int32_t count = 0;
    int32_t internalObjectIndex = 0;
    bool hasManagedObjects = false;
    // Collects the top bit of sprite fields; read by the debug overlay.
    int32_t spriteMarker = 0;
    // Every event read from the game data, freed with the table: maps only point to events, and an
    // event stays reachable through inheriting objects after its own object is deleted or reloaded.
    std::vector<CEvent*> loadedEvents;
    // The first definition in table order of each name, made at the first look-up after a
    // definition or a name changed: a name is looked up at every call of asset_get_index.
    std::unordered_map<std::string, int32_t> byName;
    bool byNameKnown = false;
};

extern ObjectTable g_Objects;

void Object_InitTable();
// Registers the "OBJT" chunk loader with the game-data loader.
bool Object_RegisterChunkLoader();
// Reads the "OBJT" body at chunk (absolute offset); false when the chunk does not fit the data.
bool Object_Load(const GameDataView& data, uint32_t chunk, int formatVersion);
bool Object_Prepare();
int32_t Object_Add();
bool Object_Delete(int32_t index);
void Object_FreeAll();
bool Object_Exists(int32_t index);
CObject* Object_GetDefinition(int32_t index);
const char* Object_GetName(int32_t index);
int32_t Object_Find(const char* name);
// A definition came or went, or took another name: the next Object_Find looks again.
void Object_NamesChanged();
void Object_ClearAllInstanceLists();
// Links parents and children, then merges inherited events and expands collision events.
void Object_LinkParents();
