#include "Files/Rollback/Rollback_Serializer.h"

#include <cstring>

#include "Files/Base/ScriptRef.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Array.h"
#include "Files/Code/Error.h"
#include "Files/Function/Function_Method.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Fields.h"
#include "Files/Rollback/Rollback_Stream.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/TimeLine/AnimCurve.h"

namespace {

// Flags that describe where the live instance sits, never what the state holds.
constexpr uint32_t UNSAVED_FLAGS = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE;

// Reserves an s32 and later stores a count there.
class CountPatch {
public:
    explicit CountPatch(BufferTypedWriter& write) : m_buffer(write.buffer), m_position(write.buffer->position)
    {
        write.S32(0);
    }
    void Set(int32_t count) { std::memcpy(m_buffer->data + m_position, &count, sizeof count); }

private:
    IBuffer* m_buffer;
    int32_t m_position;
};

const char* TextOf(const SequenceText& text) { return text.Get() != nullptr ? text.Get() : ""; }

}  // namespace

RollbackSerializer::RollbackSerializer(const std::vector<CInstance*>& instances)
{
    for (CInstance* instance : instances)
        m_positions.try_emplace(instance->id, static_cast<int32_t>(m_positions.size()));
}

bool RollbackSerializer::WriteInstance(IBuffer* buffer, CInstance* instance)
{
    if ((instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0)
        Compute_BoundingBox(instance);
    BufferTypedWriter write{buffer};
    write.U32(instance->flags & ~UNSAVED_FLAGS);
    write.S32(instance->object_index);
    write.S32(instance->sprite_index);
    write.F32(instance->sequenceHead);
    write.F32(instance->sequenceHeadPrevious);
    write.F32(instance->sequenceDirection);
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
    write.Bool((instance->flags & INSTANCE_FLAG_PERSISTENT) != 0);
    for (int32_t alarm : instance->alarm)
        write.S32(alarm);
    write.Bool(instance->pathState != nullptr);
    if (instance->pathState != nullptr)
        PathState_Write(*instance->pathState, write);
    write.S16(static_cast<int16_t>(instance->mouseOver));
    write.F32(instance->lastFrameCount);
    return WriteVariables(write, instance, instance);
}

bool RollbackSerializer::WriteValue(IBuffer* buffer, CInstance* self, const RValue* value)
{
    BufferTypedWriter write{buffer};
    return WriteValueAt(write, self, value);
}

bool RollbackSerializer::WriteValueAt(BufferTypedWriter& write, CInstance* self, const RValue* value)
{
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
    const auto id = static_cast<int32_t>(value->v64);
    if (m_positions.empty()) {
        write.U32(value->kind);
        write.S32(id);
        return;
    }
    const auto found = m_positions.find(id);
    if (found == m_positions.end()) {
        write.U32(VALUE_UNDEFINED);
        return;
    }
    write.U32(value->kind);
    write.S32(found->second);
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
    if (m_depth >= ROLLBACK_MAX_NESTING)
        return false;
    ++m_depth;
    write.S32(array->length);
    bool written = true;
    for (int32_t i = 0; i < array->length && written; ++i)
        written = WriteValueAt(write, self, &array->items[i]);
    --m_depth;
    return written;
}

bool RollbackSerializer::WriteObject(BufferTypedWriter& write, CInstance* self, WZObjectBase* object)
{
    write.S32(object == nullptr ? 1 : 0);
    if (object == nullptr)
        return true;
    write.S32(object->objectKind);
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
    CountPatch count(write);
    // A list per nesting level, kept for the next object of that level.
    if (m_variables.size() <= static_cast<size_t>(m_depth))
        m_variables.resize(static_cast<size_t>(m_depth) + 1);
    std::vector<RollbackVariable>& variables = m_variables[static_cast<size_t>(m_depth)];
    Rollback_SetVariables(object, &variables);
    for (const RollbackVariable& variable : variables) {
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
    for (float value : {point->posx, point->value, point->inX, point->inY, point->outX, point->outY})
        write.F32(value);
}
