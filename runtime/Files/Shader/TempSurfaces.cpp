/*
 * Hands out surfaces by exact size from one file-wide list, marking each as in use between its
 * acquire and its release. A release stamps the entry with s_frame, and the sweep measures
 * idleness against the counter its caller passes, so the two must follow the same count.
 */
#include "Files/Shader/TempSurfaces.h"

#include <vector>

#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Textures.h"

namespace {

std::vector<TempSurfaceEntry> s_pool;
int32_t s_frame = 0;

}  // namespace

int TempSurface_Acquire(int width, int height)
{
    for (TempSurfaceEntry& entry : s_pool) {
        // The surface may have been freed elsewhere, so its existence is checked before reuse.
        if (!entry.inUse && entry.width == width && entry.height == height && GR_Surface_Exists(entry.surface)) {
            entry.inUse = true;
            return entry.surface;
        }
    }
    const int surface = GR_Surface_Create(width, height, -1, SURFACE_FORMAT_RGBA8);
    if (surface < 0)
        return -1;
    s_pool.push_back({width, height, surface, -1, true});
    return surface;
}

void TempSurface_Release(int surface)
{
    for (TempSurfaceEntry& entry : s_pool) {
        if (entry.surface == surface && entry.inUse) {
            entry.inUse = false;
            entry.lastRelease = s_frame;
        }
    }
}

void TempSurface_Sweep(int32_t frameCounter)
{
    for (size_t index = 0; index < s_pool.size();) {
        const TempSurfaceEntry& entry = s_pool[index];
        // Released at frame 10, an entry is kept at 11 and freed at 12. An entry in use is dropped
        // too once its surface has gone.
        const bool kept = (entry.inUse || frameCounter - entry.lastRelease <= 1) && GR_Surface_Exists(entry.surface);
        if (kept) {
            ++index;
            continue;
        }
        if (GR_Surface_Exists(entry.surface))
            GR_Surface_Free(entry.surface, false);
        // The last entry takes the freed place and is looked at next.
        s_pool[index] = s_pool.back();
        s_pool.pop_back();
    }
}

void TempSurface_FreeAll()
{
    for (const TempSurfaceEntry& entry : s_pool)
        if (GR_Surface_Exists(entry.surface))
            GR_Surface_Free(entry.surface, false);
    s_pool.clear();
    s_pool.shrink_to_fit();
}

int TempSurface_Count() { return static_cast<int>(s_pool.size()); }

const TempSurfaceEntry* TempSurface_Entry(int index)
{
    // The pointer leads into the vector, so an acquire, a sweep or FreeAll can invalidate it.
    return index >= 0 && index < TempSurface_Count() ? &s_pool[static_cast<size_t>(index)] : nullptr;
}

int32_t TempSurface_Frame() { return s_frame; }
void TempSurface_AdvanceFrame() { ++s_frame; }
void TempSurface_ResetFrame() { s_frame = 0; }
