#pragma once
// The texture table: every image the runtime draws has a texture number indexing it. Entries come
// from the game data's texture pages (one per "TXTR" record, in record order, so the first pages get
// the lowest numbers), and from surfaces, fonts and images made at run time. A page entry is never
// released: freeing it only drops its object, so the page can be made resident again under the same
// number. A run-time entry's slot is reused by the next new texture.
//
// Pages begin with a magic: 0x89 "PNG", "RAW " (u32 width, height, pixel kind; kind 1 is 16-bit
// format 11, any other 32-bit format 6), "fioq" or "2zoq". Any other magic makes no texture.
//
// Main thread only.

#include <cstdint>
#include <memory>

struct TextureObject;

struct TextureEntry {
    TextureObject* object = nullptr;        // owned unless borrowed; null while a page is not loaded
    uint16_t width = 0, height = 0;         // of the image
    float texelWidth = 1, texelHeight = 1;  // 1 / allocated size
    uint16_t allocatedWidth = 0, allocatedHeight = 0;
    int32_t mipLimit = 0;
    int32_t pageNumber = -1;  // its "TXTR" record; -1 for a texture made at run time
    int32_t pageNumberInGroup = 0;
    int32_t group = -1;
    int32_t loadFailed = 0;
    bool inUse = false;
    bool borrowed = false;       // object is the fall-back's, lent while the page is missing
    bool internalGroup = false;  // its group's name begins with "__WZ__"
};

// A texture-page entry of the game data, read in place (packed: the file gives no alignment). The
// texture field holds the page number in the file until the pages are loaded, then the texture number.
struct __attribute__((packed)) TPAGEntry {
    int16_t x, y, width, height;                          // source rectangle on the page
    int16_t targetX, targetY, targetWidth, targetHeight;  // where it sits inside the whole image
    int16_t boundingWidth, boundingHeight;                // the whole image
    int16_t texture;
};
static_assert(sizeof(TPAGEntry) == 22);

// The page as a texture object (not yet on the device), or null for an unknown magic or a page that
// cannot be read ("an error occured" on the log for a PNG or "fioq" header that cannot be read).
// mayScale: a PNG page is halved by the global texture scale. With an owner, which keeps the writable
// data alive, a "RAW " page's pixels are borrowed in place instead of copied.
TextureObject* GR_Texture_Object_From_Page(
    const void* data, int size, bool mayScale, const std::shared_ptr<const void>& owner = nullptr);

int GR_Texture_Count();
// A page entry: with data, the object is made from the page and the sizes come from it; without,
// the sizes are 1 x 1 until the page records set them.
int GR_Texture_Create_From_Page(
    const void* data, int size, bool mayScale, const std::shared_ptr<const void>& owner = nullptr);
// size = width x height x 4: raw 32-bit pixels (never a page, whatever they begin with); otherwise a
// page. -1 when no object could be made.
int GR_Texture_Create_From_Data(int width, int height, const void* data, int size);
// A new entry that owns an existing object.
int GR_Texture_Wrap_Object(TextureObject* object, int width, int height);
void GR_Texture_Free(int texture);
// The entry when the slot is in use, else null.
TextureEntry* GR_Texture_Get_Entry(int texture);
// The part of the texture the image covers: width x texel width; 1 when there is no such texture.
float GR_Texture_Get_Width(int texture);
float GR_Texture_Get_Height(int texture);
// The entry ready for drawing, or null: the loader is asked for it, and while the page is missing an
// object is lent to it (borrowed) until the page arrives: the first frame's page of the fall-back
// sprite chosen by texturegroup_set_mode when that is usable, else the embedded fall-back image's.
TextureEntry* GR_Texture_Acquire(int texture, bool acceptPending, bool force, bool wait, bool wholeGroup);
// Requests the texture with force and acquires it when usable (texture_preload).
void GR_Texture_Preload(int texture);
// Acquires the texture (texture_set_priority: there are no priorities to keep).
void GR_Texture_Set_Priority(int texture);
// Recomputes the status of the texture's group; called when a texture's device side is made or dropped.
void GR_Texture_Check_Group(int texture);
// The entry's own object after acquiring it (whole group); null when missing or borrowed.
TextureObject* GR_Texture_Get_Object(int texture);
// The first embedded image whose name equals the name (or, byPart, contains it); null for none.
const TPAGEntry* GR_Embedded_Image_Find(const char* name, bool byPart);

// At shutdown and at graphics start: every texture freed, the table emptied, every page-entry handle
// forgotten.
void GR_Texture_Free_All();

// "TXTR" of the loaded game data: one entry per page record, and every "TPAG" entry's texture field
// rewritten in place from page number to texture number ("what!!!!\n" on the log for a field
// outside the pages, which is left as it is); then the texture groups and the embedded images, the
// first whose name contains "fallbacktexture" becoming the fall-back image.
void GR_Texture_Load_Pages();
