#pragma once
// The data-structure built-in family (the "DS.." family) and the services other parts of the
// runtime, compiled scripts and native extensions reach containers through.

#include <cstdint>

#include "Files/Code/Function_Registry.h"
#include "Files/Value/Value.h"

class CDS_List;
class CDS_Map;

// Registers the 136 built-ins in family order and creates "DsMutex"; start-up calls it once,
// before any thread can reach a container.
void DS_InitFunctions();

// A built-in of the family: its registered name, implementation and argument count (-1: any).
struct DsBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

// ---- Lists and maps for other subsystems ----
// The list of the id; a bad id raises "Data structure with index does not exist." and gives null.
CDS_List* DsList_Get(int id);
// The map of the id, read under "DsMutex"; null for an id outside the table or a free slot.
CDS_Map* DsMap_Get(int id);
// Destroys the map as ds_map_destroy does, cascade included.
void DsMap_Destroy(int id);
// Direct entry of compiled scripts: Add under "DsMutex"; a bad id raises
// "Data structure with index %d, does not exist" and gives false.
bool DsMap_AddValue(int map, const RValue* key, const RValue* value);

// ---- Grids for compiled scripts, the CSV loader and the release-mode switch ----
int DsGrid_Create(int width, int height);
RValue* DsGrid_Get(RValue* result, int grid, int x, int y);
void DsGrid_Set(int grid, int x, int y, const RValue* value);
// Binds "ds_grid_get" and "ds_grid_set" to the checked forms, or to the unchecked ones.
void DsGrid_SetChecked(bool checked);

// ---- Asynchronous event maps ----
struct DsMapPair {
    const char* key;
    double number;
    const char* text;              // the value when not null, else the number
    const RValue* value = nullptr;  // copied as the value when not null, before text and number
};
// A new map of the pairs (the first of two equal keys wins) stored in the map table; its id.
int DsMap_CreateWithPairs(int count, const DsMapPair* pairs);
bool DsMap_AddBool(int map, const char* key, bool flag);
bool DsMap_AddReal(int map, const char* key, double value);

// fmod(fmod(value, period) + period, period) in single precision; unchanged for a period of 0 or less.
float Math_WrapFloat(float value, float period);

// ---- Services of the runner interface for native extensions ----
bool DsMap_AddNumber(int map, const char* key, double value);
bool DsMap_AddString(int map, const char* key, const char* text);
bool DsMap_AddInt64(int map, const char* key, int64_t value);
int DsList_Create();
void DsMap_AddList(int map, const char* key, int list);
void DsList_AddMap(int list, int map);
void DsMap_Clear(int map);
void DsList_Clear(int list);
void DsList_AddInt64(int list, int64_t value);
