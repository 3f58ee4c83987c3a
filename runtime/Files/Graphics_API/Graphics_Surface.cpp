/*
 * Keeps the table of surfaces, the current render targets and a stack of saved targets with their
 * viewport and view area. Creating a surface wraps a render-target texture in the texture table
 * and files its index under the surface's id. Setting and resetting targets push and pop levels
 * here and on the Graphics target stack, and flush the batch before a change. The application
 * surface is an ordinary entry whose size is also recorded apart from it. All of this lives in
 * s_state, which nothing here locks.
 */
#include "Files/Graphics_API/Graphics_Surface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Services/GraphicsServices.h"
#include "Files/Value/Error.h"

namespace {

// Must stay a power of two, because BucketOf masks with BUCKETS - 1.
constexpr int BUCKETS = 128;
// Larger screenshots are refused before anything is allocated, as read-backs are.
constexpr int64_t LARGEST_SCREENSHOT = int64_t{1} << 30;

struct SurfaceState {
    std::array<std::vector<SurfaceEntry>, BUCKETS> buckets;
    // The next id to try. It only moves forward until GR_Surface_Reset, so a freed id is not soon
    // handed out again.
    int32_t counter = 0;
    int32_t applicationId = APPLICATION_SURFACE_NONE;
    // A copy kept beside the entry, so a size can still be told while the application surface has
    // no entry.
    int32_t applicationWidth = -1, applicationHeight = -1;
    // Surface ids, not texture indices; -1 is no surface.
    int32_t targets[SURFACE_TARGET_SLOTS] = {-1, -1, -1, -1};
    SurfaceStackEntry stack[SURFACE_STACK_LEVELS];
    // The number of levels in use: the top one is stack[depth - 1].
    int depth = 0;
    bool depthBuffers = true;
    int32_t pendingWidth = 0, pendingHeight = 0;
    bool resizePending = false;
};
SurfaceState s_state;

// Id 130 goes to bucket 130 & 127 = 2. An id of -1 maps to bucket 127 and finds nothing there, as
// new ids count up from 0.
std::vector<SurfaceEntry>& BucketOf(int id) { return s_state.buckets[static_cast<size_t>(id & (BUCKETS - 1))]; }

void Insert(const SurfaceEntry& entry) { BucketOf(entry.id).push_back(entry); }

void Remove(int id)
{
    std::vector<SurfaceEntry>& bucket = BucketOf(id);
    bucket.erase(
        std::remove_if(bucket.begin(), bucket.end(), [id](const SurfaceEntry& e) { return e.id == id; }), bucket.end());
}

bool IsCurrentTarget(int id)
{
    return std::find(std::begin(s_state.targets), std::end(s_state.targets), id) != std::end(s_state.targets);
}

// A surface's texture goes; a surface that is a current target pops one level first.
void FreeTexture(int id)
{
    // The entry itself stays, with texture -1; the caller removes it, clears its bucket or fills
    // it again.
    SurfaceEntry* entry = GR_Surface_Get(id);
    if (entry == nullptr)
        return;
    if (IsCurrentTarget(id))
        GR_Surface_Reset_Target();
    GR_Texture_Free(entry->texture);
    entry->texture = -1;
}

void SetApplicationSize(int id, int width, int height)
{
    // Callers pass whatever surface they work on; one that is not the application surface changes
    // nothing here.
    if (id != s_state.applicationId)
        return;
    s_state.applicationWidth = width;
    s_state.applicationHeight = height;
}

// A render-target texture in the table, or -1 when the device cannot make it.
int MakeTexture(int width, int height, int format)
{
    if (width <= 0 || height <= 0 || width > Graphics_Display().maxTextureSize
        || height > Graphics_Display().maxTextureSize || !GR_Surface_Format_Is_Supported(format))
        return -1;
    // The depth setting is read when a texture is made, so changing it leaves existing surfaces as
    // they are until they are resized.
    const int flags = CREATE_TEXTURE_RENDER_TARGET | (s_state.depthBuffers ? CREATE_TEXTURE_DEPTH : 0);
    TextureObject* object = Graphics::CreateTexture(width, height, 0, flags, format);
    // With a device the texture is made at once, so that a failure shows here. The object is not
    // in the table yet and has to be freed directly.
    if (GR_D3D_Device != nullptr) {
        Graphics::EnsureDeviceTexture(object, false, -1);
        if (object->device == nullptr) {
            Graphics::FreeTexture(object);
            return -1;
        }
    }
    return GR_Texture_Wrap_Object(object, width, height);
}

void PushLevel()
{
    // Does not check for room: the caller must have compared depth with SURFACE_STACK_LEVELS.
    SurfaceStackEntry& level = s_state.stack[s_state.depth++];
    const ViewState& view = Graphics_ViewState();
    std::copy(std::begin(view.viewport), std::end(view.viewport), level.viewport);
    std::copy(std::begin(view.area), std::end(view.area), level.viewArea);
    std::copy(std::begin(s_state.targets), std::end(s_state.targets), level.targets);
}

}  // namespace

const char* GR_Surface_Format_Name(int format)
{
    switch (format) {
    case 6:
        return "surface_rgba8unorm";
    case 9:
        return "surface_r16float";
    case 10:
        return "surface_r32float";
    case 11:
        return "surface_rgba4unorm";
    case 12:
        return "surface_r8unorm";
    case 13:
        return "surface_rg8unorm";
    case 14:
        return "surface_rgba16float";
    case 15:
        return "surface_rgba32float";
    default:
        return "surface_unknown";
    }
}

// Accepts the formats GR_Surface_Format_Name has names for; 7 and 8 fall in the gap.
bool GR_Surface_Format_Is_Supported(int format) { return format == 6 || (format >= 9 && format <= 15); }

// A negative id asks for a new surface. An existing id gets a new texture in its entry; the old
// one is not freed here, so GR_Surface_Resize frees it first.
int GR_Surface_Create(int width, int height, int id, int format)
{
    if (id < 0) {
        while (GR_Surface_Exists(s_state.counter))
            ++s_state.counter;
        id = s_state.counter++;
        Insert({.id = id});
    } else if (!GR_Surface_Exists(id)) {
        return -1;
    }
    const int texture = MakeTexture(width, height, format);
    if (texture < 0) {
        // On failure the entry goes even if it existed before the call, and an application surface
        // is recorded as 1 by 1.
        SetApplicationSize(id, 1, 1);
        Remove(id);
        return -1;
    }
    SurfaceEntry* entry = GR_Surface_Get(id);
    *entry = {.id = id, .texture = texture, .width = width, .height = height};
    SetApplicationSize(id, width, height);
    return id;
}

// The pointer leads into the bucket's vector, so it must not be kept across a call that creates or
// removes a surface.
SurfaceEntry* GR_Surface_Get(int id)
{
    for (SurfaceEntry& entry : BucketOf(id)) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

bool GR_Surface_Exists(int id) { return GR_Surface_Get(id) != nullptr; }

int GR_Surface_Count()
{
    size_t count = 0;
    for (const std::vector<SurfaceEntry>& bucket : s_state.buckets)
        count += bucket.size();
    return static_cast<int>(count);
}

std::vector<SurfaceEntry> GR_Surface_Entries()
{
    std::vector<SurfaceEntry> entries;
    for (const std::vector<SurfaceEntry>& bucket : s_state.buckets)
        entries.insert(entries.end(), bucket.begin(), bucket.end());
    return entries;
}

int GR_Surface_Get_Width(int id)
{
    if (id == s_state.applicationId)
        return s_state.applicationWidth;
    const SurfaceEntry* entry = GR_Surface_Get(id);
    return entry != nullptr ? entry->width : -1;
}

int GR_Surface_Get_Height(int id)
{
    if (id == s_state.applicationId)
        return s_state.applicationHeight;
    const SurfaceEntry* entry = GR_Surface_Get(id);
    return entry != nullptr ? entry->height : -1;
}

int GR_Surface_Get_Texture(int id)
{
    const SurfaceEntry* entry = GR_Surface_Get(id);
    return entry != nullptr ? entry->texture : -1;
}

// 0 stands for no texture, which GR_Surface_Resize relies on.
int GR_Surface_Get_Format(int id)
{
    const TextureEntry* texture = GR_Texture_Get_Entry(GR_Surface_Get_Texture(id));
    return texture != nullptr && texture->object != nullptr ? texture->object->format : 0;
}

void GR_Surface_Free(int id, bool force)
{
    if (!force && id == s_state.applicationId)
        return;
    // Draws still queued may use this texture, so they go out before it is freed.
    Graphics::FlushBatch();
    if (!GR_Surface_Exists(id))
        return;
    FreeTexture(id);
    Remove(id);
}

void GR_Surface_Free_All()
{
    for (std::vector<SurfaceEntry>& bucket : s_state.buckets) {
        std::vector<int> ids;
        for (const SurfaceEntry& entry : bucket)
            ids.push_back(entry.id);
        // The entries are left in place until every texture of the bucket is freed, since
        // FreeTexture looks them up by id.
        for (const int id : ids)
            FreeTexture(id);
        bucket.clear();
    }
    s_state.applicationId = APPLICATION_SURFACE_NONE;
}

bool GR_Surface_Resize(int id, int width, int height)
{
    // A surface that is a current or saved target is refused, so the FreeTexture below has no
    // level to pop.
    if (GR_Surface_Is_On_Stack(id)) {
        Error_Raise("Surface in use via surface_set_target(). It can not be resized until it has been removed from "
                    "the surface stack.");
        return false;
    }
    Graphics::FlushBatch();
    // The format is kept: a resized page stays the format its readers expect.
    const int format = GR_Surface_Get_Format(id);
    // Must follow the format lookup: it sets the texture to -1, after which the format would read
    // as 0.
    FreeTexture(id);
    SurfaceEntry* entry = GR_Surface_Get(id);
    if (entry == nullptr)
        return false;
    entry->width = entry->height = 0;
    SetApplicationSize(id, 1, 1);
    // Passing the id makes GR_Surface_Create reuse the entry. If that fails the surface no longer
    // exists, and the old texture is already gone.
    return GR_Surface_Create(width, height, id, format != 0 ? format : SURFACE_FORMAT_RGBA8) >= 0;
}

bool GR_Surface_Is_On_Stack(int id)
{
    // The saved levels hold the targets from before each push, so the current ones need the
    // separate check at the end.
    for (int level = s_state.depth - 1; level >= 0; --level) {
        const int32_t* saved = s_state.stack[level].targets;
        if (std::find(saved, saved + SURFACE_TARGET_SLOTS, id) != saved + SURFACE_TARGET_SLOTS)
            return true;
    }
    return IsCurrentTarget(id);
}

bool GR_Surface_Set_Target_Ext(int slot, int id)
{
    // The cast turns a negative slot into a huge number, so one comparison covers both ends.
    if (static_cast<unsigned>(slot) >= SURFACE_TARGET_SLOTS)
        return false;
    // Setting slot 0 to the surface it already has still pushes a level, so that every successful
    // set is matched by one reset, but leaves the device alone.
    const bool changes = s_state.targets[slot] != id;
    if (changes) {
        if (GR_D3D_Device == nullptr)
            return false;
        Graphics::FlushBatch();
    }
    const SurfaceEntry* entry = GR_Surface_Get(id);
    if (entry == nullptr) {
        Error_Raise("Trying to set a surface target that does not exist.");
        return false;
    }
    TextureObject* texture = GR_Texture_Get_Object(entry->texture);
    if (texture == nullptr)
        return false;
    if (s_state.depth >= SURFACE_STACK_LEVELS) {
        Error_Raise("Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
        return false;
    }
    // Other slots push no level. The level pushed for slot 0 saved all slots, so after setting
    // slot 0 and then slot 1, a single reset restores both.
    if (slot != 0) {
        if (!changes)
            return true;
        s_state.targets[slot] = id;
        return Graphics::SetTarget(slot, texture);
    }
    // Has to run before the viewport, view area and targets change, as it saves the current ones.
    PushLevel();
    if (changes) {
        if (!Graphics::PushTargetLevel()) {
            Error_Raise(
                "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
            return false;
        }
        if (!Graphics::SetTarget(0, texture))
            return false;
        GR_D3D_SetViewport(0, 0, entry->width, entry->height);
        GR_D3D_SetViewArea(0, 0, static_cast<float>(entry->width), static_cast<float>(entry->height), 0);
        s_state.targets[0] = id;
    }
    return true;
}

bool GR_Surface_Reset_Target()
{
    if (s_state.depth == 0) {
        Error_Raise("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    const SurfaceStackEntry& level = s_state.stack[s_state.depth - 1];
    // When the saved targets equal the current ones, the level is dropped without touching the
    // device or the view.
    const bool changes = !std::equal(std::begin(level.targets), std::end(level.targets), s_state.targets);
    if (changes) {
        // The level stays on the stack in this case, so the depth does not change.
        if (GR_D3D_Device == nullptr)
            return false;
        Graphics::FlushBatch();
        Graphics::PopTargetLevel();
    }
    --s_state.depth;
    std::copy(std::begin(level.targets), std::end(level.targets), s_state.targets);
    // Back on the window during the GUI events: the GUI's own projection, whatever was saved.
    if (changes && s_state.depth == 0 && Gui_Settings().inGui) {
        g_GraphicsServices.setGuiProjection();
    } else if (changes) {
        GR_D3D_SetViewport(level.viewport[0], level.viewport[1], level.viewport[2], level.viewport[3]);
        GR_D3D_SetViewArea(
            level.viewArea[0], level.viewArea[1], level.viewArea[2], level.viewArea[3], level.viewArea[4]);
    }
    return true;
}

int GR_Surface_Get_Target() { return s_state.targets[0]; }

int GR_Surface_Get_Target_Ext(int slot)
{
    return static_cast<unsigned>(slot) < SURFACE_TARGET_SLOTS ? s_state.targets[slot] : -1;
}

int GR_Surface_Stack_Depth() { return s_state.depth; }

uint8_t* GR_Surface_Screenshot_Part(int id, int x, int y, int width, int height)
{
    if (GR_D3D_Device == nullptr)
        return nullptr;
    Graphics::FlushBatch();
    const SurfaceEntry* entry = GR_Surface_Get(id);
    TextureObject* texture = entry != nullptr ? GR_Texture_Get_Object(entry->texture) : nullptr;
    if (texture == nullptr)
        return nullptr;
    if (texture->format != SURFACE_FORMAT_RGBA8) {
        DebugConsole->Output("GR_Surface_Screenshot_Part - can't add surface with format %s, must be %s\n",
            GR_Surface_Format_Name(texture->format), GR_Surface_Format_Name(SURFACE_FORMAT_RGBA8));
        return nullptr;
    }
    // Only reported, not refused. The sums are 64-bit so that a large x plus width cannot
    // overflow.
    if (x < 0 || y < 0 || int64_t{x} + width > texture->width || int64_t{y} + height > texture->height)
        DebugConsole->Output(
            "Trying to grab data from outside surface bounds: x = %d, y = %d, w = %d, h = %d\n", x, y, width, height);
    // The read-back clips to the texture and leaves the outside transparent black.
    uint8_t* block = Graphics::ReadPixels(texture, x, y, width, height);
    // Four bytes a pixel, in 64 bits: 40000 by 40000 needs 6.4 billion, too many for an int. A
    // 16384 by 16384 grab is exactly the limit and still allowed.
    const int64_t bytes = int64_t{width} * height * 4;
    // A read-back that yields nothing is replaced by a cleared block of the requested size, so
    // null remains for empty or oversized requests and for the refusals above.
    if (block == nullptr && width > 0 && height > 0 && bytes <= LARGEST_SCREENSHOT)
        block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(bytes)));
    return block;
}

int GR_Surface_Application_Id() { return s_state.applicationId; }
void GR_Surface_Set_Application_Id(int id)
{
    s_state.applicationId = id;
    // An id without an entry leaves the recorded size as it was.
    if (const SurfaceEntry* entry = GR_Surface_Get(id))
        SetApplicationSize(id, entry->width, entry->height);
}

// Only stores the request; a second one before it is taken replaces the first.
void GR_Surface_Request_Application_Size(int width, int height)
{
    s_state.pendingWidth = width;
    s_state.pendingHeight = height;
    s_state.resizePending = true;
}

bool GR_Surface_Take_Application_Size(int* width, int* height)
{
    // With nothing pending, width and height are left untouched.
    if (!s_state.resizePending)
        return false;
    *width = s_state.pendingWidth;
    *height = s_state.pendingHeight;
    s_state.resizePending = false;
    return true;
}

void GR_Surface_Set_Depth(bool enabled) { s_state.depthBuffers = enabled; }
bool GR_Surface_Depth() { return s_state.depthBuffers; }

void GR_Surface_Reset()
{
    // The result is tested as well as the depth: a reset that fails keeps its level, and the loop
    // would never end.
    while (s_state.depth > 0 && GR_Surface_Reset_Target()) { }
    GR_Surface_Free_All();
    // Comes last, because the table it overwrites holds the texture indices that
    // GR_Surface_Free_All needs. Ids start again from 0 and depth buffers are on again.
    s_state = SurfaceState{};
}
