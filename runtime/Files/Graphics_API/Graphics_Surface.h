#pragma once
// Surfaces: off-screen render targets that scripts make by size and format, draw into, draw with, read
// back and free. The registry maps a surface id to its record and texture-table slot; ids count up and
// are not reused while the counter does not wrap. Setting a surface as target 0 pushes a level of the
// surface-target stack (17 levels) that keeps the viewport, the view area and the four current targets;
// resetting pops it. Every set needs its reset, even when the surface already is the target.
//
// Main thread only.

#include <cstdint>
#include <vector>

constexpr int SURFACE_STACK_LEVELS = 17;
constexpr int SURFACE_TARGET_SLOTS = 4;
// The application surface's id while there is none.
constexpr int32_t APPLICATION_SURFACE_NONE = static_cast<int32_t>(0xFEEEDEAD);

struct SurfaceEntry {
    int32_t id = 0;
    int32_t texture = -1;  // texture-table slot, -1 while there is none
    int32_t width = 0, height = 0;
};

struct SurfaceStackEntry {
    int32_t viewport[4] = {};
    float viewArea[5] = {};  // x, y, width, height, angle
    int32_t targets[SURFACE_TARGET_SLOTS] = {-1, -1, -1, -1};
};

// The format names; "surface_unknown" for a format that cannot back a surface.
const char* GR_Surface_Format_Name(int format);
bool GR_Surface_Format_Is_Supported(int format);

// A new surface (id < 0) or a new texture for an existing record; the id, or -1 when the texture could
// not be made (the record is then removed) or an explicit id has no record.
int GR_Surface_Create(int width, int height, int id, int format);
bool GR_Surface_Exists(int id);
SurfaceEntry* GR_Surface_Get(int id);
// The surfaces that have a record, the application surface included.
int GR_Surface_Count();
// Every surface's record, in the registry's order.
std::vector<SurfaceEntry> GR_Surface_Entries();
// -1 for an id without a record; the application surface answers its recorded size.
int GR_Surface_Get_Width(int id);
int GR_Surface_Get_Height(int id);
int GR_Surface_Get_Texture(int id);
// 0 when the surface or its texture is missing.
int GR_Surface_Get_Format(int id);
// Without force the application surface stays.
void GR_Surface_Free(int id, bool force);
// Device loss and shutdown: every surface goes, the application surface included.
void GR_Surface_Free_All();
// Re-creates the texture at the new size in the surface's own format; false when it is on the target
// stack or could not be made again (the id then stops existing).
bool GR_Surface_Resize(int id, int width, int height);
bool GR_Surface_Is_On_Stack(int id);

bool GR_Surface_Set_Target_Ext(int slot, int id);
inline bool GR_Surface_Set_Target(int id) { return GR_Surface_Set_Target_Ext(0, id); }
bool GR_Surface_Reset_Target();
int GR_Surface_Get_Target();
int GR_Surface_Get_Target_Ext(int slot);
int GR_Surface_Stack_Depth();

// A new memory-manager block of width x height 32-bit pixels of the region, zero where the region
// passes the surface's edges; null without a device, for an unknown surface or one not of format 6.
uint8_t* GR_Surface_Screenshot_Part(int id, int x, int y, int width, int height);

// The application surface: its id (APPLICATION_SURFACE_NONE when there is none); naming an existing
// surface records its size.
int GR_Surface_Application_Id();
void GR_Surface_Set_Application_Id(int id);

// surface_resize of the application surface: the size waits for the draw pass, which takes it when it
// next prepares the application surface (false when nothing waits).
void GR_Surface_Request_Application_Size(int width, int height);
bool GR_Surface_Take_Application_Size(int* width, int* height);

// The switch that gives new surface textures a depth buffer (on at start).
void GR_Surface_Set_Depth(bool enabled);
bool GR_Surface_Depth();

// Game end and tests: every surface freed, the counter, the stack and the switches as at start.
void GR_Surface_Reset();
