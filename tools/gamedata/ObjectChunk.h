#pragma once
// "OBJT": u32 count, count offsets of object records (0: no object at that index).
// Object record: name, sprite, visible, managed, solid, depth, persistent, parent, mask; from
// format 6 the physics fields and point count; from format 9 friction, awake and kinematic; the
// shape points; then the event table: u32 type count T, T offsets of per-type lists. A list is
// u32 count, offsets of event records {u32 subtype, u32 action count 1, offset of the action};
// an action is nine u32, the ninth (byte 32) holding the code index the event runs.

#include "Writer.h"

namespace gamedata {

struct ObjectEvent {
    uint32_t type = 0;
    int32_t subtype = 0;
    int32_t codeIndex = -1;
};

struct ObjectDefinition {
    std::string name;
    int32_t sprite = -1;
    bool visible = true;
    bool managed = false;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = -1;
    int32_t mask = -1;
    bool usesPhysics = false;
    bool isSensor = false;
    int32_t shapeKind = 1;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    std::vector<std::pair<float, float>> shapePoints;
    float friction = 0.2f;
    bool awake = true;
    bool kinematic = false;
    std::vector<ObjectEvent> events;
};

// Event types 0 to 14 always have a list, so the table covers every type the runtime knows.
inline constexpr uint32_t kEventTypeCount = 15;

// A slot without a value is written as offset 0.
void AddObjectChunk(
    GameDataWriter& writer, std::span<const std::optional<ObjectDefinition>> objects, uint8_t formatVersion);

}  // namespace gamedata
