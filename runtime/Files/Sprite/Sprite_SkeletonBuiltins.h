/*
 * A single table macro ties each skeleton built-in's script name to its argument count and its
 * handler, so the facts about a built-in live in one row. The table does nothing by itself: code
 * passes it a macro as X, and each row becomes whatever that macro produces, here the handler's
 * declaration. Calling Skeleton_RegisterFunctions makes the names available for lookup in the
 * function registry, so it has to run before a name is resolved. From then on a call goes from the
 * name to the registered handler, which receives the arguments and writes its answer into the
 * result value.
 */
#pragma once
// The skeleton_* and draw_skeleton* built-ins: the calling instance's skeleton state (made from its
// sprite's skeleton data on first use), the lists of a skeleton sprite's names, and drawing skeleton
// sprites posed by an animation, skin and frame. Each checks its arguments, answers its default when the
// caller has no skeleton state, and forwards to CSkeletonInstance or CSkeletonSprite. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// Each row is X(script name, argument count, handler). Some handlers serve two rows: the colour
// and color spellings share one, so both behave alike, while F_SkeletonAnimationGet is listed with
// 0 and with 1 argument and so cannot assume that a first argument exists. The counts are fixed
// and not negative, and the tests size their argument lists from them. Every row but the last must
// end in a backslash. Lines are joined before comments are removed, so a line comment inside the
// table would swallow all the rows after it; notes belong above the macro.
#define SKELETON_BUILTINS(X)                                                                                           \
    X("skeleton_animation_set", 1, F_SkeletonAnimationSet)                                                             \
    X("skeleton_animation_set_ext", 2, F_SkeletonAnimationSetExt)                                                      \
    X("skeleton_animation_get", 0, F_SkeletonAnimationGet)                                                             \
    X("skeleton_animation_get_ext", 1, F_SkeletonAnimationGet)                                                         \
    X("skeleton_animation_clear", 1, F_SkeletonAnimationClear)                                                         \
    X("skeleton_animation_mix", 3, F_SkeletonAnimationMix)                                                             \
    X("skeleton_animation_get_frame", 1, F_SkeletonAnimationGetFrame)                                                  \
    X("skeleton_animation_set_frame", 2, F_SkeletonAnimationSetFrame)                                                  \
    X("skeleton_animation_get_position", 1, F_SkeletonAnimationGetPosition)                                            \
    X("skeleton_animation_set_position", 2, F_SkeletonAnimationSetPosition)                                            \
    X("skeleton_animation_is_finished", 1, F_SkeletonAnimationIsFinished)                                              \
    X("skeleton_animation_is_looping", 1, F_SkeletonAnimationIsLooping)                                                \
    X("skeleton_animation_get_duration", 1, F_SkeletonAnimationGetDuration)                                            \
    X("skeleton_animation_get_frames", 1, F_SkeletonAnimationGetFrames)                                                \
    X("skeleton_animation_get_event_frames", 2, F_SkeletonAnimationGetEventFrames)                                     \
    X("skeleton_animation_list", 2, F_SkeletonAnimationList)                                                           \
    X("skeleton_skin_list", 2, F_SkeletonSkinList)                                                                     \
    X("skeleton_bone_list", 2, F_SkeletonBoneList)                                                                     \
    X("skeleton_slot_list", 2, F_SkeletonSlotList)                                                                     \
    X("skeleton_slot_data", 2, F_SkeletonSlotData)                                                                     \
    X("skeleton_slot_data_instance", 1, F_SkeletonSlotDataInstance)                                                    \
    X("skeleton_skin_get", 2, F_SkeletonSkinGet)                                                                       \
    X("skeleton_skin_set", 2, F_SkeletonSkinSet)                                                                       \
    X("skeleton_skin_create", 2, F_SkeletonSkinCreate)                                                                 \
    X("skeleton_attachment_get", 2, F_SkeletonAttachmentGet)                                                           \
    X("skeleton_attachment_set", 2, F_SkeletonAttachmentSet)                                                           \
    X("skeleton_attachment_exists", 1, F_SkeletonAttachmentExists)                                                     \
    X("skeleton_attachment_create", 8, F_SkeletonAttachmentCreate)                                                     \
    X("skeleton_attachment_create_colour", 10, F_SkeletonAttachmentCreateColour)                                       \
    X("skeleton_attachment_create_color", 10, F_SkeletonAttachmentCreateColour)                                        \
    X("skeleton_attachment_replace", 8, F_SkeletonAttachmentReplace)                                                   \
    X("skeleton_attachment_replace_colour", 10, F_SkeletonAttachmentReplaceColour)                                     \
    X("skeleton_attachment_replace_color", 10, F_SkeletonAttachmentReplaceColour)                                      \
    X("skeleton_attachment_destroy", 1, F_SkeletonAttachmentDestroy)                                                   \
    X("skeleton_slot_colour_get", 1, F_SkeletonSlotColourGet)                                                          \
    X("skeleton_slot_color_get", 1, F_SkeletonSlotColourGet)                                                           \
    X("skeleton_slot_colour_set", 3, F_SkeletonSlotColourSet)                                                          \
    X("skeleton_slot_color_set", 3, F_SkeletonSlotColourSet)                                                           \
    X("skeleton_slot_alpha_get", 1, F_SkeletonSlotAlphaGet)                                                            \
    X("skeleton_bone_data_get", 2, F_SkeletonBoneDataGet)                                                              \
    X("skeleton_bone_data_set", 2, F_SkeletonBoneDataSet)                                                              \
    X("skeleton_bone_state_get", 2, F_SkeletonBoneStateGet)                                                            \
    X("skeleton_bone_state_set", 2, F_SkeletonBoneStateSet)                                                            \
    X("skeleton_collision_draw_set", 1, F_SkeletonCollisionDrawSet)                                                    \
    X("skeleton_get_num_bounds", 0, F_SkeletonGetNumBounds)                                                            \
    X("skeleton_get_bounds", 1, F_SkeletonGetBounds)                                                                   \
    X("skeleton_get_minmax", 0, F_SkeletonGetMinMax)                                                                   \
    X("skeleton_find_slot", 3, F_SkeletonFindSlot)                                                                     \
    X("draw_skeleton", 11, F_DrawSkeleton)                                                                             \
    X("draw_skeleton_time", 11, F_DrawSkeletonTime)                                                                    \
    X("draw_skeleton_collision", 9, F_DrawSkeletonCollision)                                                           \
    X("draw_skeleton_instance", 11, F_DrawSkeletonInstance)

// Expands the table into one declaration per row. A handler named in two rows is declared twice,
// as F_SkeletonSlotColourGet is by skeleton_slot_colour_get and skeleton_slot_color_get; C++
// allows a function to be declared again with the same signature, but it must still be defined
// just once. A new row therefore compiles here before its handler has been written, and the gap
// shows up only at link time, once something such as the registration uses the function. Removing
// a row takes away the declaration as well, unless another row names the same handler.
SKELETON_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Skeleton_RegisterFunctions();
