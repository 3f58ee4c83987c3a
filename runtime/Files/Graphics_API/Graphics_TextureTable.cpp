/*
 * Keeps the numbered table of textures and decides which object a number draws with. Loading game
 * data makes an entry for each page, rewrites the file's page numbers into texture numbers and
 * then sets up groups and embedded images. Drawing code goes through GR_Texture_Acquire, which
 * asks the loader for the page and otherwise lends another texture's object. A lent object still
 * belongs to its lender, so freeing the lender clears the loans first. The table, the embedded
 * images and the fall-back are shared by these functions without locks.
 */
#include "Files/Graphics_API/Graphics_TextureTable.h"

#include <cstring>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Ten 16-bit fields come before texture in TPAGEntry, hence byte 20.
constexpr uint32_t PAGE_ENTRY_TEXTURE_FIELD = 20;
constexpr uint32_t PAGE_MAY_SCALE = 0x1;

// Holds pointers rather than entries, so an entry stays at its address while the table grows. The
// entries are owned here and deleted in GR_Texture_Free_All.
std::vector<TextureEntry*> s_table;

struct EmbeddedImage {
    const char* name;
    const TPAGEntry* entry;
};
std::vector<EmbeddedImage> s_embedded;
// Points into the game data's bytes, as the entries in s_embedded do, so it is valid only while
// that data stays loaded.
const TPAGEntry* s_fallback = nullptr;

void LoadEmbeddedImages(const GameDataState& state)
{
    s_embedded.clear();
    s_fallback = nullptr;
    for (const GameDataEmbeddedImage& image : state.embeddedImages) {
        const auto* entry = reinterpret_cast<const TPAGEntry*>(state.file.Base() + image.entry);
        s_embedded.push_back({image.name, entry});
        if (s_fallback == nullptr && std::strstr(image.name, "fallbacktexture") != nullptr)
            s_fallback = entry;
    }
}

// The first free slot (reset), else a new one at the end.
int NewEntry()
{
    for (size_t i = 0; i < s_table.size(); ++i) {
        if (!s_table[i]->inUse) {
            *s_table[i] = TextureEntry{};
            s_table[i]->inUse = true;
            return static_cast<int>(i);
        }
    }
    s_table.push_back(new TextureEntry);
    s_table.back()->inUse = true;
    return static_cast<int>(s_table.size() - 1);
}

// Sizes from the object: image and allocated size alike.
void TakeSizes(TextureEntry& entry, const TextureObject& object)
{
    entry.width = entry.allocatedWidth = static_cast<uint16_t>(object.width);
    entry.height = entry.allocatedHeight = static_cast<uint16_t>(object.height);
    entry.texelWidth = object.width > 0 ? 1.0f / static_cast<float>(object.width) : 1.0f;
    entry.texelHeight = object.height > 0 ? 1.0f / static_cast<float>(object.height) : 1.0f;
}

int Wrap(TextureObject* object, int width, int height)
{
    const int number = NewEntry();
    TextureEntry& entry = *s_table[static_cast<size_t>(number)];
    entry.object = object;
    TakeSizes(entry, *object);
    // The caller's size replaces the object's, while the allocated and texel sizes stay the
    // object's. A 100 x 50 image on a 128 x 64 object covers 100 / 128 = 0.78125 of its width.
    entry.width = static_cast<uint16_t>(width);
    entry.height = static_cast<uint16_t>(height);
    object->entry = number;
    return number;
}

// Works in place on the loaded file, so it must run once for each load: a second pass would take
// texture numbers for page numbers.
void FixPageEntries(const GameDataState& state, const std::vector<int>& pageToTexture)
{
    const GameDataView& file = state.file;
    uint32_t count = 0;
    if (state.texturePages == 0 || !file.U32(state.texturePages, &count, "texture page entries"))
        return;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = 0;
        // The field's two bytes must lie inside the file before they are read and written; an
        // entry that fails is passed over and the rest are still handled.
        if (!file.U32(uint64_t{state.texturePages} + 4 + 4 * uint64_t{i}, &entry, "texture page entry")
            || !file.Contains(uint64_t{entry} + PAGE_ENTRY_TEXTURE_FIELD, 2))
            continue;
        uint8_t* field = file.Base() + entry + PAGE_ENTRY_TEXTURE_FIELD;
        int16_t page;
        std::memcpy(&page, field, 2);
        if (page < 0 || static_cast<size_t>(page) >= pageToTexture.size()) {
            DebugConsole->Output("what!!!!\n");
            continue;
        }
        const auto texture = static_cast<int16_t>(pageToTexture[static_cast<size_t>(page)]);
        std::memcpy(field, &texture, 2);
    }
}

}  // namespace

int GR_Texture_Count() { return static_cast<int>(s_table.size()); }

int GR_Texture_Create_From_Page(
    const void* data, int size, bool mayScale, const std::shared_ptr<const void>& owner)
{
    TextureObject* object = data != nullptr ? GR_Texture_Object_From_Page(data, size, mayScale, owner) : nullptr;
    const int number = NewEntry();
    TextureEntry& entry = *s_table[static_cast<size_t>(number)];
    // A page without data, or one that cannot be decoded, still gets a number, so that page
    // entries can refer to it and the loader can fill it later. The placeholder size is replaced
    // in GR_Texture_Load_Pages.
    if (object == nullptr) {
        entry.width = entry.height = entry.allocatedWidth = entry.allocatedHeight = 1;
        return number;
    }
    if (!mayScale)
        object->flags |= TEXTURE_FLAG_NO_SCALE;
    object->entry = number;
    entry.object = object;
    TakeSizes(entry, *object);
    return number;
}

int GR_Texture_Create_From_Data(int width, int height, const void* data, int size)
{
    if (data == nullptr || width <= 0 || height <= 0)
        return -1;
    // The product is taken in 64 bits so that large sizes do not wrap. For 64 x 64, exactly 16384
    // bytes are raw pixels; any other length is read as a page.
    TextureObject* object = int64_t{width} * height * 4 == size
        ? Graphics::CreateTextureFromPixels(data, size, width, height, SURFACE_FORMAT_RGBA8)
        : GR_Texture_Object_From_Page(data, size, false);
    return object != nullptr ? Wrap(object, width, height) : -1;
}

int GR_Texture_Wrap_Object(TextureObject* object, int width, int height)
{
    if (object == nullptr)
        return -1;
    const int number = Wrap(object, width, height);
    TextureEntry& entry = *s_table[static_cast<size_t>(number)];
    // Wrap derived the texel size from the object; here it comes from the given size, so
    // GR_Texture_Get_Width and GR_Texture_Get_Height give 1 for a positive size.
    entry.texelWidth = width > 0 ? 1.0f / static_cast<float>(width) : 1.0f;
    entry.texelHeight = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
    return number;
}

void GR_Texture_Free(int texture)
{
    if (texture < 0 || texture >= GR_Texture_Count())
        return;
    TextureEntry& entry = *s_table[static_cast<size_t>(texture)];
    // A borrowed object belongs to its lender, so the entry merely drops it.
    if (entry.object != nullptr && !entry.borrowed) {
        // Entries that borrowed this object must not keep it.
        for (TextureEntry* other : s_table) {
            if (other->borrowed && other->object == entry.object) {
                other->object = nullptr;
                other->borrowed = false;
            }
        }
        Graphics::FreeTexture(entry.object);
    }
    entry.object = nullptr;
    entry.borrowed = false;
    // With one of its textures gone, the group no longer counts as resident.
    if (entry.group >= 0 && static_cast<size_t>(entry.group) < TextureGroups().size())
        TextureGroups()[static_cast<size_t>(entry.group)].resident = false;
    // Only a run-time texture gives up its slot. A page keeps its number, since page entries in
    // the game data refer to it.
    if (entry.pageNumber == -1)
        entry.inUse = false;
}

TextureEntry* GR_Texture_Get_Entry(int texture)
{
    if (texture < 0 || texture >= GR_Texture_Count() || !s_table[static_cast<size_t>(texture)]->inUse)
        return nullptr;
    return s_table[static_cast<size_t>(texture)];
}

float GR_Texture_Get_Width(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    return entry != nullptr ? static_cast<float>(entry->width) * entry->texelWidth : 1.0f;
}

float GR_Texture_Get_Height(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    return entry != nullptr ? static_cast<float>(entry->height) * entry->texelHeight : 1.0f;
}

namespace {

// The texture of the fall-back sprite's first frame: its first page entry's page, else its first own
// texture; -1 for none.
int FallbackSpriteTexture()
{
    const CSprite* sprite = Sprite_Get(TextureLoad_Settings().fallbackSprite);
    if (sprite == nullptr)
        return -1;
    if (!sprite->entries.empty())
        return sprite->entries[0] != nullptr ? sprite->entries[0]->texture : -1;
    return sprite->textureIds.empty() ? -1 : static_cast<int>(sprite->textureIds[0]);
}

// Lends the lender's object to the entry when the lender is usable, not borrowing itself and has one.
bool Lend(TextureEntry& entry, int texture, int lender, bool acceptPending)
{
    // A texture cannot lend to itself. The lender is requested with force, so a fall-back page
    // that is not resident yet is asked for here.
    if (lender < 0 || lender == texture || !GR_Texture_Request(lender, acceptPending, true, false, true))
        return false;
    const TextureEntry* source = GR_Texture_Get_Entry(lender);
    // Refusing a borrower as lender keeps loans one step long: GR_Texture_Free clears loans only
    // when the object's owner is freed.
    if (source == nullptr || source->borrowed || source->object == nullptr)
        return false;
    entry.object = source->object;
    entry.borrowed = true;
    return true;
}

}  // namespace

TextureEntry* GR_Texture_Acquire(int texture, bool acceptPending, bool force, bool wait, bool wholeGroup)
{
    TextureEntry* entry = GR_Texture_Get_Entry(texture);
    if (entry == nullptr)
        return nullptr;
    if (GR_Texture_Request_Entry(entry, texture, acceptPending, force, wait, wholeGroup))
        return entry;
    // The loader said no although the entry has its own object. That is logged, and the object is
    // used rather than replaced by a loan.
    if (entry->object != nullptr && !entry->borrowed) {
        DebugConsole->Output("State error for texture %d\n", texture);
        return entry;
    }
    // The sprite chosen by texturegroup_set_mode first, then the embedded fall-back image.
    if (Lend(*entry, texture, FallbackSpriteTexture(), true)
        || (s_fallback != nullptr && Lend(*entry, texture, s_fallback->texture, false)))
        return entry;
    return nullptr;
}

void GR_Texture_Preload(int texture)
{
    if (GR_Texture_Request(texture, false, true, false, true))
        GR_Texture_Acquire(texture, false, true, false, true);
}

void GR_Texture_Set_Priority(int texture) { GR_Texture_Acquire(texture, false, false, false, true); }

void GR_Texture_Check_Group(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    if (entry != nullptr && entry->group >= 0)
        GR_TextureGroup_Update_Status(entry->group);
}

TextureObject* GR_Texture_Get_Object(int texture)
{
    const TextureEntry* entry = GR_Texture_Acquire(texture, false, false, false, true);
    // A lent object is held back because it shows the fall-back's pixels, and a caller changing it
    // would change the lender.
    return entry != nullptr && !entry->borrowed ? entry->object : nullptr;
}

const TPAGEntry* GR_Embedded_Image_Find(const char* name, bool byPart)
{
    for (const EmbeddedImage& image : s_embedded) {
        if (name != nullptr && (byPart ? std::strstr(image.name, name) != nullptr : std::strcmp(image.name, name) == 0))
            return image.entry;
    }
    return nullptr;
}

void GR_Texture_Free_All()
{
    // Handles and embedded images refer to page entries, whose texture numbers mean nothing once
    // the table is empty.
    GR_TPAGEntry_Forget_All();
    s_embedded.clear();
    s_fallback = nullptr;
    // Every object first: freeing one looks at every entry for borrowers.
    for (int i = 0; i < GR_Texture_Count(); ++i)
        GR_Texture_Free(i);
    // Pointers from GR_Texture_Get_Entry or GR_Texture_Acquire end here and must not be kept
    // across this call.
    for (TextureEntry* entry : s_table)
        delete entry;
    s_table.clear();
}

void GR_Texture_Load_Pages()
{
    GameDataState& state = GameData_State();
    // Page and texture numbers agree only if the table was empty. With textures 0 to 2 in use and
    // no free slot, page 0 becomes texture 3, and the map records it.
    std::vector<int> pageToTexture(state.textures.size());
    for (size_t i = 0; i < state.textures.size(); ++i) {
        const GameDataTexture& record = state.textures[i];
        // An offset of 0 marks a page whose pixels are not in the game data; its entry is made
        // without an object.
        const void* data = record.data != 0 ? state.file.Base() + record.data : nullptr;
        // The pages of a mapped file stay where the file lies: each is read from it when first drawn.
        const int number = GR_Texture_Create_From_Page(
            data, static_cast<int>(record.dataSize), (record.flags & PAGE_MAY_SCALE) != 0, state.mapped);
        TextureEntry& entry = *s_table[static_cast<size_t>(number)];
        // Setting this makes the entry a page, which keeps its slot when freed.
        entry.pageNumber = static_cast<int32_t>(i);
        entry.pageNumberInGroup = static_cast<int32_t>(record.group);
        entry.mipLimit = static_cast<int32_t>(record.mip);
        if (entry.object != nullptr && record.mip != 0) {
            entry.object->flags |= TEXTURE_FLAG_MIPMAPPED;
            entry.object->mipLimit = static_cast<int32_t>(record.mip);
        }
        // The record's size stands in while the page is missing, so that the entry can be measured
        // before its pixels arrive.
        if (entry.object == nullptr) {
            entry.width = entry.allocatedWidth = static_cast<uint16_t>(record.width);
            entry.height = entry.allocatedHeight = static_cast<uint16_t>(record.height);
            entry.texelWidth = record.width != 0 ? 1.0f / static_cast<float>(record.width) : 1.0f;
            entry.texelHeight = record.height != 0 ? 1.0f / static_cast<float>(record.height) : 1.0f;
        }
        pageToTexture[i] = number;
    }
    // Needs the finished map, so it follows the loop. The embedded images are found afterwards,
    // and the fall-back's texture field is then already a texture number that GR_Texture_Acquire
    // can use.
    FixPageEntries(state, pageToTexture);
    GR_TextureGroup_Load(pageToTexture);
    LoadEmbeddedImages(state);
}
