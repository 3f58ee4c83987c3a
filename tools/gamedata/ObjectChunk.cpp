/*
 * Writes the OBJT chunk, in which each object is a record that leads to its events through nested
 * offset lists. AddObjectChunk hands each definition to AddObject, which builds one event list per
 * event type and then writes the object's fields followed by the offsets of those lists. Each
 * event in turn points at one action record that carries its code index. The format version
 * decides only which of the object's own fields are written; the event lists have the same shape
 * in all versions.
 */
#include "ObjectChunk.h"

#include <algorithm>

#include "ActionRecord.h"

namespace gamedata {

namespace {

// The calls fix the field order in the file, so a new field must go in at its exact place and
// under its version check.
void WriteFields(Record& record, GameDataWriter& writer, const ObjectDefinition& object, uint8_t formatVersion)
{
    record.Text(writer.Text(object.name))
        .S32(object.sprite)
        .Bool32(object.visible)
        .Bool32(object.managed)
        .Bool32(object.solid)
        .S32(object.depth)
        .Bool32(object.persistent)
        .S32(object.parent)
        .S32(object.mask);
    // Older formats end the fields at the mask, and the event lists follow directly.
    if (formatVersion < 6)
        return;
    record.Bool32(object.usesPhysics)
        .Bool32(object.isSensor)
        .S32(object.shapeKind)
        .F32(object.density)
        .F32(object.restitution)
        .S32(object.group)
        .F32(object.linearDamping)
        .F32(object.angularDamping)
        .U32(static_cast<uint32_t>(object.shapePoints.size()));
    // These 12 bytes go between the point count, already written above, and the points themselves.
    if (formatVersion >= 9)
        record.F32(object.friction).Bool32(object.awake).Bool32(object.kinematic);
    for (const auto& [x, y] : object.shapePoints)
        record.F32(x).F32(y);
}

RecordHandle AddEvent(GameDataWriter& writer, ChunkHandle chunk, const ObjectEvent& event)
{
    const RecordHandle record = writer.AddRecord(chunk);
    const RecordHandle action = AddActionRecord(writer, chunk, event.codeIndex);
    // The 1 is the number of action offsets that follow.
    writer.Edit(record).S32(event.subtype).U32(1).Offset(action);
    return record;
}

RecordHandle AddObject(GameDataWriter& writer, ChunkHandle chunk, const ObjectDefinition& object, uint8_t formatVersion)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    // At least kEventTypeCount lists are written, and more if an event has a higher type: a type
    // equal to kEventTypeCount adds one list.
    uint32_t typeCount = kEventTypeCount;
    for (const ObjectEvent& event : object.events)
        typeCount = std::max(typeCount, event.type + 1);
    std::vector<RecordHandle> typeLists;
    // A list's position is its event type, so types without events still get an empty list. Events
    // of one type keep their order from the definition.
    for (uint32_t type = 0; type < typeCount; ++type) {
        const RecordHandle list = writer.AddRecord(chunk);
        std::vector<RecordHandle> events;
        for (const ObjectEvent& event : object.events)
            if (event.type == type)
                events.push_back(AddEvent(writer, chunk, event));
        writer.Edit(list).OffsetList(events);
        typeLists.push_back(list);
    }
    // The fields are written last because the record ends with the offsets of the lists made
    // above.
    Record& record = writer.Edit(handle);
    WriteFields(record, writer, object, formatVersion);
    record.OffsetList(typeLists);
    return handle;
}

}  // namespace

void AddObjectChunk(
    GameDataWriter& writer, std::span<const std::optional<ObjectDefinition>> objects, uint8_t formatVersion)
{
    AddSlotTableChunk(writer, "OBJT", objects, [&](ChunkHandle chunk, const ObjectDefinition& object) {
        return AddObject(writer, chunk, object, formatVersion);
    });
}

}  // namespace gamedata
