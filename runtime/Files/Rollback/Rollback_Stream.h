#pragma once
// The reference kinds of the rollback state stream (Rollback_Serializer.h describes the stream), and
// the size of an instance record's fields before its path state.

#include <cstdint>

#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Fields.h"

enum RollbackReferenceKind : uint8_t {
    REFERENCE_FIRST = 0,
    REFERENCE_WRITTEN = 1,
    REFERENCE_SELF = 2,
    REFERENCE_NEW_UNNAMED = 3,
};

// Four bytes each: flags, object, sprite, three playhead floats, the image floats, blend, mask,
// depth, the motion and box floats, persistent, the alarms and the path-state flag.
constexpr int INSTANCE_FIXED_FIELD_BYTES
    = 4 * (3 + 3 + IMAGE_FIELDS + 3 + MOTION_FIELDS + BOX_FIELDS + 1 + INSTANCE_ALARM_COUNT + 1);
