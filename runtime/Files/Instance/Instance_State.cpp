/*
 * Moves one instance between the live world and a save record that is a bare run of values with no
 * field names. The writer, InstanceState_Read and the InstanceState layout therefore have to agree
 * on order and width: a field added to one must be added to the others at the same place. Data
 * flows from instance to buffer, from buffer to InstanceState, and from there to an instance. The
 * last step has no way to fail, so it relies on the state having been accepted by the reading
 * step.
 */
#include "Files/Instance/Instance_State.h"

#include <algorithm>
#include <climits>

#include "Files/Base/ObjectVariableMap.h"
#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Fields.h"
#include "Files/Object/Object_Main.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// A slot id names an instance variable that the name tables know.
bool KnownSlot(int32_t id)
{
    // Every unknown id answers the same name text.
    static const char* const unknown = Variable_GetName(INT_MAX);
    // Compares the pointers, not the characters, so it depends on the lookup handing back one
    // shared text for unknown ids.
    return id >= VARIABLE_USER_SLOT_BASE && Variable_GetName(id) != unknown;
}

// Where the instance sits (on a layer, in the collision tree, in a deactivated list) is the reading
// instance's own, not the saved one's.
constexpr uint32_t KEPT_FLAGS
    = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE | INSTANCE_FLAG_IN_DEACTIVATED_LIST;


}  // namespace

void Instance_WriteState(CInstance* instance, IBuffer* buffer)
{
    // The box is written below from the stored fields, so it has to be brought up to date first.
    Instance_RefreshBoundingBox(instance);
    BufferTypedWriter write{buffer};
    write.S32(instance->id);
    write.U32(instance->flags);
    write.S32(instance->object_index);
    write.S32(instance->sprite_index);
    // These are pointers to the instance's own floats. Instance_ReadState walks the same lists,
    // which keeps the order equal on both sides.
    const InstanceFloatFields fields = Instance_FloatFields(instance);
    for (float* field : fields.image)
        write.F32(*field);
    write.U32(instance->image_blend);
    write.S32(instance->mask_index);
    write.F32(instance->depth);
    for (float* field : fields.motion)
        write.F32(*field);
    for (float* field : fields.box)
        write.F32(*field);
    // Repeats a bit already in the flags word; on reading, this value decides.
    write.Bool((instance->flags & INSTANCE_FLAG_PERSISTENT) != 0);
    for (int32_t alarm : instance->alarm)
        write.S32(alarm);
    write.Bool(instance->pathState != nullptr);
    if (instance->pathState != nullptr)
        PathState_Write(*instance->pathState, write);
    write.S32(instance->layer);
    const VariableMap* map = instance->variables;
    // An instance without a map still writes a count of 0, because the reader expects a count in
    // every record.
    write.S32(map != nullptr ? map->Used() : 0);
    if (map == nullptr)
        return;
    for (const auto& entry : *map) {
        write.S32(entry.key);
        // The unsigned cast also rejects negative keys: -1 becomes 4294967295, which is not below
        // the capacity. A key inside the dense range has its value taken from the dense slot, not
        // from the map entry.
        const bool dense
            = instance->denseSlots != nullptr && static_cast<uint32_t>(entry.key) < instance->denseCapacity;
        RValue::Serialise(dense ? &instance->denseSlots[entry.key] : entry.value, buffer);
    }
}

bool InstanceState_Read(BufferCheckedReader& read, InstanceState* state)
{
    state->id = read.S32();
    state->flags = read.U32();
    state->objectIndex = read.S32();
    state->spriteIndex = read.S32();
    for (float& field : state->image)
        field = read.F32();
    state->blend = read.U32();
    state->maskIndex = read.S32();
    state->depth = read.F32();
    for (float& field : state->motion)
        field = read.F32();
    for (float& field : state->box)
        field = read.F32();
    state->persistent = read.Bool();
    for (int32_t& alarm : state->alarm)
        alarm = read.S32();
    state->hasPath = read.Bool();
    if (state->hasPath)
        PathState_Read(read, state->path);
    state->layer = read.S32();
    // Values are judged only while the reads have succeeded. A failure clears read.ok and is
    // reported by the final return, so the state must not be used unless that is true.
    if (read.ok && (state->id < INSTANCE_ID_FIRST || Object_GetDefinition(state->objectIndex) == nullptr))
        read.ok = false;
    // A variable is at least its slot id and the shortest value (its kind alone).
    const int32_t count = read.Count(8);
    state->variables.resize(static_cast<size_t>(count));
    for (auto& [slot, value] : state->variables) {
        slot = read.S32();
        // Instance_ReadState hands the slot to OwnVariable without a test of its own, so unknown
        // ids have to be stopped here.
        if (read.ok && !KnownSlot(slot))
            read.ok = false;
        read.Value(&value);
    }
    return read.ok;
}

void Instance_ReadState(CInstance* instance, const InstanceState& state, bool joinObjectLists)
{
    instance->id = state.id;
    // The object first: taking it on sets flags and fields from the object, which the record then overrides.
    instance->SetObjectIndex(state.objectIndex, joinObjectLists && (state.flags & INSTANCE_FLAG_DEACTIVATED) == 0);
    // For example, an instance on a layer stays marked so even if the record lacks that bit, and a
    // record with the bit does not mark an instance that is on none.
    instance->flags = (state.flags & ~KEPT_FLAGS) | (instance->flags & KEPT_FLAGS);
    instance->lastFrameCount = -1.0f;
    instance->sprite_index = state.spriteIndex;
    const InstanceFloatFields fields = Instance_FloatFields(instance);
    for (int k = 0; k < IMAGE_FIELDS; ++k)
        *fields.image[k] = state.image[k];
    instance->image_blend = state.blend;
    instance->mask_index = state.maskIndex;
    instance->depth = state.depth;
    for (int k = 0; k < MOTION_FIELDS; ++k)
        *fields.motion[k] = state.motion[k];
    for (int k = 0; k < BOX_FIELDS; ++k)
        *fields.box[k] = state.box[k];
    // Must come after the flags were merged above, or the merge would overwrite it.
    instance->flags
        = state.persistent ? instance->flags | INSTANCE_FLAG_PERSISTENT : instance->flags & ~INSTANCE_FLAG_PERSISTENT;
    std::copy(std::begin(state.alarm), std::end(state.alarm), std::begin(instance->alarm));
    if (state.hasPath) {
        PathTimelineState& path = instance->Path();
        path = state.path;
        // The positions are set after the whole-state copy, which would otherwise replace them.
        instance->SetPathPosition(state.path.path_position);
        instance->SetPathPositionPrevious(state.path.path_positionprevious);
    }
    // Only the layer number is stored; the instance is not linked to that layer here.
    instance->layer = state.layer;
    // Variables are set one by one, so those the record does not list keep their values, and a
    // slot listed twice ends with the later value.
    for (const auto& [slot, value] : state.variables)
        *instance->OwnVariable(slot) = value;
}
