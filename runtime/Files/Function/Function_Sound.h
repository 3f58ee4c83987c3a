/*
 * Keeps the audio built-ins in one macro list, where an entry ties the name scripts call to an
 * argument count and a C++ function, and declares those functions from that same list.
 * SOUND_BUILTINS holds no code of its own: whoever expands it passes a macro as X, and X decides
 * what an entry turns into. The expansion in this header produces declarations, so including it
 * brings in the prototypes together with the table. Because names, counts and functions sit side
 * by side, a built-in is added, renamed or removed in one place and the declarations follow.
 */
#pragma once
// The audio built-ins: sounds and voices, emitters, the listener and the falloff model, buffer sounds
// and play queues, audio groups, recording, sync groups and streams, buses and effects, the debug
// view, the older music functions that only say they are gone, and MCI_command, which has no
// multimedia command interface to send to and answers as a command without a reply does (an empty
// text). With "-noaudio" each returns undefined at once, except MCI_command, audio_sound_is_playable,
// audio_stop_recording, audio_system_is_available and audio_system_is_initialised.

#include "Files/Code/Function_Registry.h"

// Fields are the registered name, the argument count and the function. A count of -1 marks a
// built-in whose number of arguments varies, such as audio_play_sound, so its function has to look
// at argc before reading optional arguments; a fixed count such as 4 for audio_emitter_position
// covers the emitter plus x, y and z. The list is a single logical line: each line but the last
// needs its trailing backslash, and a // comment between entries would swallow the entries after
// it, since lines are joined before comments are removed. A new last entry means giving the
// previous one a backslash.
#define SOUND_BUILTINS(X)                                                                                              \
    X("MCI_command", 1, F_MCICommand)                                                                                  \
    X("audio_listener_position", 3, F_AudioListenerPosition)                                                           \
    X("audio_listener_velocity", 3, F_AudioListenerVelocity)                                                           \
    X("audio_listener_orientation", 6, F_AudioListenerOrientation)                                                     \
    X("audio_emitter_create", 0, F_AudioEmitterCreate)                                                                 \
    X("audio_emitter_free", 1, F_AudioEmitterFree)                                                                     \
    X("audio_emitter_exists", 1, F_AudioEmitterExists)                                                                 \
    X("audio_emitter_get_x", 1, F_AudioEmitterGetX)                                                                    \
    X("audio_emitter_get_y", 1, F_AudioEmitterGetY)                                                                    \
    X("audio_emitter_get_z", 1, F_AudioEmitterGetZ)                                                                    \
    X("audio_emitter_position", 4, F_AudioEmitterPosition)                                                             \
    X("audio_emitter_get_vx", 1, F_AudioEmitterGetVX)                                                                  \
    X("audio_emitter_get_vy", 1, F_AudioEmitterGetVY)                                                                  \
    X("audio_emitter_get_vz", 1, F_AudioEmitterGetVZ)                                                                  \
    X("audio_emitter_velocity", 4, F_AudioEmitterVelocity)                                                             \
    X("audio_emitter_falloff", 4, F_AudioEmitterFalloff)                                                               \
    X("audio_emitter_get_gain", 1, F_AudioEmitterGetGain)                                                              \
    X("audio_emitter_gain", 2, F_AudioEmitterGain)                                                                     \
    X("audio_emitter_get_pitch", 1, F_AudioEmitterGetPitch)                                                            \
    X("audio_emitter_pitch", 2, F_AudioEmitterPitch)                                                                   \
    X("audio_emitter_get_listener_mask", 1, F_AudioEmitterGetListenerMask)                                             \
    X("audio_emitter_set_listener_mask", 2, F_AudioEmitterSetListenerMask)                                             \
    X("audio_emitter_get_bus", 1, F_AudioEmitterGetBus)                                                                \
    X("audio_emitter_bus", 2, F_AudioEmitterBus)                                                                       \
    X("audio_system", 0, F_AudioSystem)                                                                                \
    X("audio_play_sound", -1, F_AudioPlaySound)                                                                        \
    X("audio_play_sound_on", -1, F_AudioPlaySoundOn)                                                                   \
    X("audio_play_sound_at", -1, F_AudioPlaySoundAt)                                                                   \
    X("audio_play_sound_ext", 1, F_AudioPlaySoundExt)                                                                  \
    X("audio_falloff_set_model", 1, F_AudioFalloffSetModel)                                                            \
    X("audio_stop_sound", 1, F_AudioStopSound)                                                                         \
    X("audio_pause_sound", 1, F_AudioPauseSound)                                                                       \
    X("audio_resume_sound", 1, F_AudioResumeSound)                                                                     \
    X("audio_pause_all", 0, F_AudioPauseAll)                                                                           \
    X("audio_resume_all", 0, F_AudioResumeAll)                                                                         \
    X("audio_is_playing", 1, F_AudioIsPlaying)                                                                         \
    X("audio_is_paused", 1, F_AudioIsPaused)                                                                           \
    X("audio_exists", 1, F_AudioExists)                                                                                \
    X("audio_system_is_available", 0, F_AudioSystemIsAvailable)                                                        \
    X("audio_system_is_initialised", 0, F_AudioSystemIsInitialised)                                                    \
    X("audio_sound_is_playable", 1, F_AudioSoundIsPlayable)                                                            \
    X("audio_master_gain", 1, F_AudioMasterGain)                                                                       \
    X("audio_get_type", 1, F_AudioGetType)                                                                             \
    X("audio_channel_num", 1, F_AudioChannelNum)                                                                       \
    X("audio_play_music", 2, F_AudioPlayMusic)                                                                         \
    X("audio_stop_music", 0, F_AudioStopMusic)                                                                         \
    X("audio_pause_music", 0, F_AudioPauseMusic)                                                                       \
    X("audio_resume_music", 0, F_AudioResumeMusic)                                                                     \
    X("audio_music_is_playing", 0, F_AudioMusicIsPlaying)                                                              \
    X("audio_music_gain", 2, F_AudioMusicGain)                                                                         \
    X("audio_sound_gain", 3, F_AudioSoundGain)                                                                         \
    X("audio_sound_pitch", 2, F_AudioSoundPitch)                                                                       \
    X("audio_stop_all", 0, F_AudioStopAll)                                                                             \
    X("audio_sound_length", 1, F_AudioSoundLength)                                                                     \
    X("audio_listener_set_position", 4, F_AudioListenerSetPosition)                                                    \
    X("audio_listener_set_velocity", 4, F_AudioListenerSetVelocity)                                                    \
    X("audio_listener_set_orientation", 7, F_AudioListenerSetOrientation)                                              \
    X("audio_listener_get_data", 1, F_AudioListenerGetData)                                                            \
    X("audio_set_master_gain", 2, F_AudioSetMasterGain)                                                                \
    X("audio_get_master_gain", 1, F_AudioGetMasterGain)                                                                \
    X("audio_sound_get_gain", 1, F_AudioSoundGetGain)                                                                  \
    X("audio_sound_get_pitch", 1, F_AudioSoundGetPitch)                                                                \
    X("audio_get_name", 1, F_AudioGetName)                                                                             \
    X("audio_sound_set_track_position", 2, F_AudioSoundSetTrackPosition)                                               \
    X("audio_sound_get_track_position", 1, F_AudioSoundGetTrackPosition)                                               \
    X("audio_sound_loop", 2, F_AudioSoundLoop)                                                                         \
    X("audio_sound_get_loop", 1, F_AudioSoundGetLoop)                                                                  \
    X("audio_sound_loop_start", 2, F_AudioSoundLoopStart)                                                              \
    X("audio_sound_get_loop_start", 1, F_AudioSoundGetLoopStart)                                                       \
    X("audio_sound_loop_end", 2, F_AudioSoundLoopEnd)                                                                  \
    X("audio_sound_get_loop_end", 1, F_AudioSoundGetLoopEnd)                                                           \
    X("audio_group_load", 1, F_AudioGroupLoad)                                                                         \
    X("audio_group_unload", 1, F_AudioGroupUnload)                                                                     \
    X("audio_group_is_loaded", 1, F_AudioGroupIsLoaded)                                                                \
    X("audio_group_load_progress", 1, F_AudioGroupLoadProgress)                                                        \
    X("audio_group_name", 1, F_AudioGroupName)                                                                         \
    X("audio_group_stop_all", 1, F_AudioGroupStopAll)                                                                  \
    X("audio_group_set_gain", 3, F_AudioGroupSetGain)                                                                  \
    X("audio_group_get_gain", 1, F_AudioGroupGetGain)                                                                  \
    X("audio_group_get_assets", 1, F_AudioGroupGetAssets)                                                              \
    X("audio_sound_get_audio_group", 1, F_AudioSoundGetAudioGroup)                                                     \
    X("audio_create_buffer_sound", 6, F_AudioCreateBufferSound)                                                        \
    X("audio_free_buffer_sound", 1, F_AudioFreeBufferSound)                                                            \
    X("audio_create_play_queue", 3, F_AudioCreatePlayQueue)                                                            \
    X("audio_free_play_queue", 1, F_AudioFreePlayQueue)                                                                \
    X("audio_queue_sound", 4, F_AudioQueueSound)                                                                       \
    X("audio_start_recording", 1, F_AudioStartRecording)                                                               \
    X("audio_stop_recording", 1, F_AudioStopRecording)                                                                 \
    X("audio_get_recorder_count", 0, F_AudioGetRecorderCount)                                                          \
    X("audio_get_recorder_info", 1, F_AudioGetRecorderInfo)                                                            \
    X("audio_sound_get_listener_mask", 1, F_AudioSoundGetListenerMask)                                                 \
    X("audio_sound_set_listener_mask", 2, F_AudioSoundSetListenerMask)                                                 \
    X("audio_get_listener_mask", 0, F_AudioGetListenerMask)                                                            \
    X("audio_set_listener_mask", 1, F_AudioSetListenerMask)                                                            \
    X("audio_get_listener_info", 1, F_AudioGetListenerInfo)                                                            \
    X("audio_get_listener_count", 0, F_AudioGetListenerCount)                                                          \
    X("audio_create_sync_group", 1, F_AudioCreateSyncGroup)                                                            \
    X("audio_destroy_sync_group", 1, F_AudioDestroySyncGroup)                                                          \
    X("audio_play_in_sync_group", 4, F_AudioPlayInSyncGroup)                                                           \
    X("audio_start_sync_group", 1, F_AudioStartSyncGroup)                                                              \
    X("audio_pause_sync_group", 1, F_AudioPauseSyncGroup)                                                              \
    X("audio_resume_sync_group", 1, F_AudioResumeSyncGroup)                                                            \
    X("audio_stop_sync_group", 1, F_AudioStopSyncGroup)                                                                \
    X("audio_sync_group_get_track_pos", 1, F_AudioSyncGroupGetTrackPos)                                                \
    X("audio_sync_group_debug", 1, F_AudioSyncGroupDebug)                                                              \
    X("audio_sync_group_is_playing", 1, F_AudioSyncGroupIsPlaying)                                                     \
    X("audio_sync_group_is_paused", 1, F_AudioSyncGroupIsPaused)                                                       \
    X("audio_create_stream", 1, F_AudioCreateStream)                                                                   \
    X("audio_destroy_stream", 1, F_AudioDestroyStream)                                                                 \
    X("audio_bus_create", 0, F_AudioBusCreate)                                                                         \
    X("audio_effect_create", -1, F_AudioEffectCreate)                                                                  \
    X("audio_bus_get_emitters", 1, F_AudioBusGetEmitters)                                                              \
    X("audio_bus_clear_emitters", 1, F_AudioBusClearEmitters)                                                          \
    X("audio_debug", 1, F_AudioDebug)

// Expands the list once with the declaring macro from Function_Registry.h, giving one prototype
// per entry. Nothing separates the entries in the list, so the macro passed as X must supply any
// semicolon or comma itself. The string built-ins go through the same macro with a fourth field,
// the registration flag, so a change to it has to keep accepting both the three-field and the
// four-field form. An entry added here without a matching definition still compiles, and fails at
// link time once something refers to the function.
SOUND_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Audio_RegisterBuiltins();
// Queues the asynchronous System event "audio_system_status" with the status "available".
void Audio_PostSystemStatus();
