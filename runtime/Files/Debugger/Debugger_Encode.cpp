/*
 * Turns live runtime values into the words of a debugger reply. Debug_WriteValue encodes one
 * value, and the list, self/other and instance writers build on it. Fixed parts carry no field
 * names, so the order and width of what is written are the contract with the reader. Most variable
 * lists go through WriteList, with a callback that filters entries and chooses how the key is
 * sent; the named list walks the prototype chain itself. Instance fields are read by name through
 * the built-in variable getters, brought to a double and then narrowed to their type on the link.
 */
#include "Files/Debugger/Debugger_Encode.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/Object.h"
#include "Files/Base/ObjectVariableMap.h"
#include "Files/Debugger/Debugger_Reply.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Instance/Instance.h"
#include "Files/Services/CodeServices.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

// Starts at 0, so until a description has been written no instance variable with an id of 0 or
// more counts as known, and each is sent with its name.
int32_t g_DebugKnownIdBound = 0;

namespace {

constexpr int32_t FIRST_USER_VARIABLE = 100000;


bool IsSet(const RValue* value) { return value != nullptr && value->Kind() != VALUE_UNSET; }

// The variables of an object: its dense slots (the slot is the id) and then its variable map, each
// written by write when it takes the entry; the count word is filled in afterwards.
template <typename Write>
void WriteList(DebugReply& out, const WZObjectBase* object, Write write)
{
    // The callback must return true exactly when it has written an entry. Bytes written before
    // returning false would not be counted and would shift whatever the reader takes next. A null
    // object leaves just the count 0.
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    if (object != nullptr) {
        // Dense slots that are unset are dropped here, before the callback sees them. Map entries
        // are passed on as they are, so a callback that wants only set values must test them
        // itself.
        for (uint32_t slot = 0; object->denseSlots != nullptr && slot < object->denseCapacity; ++slot) {
            if (object->denseSlots[slot].Kind() != VALUE_UNSET)
                written += write(VariableMap::Entry{&object->denseSlots[slot], static_cast<int32_t>(slot)}) ? 1 : 0;
        }
        if (object->variables != nullptr) {
            for (const VariableMap::Entry entry : *object->variables)
                written += write(entry) ? 1 : 0;
        }
    }
    out.Fill(count, written);
}

// The instance block's fields: built-in variables read as the scripts read them.
enum class Field { U32, S32, F32, Bool };
// One field of the block: the built-in variable to read and the form it is sent in. The tables all
// leave arrayIndex at its default; the alarms, which need an index, are read separately.
struct InstanceField {
    const char* variable;
    Field type;
    int32_t arrayIndex = ARRAY_INDEX_NONE;
};

// The order of the rows is the order on the link. The fields are split in two tables because the
// twelve alarm words come between them.
const InstanceField BEFORE_ALARMS[] = {{"x", Field::F32},
    {"y", Field::F32}, {"direction", Field::F32}, {"friction", Field::F32}, {"gravity", Field::F32},
    {"gravity_direction", Field::F32}, {"hspeed", Field::F32}, {"vspeed", Field::F32}, {"speed", Field::F32},
    {"xprevious", Field::F32}, {"yprevious", Field::F32}, {"sprite_index", Field::U32}, {"image_alpha", Field::F32},
    {"image_angle", Field::F32}, {"image_blend", Field::U32}, {"image_index", Field::F32},
    {"image_number", Field::U32}, {"image_speed", Field::F32}, {"image_xscale", Field::F32},
    {"image_yscale", Field::F32}};
const InstanceField AFTER_ALARMS[] = {{"path_index", Field::U32}, {"path_position", Field::F32},
    {"path_positionprevious", Field::F32}, {"path_endaction", Field::U32}, {"path_scale", Field::F32},
    {"path_speed", Field::F32}, {"path_orientation", Field::F32}, {"xstart", Field::F32}, {"ystart", Field::F32},
    {"persistent", Field::Bool}, {"depth", Field::F32}, {"visible", Field::Bool}, {"mask_index", Field::S32},
    {"solid", Field::Bool}, {"bbox_top", Field::F32}, {"bbox_bottom", Field::F32}, {"bbox_left", Field::F32},
    {"bbox_right", Field::F32}, {"sprite_width", Field::F32}, {"sprite_height", Field::F32},
    {"sprite_xoffset", Field::F32}, {"sprite_yoffset", Field::F32}};
const InstanceField PHYSICS[] = {{"phy_active", Field::Bool}, {"phy_fixed_rotation", Field::Bool},
    {"phy_angular_velocity", Field::F32}, {"phy_linear_velocity_x", Field::F32}, {"phy_linear_velocity_y", Field::F32},
    {"phy_speed_x", Field::F32}, {"phy_speed_y", Field::F32}, {"phy_position_x", Field::F32},
    {"phy_position_y", Field::F32}, {"phy_rotation", Field::F32}, {"phy_bullet", Field::Bool},
    {"phy_com_x", Field::F32}, {"phy_com_y", Field::F32}, {"phy_dynamic", Field::Bool},
    {"phy_kinematic", Field::Bool}, {"phy_inertia", Field::F32}, {"phy_mass", Field::F32},
    {"phy_sleeping", Field::Bool}};
const InstanceField TIMELINE[] = {{"timeline_index", Field::U32}, {"timeline_running", Field::Bool},
    {"timeline_speed", Field::F32}, {"timeline_position", Field::F32}, {"timeline_loop", Field::Bool}};

// An unknown variable, a failed read and a value that is not a number all give 0.0, so a field is
// still written and the block keeps its layout.
double ReadNumber(CInstance* instance, const char* variable, int32_t arrayIndex)
{
    RValue value;
    const int index = Variable_BuiltIn_Find(variable);
    if (index < 0 || !Variable_BuiltIn_Get(instance, index, arrayIndex, &value))
        return 0.0;
    const uint32_t kind = value.Kind();
    if (kind == VALUE_REAL || kind == VALUE_BOOL)
        return value.val;
    if (kind == VALUE_INT32)
        return value.v32;
    if (kind == VALUE_INT64)
        return static_cast<double>(value.v64);
    return 0.0;
}

void WriteField(DebugReply& out, double value, Field type)
{
    switch (type) {
    case Field::U32:
        // The step through int64_t matters for negative values: -1.0 becomes 0xFFFFFFFF, while
        // converting a negative double straight to an unsigned type is undefined in C++.
        out.U32(static_cast<uint32_t>(static_cast<int64_t>(value)));
        break;
    case Field::S32:
        out.S32(static_cast<int32_t>(value));
        break;
    case Field::F32:
        out.F32(static_cast<float>(value));
        break;
    case Field::Bool:
        // A bool takes a full 32-bit word and uses 0.5 as its threshold: 0.5 gives 0 and 0.6 gives
        // 1.
        out.U32(value > 0.5 ? 1 : 0);
        break;
    }
}

// With present false nothing is read, yet each field is still written as zero in its own type, so
// the block has the same size either way.
template <size_t N>
void WriteFields(DebugReply& out, CInstance* instance, const InstanceField (&fields)[N], bool present = true)
{
    for (const InstanceField& field : fields)
        WriteField(out, present ? ReadNumber(instance, field.variable, field.arrayIndex) : 0.0, field.type);
}

}  // namespace

void Debug_WriteValue(DebugReply& out, const RValue& value)
{
    // The stored kind word is sent as it is, while Kind() chooses the payload. The reader must
    // derive the payload's length from this word: 8 bytes for a real, 4 for an int32, 12 for an
    // object.
    out.U32(value.kind);
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        out.F64(value.val);
        break;
    case VALUE_STRING:
        out.Text(value.pRefString != nullptr ? value.pRefString->text : nullptr);
        break;
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        // Arrays and pointers go out as their 64-bit word alone; an array's elements are not part
        // of its value block.
        out.U64(static_cast<uint64_t>(value.v64));
        break;
    case VALUE_OBJECT:
        out.U64(reinterpret_cast<uintptr_t>(value.pObj));
        out.S32(value.pObj != nullptr ? value.pObj->objectKind : 0);
        break;
    case VALUE_INT32:
        out.S32(value.v32);
        break;
    // Other kinds, such as unset, consist of the kind word alone.
    default:
        break;
    }
}

void Debug_WriteSelfOther(DebugReply& out, WZObjectBase* object)
{
    // Only instances have an id to send. The cast to CInstance relies on this check of objectKind.
    if (object != nullptr && object->objectKind == OBJECT_KIND_INSTANCE) {
        out.U32(static_cast<uint32_t>(static_cast<CInstance*>(object)->id));
        return;
    }
    out.U32(0xFFFFFFFFu);
    RValue value;
    if (object != nullptr) {
        value.pObj = object;
        value.kind = VALUE_OBJECT;
    }
    Debug_WriteValue(out, value);
    // The pointer was placed in the local value without taking any ownership, so the kind is reset
    // before the value goes out of scope.
    value.kind = VALUE_UNSET;
}

// Disabling passes a null object to WriteList. Keys are sent in full, and map entries that are
// unset are included.
void Debug_WriteVariables(DebugReply& out, WZObjectBase* object, bool enabled)
{
    WriteList(out, enabled ? object : nullptr, [&](const VariableMap::Entry& entry) {
        out.S32(entry.key);
        Debug_WriteValue(out, *entry.value);
        return true;
    });
}

void Debug_WriteInstanceVariables(DebugReply& out, CInstance* instance)
{
    WriteList(out, instance, [&](const VariableMap::Entry& entry) {
        if (!IsSet(entry.value))
            return false;
        // A known id is sent alone; for others, -1 announces that a name follows. With the bound
        // at 100003, key 100002 goes out as its id and key 100003 as -1 and its name.
        if (entry.key < g_DebugKnownIdBound) {
            out.S32(entry.key);
        } else {
            out.S32(-1);
            out.Text(Variable_GetName(entry.key));
        }
        Debug_WriteValue(out, *entry.value);
        return true;
    });
}

void Debug_WriteGlobals(DebugReply& out, bool enabled)
{
    WZObjectBase* global = enabled ? GC_GetGlobalObject() : nullptr;
    WriteList(out, global, [&](const VariableMap::Entry& entry) {
        const RValue* value = entry.value;
        // Keys below the user range are left out, and the rest are sent relative to it: key 100004
        // becomes 4. Instance variables, in contrast, send the full id.
        if (!IsSet(value) || entry.key < FIRST_USER_VARIABLE)
            return false;
        // Globals that hold methods or containers are filtered out before anything is written for
        // them.
        if (value->Kind() == VALUE_OBJECT && value->pObj != nullptr
            && (value->pObj->objectKind == OBJECT_KIND_METHOD || value->pObj->objectKind == OBJECT_KIND_CONTAINER))
            return false;
        out.S32(entry.key - FIRST_USER_VARIABLE);
        Debug_WriteValue(out, *value);
        return true;
    });
}

void Debug_WriteNamedVariables(DebugReply& out, WZObjectBase* object)
{
    const size_t count = out.Placeholder();
    uint32_t written = 0;
    // A cyclic prototype chain would never end: the walk stops at an object met before.
    std::vector<const WZObjectBase*> seen;
    for (WZObjectBase* at = object; at != nullptr; at = at->prototype) {
        if (std::find(seen.begin(), seen.end(), at) != seen.end())
            break;
        seen.push_back(at);
        // Skipping an object passes over its own members only: continue still moves on to its
        // prototype.
        if (at->variables == nullptr || at->objectKind == OBJECT_KIND_INSTANCE
            || (at->classText != nullptr && std::strcmp(at->classText, "[[Method]]") == 0))
            continue;
        // A name found on both an object and its prototype is listed once for each, and both
        // count.
        for (const VariableMap::Entry entry : *at->variables) {
            if (!IsSet(entry.value))
                continue;
            out.Text(Variable_GetName(entry.key));
            if (entry.value->Kind() == VALUE_UNDEFINED) {
                Debug_WriteValue(out, *entry.value);
            } else {
                RValue read;
                // The read is asked of the object the walk began with, not of the prototype
                // holding the entry. If it fails, the stored value is sent instead.
                if (!g_CodeServices.variableGet(object, entry.key, ARRAY_INDEX_NONE, &read, false, false))
                    read = *entry.value;
                Debug_WriteValue(out, read);
            }
            ++written;
        }
    }
    out.Fill(count, written);
}

void Debug_WriteInstance(DebugReply& out, CInstance* instance)
{
    out.U32(static_cast<uint32_t>(instance->id));
    out.U32(static_cast<uint32_t>(instance->object_index));
    WriteFields(out, instance, BEFORE_ALARMS);
    // Alarms are narrowed as unsigned words, so an alarm at -1 arrives as 0xFFFFFFFF.
    for (int32_t alarm = 0; alarm < 12; ++alarm)
        WriteField(out, ReadNumber(instance, "alarm", alarm), Field::U32);
    WriteFields(out, instance, AFTER_ALARMS);
    // An instance without a physics body gets 18 zero words here, which keeps the later fields in
    // place.
    WriteFields(out, instance, PHYSICS, instance->physicsBody != nullptr);
    WriteFields(out, instance, TIMELINE);
    // This float exists only in the second version of the protocol, so the reader must agree on
    // the version to find what follows.
    if (Debug_Version2())
        out.F32(static_cast<float>(ReadNumber(instance, "layer", ARRAY_INDEX_NONE)));
    RValue sequence;
    const int index = Variable_BuiltIn_Find("sequence_instance");
    if (index >= 0)
        Variable_BuiltIn_Get(instance, index, ARRAY_INDEX_NONE, &sequence);
    // Written even when the variable is unknown, so a value block always precedes the variable
    // list.
    Debug_WriteValue(out, sequence);
    Debug_WriteInstanceVariables(out, instance);
}

int32_t Debug_WritePageCount(DebugReply& out, int32_t length, int32_t start, int32_t* first)
{
    int32_t count = 0;
    // A negative start asks for everything at once, granted only up to 50 elements: length 30
    // gives 30, length 120 gives 0, leaving the reader to ask for pages using the length it
    // received.
    if (start < 0) {
        start = 0;
        count = length <= DEBUG_PAGE_SIZE ? length : 0;
    } else {
        // Length 120 from start 100 gives 20 elements, and a start at or past the end gives 0.
        // Testing that first keeps the count from going negative.
        count = start >= length ? 0 : std::min(length - start, DEBUG_PAGE_SIZE);
    }
    out.U32(static_cast<uint32_t>(length));
    out.U32(static_cast<uint32_t>(count));
    *first = start;
    return count;
}
