/*
 * Rebuilds instances and their values from the bytes of a saved rollback state. ReadRecord
 * restores an instance's fixed fields and then its variables; ReadVariables and ReadValue call
 * each other down through arrays, objects and methods. Reads must follow the stream's order
 * exactly, so the variables of an object that could not be made are still read and dropped.
 * m_references maps stream ids to objects already made, so shared and circular links come back as
 * one object, and m_fixups holds links to instances that do not exist yet, for
 * ResolveInstanceFixups to fill in at the end.
 */
#include "Files/Rollback/Rollback_Deserializer.h"

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Buffer/Buffer_FieldRun.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/WorldFunction/Function_Method.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Fields.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Stream.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

// Flags that say where the live instance sits in the runtime's lists: they stay the live one's.
constexpr uint32_t KEPT_FLAGS = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE
    | INSTANCE_FLAG_IN_DEACTIVATED_LIST | INSTANCE_FLAG_OBJECT_CHANGED;
constexpr uint64_t INSTANCE_REFERENCE_TAG = 0x7FF8000000000000ull;
// The least a variable entry takes: its slot and a kind word.
constexpr int VARIABLE_ENTRY_BYTES = 8;
// The least an array element or a curve point takes.
constexpr int ELEMENT_BYTES = 4;
// Six floats of four bytes each, as ReadCurvePoint reads them.
constexpr int CURVE_POINT_BYTES = 24;
// A channel's name, type, iterations and point count.
constexpr int CURVE_CHANNEL_BYTES = 13;

void SetNullObject(RValue* out) { RValue::SetObject(out, nullptr); }

void SetObjectOf(RValue* out, WZObjectBase* object, WZObjectBase* container)
{
    RValue::SetObject(out, object);
    GC_WriteBarrier(container, object);
}

// A value that holds no array: where the stream gives none that can be read.
void SetMissingArray(RValue* out)
{
    out->FreeOwned();
    out->pRefArray = nullptr;
    out->flags = 0;
    out->kind = VALUE_ARRAY;
}

// A real or a bool, what most values of a game are, read as the general path reads it but from
// its bytes at once; false, with nothing read, for any other value or where the bytes are not there.
bool ReadNumber(BufferCheckedReader& read, RValue* out)
{
    constexpr size_t NUMBER_BYTES = sizeof(uint32_t) + sizeof(double);
    // Peeks 12 bytes, the kind word and a double, and takes them only once the kind fits, so on
    // false the general path in ReadValue finds the stream unmoved. A bool is stored as a double
    // as well.
    const uint8_t* bytes = read.PeekFieldBytes(NUMBER_BYTES);
    if (bytes == nullptr)
        return false;
    uint32_t kindWord;
    std::memcpy(&kindWord, bytes, sizeof kindWord);
    if ((kindWord & KIND_MASK) != VALUE_REAL && (kindWord & KIND_MASK) != VALUE_BOOL)
        return false;
    read.TakeFieldBytes(NUMBER_BYTES);
    out->FreeOwned();
    out->flags = 0;
    std::memcpy(&out->val, bytes + sizeof kindWord, sizeof out->val);
    out->kind = kindWord;
    return true;
}

// Scoped nesting level; refused past the limit.
class NestingGuard {
public:
    // Counts up on entry and down on destruction, so each return from ReadValue restores the
    // level.
    explicit NestingGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingGuard() { --m_depth; }
    // A copy would count down a second time.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool TooDeep() const { return m_depth > ROLLBACK_MAX_NESTING; }

private:
    int& m_depth;
};

}  // namespace

// The ids translate instance references: with {100001, 100005} a stored 1 becomes 100005. With an
// empty list stored ids are used unchanged.
RollbackDeserializer::RollbackDeserializer(std::vector<int32_t> instanceIds) : m_instanceIds(std::move(instanceIds)) { }

// ---- Instances ----

bool RollbackDeserializer::ReadRecord(BufferCheckedReader& read, CInstance* target, bool setObject, bool joinObjectLists)
{
    BufferFieldRunReader run(read, INSTANCE_FIXED_FIELD_BYTES);
    const uint32_t flags = run.U32();
    const int32_t objectIndex = run.S32();
    // Tested before the target is touched, so a record that fails here leaves it as it was.
    if (!read.ok)
        return false;
    if (setObject) {
        if (!Object_Exists(objectIndex))
            return false;
        target->SetObjectIndex(objectIndex, joinObjectLists && (flags & INSTANCE_FLAG_DEACTIVATED) == 0);
    }
    // Placement bits come from the live instance and the rest from the record, so a restore does
    // not claim a list membership that the runtime has not set up.
    target->flags = (flags & ~KEPT_FLAGS) | (target->flags & KEPT_FLAGS);
    target->sprite_index = run.S32();
    target->sequenceHead = run.F32();
    target->sequenceHeadPrevious = run.F32();
    target->sequenceDirection = run.F32();
    const InstanceFloatFields fields = Instance_FloatFields(target);
    for (float* field : fields.image)
        *field = run.F32();
    target->image_blend = run.U32();
    target->mask_index = run.S32();
    target->depth = run.F32();
    for (float* field : fields.motion)
        *field = run.F32();
    for (float* field : fields.box)
        *field = run.F32();
    // This separate value decides persistence, whatever the bit in the flags word said.
    if (run.Bool())
        target->flags |= INSTANCE_FLAG_PERSISTENT;
    else
        target->flags &= ~INSTANCE_FLAG_PERSISTENT;
    for (int32_t& alarm : target->alarm)
        alarm = run.S32();
    if (run.Bool()) {
        PathTimelineState path = target->Path();
        PathState_Read(read, path);
        target->Path() = path;
        target->SetPathPosition(path.path_position);
        target->SetPathPositionPrevious(path.path_positionprevious);
    }
    target->mouseOver = static_cast<uint16_t>(read.S16());
    target->lastFrameCount = read.F32();
    // With setObject the target's variables are left as they are; otherwise those it already holds
    // are unset first, and ReadVariables fills in the ones in the record.
    if (!setObject)
        ForgetVariables(target);
    return read.ok && ReadVariables(read, target, target);
}

void RollbackDeserializer::ResolveInstanceFixups()
{
    // Call this after all instances of the state exist. A found instance is written into the
    // waiting slot; for one still missing the slot keeps the null that ReadObject put there.
    for (InstanceFixup& fixup : m_fixups) {
        if (CInstance* instance = Instance_FindById(fixup.id)) {
            SetObjectOf(fixup.slot, instance, fixup.container);
            continue;
        }
        Error_Raise("Couldn't find instance %d of object %d (%s) referenced in rollback data.", fixup.id,
            fixup.objectIndex, Object_GetName(fixup.objectIndex));
    }
    m_fixups.clear();
}

// A variable made after the saved frame must not outlive the load: the state is the record's alone.
void RollbackDeserializer::ForgetVariables(CInstance* target)
{
    if (target->variables == nullptr)
        return;
    for (const VariableMap::Entry entry : *target->variables) {
        // Small keys live in the dense table, the others in the map entry: with a capacity of 16,
        // key 3 means denseSlots[3] and key 20 the entry's value. A negative key turns into a
        // large unsigned number and so goes to the map.
        const bool dense = target->denseSlots != nullptr && static_cast<uint32_t>(entry.key) < target->denseCapacity;
        RValue* value = dense ? &target->denseSlots[entry.key] : entry.value;
        value->FreeOwned();
        value->v64 = 0;
        value->kind = VALUE_UNSET;
    }
}

// ---- Values ----

bool RollbackDeserializer::ReadValue(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out)
{
    // The quick path has no guard of its own, so it tests the limit here. The guard would raise
    // m_depth by one and refuse above the maximum, which is the same as asking for m_depth below
    // it now.
    if (m_depth < ROLLBACK_MAX_NESTING && ReadNumber(read, out))
        return true;
    out->FreeOwned();
    out->v64 = 0;
    out->flags = 0;
    out->kind = VALUE_UNDEFINED;
    const uint32_t kindWord = read.U32();
    if (!read.ok)
        return false;
    NestingGuard nesting(m_depth);
    if (nesting.TooDeep()) {
        // Marking the reader as failed makes every level above stop too.
        read.ok = false;
        return false;
    }
    switch (kindWord & KIND_MASK) {
    case VALUE_REAL:
    case VALUE_BOOL:
        out->val = read.F64();
        break;
    case VALUE_STRING:
        RValue::SetString(out, read.Text().c_str());
        break;
    case VALUE_PTR:
    case VALUE_INT64:
        out->v64 = static_cast<int64_t>(read.U64());
        break;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        break;
    case VALUE_INT32:
        out->v32 = read.S32();
        break;
    case VALUE_REF: {
        int32_t id = read.S32();
        if (!m_instanceIds.empty()) {
            if (id >= 0 && static_cast<size_t>(id) < m_instanceIds.size())
                id = m_instanceIds[static_cast<size_t>(id)];
            else if (read.ok)
                Error_Raise("Instance mapping is enabled but we tried to deserialise an out of range index. %d is not "
                            "in [0, %d].",
                    id, static_cast<int>(m_instanceIds.size()));
        }
        // The id is sign-extended and joined with the tag bits, so id 5 becomes
        // 0x7FF8000000000005.
        out->v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(id)) | INSTANCE_REFERENCE_TAG);
        break;
    }
    case VALUE_OBJECT:
        if (!ReadObject(read, self, container, out))
            return false;
        break;
    case VALUE_ARRAY:
        if (!ReadArray(read, self, container, out))
            return false;
        break;
    default:
        Error_Raise("Invalid RValue in deserialisation.");
        return read.ok;
    }
    // The whole kind word comes back, its flag bits included.
    out->kind = kindWord;
    return read.ok;
}

bool RollbackDeserializer::ReadArray(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out)
{
    if (ReadReference(read, self, container, out, OBJECT_KIND_ARRAY))
        return read.ok;
    const int32_t length = read.Count(ELEMENT_BYTES);
    RefDynamicArrayOfRValue* array = out->pRefArray;
    // Grown to full length before any item is read, so the item addresses kept in m_fixups do not
    // move while the rest is filled in.
    if (!read.ok || array == nullptr || !Array_Grow(array, length))
        return false;
    for (int32_t i = 0; i < length; ++i) {
        if (!ReadValue(read, self, array, &array->items[i]))
            return false;
    }
    return true;
}

bool RollbackDeserializer::ReadObject(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out)
{
    const int32_t isNull = read.S32();
    if (!read.ok)
        return false;
    if (isNull != 0) {
        SetNullObject(out);
        return true;
    }
    const int32_t kind = read.S32();
    if (kind == OBJECT_KIND_INSTANCE) {
        const int32_t id = read.S32();
        const int32_t objectIndex = read.S32();
        // The id -1 stands for the instance being read; its object index is read all the same to
        // keep the stream in step.
        if (id == -1) {
            SetObjectOf(out, self, container);
            return read.ok;
        }
        CInstance* instance = Instance_FindById(id);
        SetObjectOf(out, instance, container);
        // The instance may come later in the stream, so the null slot is noted for
        // ResolveInstanceFixups. A dropped value gets no fixup, since its slot is gone by then.
        if (instance == nullptr && read.ok && m_discarding == 0) {
            InstanceFixup fixup{out, container, id, objectIndex, {}};
            if (container != nullptr && container->objectKind == OBJECT_KIND_ARRAY) {
                auto* array = static_cast<RefDynamicArrayOfRValue*>(container);
                // The fixup points into this array, which is reference-counted; the extra count
                // keeps its items alive until the slot is filled.
                Array_IncRef(array);
                fixup.holder.pRefArray = array;
                fixup.holder.kind = VALUE_ARRAY;
            }
            m_fixups.push_back(std::move(fixup));
        }
        return read.ok;
    }
    if (ReadReference(read, self, container, out, kind))
        return read.ok;
    // Null if the object could not be made; its variables are then read and thrown away so that
    // the next value starts at the right place.
    WZObjectBase* object = out->Kind() == VALUE_OBJECT ? out->pObj : nullptr;
    if (object != nullptr) {
        switch (object->objectKind) {
        case OBJECT_KIND_ANIM_CURVE:
            ReadCurve(read, static_cast<CAnimCurve*>(object));
            break;
        case OBJECT_KIND_ANIM_CURVE_CHANNEL:
            ReadCurveChannel(read, static_cast<CAnimCurveChannel*>(object));
            break;
        case OBJECT_KIND_CURVE_POINT:
            ReadCurvePoint(read, static_cast<CCurvePoint*>(object));
            break;
        default:
            break;
        }
    }
    return read.ok && ReadVariables(read, self, object);
}

// True means the value is finished, or the reader has failed; false means a new object or array
// was made, or tried, and its contents follow in the stream. Both callers depend on this to know
// whether to read on.
bool RollbackDeserializer::ReadReference(
    BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out, int32_t objectKind)
{
    const bool wantsArray = objectKind == OBJECT_KIND_ARRAY;
    const uint8_t referenceKind = read.U8();
    if (!read.ok)
        return true;
    switch (referenceKind) {
    case REFERENCE_FIRST: {
        const int32_t id = read.S32();
        if (!read.ok)
            return true;
        // A method can only be made from the function index in the stream, so it has a reader of
        // its own.
        if (objectKind == OBJECT_KIND_METHOD)
            ReadMethod(read, self, container, out);
        else
            CreateObjectOfKind(out, objectKind, container);
        // Registered before the variables or items are read, so a struct with a member that points
        // back to it finds itself: the first mention stores id 7, and the member's
        // REFERENCE_WRITTEN 7 gets the same object.
        m_references[id] = *out;
        return false;
    }
    case REFERENCE_WRITTEN: {
        const int32_t id = read.S32();
        const auto found = m_references.find(id);
        const bool fits = found != m_references.end() && found->second.Kind() == (wantsArray ? VALUE_ARRAY : VALUE_OBJECT);
        if (fits) {
            *out = found->second;
            if (!wantsArray)
                GC_WriteBarrier(container, out->pObj);
        } else {
            if (read.ok)
                Error_Raise("RefID %d has no object (malformed input?).", id);
            wantsArray ? SetMissingArray(out) : SetNullObject(out);
        }
        return true;
    }
    case REFERENCE_SELF:
        if (wantsArray) {
            Error_Raise("Invalid ReferenceKind %d (malformed input?).", referenceKind);
            SetMissingArray(out);
        } else {
            SetObjectOf(out, self, container);
        }
        return true;
    // No id is stored, so nothing later in the stream can refer to this object.
    case REFERENCE_NEW_UNNAMED:
        CreateObjectOfKind(out, objectKind, container);
        return false;
    default:
        Error_Raise("Invalid ReferenceKind %d (malformed input?).", referenceKind);
        wantsArray ? SetMissingArray(out) : SetNullObject(out);
        return true;
    }
}

void RollbackDeserializer::CreateObjectOfKind(RValue* out, int32_t objectKind, WZObjectBase* container)
{
    switch (objectKind) {
    case OBJECT_KIND_STRUCT: {
        RValue::SetObject(out, WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
        Struct_Init(out);
        out->pObj->classText = "___struct___";
        GC_WriteBarrier(container, out->pObj);
        return;
    }
    case OBJECT_KIND_ARRAY:
        out->FreeOwned();
        out->pRefArray = Array_Create();
        out->flags = 0;
        out->kind = VALUE_ARRAY;
        return;
    case OBJECT_KIND_ANIM_CURVE:
        SetObjectOf(out, AnimCurveManager::CreateCurve(), container);
        return;
    case OBJECT_KIND_ANIM_CURVE_CHANNEL:
        SetObjectOf(out, new CAnimCurveChannel(), container);
        return;
    case OBJECT_KIND_CURVE_POINT:
        SetObjectOf(out, new CCurvePoint(), container);
        return;
    default:
        Error_Raise("No idea how to create OBJECT_KIND=%d.", objectKind);
        SetNullObject(out);
    }
}

void RollbackDeserializer::ReadMethod(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out)
{
    const int32_t functionIndex = read.S32();
    RValue method;
    if (read.ok) {
        RValue arguments[2];
        // The container serves as the first self; it is replaced or removed below by what the
        // stream says.
        if (container != nullptr)
            RValue::SetObject(&arguments[0], container);
        else
            arguments[0].kind = VALUE_UNDEFINED;
        arguments[1] = functionIndex;
        F_Method(method, self, nullptr, 2, arguments);
    }
    auto* made = method.Kind() == VALUE_OBJECT && method.pObj != nullptr && method.pObj->objectKind == OBJECT_KIND_METHOD
        ? static_cast<CScriptRef*>(method.pObj)
        : nullptr;
    SetObjectOf(out, made, container);
    // Read even when no method was made, since the flag and any bound value are in the stream
    // either way.
    const bool bound = read.Bool();
    if (made == nullptr) {
        if (bound)
            ReadDropped(read, self);
        return;
    }
    if (bound) {
        ReadValue(read, self, made, &made->boundSelf);
    } else {
        made->boundSelf.FreeOwned();
        made->boundSelf.v64 = 0;
        made->boundSelf.kind = VALUE_UNSET;
    }
}

bool RollbackDeserializer::ReadVariables(BufferCheckedReader& read, CInstance* self, WZObjectBase* object)
{
    const int32_t count = read.Count(VARIABLE_ENTRY_BYTES);
    for (int32_t i = 0; i < count && read.ok; ++i) {
        const int32_t slot = read.S32();
        if (!read.ok)
            return false;
        if (object == nullptr) {
            if (!ReadDropped(read, self))
                return false;
            continue;
        }
        RValue* variable = object->OwnVariable(slot);
        variable->FreeOwned();
        variable->v64 = 0;
        variable->kind = VALUE_UNDEFINED;
        // Nested reads allocate and may start a collection while little but this local pointer
        // refers to the object, so it is rooted. The root is removed before the result is tested,
        // which keeps the roots balanced on failure.
        GC_PushTempRoot(object);
        const bool done = ReadValue(read, self, object, variable);
        GC_PopTempRoots(1);
        if (!done)
            return false;
    }
    return read.ok;
}

bool RollbackDeserializer::ReadDropped(BufferCheckedReader& read, CInstance* self)
{
    RValue dropped;
    // Tells ReadObject at any depth below that the slots are temporary. A counter and not a flag,
    // because dropped values nest.
    ++m_discarding;
    const bool done = ReadValue(read, self, nullptr, &dropped);
    --m_discarding;
    return done;
}

// ---- Curves ----

void RollbackDeserializer::ReadCurve(BufferCheckedReader& read, CAnimCurve* curve)
{
    curve->name.Set(read.Text().c_str());
    const int32_t count = read.Count(CURVE_CHANNEL_BYTES);
    curve->fromGameData = read.Bool();
    std::vector<CAnimCurveChannel*> channels;
    for (int32_t i = 0; i < count && read.ok; ++i) {
        // Channels inside a curve carry no reference byte, unlike a channel read as a value of its
        // own through ReadObject.
        auto* channel = new CAnimCurveChannel();
        ReadCurveChannel(read, channel);
        channels.push_back(channel);
    }
    // After a failure the curve still receives the channels read so far.
    curve->SetChannels(std::move(channels));
}

void RollbackDeserializer::ReadCurveChannel(BufferCheckedReader& read, CAnimCurveChannel* channel)
{
    channel->name.Set(read.Text().c_str());
    channel->type = read.S32();
    channel->iterations = read.S32();
    const int32_t count = read.Count(CURVE_POINT_BYTES);
    std::vector<CCurvePoint*> points;
    for (int32_t i = 0; i < count && read.ok; ++i) {
        auto* point = new CCurvePoint();
        ReadCurvePoint(read, point);
        points.push_back(point);
    }
    channel->SetPoints(std::move(points));
}

void RollbackDeserializer::ReadCurvePoint(BufferCheckedReader& read, CCurvePoint* point)
{
    // The order of the list is the order in the stream.
    for (float* field : {&point->posx, &point->value, &point->inX, &point->inY, &point->outX, &point->outY})
        *field = read.F32();
}
