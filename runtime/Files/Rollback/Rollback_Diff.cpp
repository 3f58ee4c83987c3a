/*
 * Compares two saved rollback states and prints to the debug console where they differ.
 * Rollback_DiffStates first looks for the first unequal byte, then reads both byte blocks into
 * detached instances and walks them in pairs by position in the section. Each pair gets its own
 * InstanceDiff, which goes from the plain fields to the path state and then down through
 * variables, arrays, objects and curves, extending a text path on the way. The pairs share one
 * visited set, so an array or object reached twice is compared once and cycles come to an end.
 * Differences are only reported, and the walk goes on wherever the two sides still have the same
 * shape.
 */
#include "Files/Rollback/Rollback_Diff.h"

#include <cinttypes>
#include <cmath>
#include <string>
#include <vector>

#include "Files/Base/ScriptRef.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Fields.h"
#include "Files/Object/Object_Main.h"
#include "Files/Rollback/Rollback_Instances.h"
#include "Files/Rollback/Rollback_Variables.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// Floats differ when unequal or unordered: a NaN always differs.
bool Differs(double a, double b) { return !(a == b); }

// A null text becomes an empty one, because Field builds a std::string from it and that needs a
// real pointer. A null name and an empty name therefore count as equal.
const char* TextOf(const SequenceText& text) { return text.Get() != nullptr ? text.Get() : ""; }

// A state's frame counter, room and instances, read into instances of no room.
struct ReadState {
    // Must stay declared before the reader: members are built in declaration order, and the reader
    // is given this buffer's address.
    Buffer_Standard buffer;
    BufferCheckedReader read;
    uint64_t frame = 0;
    std::vector<CInstance*> instances;

    // Reads in stream order: eight bytes of frame counter, four bytes of room, then the instances.
    // The const_cast only satisfies the buffer's constructor; this code does nothing but read.
    ReadState(const uint8_t* data, int32_t length)
        : buffer(const_cast<uint8_t*>(data), length, buffer_fixed, 1, false), read{&buffer}
    {
        frame = read.U64();
        // The room is read and dropped. It still has to be consumed, or the instances would be
        // read from four bytes too early.
        read.S32();
        Rollback_ReadDetachedInstances(read, &instances);
    }
    ~ReadState() { Rollback_FreeDetachedInstances(&instances); }
    // A copy would hold the same instance pointers and free them a second time, and its reader
    // would still point at the other object's buffer.
    ReadState(const ReadState&) = delete;
    ReadState& operator=(const ReadState&) = delete;
};

// The comparison of one instance pair: every line names the instance's position and object.
class InstanceDiff {
public:
    // The name is kept as a pointer and the visited set as a reference, so both must outlive this
    // object.
    InstanceDiff(RollbackVisitedSet& visited, int position, const char* objectName)
        : m_visited(visited), m_position(position), m_name(objectName)
    {
    }

    void Instances(const CInstance* a, const CInstance* b);

private:
    // The attribute lets the compiler check the arguments against the format. The numbers are 2
    // and 3 because the hidden this pointer counts as argument 1.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Field(const std::string& path, int32_t a, int32_t b)
    {
        if (a != b)
            Line("Instance %d (%s) diff in %s: %d %d\n", m_position, m_name, path.c_str(), a, b);
    }
    // Prints with %u, so a flag word with its top bit set, such as 0x80000000, shows as 2147483648
    // and not as a negative number.
    void FieldUnsigned(const std::string& path, uint32_t a, uint32_t b)
    {
        if (a != b)
            Line("Instance %d (%s) diff in %s: %u %u\n", m_position, m_name, path.c_str(), a, b);
    }
    // Because Differs treats NaN as unequal to itself, a field that is NaN in both states prints a
    // line even when its bytes agree.
    void Field(const std::string& path, double a, double b)
    {
        if (Differs(a, b))
            Line("Instance %d (%s) diff in %s: %f %f\n", m_position, m_name, path.c_str(), a, b);
    }
    void Field(const std::string& path, const char* a, const char* b)
    {
        // Building a std::string makes this compare the characters. Comparing the two pointers
        // would report equal texts held in different places.
        if (std::string(a) != b)
            Line("Instance %d (%s) diff in %s: %s %s\n", m_position, m_name, path.c_str(), a, b);
    }

    void Paths(const CInstance* a, const CInstance* b);
    void VariableTables(const std::string& path, const WZObjectBase* a, const WZObjectBase* b);
    void Values(const std::string& path, const RValue* a, const RValue* b);
    void Arrays(const std::string& path, const RefDynamicArrayOfRValue* a, const RefDynamicArrayOfRValue* b);
    void Objects(const std::string& path, const WZObjectBase* a, const WZObjectBase* b);
    void Curves(const std::string& path, const CAnimCurve* a, const CAnimCurve* b);
    void CurveChannels(const std::string& path, const CAnimCurveChannel* a, const CAnimCurveChannel* b);
    void CurvePoints(const std::string& path, const CCurvePoint* a, const CCurvePoint* b);

    // Holds identities from both states together, and carries over from one instance pair to the
    // next. An array that two instances share is compared under the first path that reaches it.
    RollbackVisitedSet& m_visited;
    int m_position;
    const char* m_name;
    // Nesting of Values calls at this moment, starting at 0 for each instance pair.
    int m_depth = 0;
};

void InstanceDiff::Line(const char* format, ...)
{
    // vsnprintf cuts a longer line at 2047 characters plus the terminator, so a long path or
    // string value shortens the output instead of overrunning the array.
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The finished text goes through "%s" because it can contain names and strings from the game,
    // and a percent sign in them must not be taken as a format.
    DebugConsole->Output("%s", text);
}

// Both pointers must be non-null. The plain fields come first, then the path state, and the
// variables last, since they can lead into deep structures.
void InstanceDiff::Instances(const CInstance* a, const CInstance* b)
{
    FieldUnsigned("m_Instflags", a->flags, b->flags);
    Field("i_objectindex", a->object_index, b->object_index);
    Field("i_spriteindex", a->sprite_index, b->sprite_index);
    Field("i_sequencePos", a->sequenceHead, b->sequenceHead);
    Field("i_lastSequencePos", a->sequenceHeadPrevious, b->sequenceHeadPrevious);
    Field("i_sequenceDir", a->sequenceDirection, b->sequenceDirection);
    // Each table must follow the order in which Instance_FloatFields hands out its pointers, as
    // names and values are matched by index alone. A missing name would leave a null entry, from
    // which no path string can be built.
    static const char* const IMAGE[IMAGE_FIELDS]
        = {"i_imageindex", "i_imagespeed", "i_imagescalex", "i_imagescaley", "i_imageangle", "i_imagealpha"};
    static const char* const MOTION[MOTION_FIELDS] = {"i_x", "i_y", "i_xstart", "i_ystart", "i_xprevious",
        "i_yprevious", "i_direction", "i_speed", "i_friction", "i_gravitydir", "i_gravity", "i_hspeed", "i_vspeed"};
    static const char* const BOX[BOX_FIELDS] = {"i_bbox.left", "i_bbox.right", "i_bbox.top", "i_bbox.bottom"};
    const InstanceFloatFields fa = Instance_FloatFields(const_cast<CInstance*>(a));
    const InstanceFloatFields fb = Instance_FloatFields(const_cast<CInstance*>(b));
    for (int k = 0; k < IMAGE_FIELDS; ++k)
        Field(IMAGE[k], *fa.image[k], *fb.image[k]);
    FieldUnsigned("i_imageblend", a->image_blend, b->image_blend);
    Field("i_maskindex", a->mask_index, b->mask_index);
    Field("i_depth", a->depth, b->depth);
    for (int k = 0; k < MOTION_FIELDS; ++k)
        Field(MOTION[k], *fa.motion[k], *fb.motion[k]);
    for (int k = 0; k < BOX_FIELDS; ++k)
        Field(BOX[k], *fa.box[k], *fb.box[k]);
    // This bit is also part of the flag word compared above, so a change in it prints two lines:
    // one with the raw flags and this one with 0 and 1.
    Field("persistent", (a->flags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0, (b->flags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0);
    for (int k = 0; k < INSTANCE_ALARM_COUNT; ++k)
        Field("timer[]", a->alarm[k], b->alarm[k]);
    Paths(a, b);
    Field("m_nMouseOver", static_cast<int32_t>(a->mouseOver), static_cast<int32_t>(b->mouseOver));
    Field("i_lastImageNumber", a->lastFrameCount, b->lastFrameCount);
    // Tables are walked only when both sides have one. If neither has, nothing is printed; if just
    // one has, the line shows which.
    const bool aHas = a->variables != nullptr;
    const bool bHas = b->variables != nullptr;
    if (aHas && bHas)
        VariableTables("varMap", a, b);
    else if (aHas != bHas)
        Line("Diff in varMaps [%d]: orig varMap exists: %u rollback varMap exists: %u\n", m_position, aHas ? 1u : 0u,
            bHas ? 1u : 0u);
}

void InstanceDiff::Paths(const CInstance* a, const CInstance* b)
{
    const PathTimelineState* pa = a->pathState;
    const PathTimelineState* pb = b->pathState;
    if (pa == nullptr || pb == nullptr) {
        // At least one pointer is null here, so they are unequal exactly when one side has a path
        // state and the other has none. Two nulls count as equal.
        if (pa != pb)
            Line("Diff in paths %d: orig path exists: %d rollback path exists: %d\n", m_position, pa != nullptr ? 1 : 0,
                pb != nullptr ? 1 : 0);
        return;
    }
    Field("pPath->i_pathindex", pa->path_index, pb->path_index);
    Field("pPath->i_pathposition", pa->path_position, pb->path_position);
    Field("pPath->i_pathpositionprevious", pa->path_positionprevious, pb->path_positionprevious);
    Field("pPath->i_pathspeed", pa->path_speed, pb->path_speed);
    Field("pPath->i_pathscale", pa->path_scale, pb->path_scale);
    Field("pPath->i_pathorientation", pa->path_orientation, pb->path_orientation);
    Field("pPath->i_pathend", pa->path_endaction, pb->path_endaction);
    Field("pPath->i_pathxstart", pa->pathOriginX, pb->pathOriginX);
    Field("pPath->i_pathystart", pa->pathOriginY, pb->pathOriginY);
    Field("pPath->i_timelineindex", pa->timeline_index, pb->timeline_index);
    Field("pPath->i_timelineprevposition", pa->timelinePositionPrevious, pb->timelinePositionPrevious);
    Field("pPath->i_timelineposition", pa->timeline_position, pb->timeline_position);
    Field("pPath->i_timelinespeed", pa->timeline_speed, pb->timeline_speed);
}

// Pairs the two variable lists by position, not by looking up a slot, so it relies on both lists
// coming in the same order. With slots 1, 2, 3 against 1, 3, the first pair is compared by value,
// the second prints the ids 2 and 3, and the leftover third entry prints states 1 and 0.
void InstanceDiff::VariableTables(const std::string& path, const WZObjectBase* a, const WZObjectBase* b)
{
    std::vector<RollbackVariable> va;
    std::vector<RollbackVariable> vb;
    Rollback_SetVariables(a, &va);
    Rollback_SetVariables(b, &vb);
    size_t i = 0;
    for (; i < va.size() && i < vb.size(); ++i) {
        // The name comes from the first state's slot, also when the ids differ. Paths grow like
        // "varMap.list[2]", or "varMap.item.varMap.count" for a variable inside a struct.
        const std::string name = path + "." + Variable_GetName(va[i].slot);
        if (va[i].slot == vb[i].slot)
            Values(name, va[i].value, vb[i].value);
        else
            Line("Instance %d (%s) diff in variable ids %s: %d %d\n", m_position, m_name, name.c_str(), va[i].slot,
                vb[i].slot);
    }
    if (i < va.size() || i < vb.size())
        Line("Diff in number of hashmap elements [%d]: orig iter state: %u rollback iter state: %u\n", m_position,
            i < va.size() ? 1u : 0u, i < vb.size() ? 1u : 0u);
}

// What a value shares with others: its array or object, else its own slot.
const void* Identity(const RValue* value)
{
    if (value->Kind() == VALUE_ARRAY)
        return value->pRefArray;
    if (value->Kind() == VALUE_OBJECT)
        return value->pObj;
    // A plain value is known by the address of its slot, so equal numbers in two variables are not
    // mistaken for one shared thing.
    return value;
}

void InstanceDiff::Values(const std::string& path, const RValue* a, const RValue* b)
{
    // The stored kind can differ while Kind() agrees. That prints a line, and the contents are
    // still compared.
    if (a->kind != b->kind) {
        Line("Instance %d (%s) diff in kind of rvalues of %s: %d %d\n", m_position, m_name, path.c_str(),
            static_cast<int>(a->kind), static_cast<int>(b->kind));
        // Values of different kinds are not read as one kind.
        if (a->Kind() != b->Kind())
            return;
    }
    const void* ia = Identity(a);
    const void* ib = Identity(b);
    // Both inserts run before any decision, so each side's marks stay in step. Suppose the first
    // state keeps one array in two variables and the second keeps two separate arrays: the first
    // variable marks both sides as new, while at the second only the first state's array was seen,
    // which is reported as a graph difference. A null array or object is never marked, so several
    // nulls do not look shared.
    const bool seenA = ia != nullptr && !m_visited.insert(ia).second;
    const bool seenB = ib != nullptr && !m_visited.insert(ib).second;
    if (seenA && seenB)
        return;
    if (seenA != seenB) {
        Line("Instance %d (%s) diff in graph structure: orig instance seen: %u rollback instance seens: %u\n",
            m_position, m_name, seenA ? 1u : 0u, seenB ? 1u : 0u);
        return;
    }
    // Bounds the recursion for long chains of distinct objects, which the visited set does not
    // stop. Deeper values are skipped without a line.
    if (m_depth > ROLLBACK_MAX_NESTING)
        return;
    ++m_depth;
    switch (a->Kind()) {
    case VALUE_REAL:
        // Reals are compared at float precision, so differences below it stay silent: 16777217.0
        // and 16777216.0 both become 16777216 and count as equal.
        Field(path, static_cast<double>(static_cast<float>(a->val)), static_cast<double>(static_cast<float>(b->val)));
        break;
    case VALUE_STRING:
        Field(path, RValue::GetText(a), RValue::GetText(b));
        break;
    case VALUE_ARRAY:
        Arrays(path, a->pRefArray, b->pRefArray);
        break;
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        if (a->v64 != b->v64)
            Line("Instance %d (%s) diff in %s: %lu %lu\n", m_position, m_name, path.c_str(),
                static_cast<unsigned long>(a->v64), static_cast<unsigned long>(b->v64));
        break;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        break;
    case VALUE_OBJECT:
        Objects(path, a->pObj, b->pObj);
        break;
    case VALUE_INT32:
        Field(path, a->v32, b->v32);
        break;
    case VALUE_BOOL:
        // The truth value is held in val as a number, so it is turned into an integer and prints
        // as 0 or 1.
        Field(path, static_cast<int32_t>(a->val), static_cast<int32_t>(b->val));
        break;
    default:
        Error_Raise("Type unknown\n");
        break;
    }
    // Every case must leave by break to get here. A return inside the switch would keep the depth
    // raised for the rest of this instance pair.
    --m_depth;
}

void InstanceDiff::Arrays(const std::string& path, const RefDynamicArrayOfRValue* a, const RefDynamicArrayOfRValue* b)
{
    if (a == nullptr || b == nullptr) {
        if (a != b)
            Line("Instance %d (%s) diff in %s arrays: %d %d\n", m_position, m_name, path.c_str(), a != nullptr ? 1 : 0,
                b != nullptr ? 1 : 0);
        return;
    }
    // With unequal lengths only the lengths are printed. The element loop indexes both arrays by
    // one counter, so it needs them equal.
    if (a->length != b->length) {
        Line("Instance %d (%s) diff in %s array lengths: %d %d\n", m_position, m_name, path.c_str(), a->length,
            b->length);
        return;
    }
    for (int32_t i = 0; i < a->length; ++i)
        Values(path + "[" + std::to_string(i) + "]", &a->items[i], &b->items[i]);
}

// A method's bound self as method_get_self gives it: an instance's id, a struct, or undefined.
RValue BoundSelf(const CScriptRef* method)
{
    RValue self;
    self.kind = VALUE_UNDEFINED;
    const RValue& bound = method->boundSelf;
    // A method bound to nothing gives undefined, and two such methods then show no difference in
    // their self.
    if (bound.Kind() != VALUE_OBJECT || bound.pObj == nullptr)
        return self;
    // An instance is reduced to its id, so the comparison does not walk into it from here. A
    // struct is passed on as an object and has its variables compared.
    if (bound.pObj->objectKind == OBJECT_KIND_INSTANCE)
        self = static_cast<double>(static_cast<const CInstance*>(bound.pObj)->id);
    else
        RValue::SetObject(&self, bound.pObj);
    return self;
}

void InstanceDiff::Objects(const std::string& path, const WZObjectBase* a, const WZObjectBase* b)
{
    if (a == nullptr || b == nullptr) {
        if (a != b)
            Line("Instance %d (%s) diff in %s ojbs: %d %d\n", m_position, m_name, path.c_str(), a != nullptr ? 1 : 0,
                b != nullptr ? 1 : 0);
        return;
    }
    // The casts below apply one type to both objects, so the kinds must agree before the switch.
    if (a->objectKind != b->objectKind) {
        Line("Instance %d (%s) diff in %s kind: %u %u\n", m_position, m_name, path.c_str(),
            static_cast<unsigned>(a->objectKind), static_cast<unsigned>(b->objectKind));
        return;
    }
    switch (a->objectKind) {
    case OBJECT_KIND_INSTANCE:
        // Another instance is compared where it stands in the section, not through a reference to it.
        Field(path, static_cast<const CInstance*>(a)->id, static_cast<const CInstance*>(b)->id);
        // Returning here, where the other cases break, keeps the variable comparison below from
        // entering the referenced instance.
        return;
    case OBJECT_KIND_METHOD: {
        const RValue selfA = BoundSelf(static_cast<const CScriptRef*>(a));
        const RValue selfB = BoundSelf(static_cast<const CScriptRef*>(b));
        Values(path, &selfA, &selfB);
        break;
    }
    case OBJECT_KIND_ANIM_CURVE:
        Curves(path, static_cast<const CAnimCurve*>(a), static_cast<const CAnimCurve*>(b));
        break;
    case OBJECT_KIND_ANIM_CURVE_CHANNEL:
        CurveChannels(path, static_cast<const CAnimCurveChannel*>(a), static_cast<const CAnimCurveChannel*>(b));
        break;
    case OBJECT_KIND_CURVE_POINT:
        CurvePoints(path, static_cast<const CCurvePoint*>(a), static_cast<const CCurvePoint*>(b));
        break;
    default:
        // Other kinds have no fields of their own compared and go straight on to their variables.
        break;
    }
    const bool aHas = a->variables != nullptr;
    const bool bHas = b->variables != nullptr;
    if (aHas && bHas)
        VariableTables(path + ".varMap", a, b);
    else if (aHas != bHas)
        Line("Instance %d (%s) diff in %s obj varmaps: 0x%x 0x%x\n", m_position, m_name, path.c_str(), aHas ? 1u : 0u,
            bHas ? 1u : 0u);
}

void InstanceDiff::Curves(const std::string& path, const CAnimCurve* a, const CAnimCurve* b)
{
    Field(path, TextOf(a->name), TextOf(b->name));
    const auto countA = static_cast<int32_t>(a->channels.size());
    const auto countB = static_cast<int32_t>(b->channels.size());
    // Name, channel count and origin flag all print under the curve's own path. The count is
    // printed before the check below, so a mismatch is reported before the channels are given up.
    Field(path, countA, countB);
    Field(path, a->fromGameData ? 1 : 0, b->fromGameData ? 1 : 0);
    if (countA != countB)
        return;
    for (int32_t i = 0; i < countA; ++i)
        CurveChannels(path + ".channels[" + std::to_string(i) + "]", a->channels[static_cast<size_t>(i)],
            b->channels[static_cast<size_t>(i)]);
}

void InstanceDiff::CurveChannels(const std::string& path, const CAnimCurveChannel* a, const CAnimCurveChannel* b)
{
    Field(path, TextOf(a->name), TextOf(b->name));
    Field(path, a->type, b->type);
    Field(path, a->iterations, b->iterations);
    const auto countA = static_cast<int32_t>(a->points.size());
    const auto countB = static_cast<int32_t>(b->points.size());
    Field(path, countA, countB);
    // Points are paired by index, so unequal counts end the comparison once they are printed.
    if (countA != countB)
        return;
    for (int32_t i = 0; i < countA; ++i)
        CurvePoints(path + ".points[" + std::to_string(i) + "]", a->points[static_cast<size_t>(i)],
            b->points[static_cast<size_t>(i)]);
}

void InstanceDiff::CurvePoints(const std::string& path, const CCurvePoint* a, const CCurvePoint* b)
{
    // The two lists must keep the same order, since values are matched by index. All six are
    // printed under the point's path, without a name for the single coordinate.
    const float va[] = {a->posx, a->value, a->inX, a->inY, a->outX, a->outY};
    const float vb[] = {b->posx, b->value, b->inX, b->inY, b->outX, b->outY};
    for (size_t k = 0; k < std::size(va); ++k)
        Field(path, static_cast<double>(va[k]), static_cast<double>(vb[k]));
}

}  // namespace

// Both blocks must hold complete states from their first byte on. The visited set belongs to the
// caller and is filled here, not cleared.
void Rollback_DiffStates(
    RollbackVisitedSet& visited, const uint8_t* first, int32_t firstLength, const uint8_t* second, int32_t secondLength)
{
    DebugConsole->Output("============= Diff =============\n");
    const int32_t common = firstLength < secondLength ? firstLength : secondLength;
    int32_t position = 0;
    // Stops at the first unequal byte or at the end of the shorter block. If 100 bytes equal the
    // start of a block of 120, the position printed is 100; for identical blocks it is their full
    // length.
    while (position < common && first[position] == second[position])
        ++position;
    DebugConsole->Output("Diff at byte position %d\n", position);
    {
        // Both states stay alive until the comparison is over, so their objects cannot have the
        // same address in the shared visited set. The enclosing block frees them before the
        // closing line is printed.
        ReadState base(first, firstLength);
        ReadState rerun(second, secondLength);
        if (base.frame != rerun.frame)
            DebugConsole->Output("Diff in current frame: base: %llu rollback: %llu\n",
                static_cast<unsigned long long>(base.frame), static_cast<unsigned long long>(rerun.frame));
        if (firstLength != secondLength)
            DebugConsole->Output("Diff in state len: base: %d rollback: %d\n", firstLength, secondLength);
        // Instances are paired by position, so with unequal counts one extra instance would shift
        // all later pairs. Only the counts are printed then.
        if (base.instances.size() != rerun.instances.size()) {
            DebugConsole->Output("Diff in number of instances: %d != %d\n", static_cast<int>(base.instances.size()),
                static_cast<int>(rerun.instances.size()));
        } else {
            for (size_t i = 0; i < base.instances.size(); ++i) {
                // The object name comes from the first state, also when the second has another
                // object at this position; the object index line then shows the change.
                InstanceDiff diff(visited, static_cast<int>(i), Object_GetName(base.instances[i]->object_index));
                diff.Instances(base.instances[i], rerun.instances[i]);
            }
        }
    }
    DebugConsole->Output("=========== End Diff ===========\n");
}
