/*
 * Gathers pointers to an instance's float fields and moves its path and time-line state to and
 * from a record of 13 untagged values. Because nothing in the record names a field, PathState_Read
 * must take the same types in the same order as PathState_Write puts them; change both together.
 */
#include "Files/Instance/Instance_Fields.h"

InstanceFloatFields Instance_FloatFields(CInstance* i)
{
    // These point into the instance itself, so a write through them skips the setters: no derived
    // value is recomputed and no box is marked.
    return {{&i->image_index, &i->image_speed, &i->image_xscale, &i->image_yscale, &i->image_angle, &i->image_alpha},
        {&i->x, &i->y, &i->xstart, &i->ystart, &i->xprevious, &i->yprevious, &i->direction, &i->speed, &i->friction,
            &i->gravity_direction, &i->gravity, &i->hspeed, &i->vspeed},
        {&i->bbox_left, &i->bbox_right, &i->bbox_top, &i->bbox_bottom}};
}

void PathState_Write(const PathTimelineState& p, BufferTypedWriter& write)
{
    write.S32(p.path_index);
    for (float value : {p.path_position, p.path_positionprevious, p.path_speed, p.path_scale, p.path_orientation})
        write.F32(value);
    write.S32(p.path_endaction);
    write.F32(p.pathOriginX);
    write.F32(p.pathOriginY);
    write.S32(p.timeline_index);
    // Here the previous position comes before the current one, the reverse of the path pair above.
    for (float value : {p.timelinePositionPrevious, p.timeline_position, p.timeline_speed})
        write.F32(value);
}

void PathState_Read(BufferCheckedReader& read, PathTimelineState& p)
{
    p.path_index = read.S32();
    for (float* field : {&p.path_position, &p.path_positionprevious, &p.path_speed, &p.path_scale, &p.path_orientation})
        *field = read.F32();
    p.path_endaction = read.S32();
    p.pathOriginX = read.F32();
    p.pathOriginY = read.F32();
    p.timeline_index = read.S32();
    for (float* field : {&p.timelinePositionPrevious, &p.timeline_position, &p.timeline_speed})
        *field = read.F32();
}
