/*
 * Encodes instances and values depth first into the caller's buffer. WriteInstance lays down a
 * fixed block, the optional path state and the variable list; variable values go through
 * WriteValueAt, which the array and object writers call again for what they contain. One
 * serializer has to write a whole section, because the reference table and the next reference id
 * carry over between calls, so an array shared by two instances is written once. A false result
 * starts at a nesting check, passes up through the callers and leaves a partly written buffer.
 */
#include "Files/Rollback/Rollback_Serializer.h"

#include <cstring>

#include "Files/Base/ScriptRef.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Fields.h"
#include "Files/Rollback/Rollback_Stream.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/WorldFunction/Function_Method.h"

namespace {

// Flags that describe where the live instance sits, never what the state holds.
constexpr uint32_t UNSAVED_FLAGS = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE;

// Reserves an s32 and later stores a count there.
class CountPatch {
public:
    // The position is taken before the placeholder is written, so it points at the placeholder
    // itself.
    explicit CountPatch(BufferTypedWriter& write) : m_buffer(write.buffer), m_position(write.buffer->position)
    {
        write.S32(0);
    }
    // The address is worked out from the offset only now, because a growing buffer may have moved
    // its storage since the constructor ran. The buffer's own position is left alone.
    void Set(int32_t count) { std::memcpy(m_buffer->data + m_position, &count, sizeof count); }

private:
    IBuffer* m_buffer;
    int32_t m_position;
};

// An instance record's fields before its path state, in stream order.
struct InstanceRecordHead {
    uint32_t flags;
    int32_t object;
    int32_t sprite;
    float playhead[3];
    float image[IMAGE_FIELDS];
    uint32_t blend;
    int32_t mask;
    float depth;
    float motion[MOTION_FIELDS];
    float box[BOX_FIELDS];
    int32_t persistent;
    int32_t alarm[INSTANCE_ALARM_COUNT];
    int32_t hasPathState;
};
// The members are all four bytes wide, so there is no padding and the struct can be written as
// plain words. A field added here without changing the constant stops the build.
static_assert(sizeof(InstanceRecordHead) == INSTANCE_FIXED_FIELD_BYTES);

// A variable entry holding a real or a bool, as its s32 slot, u32 kind word and f64 are stored in a
// buffer that takes fields as their bytes.
#pragma pack(push, 1)
struct NumberEntry {
    int32_t slot;
    uint32_t kind;
    double value;
};
#pragma pack(pop)
static_assert(sizeof(NumberEntry) == 16);

bool IsNumber(const RValue* value) { return value->Kind() == VALUE_REAL || value->Kind() == VALUE_BOOL; }

// A name without text is written as an empty string, so the writer is not handed a null pointer.
const char* TextOf(const SequenceText& text) { return text.Get() != nullptr ? text.Get() : ""; }

}  // namespace

// Used() is read before the insertion, so positions count up from 0: instances with ids 100 and
// 104 get 0 and 1. An id that is already in the table keeps its first position.
RollbackSerializer::RollbackSerializer(const std::vector<CInstance*>& instances)
    : m_positions(static_cast<int>(instances.size()) * 2)
{
    for (CInstance* instance : instances) {
        if (m_positions.Find(instance->id) == nullptr)
            m_positions.Insert(instance->id, m_positions.Used());
    }
}

bool RollbackSerializer::WriteInstance(IBuffer* buffer, CInstance* instance)
{
    // The box is part of the record, so a stale one is recomputed first. This updates the live
    // instance as well: saving is not purely a read.
    if ((instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0)
        Compute_BoundingBox(instance);
    InstanceRecordHead head;
    head.flags = instance->flags & ~UNSAVED_FLAGS;
    head.object = instance->object_index;
    head.sprite = instance->sprite_index;
    head.playhead[0] = instance->sequenceHead;
    head.playhead[1] = instance->sequenceHeadPrevious;
    head.playhead[2] = instance->sequenceDirection;
    const InstanceFloatFields fields = Instance_FloatFields(instance);
    for (int k = 0; k < IMAGE_FIELDS; ++k)
        head.image[k] = *fields.image[k];
    head.blend = instance->image_blend;
    head.mask = instance->mask_index;
    head.depth = instance->depth;
    for (int k = 0; k < MOTION_FIELDS; ++k)
        head.motion[k] = *fields.motion[k];
    for (int k = 0; k < BOX_FIELDS; ++k)
        head.box[k] = *fields.box[k];
    head.persistent = (instance->flags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0;
    std::memcpy(head.alarm, instance->alarm, sizeof head.alarm);
    // Tells the reader whether a path state block follows the head. The block has no marker of its
    // own.
    head.hasPathState = instance->pathState != nullptr ? 1 : 0;
    BufferTypedWriter write{buffer};
    write.Words(head);
    if (instance->pathState != nullptr)
        PathState_Write(*instance->pathState, write);
    write.S16(static_cast<int16_t>(instance->mouseOver));
    write.F32(instance->lastFrameCount);
    // The instance is both the owner of the variables and the self against which nested values are
    // compared.
    return WriteVariables(write, instance, instance);
}

// With a null self no object is taken for the instance being written, since null arrays and
// objects are dealt with before that comparison.
bool RollbackSerializer::WriteValue(IBuffer* buffer, CInstance* self, const RValue* value)
{
    BufferTypedWriter write{buffer};
    return WriteValueAt(write, self, value);
}

bool RollbackSerializer::WriteValueAt(BufferTypedWriter& write, CInstance* self, const RValue* value)
{
    // References are handled before the common kind word is written, because a reference to an
    // instance outside the section needs a different kind word.
    if (value->Kind() == VALUE_REF) {
        WriteInstanceReference(write, value);
        return true;
    }
    write.U32(value->kind);
    switch (value->Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        write.F64(value->val);
        return true;
    case VALUE_STRING:
        write.Text(RValue::GetText(value));
        return true;
    case VALUE_ARRAY:
        return WriteArray(write, self, value);
    case VALUE_PTR:
    case VALUE_INT64:
        write.U64(static_cast<uint64_t>(value->v64));
        return true;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_OBJECT:
        return WriteObject(write, self, value->pObj);
    case VALUE_INT32:
        write.S32(value->v32);
        return true;
    default:
        Error_Raise("Can't serialize RValue with kind=%d (%s).", static_cast<int>(value->kind), RValue::KindName(value));
        return true;
    }
}

void RollbackSerializer::WriteInstanceReference(BufferTypedWriter& write, const RValue* value)
{
    // The id is the low 32 bits of the reference; the bits above it are dropped. With ids 100 and
    // 104 in the section, a reference to 104 is stored as 1, and one to 300 as undefined with no
    // payload.
    const auto id = static_cast<int32_t>(value->v64);
    if (m_positions.Used() == 0) {
        write.U32(value->kind);
        write.S32(id);
        return;
    }
    const auto* found = m_positions.Find(id);
    if (found == nullptr) {
        write.U32(VALUE_UNDEFINED);
        return;
    }
    write.U32(value->kind);
    write.S32(found->value);
}

bool RollbackSerializer::WriteArray(BufferTypedWriter& write, CInstance* self, const RValue* value)
{
    const RefDynamicArrayOfRValue* array = value->pRefArray;
    if (array == nullptr) {
        write.U8(REFERENCE_NEW_UNNAMED);
        write.S32(0);
        return true;
    }
    if (WriteReference(write, self, array))
        return true;
    // The check comes after the reference header, so on failure the header is already in the
    // buffer. Here m_depth has not been raised yet and needs no undoing.
    if (m_depth >= ROLLBACK_MAX_NESTING)
        return false;
    ++m_depth;
    write.S32(array->length);
    bool written = true;
    for (int32_t i = 0; i < array->length && written; ++i)
        written = WriteValueAt(write, self, &array->items[i]);
    // Runs after a failed element too, which keeps the depth balanced for the callers further up.
    --m_depth;
    return written;
}

bool RollbackSerializer::WriteObject(BufferTypedWriter& write, CInstance* self, WZObjectBase* object)
{
    write.S32(object == nullptr ? 1 : 0);
    if (object == nullptr)
        return true;
    write.S32(object->objectKind);
    // Instances leave before the reference table is consulted, so they take no reference id and
    // their variables are not followed from here. This also ends cycles that run through an
    // instance.
    if (object->objectKind == OBJECT_KIND_INSTANCE) {
        auto* instance = static_cast<CInstance*>(object);
        write.S32(instance == self ? -1 : instance->id);
        write.S32(instance->object_index);
        return true;
    }
    if (WriteReference(write, self, object))
        return true;
    if (m_depth >= ROLLBACK_MAX_NESTING)
        return false;
    ++m_depth;
    bool written = true;
    switch (object->objectKind) {
    case OBJECT_KIND_METHOD: {
        auto* method = static_cast<CScriptRef*>(object);
        write.S32(Method_GetIndex(method));
        // An unset bound self writes only the false flag; otherwise a full value follows, one
        // nesting level deeper than the method.
        const bool bound = method->boundSelf.kind != VALUE_UNSET;
        write.Bool(bound);
        if (bound)
            written = WriteValueAt(write, self, &method->boundSelf);
        break;
    }
    case OBJECT_KIND_ANIM_CURVE: {
        auto* curve = static_cast<CAnimCurve*>(object);
        write.Text(TextOf(curve->name));
        write.S32(static_cast<int32_t>(curve->channels.size()));
        write.Bool(curve->fromGameData);
        // Channels and their points are written in place, without reference headers, so they get
        // no reference ids on this path.
        for (CAnimCurveChannel* channel : curve->channels)
            WriteCurveChannel(write, channel);
        break;
    }
    case OBJECT_KIND_ANIM_CURVE_CHANNEL:
        WriteCurveChannel(write, static_cast<CAnimCurveChannel*>(object));
        break;
    case OBJECT_KIND_CURVE_POINT:
        WriteCurvePoint(write, static_cast<CCurvePoint*>(object));
        break;
    default:
        break;
    }
    // Every object kind that gets this far ends with its variable list, and a plain struct
    // consists of nothing else. The list is skipped if the bound self failed.
    written = written && WriteVariables(write, self, object);
    --m_depth;
    return written;
}

bool RollbackSerializer::WriteReference(BufferTypedWriter& write, CInstance* self, const void* object)
{
    if (object == self) {
        write.U8(REFERENCE_SELF);
        return true;
    }
    // The object is registered before its content is written, so a cycle ends: an array that holds
    // itself is written as first occurrence 0, and its inner element as written before, 0. Ids are
    // handed out in stream order, and the counter moves only for a new object.
    const auto [entry, first] = m_references.try_emplace(object, m_nextReference);
    if (!first) {
        write.U8(REFERENCE_WRITTEN);
        write.S32(entry->second);
        return true;
    }
    write.U8(REFERENCE_FIRST);
    write.S32(m_nextReference++);
    return false;
}

bool RollbackSerializer::WriteVariables(BufferTypedWriter& write, CInstance* self, const WZObjectBase* object)
{
    // The count stays 0 if a value fails, since the early return below skips the patch.
    CountPatch count(write);
    // A list per nesting level, kept for the next object of that level.
    if (m_variables.size() <= static_cast<size_t>(m_depth))
        m_variables.resize(static_cast<size_t>(m_depth) + 1);
    // Indexed by depth: an instance's own variables use list 0, and a struct inside an array of
    // that instance uses list 2, because the array raises the depth as well.
    std::vector<RollbackVariable>& variables = m_variables[static_cast<size_t>(m_depth)];
    Rollback_SetVariables(object, &variables);
    for (const RollbackVariable& variable : variables) {
        // A number, what most variables of a game hold, goes with its slot in one copy.
        if (IsNumber(variable.value) && write.TakesFieldsAsBytes()) {
            // Has to give the same 16 bytes as the general path below: slot 4, kind 4, number 8.
            // The reader cannot tell which path wrote an entry.
            const NumberEntry entry{variable.slot, variable.value->kind, variable.value->val};
            write.Bytes(&entry, sizeof entry);
            continue;
        }
        write.S32(variable.slot);
        if (!WriteValueAt(write, self, variable.value))
            return false;
    }
    count.Set(static_cast<int32_t>(variables.size()));
    return true;
}

void RollbackSerializer::WriteCurveChannel(BufferTypedWriter& write, CAnimCurveChannel* channel)
{
    write.Text(TextOf(channel->name));
    write.S32(channel->type);
    write.S32(channel->iterations);
    write.S32(static_cast<int32_t>(channel->points.size()));
    for (const CCurvePoint* point : channel->points)
        WriteCurvePoint(write, point);
}

void RollbackSerializer::WriteCurvePoint(BufferTypedWriter& write, const CCurvePoint* point)
{
    // Six floats, 24 bytes a point, in an order the reader has to follow, since nothing in the
    // stream names them.
    for (float value : {point->posx, point->value, point->inX, point->inY, point->outX, point->outY})
        write.F32(value);
}
