#pragma once
// The rollback state stream: managed instances, and every value reachable from them, as typed
// little-endian fields of a buffer.
//
// A value is its 32-bit kind word, then by kind: f64 (real, bool), a NUL-terminated text (string),
// u64 (pointer, int64), s32 (int32), nothing (undefined, null), an array or an object encoding, or an
// instance reference: with the writer's instance positions its position in the instance section (an
// instance outside the section is written as undefined), without them its id.
//
// Arrays and objects other than instances start with a reference header, u8 kind then:
//   0 first occurrence: s32 reference id, the content follows;  1 written before: s32 reference id;
//   2 the instance being written;  3 a missing array: the (empty) content follows without an id.
// So an object reached twice is written once and comes back shared. Object content: for a method its
// function index and its bound self, for curves, channels and points their fields; then the variable
// list, s32 count and {s32 slot, value} in ascending slot order. Instances inside values are written
// as their id (-1 for the instance being written) and object index, never as content.
//
// Slot numbers are the runtime's, so a stream is meaningful only to the same game build.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "Files/Base/OpenHashMap.h"
#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Rollback/Rollback_Variables.h"

class CInstance;
class CAnimCurveChannel;
class CCurvePoint;
class IBuffer;
class WZObjectBase;
struct RValue;

class RollbackSerializer {
public:
    // The instances that will form the instance section, in section order (none for a lone value).
    explicit RollbackSerializer(const std::vector<CInstance*>& instances);

    bool WriteInstance(IBuffer* buffer, CInstance* instance);
    // False only when a nested write failed (values nested too deep).
    bool WriteValue(IBuffer* buffer, CInstance* self, const RValue* value);

private:
    bool WriteObject(BufferTypedWriter& write, CInstance* self, WZObjectBase* object);
    // True when nothing more must be written (the instance itself, or written before).
    bool WriteReference(BufferTypedWriter& write, CInstance* self, const void* object);
    // The variable list: a count patched in after the entries.
    bool WriteVariables(BufferTypedWriter& write, CInstance* self, const WZObjectBase* object);
    bool WriteArray(BufferTypedWriter& write, CInstance* self, const RValue* value);
    void WriteInstanceReference(BufferTypedWriter& write, const RValue* value);
    void WriteCurveChannel(BufferTypedWriter& write, CAnimCurveChannel* channel);
    void WriteCurvePoint(BufferTypedWriter& write, const CCurvePoint* point);
    bool WriteValueAt(BufferTypedWriter& write, CInstance* self, const RValue* value);

    // Instance id to its position in the section: an open table, as a save runs every frame.
    HashMap<int32_t> m_positions;
    std::unordered_map<const void*, int32_t> m_references;
    int32_t m_nextReference = 0;
    int m_depth = 0;
    // A deque: a deeper level added while a shallower one is being written leaves it in place.
    std::deque<std::vector<RollbackVariable>> m_variables;
};
