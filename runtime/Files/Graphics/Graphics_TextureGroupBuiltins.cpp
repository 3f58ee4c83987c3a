/*
 * Answers script calls that query, fetch, flush, load and unload textures, singly or by group.
 * Where a built-in accepts both, a string names a group, looked up through GroupOrLine, and any
 * other value is read as a texture number. Results that can report success start out as the
 * failure value and are overwritten only once the work has succeeded. The textures and groups live
 * in the texture table and the load manager; the state kept here is the log level, which
 * texture_debug_messages sets and TextureLog_Flushed reads.
 */
#include "Files/Graphics/Graphics_TextureGroupBuiltins.h"

#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// Stored as the script gives it, without a range check: numbers above 2 act like 2, and negative
// ones act like 1.
int s_textureLogLevel = 0;

bool IsReady(const TextureEntry* entry)
{
    // Null is tested first because the later conditions read through the entry. A borrowed entry
    // never counts as ready, even if its object is resident.
    return entry != nullptr && !entry->borrowed && entry->object != nullptr
        && (entry->object->flags & TEXTURE_FLAG_RESIDENT) != 0;
}

// The group a string argument names, with its index; null (and the built-in's line) for none.
TextureGroup* GroupOrLine(RValue* args, const char* name, int* index)
{
    const char* text = WZGS(args, 0);
    TextureGroup* group = GR_TextureGroup_Find(text, index);
    // A null text is replaced before printing, since passing null for %s is undefined.
    if (group == nullptr)
        DebugConsole->Output("%s(): Texture group %s not found\n", name, text != nullptr ? text : "");
    return group;
}

void Prefetch(int texture)
{
    // Acquire comes first because it supplies the entry whose object is prefetched, and the
    // group's status is refreshed last so that it sees the outcome.
    TextureEntry* entry = GR_Texture_Acquire(texture, true, true, false, false);
    if (entry == nullptr || entry->borrowed)
        return;
    if (entry->object != nullptr)
        Graphics::PrefetchTexture(entry->object);
    GR_TextureGroup_Update_Status(entry->group);
}

void Flush(int texture)
{
    // Only looks the entry up, where Prefetch acquires it: a texture without an object has nothing
    // to flush.
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    if (entry == nullptr || entry->borrowed || entry->object == nullptr)
        return;
    Graphics::FlushTexture(entry->object);
    // Logged here and not in the built-in, so that single and group flushes both report each
    // texture actually flushed.
    TextureLog_Flushed(texture);
}

// The texture of a texture value: a page entry's handle names its page, anything else is a number.
int TextureOfValue(RValue* args)
{
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    // The handle reading is tried first; only a value that is no handle is narrowed to an int
    // texture number.
    const TPAGEntry* entry = GR_TPAGEntry_From_Handle(value);
    return entry != nullptr ? entry->texture : static_cast<int>(value);
}

void ArrayOf(RValue& result, const std::vector<int32_t>& numbers)
{
    // Whatever the result held is released before its pointer is overwritten. The kind is set
    // after the array exists, so the value is an array only once it has one.
    result.FreeOwned();
    result.pRefArray = Array_Create();
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    // Grown once to the final length, so the loop below writes into existing elements. An empty
    // list keeps the newly created array as it is.
    if (!numbers.empty())
        Array_Grow(result.pRefArray, static_cast<int>(numbers.size()));
    for (size_t index = 0; index < numbers.size(); ++index)
        *Array_ElementPtr(result.pRefArray, static_cast<int>(index)) = static_cast<double>(numbers[index]);
}

// One of a group's asset lists as the game data holds it ({count, count numbers}, checked at load).
std::vector<int32_t> AssetList(int group, uint32_t GameDataTextureGroup::*list)
{
    std::vector<int32_t> numbers;
    const GameDataState& state = GameData_State();
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (group < 0 || static_cast<size_t>(group) >= state.textureGroups.size())
        return numbers;
    // The member pointer picks which list is read. Its value is a byte offset into the file, with
    // 0 meaning the group has no such list.
    const uint32_t at = state.textureGroups[size_t(group)].*list;
    uint32_t count = 0;
    if (at == 0 || !state.file.U32(at, &count, "texture group list"))
        return numbers;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t number = 0;
        // The numbers start 4 bytes after the count: for a list at 4 they lie at 8, 12 and so on.
        // The sum is done in 64 bits so that it can't wrap before the view checks it. A failed
        // read ends the list but keeps the numbers already read.
        if (!state.file.S32(uint64_t{at} + 4 + 4 * uint64_t{i}, &number, "texture group list"))
            break;
        numbers.push_back(number);
    }
    return numbers;
}

// A group that does not exist gives an empty array.
void GroupList(RValue& result, int argc, RValue* args, const char* name, uint32_t GameDataTextureGroup::*list)
{
    // Stays as the result only when the argument count is wrong. Past that check the result
    // becomes an array in every case, so a script can loop over it without testing for an unknown
    // group.
    result = -1.0;
    if (argc != 1) {
        Error_Raise("%s() - needs the name of the texture group", name);
        return;
    }
    int index = -1;
    const TextureGroup* group = GR_TextureGroup_Find(WZGS(args, 0), &index);
    // A null list pointer asks for the group's texture pages, which the runtime group holds
    // itself; the other lists are read from the game data by the group's index.
    if (group == nullptr)
        ArrayOf(result, {});
    else if (list == nullptr)
        ArrayOf(result, group->pages);
    else
        ArrayOf(result, AssetList(index, list));
}

}  // namespace

int TextureLog_Level() { return s_textureLogLevel; }

void TextureLog_Flushed(int texture)
{
    const TextureEntry* entry = GR_Texture_Get_Entry(texture);
    if (s_textureLogLevel == 0 || texture < 0 || entry == nullptr)
        return;
    // At level 1 a texture outside any group falls through both branches and prints nothing.
    if (const TextureGroup* group = GR_TextureGroup_Find_By_Texture(texture))
        DebugConsole->Output("Texture flushed - Group: \"%s\", Texture ID: %d, Width: %d, Height %d\n",
            group->name.c_str(), texture, entry->width, entry->height);
    else if (s_textureLogLevel > 1)
        DebugConsole->Output("Texture flushed - Group: None, Texture ID: %d, Width: %d, Height %d\n", texture,
            entry->width, entry->height);
}

void F_Texture_Is_Ready(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    if (args[0].Kind() != VALUE_STRING) {
        result = IsReady(GR_Texture_Get_Entry(WZGI32(args, 0))) ? 1.0 : 0.0;
        return;
    }
    int index = -1;
    const TextureGroup* group = GroupOrLine(args, "texture_is_ready", &index);
    if (group == nullptr)
        return;
    // A single page that isn't ready leaves the 0 set above. A group without pages passes the loop
    // untouched and so counts as ready.
    for (const int32_t texture : group->pages)
        if (!IsReady(GR_Texture_Get_Entry(texture)))
            return;
    result = 1.0;
}

void F_Texture_Prefetch(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The result is -1 whether or not anything was fetched.
    result = -1.0;
    if (args[0].Kind() != VALUE_STRING) {
        Prefetch(WZGI32(args, 0));
        return;
    }
    int index = -1;
    if (const TextureGroup* group = GroupOrLine(args, "texture_prefetch", &index)) {
        for (const int32_t texture : group->pages)
            Prefetch(texture);
        // Needed besides the update inside Prefetch, which is skipped for missing or borrowed
        // entries and never reached for a group without pages.
        GR_TextureGroup_Update_Status(index);
    }
}

void F_Texture_Preload(RValue&, CInstance*, CInstance*, int, RValue* args) { GR_Texture_Preload(TextureOfValue(args)); }

// There are no priorities to keep: the texture is made resident.
void F_Texture_Set_Priority(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The priority in the second argument is never read.
    GR_Texture_Set_Priority(TextureOfValue(args));
}

void F_Texture_Flush(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (args[0].Kind() != VALUE_STRING) {
        const int texture = WZGI32(args, 0);
        // Fetches are cancelled before the flush, so that one still pending can't bring the
        // texture back afterwards.
        TextureLoadManager::CancelTextureFetches(texture);
        Flush(texture);
        return;
    }
    int index = -1;
    const TextureGroup* group = GroupOrLine(args, "texture_flush", &index);
    if (group == nullptr)
        return;
    // Same order as for a single texture: the group's loads are cancelled once, then its pages are
    // flushed one by one.
    TextureLoadManager::CancelGroupLoads(index);
    for (const int32_t texture : group->pages)
        Flush(texture);
}

void F_TextureGroup_Get_Textures(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GroupList(result, argc, args, "texturegroup_get_textures", nullptr);
}

void F_TextureGroup_Get_Sprites(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GroupList(result, argc, args, "texturegroup_get_sprites", &GameDataTextureGroup::sprites);
}

void F_TextureGroup_Get_Fonts(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GroupList(result, argc, args, "texturegroup_get_fonts", &GameDataTextureGroup::fonts);
}

void F_TextureGroup_Get_Tilesets(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GroupList(result, argc, args, "texturegroup_get_tilesets", &GameDataTextureGroup::tilesets);
}

// With one argument the group is prefetched as well.
void F_TextureGroup_Load(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc < 1 || args[0].Kind() != VALUE_STRING)
        return;
    int index = -1;
    if (GroupOrLine(args, "texturegroup_load", &index) == nullptr)
        return;
    // The argc test comes first so that a second argument is read only if it was passed. With
    // ("ui") the flag is true, with ("ui", false) it is false.
    const bool prefetch = argc < 2 || WZGB(args, 1);
    if (TextureLoadManager::LoadGroup(index, prefetch, TextureLoad_Settings().asynchronous))
        result = 0.0;
}

void F_TextureGroup_Unload(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (args[0].Kind() != VALUE_STRING)
        return;
    int index = -1;
    // The && keeps UnloadGroup from running with the index still at -1. An unload that fails gives
    // -1 without a console line from here.
    if (GroupOrLine(args, "texturegroup_unload", &index) != nullptr && TextureLoadManager::UnloadGroup(index))
        result = 0.0;
}

void F_TextureGroup_Get_Status(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    if (args[0].Kind() != VALUE_STRING)
        return;
    int index = -1;
    if (GroupOrLine(args, "texturegroup_get_status", &index) == nullptr)
        return;
    const int status = GR_TextureGroup_Get_Status(index);
    // A negative status isn't passed on to the script: it prints its own line and leaves the
    // result at -1.
    if (status < 0)
        DebugConsole->Output("texturegroup_get_status(): Could not get status of texture group %s\n", WZGS(args, 0));
    else
        result = static_cast<double>(status);
}

// Each argument is used only when given: explicit loading, the debug overlay, the substitute sprite.
void F_TextureGroup_Set_Mode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // A reference to the loader's live settings, so each assignment below takes effect at once.
    // The result is -1 even on success.
    TextureLoadSettings& settings = TextureLoad_Settings();
    if (argc >= 1)
        settings.automatic = !WZGB(args, 0);
    if (argc >= 2) {
        settings.debug = WZGB(args, 1);
        // Replaces the whole flag word, so other overlay bits are dropped as well.
        g_DebugOverlayFlags = settings.debug ? DEBUG_OVERLAY_TEXTURES : 0;
    }
    if (argc >= 3) {
        int32_t sprite = WZGI32(args, 2);
        if (!Sprite_Exists(sprite)) {
            DebugConsole->Output(
                "texturegroup_mode: Specified sprite %d does not exist, switching back to default\n", sprite);
            // Stored as -1, the default, so the settings don't keep the number of a sprite that
            // failed the check.
            sprite = -1;
        }
        settings.fallbackSprite = sprite;
    }
}

void F_Texture_Debug_Messages(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    s_textureLogLevel = WZGI32(args, 0);
}

// Shared by both tables below. Two rows give -1 as the argument count; their functions look at
// argc themselves to see what was passed.
#define TEXTURE_GROUP_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);

void TextureGroup_InitFunctions() { TEXTURE_GROUP_BUILTINS(TEXTURE_GROUP_REGISTER) }

void TextureResidency_InitFunctions() { TEXTURE_RESIDENCY_BUILTINS(TEXTURE_GROUP_REGISTER) }

#undef TEXTURE_GROUP_REGISTER
