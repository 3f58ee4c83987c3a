#include "Files/Sprite/Sprite_SkeletonBuiltins.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Error.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

template <int Value>
void Real(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Value);
}

void EmptyText(RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetString(&result, ""); }

void False(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = 0.0;
    result.kind = VALUE_BOOL;
}

// The result stays undefined.
void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) { }

template <int Count>
void Zeros(RValue& result)
{
    Array_CreateResult(result);
    for (int i = 0; i < Count; ++i)
        Array_Append(result, RValue(0.0));
}

void EventFrames(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Array_CreateResult(result);
    Array_Append(result, RValue(-1.0));
}

void Bounds(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    Zeros<1>(result);
    const char* empty = "";
    Array_AppendText(result, empty, empty);
}

void MinMax(RValue& result, CInstance*, CInstance*, int, RValue*) { Zeros<4>(result); }

// The list built-ins refuse a sprite that is not a skeleton sprite; a skeleton sprite has no names to add.
template <const char* const* Text>
void NameList(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const CSprite* sprite = Sprite_Get(WZGI32(args, 0));
    if (sprite == nullptr || sprite->type != SPRITE_TYPE_SKELETON)
        Error_Raise("%s", *Text);
}

constexpr const char* ANIMATION_LIST = "skeleton_animation_list: Sprite is not a Skeleton";
// The bone and slot lists share the skin list's text.
constexpr const char* SKIN_LIST = "skeleton_skin_list: Sprite is not a Skeleton";
constexpr const char* SLOT_MAP = "skeleton_slot_map: Sprite is not a Skeleton";

void FindSlot(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const CSprite* sprite = self != nullptr ? Sprite_Get(self->sprite_index) : nullptr;
    if (sprite != nullptr && sprite->type == SPRITE_TYPE_SKELETON)
        sprite->FindSkeletonSlots(self, WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2));
}

void DrawInstance(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    const int id = WZGI32(args, 0);
    if (Instance_FindById(id) == nullptr)
        DebugConsole->Output("skeleton_draw_instance: could not find specified instance %d\n", id);
    else
        DebugConsole->Output("skeleton_draw_instance: specified instance %d does not have skeleton data\n", id);
}

struct Entry {
    const char* name;
    int argumentCount;
    BuiltinFunction function;
};

const Entry ENTRIES[] = {
    {"skeleton_animation_set", 1, Real<0>},
    {"skeleton_animation_set_ext", 2, Real<-1>},
    {"skeleton_animation_get", 0, EmptyText},
    {"skeleton_animation_get_ext", 1, EmptyText},
    {"skeleton_animation_clear", 1, Real<0>},
    {"skeleton_animation_mix", 3, Real<-1>},
    {"skeleton_animation_get_frame", 1, Real<-1>},
    {"skeleton_animation_set_frame", 2, Real<0>},
    {"skeleton_animation_get_position", 1, Real<-1>},
    {"skeleton_animation_set_position", 2, Real<0>},
    {"skeleton_animation_is_finished", 1, False},
    {"skeleton_animation_is_looping", 1, False},
    {"skeleton_animation_get_duration", 1, Real<0>},
    {"skeleton_animation_get_frames", 1, Real<0>},
    {"skeleton_animation_get_event_frames", 2, EventFrames},
    {"skeleton_animation_list", 2, NameList<&ANIMATION_LIST>},
    {"skeleton_skin_list", 2, NameList<&SKIN_LIST>},
    {"skeleton_bone_list", 2, NameList<&SKIN_LIST>},
    {"skeleton_slot_list", 2, NameList<&SKIN_LIST>},
    {"skeleton_slot_data", 2, NameList<&SLOT_MAP>},
    {"skeleton_slot_data_instance", 1, Real<-1>},
    {"skeleton_skin_get", 2, EmptyText},
    {"skeleton_skin_set", 2, Real<-1>},
    {"skeleton_skin_create", 2, Nothing},
    {"skeleton_attachment_get", 2, EmptyText},
    {"skeleton_attachment_set", 2, Real<-1>},
    {"skeleton_attachment_exists", 1, Nothing},
    {"skeleton_attachment_create", 8, Real<-1>},
    {"skeleton_attachment_create_colour", 10, Real<-1>},
    {"skeleton_attachment_create_color", 10, Real<-1>},
    {"skeleton_attachment_replace", 8, Real<-1>},
    {"skeleton_attachment_replace_colour", 10, Real<-1>},
    {"skeleton_attachment_replace_color", 10, Real<-1>},
    {"skeleton_attachment_destroy", 1, Nothing},
    {"skeleton_slot_colour_get", 1, Real<-1>},
    {"skeleton_slot_color_get", 1, Real<-1>},
    {"skeleton_slot_colour_set", 3, Real<-1>},
    {"skeleton_slot_color_set", 3, Real<-1>},
    {"skeleton_slot_alpha_get", 1, Real<-1>},
    {"skeleton_bone_data_get", 2, Real<-1>},
    {"skeleton_bone_data_set", 2, Real<-1>},
    {"skeleton_bone_state_get", 2, Real<-1>},
    {"skeleton_bone_state_set", 2, Real<-1>},
    {"skeleton_collision_draw_set", 1, Real<-1>},
    {"skeleton_get_num_bounds", 0, Real<0>},
    {"skeleton_get_bounds", 1, Bounds},
    {"skeleton_get_minmax", 0, MinMax},
    {"skeleton_find_slot", 3, FindSlot},
    {"draw_skeleton", 11, Real<-1>},
    {"draw_skeleton_time", 11, Real<-1>},
    {"draw_skeleton_collision", 9, Real<-1>},
    {"draw_skeleton_instance", 11, DrawInstance},
};

}  // namespace

void Skeleton_RegisterFunctions()
{
    for (const Entry& entry : ENTRIES)
        Function_Add(entry.name, entry.function, entry.argumentCount, 0);
}
