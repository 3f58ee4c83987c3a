#pragma once
// An instance's record in a saved game: written straight from the instance, read back in two halves
// so that a load can check the whole save before it changes anything: InstanceState_Read takes the
// record into an InstanceState (checking the object index and every variable slot id), and
// Instance_ReadState puts a checked state into an instance.

#include <cstdint>
#include <utility>
#include <vector>

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Instance/Instance.h"

struct InstanceState {
    int32_t id = 0;
    uint32_t flags = 0;
    int32_t objectIndex = 0;
    int32_t spriteIndex = -1;
    float image[6] = {};  // index, speed, x scale, y scale, angle, alpha
    uint32_t blend = 0;
    int32_t maskIndex = -1;
    float depth = 0;
    // x, y, xstart, ystart, xprevious, yprevious, direction, speed, friction, gravity_direction,
    // gravity, hspeed, vspeed.
    float motion[13] = {};
    float box[4] = {};  // left, right, top, bottom
    bool persistent = false;
    int32_t alarm[INSTANCE_ALARM_COUNT] = {};
    bool hasPath = false;
    PathTimelineState path;
    int32_t layer = -1;
    std::vector<std::pair<int32_t, RValue>> variables;
};

void Instance_WriteState(CInstance* instance, IBuffer* buffer);
// False (the reader's ok cleared) when the record runs past the buffer or names an object or a
// variable that this game does not have.
bool InstanceState_Read(BufferCheckedReader& read, InstanceState* state);
// Never changes whether the instance is on a layer; joins the object's lists when asked and the
// record does not say deactivated.
void Instance_ReadState(CInstance* instance, const InstanceState& state, bool joinObjectLists);
