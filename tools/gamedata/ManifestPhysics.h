#pragma once
// The manifest's physics settings: an object's "physics" and a room's "physics_world". See README.md.
//
//   "physics": {"shape": "box", "points": [[0, 0], [16, 0], [16, 16], [0, 16]], "density": 0.5,
//               "restitution": 0.1, "friction": 0.2, "linear_damping": 0.1, "angular_damping": 0.1,
//               "group": 0, "sensor": false, "awake": true, "kinematic": false}
//   "physics_world": {"gravity": [0, 10], "pixels_to_metres": 0.1}
//
// An object with "physics" uses physics; its shape is "circle" (the points are the centre, then a point
// whose x is the radius), "box" or "polygon" (the corners). A room with "physics_world" has a world.
// Every member is optional; the defaults are the writer's.

#include "ManifestFields.h"
#include "ObjectChunk.h"
#include "RoomChunk.h"

namespace gamedata {

// Reads the object's "physics", when it has one, into the object.
void ReadObjectPhysics(JsonFields& fields, ObjectDefinition& object);
// Reads the room's "physics_world", when it has one, into the room.
void ReadRoomPhysics(JsonFields& fields, RoomDefinition& room);

}  // namespace gamedata
