// The instance group's getters and setters (the physics variables are in BuiltIn_Physics.cpp): fields
// of the instance record, its flags, its path and time-line state, its sprite and its layer.

#include <cmath>

#include "Files/BuiltInVariable/BuiltIn_Convert.h"
#include "Files/BuiltInVariable/BuiltIn_List.h"
#include "Files/Code/Arguments.h"
#include "Files/Collision/Collision.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Step.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// ---- Shared forms ----

template <float CInstance::*Field>
bool GetFloat(CInstance* self, int, RValue* out)
{
    // The field is a template argument, so each variable gets an ordinary function whose address
    // fits an accessor pair.
    return BuiltIn_SetReal(out, self->*Field);
}

// Stores the value and does nothing more, so a field with state that depends on it needs
// SetThrough or a setter of its own. The value is narrowed to float: a written 0.1 reads back as
// about 0.1000000015.
template <float CInstance::*Field>
bool SetFloat(CInstance* self, int, RValue* value)
{
    self->*Field = static_cast<float>(BuiltIn_Real(value));
    return true;
}

// Through the property operation that keeps motion, box and collision tree consistent.
template <void (CInstance::*Setter)(float)>
bool SetThrough(CInstance* self, int, RValue* value)
{
    (self->*Setter)(static_cast<float>(BuiltIn_Real(value)));
    // A setter's result says whether the write was accepted. Every setter in this group accepts,
    // whatever the value.
    return true;
}

// The pair for a field that is read and written directly.
template <float CInstance::*Field>
constexpr BuiltInAccessors FloatField{GetFloat<Field>, SetFloat<Field>};
// The read can take the field directly because the operation behind the write leaves it up to
// date.
template <float CInstance::*Field, void (CInstance::*Setter)(float)>
constexpr BuiltInAccessors FloatProperty{GetFloat<Field>, SetThrough<Setter>};

// The comparison reduces the masked bit to true or false, so the result does not depend on where
// the bit sits in the flags.
template <uint32_t Bit>
bool GetFlag(CInstance* self, int, RValue* out)
{
    return BuiltIn_SetFlag(out, (self->flags & Bit) != 0);
}

template <uint32_t Bit>
bool SetFlagNonzero(CInstance* self, int, RValue* value)
{
    BuiltIn_SetBitsIf(self->flags, Bit, BuiltIn_Nonzero(BuiltIn_Real(value)));
    return true;
}

// Differs from SetFlagNonzero only in the conversion, BuiltIn_Flag instead of BuiltIn_Nonzero. The
// time-line flags use this one, visible and persistent the other. Swapping them could change how a
// fraction is taken.
template <uint32_t Bit>
bool SetFlagRounded(CInstance* self, int, RValue* value)
{
    BuiltIn_SetBitsIf(self->flags, Bit, BuiltIn_Flag(BuiltIn_Real(value)));
    return true;
}

// The box is brought up to date before it is read.
template <float CInstance::*Field>
bool GetBox(CInstance* self, int, RValue* out)
{
    // The box is worked out lazily: a change such as SV_solid only sets the dirty flag, and the
    // cost falls on the first read that needs the box. Reading the field without this check could
    // return an old edge.
    if ((self->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0)
        Compute_BoundingBox(self, BoxTree::Update);
    return BuiltIn_SetReal(out, self->*Field);
}

// Path and time-line fields read the fresh record's value when the instance has none, which differs
// from the fresh record for the time-line ones; a write creates the record.
template <auto Field, int Missing>
bool GetPath(CInstance* self, int, RValue* out)
{
    // Tests for the record instead of calling Path(), so that a read does not create one. Field is
    // auto because both float and int32_t members come through here, and a double holds either
    // exactly.
    return BuiltIn_SetReal(out, self->pathState != nullptr ? static_cast<double>(self->pathState->*Field) : Missing);
}

template <float PathTimelineState::*Field>
bool SetPathFloat(CInstance* self, int, RValue* value)
{
    // Path() supplies the record even when the instance had none, so writing path_speed, for
    // instance, gives it path state though no path was started.
    self->Path().*Field = static_cast<float>(BuiltIn_Real(value));
    return true;
}

template <int32_t PathTimelineState::*Field>
bool SetPathRounded(CInstance* self, int, RValue* value)
{
    // The value becomes a float before it is rounded, which matters near a half and for large
    // numbers: 2.49999999 is already 2.5 when rounded, and 16777217 becomes 16777216.
    self->Path().*Field = BuiltIn_Round(static_cast<float>(BuiltIn_Real(value)));
    return true;
}

// The getter and setter must name the same field. Missing is what is read before the record
// exists: 0 for the path fields, -1 for the time-line ones.
template <float PathTimelineState::*Field, int Missing>
constexpr BuiltInAccessors PathFloat{GetPath<Field, Missing>, SetPathFloat<Field>};

// The sprite's size or origin scaled by the instance's scale; 0 without a sprite.
template <int32_t CSprite::*Measure, float CInstance::*Scale>
bool GetSpriteMeasure(CInstance* self, int, RValue* out)
{
    // The index may name no sprite, so it is checked before Sprite_Get's result is dereferenced.
    if (!Sprite_Exists(self->sprite_index))
        return BuiltIn_SetReal(out, 0.0);
    // The scale keeps its sign: a sprite 32 wide with an image_xscale of -2 reads -64. Code that
    // needs a size must take the absolute value.
    return BuiltIn_SetReal(out, static_cast<double>(Sprite_Get(self->sprite_index)->*Measure) * (self->*Scale));
}

// ---- Position, motion and depth ----

bool GV_x(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->x); }
// Moves the instance through SetPosition with the other coordinate unchanged, so one operation
// handles a move on either axis.
bool SV_x(CInstance* self, int, RValue* value)
{
    self->SetPosition(static_cast<float>(BuiltIn_Real(value)), self->y);
    return true;
}
bool GV_y(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->y); }
bool SV_y(CInstance* self, int, RValue* value)
{
    self->SetPosition(self->x, static_cast<float>(BuiltIn_Real(value)));
    return true;
}

// The same depth again changes nothing; a new one lists the instance for the layer move once.
bool SV_depth(CInstance* self, int, RValue* value)
{
    // Narrowed before the comparison because the field is a float. Compared as a double, 0.1 would
    // never equal its stored form, and every repeated write would list the instance again. NaN
    // equals nothing, so it counts as new each time.
    const float depth = static_cast<float>(BuiltIn_Real(value));
    if (depth == self->depth)
        return true;
    // The new depth can be read at once, while the instance is only listed for the layer move.
    self->depth = depth;
    Run_AddDepthChange(self);
    return true;
}

// ---- Identity, alarms and flags ----

bool GV_object_index(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->object_index); }

// A reference to the instance: the quiet-NaN pattern with the id in the low bits.
bool GV_id(CInstance* self, int, RValue* out)
{
    // The cast to unsigned comes first because widening a negative id directly would set the upper
    // 32 bits and spoil the pattern. Id 100001, which is 0x186A1, gives 0x7FF80000000186A1.
    return BuiltIn_SetBits(out, VALUE_REF, 0x7FF8000000000000ull | static_cast<uint32_t>(self->id));
}

bool GV_alarm(CInstance* self, int arrayIndex, RValue* out)
{
    // Reads and writes pass the index through the same BuiltIn_Element call, so a given index
    // always means the same alarm to both.
    return BuiltIn_SetReal(out, self->GetAlarm(BuiltIn_Element(arrayIndex, INSTANCE_ALARM_COUNT)));
}
bool SV_alarm(CInstance* self, int arrayIndex, RValue* value)
{
    // The fraction is cut, where mask_index rounds.
    self->SetAlarm(BuiltIn_Element(arrayIndex, INSTANCE_ALARM_COUNT), BuiltIn_Trunc(BuiltIn_Real(value)));
    return true;
}

// A solid instance is boxed and tracked; one no longer solid leaves the collision tree unless every
// instance is kept there or its object's collision events or queries keep it.
bool SV_solid(CInstance* self, int, RValue* value)
{
    if (BuiltIn_Nonzero(BuiltIn_Real(value))) {
        // The dirty flag goes on together with the solid flag, so the next read of a bbox variable
        // computes the box again.
        self->flags |= INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY;
        self->MarkCollisionDirty();
        return true;
    }
    self->flags &= ~INSTANCE_FLAG_SOLID;
    // Either of the two object flags is enough to keep the instance, since the test below asks
    // whether any bit of the mask is set.
    constexpr int32_t keepsInTree = OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED;
    // An instance may have no object, hence the null check. Only queryAll can then keep it in the
    // tree.
    const bool kept
        = Collision_State().queryAll || (self->object != nullptr && (self->object->flags & keepsInTree) != 0);
    if (!kept)
        Collision_RemoveInstance(self);
    return true;
}

bool SV_drawn_by_sequence(CInstance* self, int, RValue* value)
{
    // WZGB converts an element of an argument array, so the single value is passed as an array
    // with index 0.
    BuiltIn_SetBitsIf(self->flags, INSTANCE_FLAG_DRAWN_BY_SEQUENCE, WZGB(value, 0));
    return true;
}

bool GV_sequence_instance(CInstance* self, int, RValue* out)
{
    // An instance without an owning sequence reads undefined, not a null object.
    if (self->sequenceOwner == nullptr)
        return BuiltIn_SetUndefined(out);
    RValue::SetObject(out, self->sequenceOwner);
    return true;
}

// The layer found by the instance's layer id, unless it is on none or the layer is being removed.
bool GV_layer(CInstance* self, int, RValue* out)
{
    // The room is tested before its layers are used below. An instance on no layer and a game with
    // no current room both read -1.
    if ((self->flags & INSTANCE_FLAG_ON_LAYER) == 0 || g_RunRoom == nullptr)
        return BuiltIn_SetReal(out, -1.0);
    // Looked up by id on each read, so a layer that no longer exists is simply not found and reads
    // -1.
    const CLayer* layer = Layer_FindByID(&g_RunRoom->layers, self->layer);
    return BuiltIn_SetReal(out, layer != nullptr && !layer->beingDestroyed ? layer->id : -1);
}
bool SV_layer(CInstance* self, int, RValue* value)
{
    // The removal runs while the instance still carries its old layer id, so it must stay ahead of
    // the store below.
    if (g_RunRoom != nullptr)
        Layer_RemoveInstance(&g_RunRoom->layers, self);
    // The id is stored even when no layer has it or there is no room. The instance is then
    // inserted nowhere, and GV_layer answers -1 because its lookup fails as well.
    self->layer = BuiltIn_Trunc(BuiltIn_Real(value));
    CLayer* layer = g_RunRoom != nullptr ? Layer_FindByID(&g_RunRoom->layers, self->layer) : nullptr;
    if (layer != nullptr)
        Layer_InsertInstance(&g_RunRoom->layers, layer, self);
    return true;
}

// ---- Sprite and image ----

bool GV_sprite_index(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->sprite_index); }
bool SV_sprite_index(CInstance* self, int, RValue* value)
{
    // Converted straight to an integer, unlike mask_index, which is narrowed to float and rounded.
    self->SetSpriteIndex(value->ToInt32());
    return true;
}
bool GV_mask_index(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->mask_index); }
bool SV_mask_index(CInstance* self, int, RValue* value)
{
    self->SetMaskIndex(BuiltIn_Round(static_cast<float>(BuiltIn_Real(value))));
    return true;
}
bool GV_image_number(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->GetImageNumber()); }

// -1 while the image animates (NaN speed included), else the frame shown.
bool GV_image_single(CInstance* self, int, RValue* out)
{
    return BuiltIn_SetReal(out, self->image_speed != 0.0f ? -1.0 : self->image_index);
}
bool SV_image_single(CInstance* self, int, RValue* value)
{
    // A negative value means animate: the speed becomes 1 and the frame stays where it was.
    // Anything else freezes the image on that frame. So writing 3 reads back 3, and writing -1
    // reads back -1. NaN is not below zero and is stored as the frame.
    const double frame = BuiltIn_Real(value);
    if (frame < 0.0) {
        self->image_speed = 1.0f;
        return true;
    }
    self->image_index = static_cast<float>(frame);
    self->image_speed = 0.0f;
    return true;
}

bool SV_image_alpha(CInstance* self, int, RValue* value)
{
    self->image_alpha = static_cast<float>(BuiltIn_Real(value));
    // The flag is refreshed after the store, since it has to reflect the new alpha. image_blend
    // does the same.
    self->UpdateSimpleDrawFlag();
    return true;
}
bool GV_image_blend(CInstance* self, int, RValue* out) { return BuiltIn_SetReal(out, self->image_blend); }
bool SV_image_blend(CInstance* self, int, RValue* value)
{
    // Taken as a 32-bit unsigned integer and not by way of float, which holds whole numbers
    // exactly only up to 16777216.
    self->image_blend = WZGU32(value, 0);
    self->UpdateSimpleDrawFlag();
    return true;
}

// ---- Path and time line ----

bool SV_path_position(CInstance* self, int, RValue* value)
{
    self->SetPathPosition(static_cast<float>(BuiltIn_Real(value)));
    return true;
}
bool SV_path_positionprevious(CInstance* self, int, RValue* value)
{
    self->SetPathPositionPrevious(static_cast<float>(BuiltIn_Real(value)));
    return true;
}

// ---- Engine-wide values ----

bool GV_async_load(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, Async_CurrentMapIds.asyncLoad); }
// The values from here to the end of the group are the same for every instance, so these getters
// ignore self.
bool GV_event_data(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, Async_CurrentMapIds.eventData); }
// A constant: no map id stands behind this variable.
bool GV_iap_data(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, -1.0); }
bool GV_display_aa(CInstance*, int, RValue* out)
{
    // 0x1E keeps bits 1 to 4 and drops bit 0, so the result is a sum of 2, 4, 8 and 16. A mask of
    // 0x0F, for example, reads as 14.
    return BuiltIn_SetReal(out, Graphics_Display().multisampleMask & 0x1Eu);
}
bool GV_delta_time(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, static_cast<double>(g_Step.stepDelta)); }
bool GV_webgl_enabled(CInstance*, int, RValue* out) { return BuiltIn_SetReal(out, 1.0); }

}  // namespace

// ---- The accessors, in the list's order ----

const BuiltInAccessors BI_x{GV_x, SV_x};
const BuiltInAccessors BI_y{GV_y, SV_y};
// A const at namespace scope is private to its file unless an earlier declaration makes it extern,
// so these depend on the declarations from BuiltIn_List.h for the registration code to link.
const BuiltInAccessors BI_xprevious = FloatField<&CInstance::xprevious>;
const BuiltInAccessors BI_yprevious = FloatField<&CInstance::yprevious>;
const BuiltInAccessors BI_xstart = FloatField<&CInstance::xstart>;
const BuiltInAccessors BI_ystart = FloatField<&CInstance::ystart>;
// These four describe one motion in two ways, as components and as length and angle. A plain
// FloatField here would change one form and leave the other behind.
const BuiltInAccessors BI_hspeed = FloatProperty<&CInstance::hspeed, &CInstance::SetHSpeed>;
const BuiltInAccessors BI_vspeed = FloatProperty<&CInstance::vspeed, &CInstance::SetVSpeed>;
const BuiltInAccessors BI_direction = FloatProperty<&CInstance::direction, &CInstance::SetDirection>;
const BuiltInAccessors BI_speed = FloatProperty<&CInstance::speed, &CInstance::SetSpeed>;
const BuiltInAccessors BI_friction = FloatField<&CInstance::friction>;
const BuiltInAccessors BI_gravity = FloatField<&CInstance::gravity>;
const BuiltInAccessors BI_gravity_direction = FloatField<&CInstance::gravity_direction>;
// A null setter marks a variable that has no way to be written.
const BuiltInAccessors BI_in_collision_tree{GetFlag<INSTANCE_FLAG_IN_COLLISION_TREE>, nullptr};
const BuiltInAccessors BI_object_index{GV_object_index, nullptr};
const BuiltInAccessors BI_id{GV_id, nullptr};
const BuiltInAccessors BI_alarm{GV_alarm, SV_alarm};
const BuiltInAccessors BI_solid{GetFlag<INSTANCE_FLAG_SOLID>, SV_solid};
const BuiltInAccessors BI_visible{GetFlag<INSTANCE_FLAG_VISIBLE>, SetFlagNonzero<INSTANCE_FLAG_VISIBLE>};
const BuiltInAccessors BI_managed{GetFlag<INSTANCE_FLAG_MANAGED>, nullptr};
const BuiltInAccessors BI_persistent{GetFlag<INSTANCE_FLAG_PERSISTENT>, SetFlagNonzero<INSTANCE_FLAG_PERSISTENT>};
const BuiltInAccessors BI_depth{GetFloat<&CInstance::depth>, SV_depth};
// The edges are derived from other state, so they have no setter and go through GetBox for the
// refresh.
const BuiltInAccessors BI_bbox_left{GetBox<&CInstance::bbox_left>, nullptr};
const BuiltInAccessors BI_bbox_right{GetBox<&CInstance::bbox_right>, nullptr};
const BuiltInAccessors BI_bbox_top{GetBox<&CInstance::bbox_top>, nullptr};
const BuiltInAccessors BI_bbox_bottom{GetBox<&CInstance::bbox_bottom>, nullptr};
const BuiltInAccessors BI_sprite_index{GV_sprite_index, SV_sprite_index};
const BuiltInAccessors BI_image_index = FloatField<&CInstance::image_index>;
const BuiltInAccessors BI_image_single{GV_image_single, SV_image_single};
const BuiltInAccessors BI_image_number{GV_image_number, nullptr};
// Width and x offset use the horizontal scale, height and y offset the vertical one. They change
// only through the sprite or its scale, hence no setters.
const BuiltInAccessors BI_sprite_width{GetSpriteMeasure<&CSprite::width, &CInstance::image_xscale>, nullptr};
const BuiltInAccessors BI_sprite_height{GetSpriteMeasure<&CSprite::height, &CInstance::image_yscale>, nullptr};
const BuiltInAccessors BI_sprite_xoffset{GetSpriteMeasure<&CSprite::xOrigin, &CInstance::image_xscale>, nullptr};
const BuiltInAccessors BI_sprite_yoffset{GetSpriteMeasure<&CSprite::yOrigin, &CInstance::image_yscale>, nullptr};
const BuiltInAccessors BI_image_xscale = FloatProperty<&CInstance::image_xscale, &CInstance::SetImageXScale>;
const BuiltInAccessors BI_image_yscale = FloatProperty<&CInstance::image_yscale, &CInstance::SetImageYScale>;
const BuiltInAccessors BI_image_angle = FloatProperty<&CInstance::image_angle, &CInstance::SetImageAngle>;
const BuiltInAccessors BI_image_alpha{GetFloat<&CInstance::image_alpha>, SV_image_alpha};
const BuiltInAccessors BI_image_blend{GV_image_blend, SV_image_blend};
const BuiltInAccessors BI_image_speed = FloatField<&CInstance::image_speed>;
const BuiltInAccessors BI_mask_index{GV_mask_index, SV_mask_index};
// -1 stands for no path, because 0 would name a real index. The other path fields read 0 without a
// record.
const BuiltInAccessors BI_path_index{GetPath<&PathTimelineState::path_index, -1>, nullptr};
const BuiltInAccessors BI_path_position{GetPath<&PathTimelineState::path_position, 0>, SV_path_position};
const BuiltInAccessors BI_path_positionprevious{
    GetPath<&PathTimelineState::path_positionprevious, 0>, SV_path_positionprevious};
const BuiltInAccessors BI_path_speed = PathFloat<&PathTimelineState::path_speed, 0>;
const BuiltInAccessors BI_path_scale = PathFloat<&PathTimelineState::path_scale, 0>;
const BuiltInAccessors BI_path_orientation = PathFloat<&PathTimelineState::path_orientation, 0>;
const BuiltInAccessors BI_path_endaction{
    GetPath<&PathTimelineState::path_endaction, 0>, SetPathRounded<&PathTimelineState::path_endaction>};
const BuiltInAccessors BI_timeline_index{
    GetPath<&PathTimelineState::timeline_index, -1>, SetPathRounded<&PathTimelineState::timeline_index>};
const BuiltInAccessors BI_timeline_position = PathFloat<&PathTimelineState::timeline_position, -1>;
const BuiltInAccessors BI_timeline_speed = PathFloat<&PathTimelineState::timeline_speed, -1>;
// Running and looping are bits in the instance's flags, not fields of the path record, so writing
// them does not create one.
const BuiltInAccessors BI_timeline_running{
    GetFlag<INSTANCE_FLAG_TIMELINE_RUNNING>, SetFlagRounded<INSTANCE_FLAG_TIMELINE_RUNNING>};
const BuiltInAccessors BI_timeline_loop{
    GetFlag<INSTANCE_FLAG_TIMELINE_LOOP>, SetFlagRounded<INSTANCE_FLAG_TIMELINE_LOOP>};
const BuiltInAccessors BI_async_load{GV_async_load, nullptr};
const BuiltInAccessors BI_event_data{GV_event_data, nullptr};
const BuiltInAccessors BI_iap_data{GV_iap_data, nullptr};
const BuiltInAccessors BI_display_aa{GV_display_aa, nullptr};
const BuiltInAccessors BI_delta_time{GV_delta_time, nullptr};
const BuiltInAccessors BI_webgl_enabled{GV_webgl_enabled, nullptr};
const BuiltInAccessors BI_layer{GV_layer, SV_layer};
const BuiltInAccessors BI_in_sequence{GetFlag<INSTANCE_FLAG_IN_SEQUENCE>, nullptr};
const BuiltInAccessors BI_sequence_instance{GV_sequence_instance, nullptr};
// Writable, unlike in_sequence above, which can only be read.
const BuiltInAccessors BI_drawn_by_sequence{GetFlag<INSTANCE_FLAG_DRAWN_BY_SEQUENCE>, SV_drawn_by_sequence};
