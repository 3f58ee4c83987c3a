/*
 * Keeps two tables of script built-ins, one for sequences and one for animation curves, as macros
 * that take another macro X and apply it to each row. A row gives the script name, the argument
 * count and the C++ handler, so one list can serve several uses, depending on what is passed as X.
 * Here both tables are expanded to declare the handlers. Sequence_RegisterBuiltins makes the rows
 * known to the function registry, and has to run before a lookup by script name can find them.
 * Sequence_FromArg turns a script argument into a sequence pointer, and its result needs a null
 * check before use.
 */
#pragma once
// The sequence, track and keyframe built-ins, registered for second-generation game data. A sequence
// argument is a sequence struct, a sequence's name or its id; a track argument a track struct or a
// track id. Failures are runtime errors; results keep their defaults (-1, or 0 where noted).

#include "Files/Code/Function_Registry.h"

// A forward declaration is enough because only a pointer is returned here; code that reads the
// sequence's fields has to include Sequence.h as well.
class CSequence;

// Getters take the sequence alone, while the matching setters take the sequence and the new value:
// sequence_get_fps has 1 argument, sequence_fps has 2. Each row but the last must end in a
// backslash, and a line comment inside the table would swallow the rows after it.
#define SEQUENCE_BUILTINS(X)                                                                                           \
    X("sequence_create", 0, F_Sequence_Create)                                                                         \
    X("sequence_destroy", 1, F_Sequence_Destroy)                                                                       \
    X("sequence_exists", 1, F_Sequence_Exists)                                                                         \
    X("sequence_get", 1, F_Sequence_Get)                                                                               \
    X("sequence_length", 2, F_Sequence_Length)                                                                         \
    X("sequence_fps", 2, F_Sequence_Fps)                                                                               \
    X("sequence_loopmode", 2, F_Sequence_Loopmode)                                                                     \
    X("sequence_name", 2, F_Sequence_Name)                                                                             \
    X("sequence_get_length", 1, F_Sequence_Get_Length)                                                                 \
    X("sequence_get_fps", 1, F_Sequence_Get_Fps)                                                                       \
    X("sequence_get_loopmode", 1, F_Sequence_Get_Loopmode)                                                             \
    X("sequence_get_name", 1, F_Sequence_Get_Name)                                                                     \
    X("sequence_get_tracks", 1, F_Sequence_Get_Tracks)                                                                 \
    X("sequence_get_objects", 1, F_Sequence_Get_Objects)                                                               \
    X("sequence_instance_override_object", 3, F_Sequence_Instance_Override_Object)                                     \
    X("sequence_track_get_name", 1, F_Sequence_Track_Get_Name)                                                         \
    X("sequence_track_get_type", 1, F_Sequence_Track_Get_Type)                                                         \
    X("sequence_track_get_numkeyframes", 1, F_Sequence_Track_Get_Numkeyframes)                                         \
    X("sequence_track_get_tracks", 1, F_Sequence_Track_Get_Tracks)                                                     \
    X("sequence_track_get_animcurves", 1, F_Sequence_Track_Get_Animcurves)                                             \
    X("sequence_track_get_keyframe", 2, F_Sequence_Track_Get_Keyframe)                                                 \
    X("sequence_track_new", 1, F_Sequence_Track_New)                                                                   \
    X("sequence_keyframe_new", 1, F_Sequence_Keyframe_New)                                                             \
    X("sequence_keyframedata_new", 1, F_Sequence_Keyframedata_New)

// The two channel lookups take a curve plus a channel's number or name, but
// animcurve_channel_evaluate takes the channel itself and a position, and refuses a curve.
#define ANIMCURVE_BUILTINS(X)                                                                                          \
    X("animcurve_create", 0, F_Animcurve_Create)                                                                       \
    X("animcurve_destroy", 1, F_Animcurve_Destroy)                                                                     \
    X("animcurve_exists", 1, F_Animcurve_Exists)                                                                       \
    X("animcurve_get", 1, F_Animcurve_Get)                                                                             \
    X("animcurve_get_channel", 2, F_Animcurve_Get_Channel)                                                             \
    X("animcurve_get_channel_index", 2, F_Animcurve_Get_Channel_Index)                                                 \
    X("animcurve_channel_evaluate", 2, F_Animcurve_Channel_Evaluate)                                                   \
    X("animcurve_channel_new", 0, F_Animcurve_Channel_New)                                                             \
    X("animcurve_point_new", 0, F_Animcurve_Point_New)

// FUNCTION_DECLARE_BUILTIN has to be defined before this point. A new row needs only a handler of
// that name defined elsewhere, with no declaration written by hand.
SEQUENCE_BUILTINS(FUNCTION_DECLARE_BUILTIN)
ANIMCURVE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Both families, sequences first.
void Sequence_RegisterBuiltins();
// A sequence argument: a sequence struct, a sequence's name or its id; null when none is found.
CSequence* Sequence_FromArg(const RValue& value);
