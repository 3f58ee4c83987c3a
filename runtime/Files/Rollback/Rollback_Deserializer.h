#pragma once
// Reads the rollback state stream (Rollback_Serializer.h) back into values and instances.
//
// The stream may be damaged: every read is checked against the bytes left, counts are checked before
// they size anything, nesting is limited, and what an object kind cannot be read into is read and
// dropped. A reader stops at the first field the bytes cannot hold and answers false; the malformed
// but readable cases report their runtime error and go on as far as the stream allows.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Value/Value.h"

class CInstance;
class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;
class WZObjectBase;

class RollbackDeserializer {
public:
    // The ids of the saved instances in section order (empty: instance references keep their ids).
    explicit RollbackDeserializer(std::vector<int32_t> instanceIds);

    // setObject: the target was made for this record and takes its object from it. False when the
    // stream broke off or names no object of the game.
    bool ReadInstance(BufferCheckedReader& read, CInstance* target, bool setObject)
    {
        return ReadRecord(read, target, setObject, true);
    }
    // Into an instance of no room: it takes its object from the record and joins no object list.
    bool ReadDetachedInstance(BufferCheckedReader& read, CInstance* target) { return ReadRecord(read, target, true, false); }
    // container: the object whose variable or element receives the value (null at the top).
    bool ReadValue(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out);
    // Instance references read before their instance existed, once every record has been read.
    void ResolveInstanceFixups();

private:
    struct InstanceFixup {
        RValue* slot;
        WZObjectBase* container;
        int32_t id;
        int32_t objectIndex;
        // The array holding the slot, kept alive until the fix-up.
        RValue holder;
    };

    bool ReadRecord(BufferCheckedReader& read, CInstance* target, bool setObject, bool joinObjectLists);
    static void ForgetVariables(CInstance* target);
    bool ReadObject(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out);
    bool ReadArray(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out);
    // True when the object is complete (found, self or refused); false when its content follows.
    bool ReadReference(
        BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out, int32_t objectKind);
    void CreateObjectOfKind(RValue* out, int32_t objectKind, WZObjectBase* container);
    void ReadMethod(BufferCheckedReader& read, CInstance* self, WZObjectBase* container, RValue* out);
    // The variable list into the object; with no object the entries are read and dropped.
    bool ReadVariables(BufferCheckedReader& read, CInstance* self, WZObjectBase* object);
    // A value read and dropped: nothing may point into it afterwards.
    bool ReadDropped(BufferCheckedReader& read, CInstance* self);
    void ReadCurve(BufferCheckedReader& read, CAnimCurve* curve);
    void ReadCurveChannel(BufferCheckedReader& read, CAnimCurveChannel* channel);
    static void ReadCurvePoint(BufferCheckedReader& read, CCurvePoint* point);

    std::vector<int32_t> m_instanceIds;
    std::unordered_map<int32_t, RValue> m_references;
    std::vector<InstanceFixup> m_fixups;
    int m_depth = 0;
    // Above 0 while a value is read only to be dropped.
    int m_discarding = 0;
};
