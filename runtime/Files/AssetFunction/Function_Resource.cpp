/*
 * Finds assets by name or number, runs built-ins and scripts by number, copies stored rooms and
 * registers the resource built-ins. Both asset lookups share one walk over a table of finders and
 * keep either the index or the kind. Both execute built-ins end in CallByIndex, where the number's
 * range decides between built-in and script. Duplicating or assigning a room first copies the room
 * and then gives its views cloned cameras, an order the cloning relies on. The game data's
 * generation decides how a background hit is reported and whether sequence and texture-group
 * built-ins are added, so it must be settled before registration.
 */
#include "Files/AssetFunction/Function_Resource.h"

#include <algorithm>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Code/Arguments.h"
#include "Files/Font/Font.h"
#include "Files/Font/Font_Builtins.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_CameraManager.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics/Graphics_TextureGroupBuiltins.h"
#include "Files/Object/Object_Main.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/Path/Path_Builtins.h"
#include "Files/Path/Path_Main.h"
#include "Files/PhysicsBuiltins/Physics_Builtins.h"
#include "Files/Room/Room.h"
#include "Files/Script/Script.h"
#include "Files/Sequence/Sequence_Builtins.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sprite/Sprite_BoxBuiltins.h"
#include "Files/Sprite/Sprite_Builtins.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSliceBuiltins.h"
#include "Files/Sprite/Sprite_PrefetchBuiltins.h"
#include "Files/Sprite/Sprite_SaveBuiltins.h"
#include "Files/Sprite/Sprite_SurfaceBuiltins.h"
#include "Files/Tags/Tag_Builtins.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

constexpr const char* NO_SCRIPT = "Trying to execute non-existing script.";

// Built-ins are numbered from 0 up to the function count and scripts from
// FUNCTION_INDEX_SCRIPT_BASE, so one number can never name both.
bool IsBuiltinIndex(int index) { return index >= 0 && index < FUNCTION_INDEX_SCRIPT_BASE && index < Function_Count(); }

// Calls built-in or script `index` with count arguments; false when the index names neither.
bool CallByIndex(int index, RValue& result, CInstance* self, CInstance* other, int count, RValue* args)
{
    if (IsBuiltinIndex(index)) {
        BuiltinFunction function = nullptr;
        Function_GetInfo(index, nullptr, &function, nullptr);
        function(result, self, other, count, args);
        return true;
    }
    // A number in the gap between the last built-in and the script base names neither, and the
    // caller turns the false into its own error.
    if (!Script_Exists(index) || index < FUNCTION_INDEX_SCRIPT_BASE)
        return false;
    // ArgArray_Build takes a list of pointers, while the arguments lie side by side as values. The
    // max keeps a negative count from becoming a huge size.
    std::vector<RValue*> argumentPointers(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        argumentPointers[static_cast<size_t>(i)] = &args[i];
    ArgArray holder{};
    ArgArray_Build(&holder, count, 0, argumentPointers.data());
    // The script's answer goes to a local that starts at 0, so result is not written until the
    // call is over and the holder is freed.
    RValue returned = 0.0;
    Script_Call(index, self, other, count, &returned, &holder);
    ArgArray_Free(&holder);
    result = returned;
    return true;
}

// A room copied at run time gets cameras of its own, cloned from its source's views, so changing one
// room's camera leaves the other's alone. They last as long as the stored room does: the room end's
// clean-up of room copies passes them by.
void CloneViewCameras(int32_t room)
{
    // No room under that index, as after a failed duplication, means nothing to clone.
    CRoom* copy = Room_Get(room);
    if (copy == nullptr)
        return;
    for (RoomView& view : copy->views) {
        CCamera* clone = CameraManager_CopyCamera(view.cameraId);
        if (clone != nullptr)
            clone->roomCopy = false;
        // A view whose camera could not be cloned gets -1 rather than keeping the source's id,
        // which would leave both rooms moving one camera.
        view.cameraId = clone != nullptr ? clone->id : -1;
    }
}

// The particle-system assets have no finder of their own: the first of that name in list order.
int FindParticleSystemAsset(const char* name)
{
    for (int32_t index = 0; index < ParticleAsset_Count(); ++index) {
        if (ParticleAsset_Get(index)->name == name)
            return index;
    }
    return -1;
}

}  // namespace

int Asset_FindByName(const char* name, int* kind)
{
    // A null name stops here, before a finder sees it, and leaves the kind untouched.
    if (name == nullptr)
        return -1;
    // The lambdas in the table only convert a finder's result to int, so that each row fits one
    // function pointer type.
    struct Finder {
        int kind;
        int (*find)(const char* name);
    };
    // The row order is behaviour: a sprite and a sound of the same name are found as the sprite,
    // so moving a row changes what scripts get.
    static constexpr Finder FINDERS[] = {
        {ASSET_OBJECT, [](const char* text) { return static_cast<int>(Object_Find(text)); }},
        {ASSET_SPRITE, Sprite_Find},
        {ASSET_SOUND, Audio_FindSoundByName},
        {ASSET_BACKGROUND, [](const char* text) { return static_cast<int>(Background_Find(text)); }},
        {ASSET_PATH, [](const char* text) { return static_cast<int>(Path_Find(text)); }},
        {ASSET_FONT, Font_Find},
        {ASSET_TIMELINE, [](const char* text) { return static_cast<int>(TimeLine_FindByName(text)); }},
        {ASSET_SCRIPT, Script_FindIndex},
        {ASSET_ROOM, [](const char* text) { return static_cast<int>(Room_Find(text)); }},
        {ASSET_SHADER, Shader_Find},
        {ASSET_SEQUENCE, [](const char* text) { return static_cast<int>(Sequence_FindByName(text)); }},
        {ASSET_ANIMATION_CURVE, [](const char* text) { return static_cast<int>(AnimCurve_FindByName(text)); }},
        {ASSET_PARTICLE_SYSTEM, FindParticleSystemAsset},
    };
    for (const Finder& finder : FINDERS) {
        // Index 0 is a real asset, so only a negative index passes the search on to the next
        // table. On a hit, kind is written without a test and must not be null.
        const int index = finder.find(name);
        if (index >= 0) {
            // Newer game data keeps its tilesets in the background table.
            const bool tileset = finder.kind == ASSET_BACKGROUND && GameData_State().currentGeneration;
            *kind = tileset ? ASSET_TILESET : finder.kind;
            return index;
        }
    }
    return -1;
}

const char* Asset_GetName(int index, int kind)
{
    switch (kind) {
    case ASSET_OBJECT:
        return Object_Exists(index) ? Object_GetName(index) : nullptr;
    case ASSET_SPRITE:
        return Sprite_Exists(index) ? Sprite_GetName(index) : nullptr;
    case ASSET_SOUND:
        return Audio_SoundAssetExists(index) ? Audio_GetSoundName(index) : nullptr;
    case ASSET_ROOM:
        return Room_Exists(index) ? Room_GetName(index) : nullptr;
    case ASSET_SCRIPT:
        return Script_Exists(index) ? Script_GetName(index) : nullptr;
    case ASSET_TIMELINE:
        return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr;
    // Both kinds read the background table, so a kind and index from Asset_FindByName lead back to
    // the name with either generation of game data.
    case ASSET_BACKGROUND:
    case ASSET_TILESET:
        return Background_Exists(index) ? Background_GetName(index) : nullptr;
    case ASSET_PATH:
        return Path_Exists(index) ? Path_GetName(index) : nullptr;
    case ASSET_FONT:
        return Font_Exists(index) ? Font_GetName(index) : nullptr;
    case ASSET_SHADER:
        return Shader_Exists(index) ? Shader_GetName(index) : nullptr;
    case ASSET_SEQUENCE:
        return Sequence_GetName(index);
    case ASSET_ANIMATION_CURVE:
        return AnimCurve_GetName(index);
    // Particle systems end here too: Asset_FindByName can report their kind, but they get no name
    // back.
    default:
        return nullptr;
    }
}

// ---- Lookup ----

void F_Asset_Get_Index(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    int kind = ASSET_NONE;
    result = static_cast<double>(Asset_FindByName(WZGS(args, 0), &kind));
}

void F_Asset_Get_Type(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The search leaves kind alone when it finds nothing, so this starting value is the answer for
    // an unknown name.
    int kind = ASSET_NONE;
    Asset_FindByName(WZGS(args, 0), &kind);
    result = static_cast<double>(kind);
}

// ---- Scripts by number ----

void F_Script_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Script_Exists(static_cast<int>(WZGR(args, 0))) ? 1.0 : 0.0;
}

// A method value is named by the script whose compiled function it wraps; a method of no script gives
// no result.
void F_Script_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The callable test must come first, since only then may the object pointer be read as a
    // method.
    if (JS_IsCallable(&args[0])) {
        const auto* method = static_cast<const CScriptRef*>(args[0].pObj);
        const CScript* script = method->compiled != nullptr ? Script_FindByFunction(method->compiled) : nullptr;
        if (script != nullptr)
            RValue::SetString(&result, Script_ShownName(script));
        return;
    }
    // The tests run by number range: below 0 gives "<undefined>", the script base and above asks
    // the script table, and a number between the last built-in and the script base keeps
    // "<unknown>".
    const int index = WZGI32(args, 0);
    const char* name = "<unknown>";
    if (index < 0)
        name = "<undefined>";
    else if (index >= FUNCTION_INDEX_SCRIPT_BASE)
        name = Script_GetName(index);
    else if (index < Function_Count())
        Function_GetInfo(index, &name, nullptr, nullptr);
    RValue::SetString(&result, name);
}

void F_Script_Execute(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (argc < 1) {
        Error_Raise("%s", NO_SCRIPT);
        return;
    }
    // The first argument is the number to call and is not passed on: a call with a script and the
    // values 3 and 4 runs that script with count 2 and arguments 3, 4.
    if (!CallByIndex(WZGI32(args, 0), result, self, other, argc - 1, args + 1))
        Error_Raise("%s", NO_SCRIPT);
}

void F_Script_Execute_Ext(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    const RefDynamicArrayOfRValue* array = argc >= 2 && args[1].Kind() == VALUE_ARRAY ? args[1].pRefArray : nullptr;
    // Without an array the length stays 0, and the test further down raises the error before
    // anything is called.
    int length = array != nullptr && array->items != nullptr ? array->length : 0;
    int offset = 0;
    if (argc >= 3) {
        offset = WZGI32(args, 2);
        // An offset equal to the length is allowed and calls with no arguments.
        if (offset < 0 || offset > length) {
            Error_Raise("array base offset %d is out of range 0..%d", offset, length);
            return;
        }
        length -= offset;
    }
    // The count asked for is cut to what is left after the offset: 5 items, offset 2 and count 10
    // pass 3 arguments.
    if (argc >= 4)
        length = std::min(WZGI32(args, 3), length);
    if (array == nullptr) {
        Error_Raise("script_execute_ext : argument 2 is not an array");
        return;
    }
    // A negative count passes no arguments, but the call still takes place.
    length = std::max(length, 0);
    // Copies, so the call may change the array without moving its own arguments.
    std::vector<RValue> copies(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        copies[static_cast<size_t>(i)] = array->items[offset + i];
    // An array was found, so argc is at least 2 and the first argument can be read without a test
    // of its own.
    if (!CallByIndex(WZGI32(args, 0), result, self, other, length, copies.data()))
        Error_Raise("%s", NO_SCRIPT);
}

// ---- Rooms of the room list ----

void F_Room_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Room_Exists(WZGI32(args, 0)) ? 1.0 : 0.0;
}

void F_Room_Get_Name(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    RValue::SetString(&result, Room_GetName(WZGI32(args, 0)));
}

void F_Room_Add(RValue& result, CInstance*, CInstance*, int, RValue*) { result = static_cast<double>(Room_Add()); }

void F_Room_Duplicate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The new room starts with its source's camera ids, so the cloning has to follow at once,
    // before a script can change a camera through either room.
    const int32_t index = Room_Duplicate(WZGI32(args, 0));
    CloneViewCameras(index);
    result = static_cast<double>(index);
}

void F_Room_Assign(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t index = WZGI32(args, 0);
    // The ids are noted before the assignment, which overwrites the views that hold them.
    std::vector<int> replaced;
    if (const CRoom* target = Room_Get(index))
        for (const RoomView& view : target->views)
            replaced.push_back(view.cameraId);
    // A failed assignment returns before any camera is destroyed, so the target keeps its own.
    if (!Room_Assign(index, WZGI32(args, 1))) {
        Error_Raise("Error assigning a room.");
        return;
    }
    // Cloning comes before the old cameras are destroyed, so an id that is both copied and
    // replaced, as when a room is assigned to itself, can still be cloned.
    CloneViewCameras(index);
    // The replaced room's cameras belonged to it alone.
    for (const int camera : replaced)
        CameraManager_DestroyCamera(camera);
}

void Builtins_RegisterResource()
{
    Sprite_RegisterFunctions();
    Sprite_RegisterBoxFunctions();
    Sprite_RegisterSaveFunctions();
    Sprite_RegisterSurfaceFunctions();
    Sprite_RegisterPrefetchFunctions();
    Sprite_RegisterNineSliceFunctions();
    Font_InitFunctions();
    Tag_InitFunctions();
    Path_RegisterBuiltins();
    Physics_InitFunctions();
// The lists in the header name the argument count before the function, and Function_Add wants them
// the other way round. The same rows also declare the functions, so a new built-in needs one row
// there and its body.
#define RESOURCE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    RESOURCE_BUILTINS(RESOURCE_REGISTER_BUILTIN)
    TIMELINE_BUILTINS(RESOURCE_REGISTER_BUILTIN)
    OBJECT_BUILTINS(RESOURCE_REGISTER_BUILTIN)
    ROOM_BUILTINS(RESOURCE_REGISTER_BUILTIN)
    if (GameData_State().currentGeneration)
        ROOM_VIEW_BUILTINS(RESOURCE_REGISTER_BUILTIN)
#undef RESOURCE_REGISTER_BUILTIN
    if (GameData_State().currentGeneration) {
        // These two groups are added for current-generation game data only.
        Sequence_RegisterBuiltins();
        TextureGroup_InitFunctions();
    }
}
