#pragma once
// The fields that an instance's saved-game record and its rollback record share: the float fields in
// record order (the image values, then position and motion, then the box) and the path and
// time-line state.

#include "Files/Buffer/Buffer_CheckedReader.h"
#include "Files/Buffer/Buffer_TypedWriter.h"
#include "Files/Instance/Instance.h"

constexpr int IMAGE_FIELDS = 6;
constexpr int MOTION_FIELDS = 13;
constexpr int BOX_FIELDS = 4;

struct InstanceFloatFields {
    float* image[IMAGE_FIELDS];
    float* motion[MOTION_FIELDS];
    float* box[BOX_FIELDS];
};

InstanceFloatFields Instance_FloatFields(CInstance* instance);
// path_index, five floats, path_endaction, the path's start x and y, timeline_index, three floats.
void PathState_Write(const PathTimelineState& p, BufferTypedWriter& write);
void PathState_Read(BufferCheckedReader& read, PathTimelineState& p);
