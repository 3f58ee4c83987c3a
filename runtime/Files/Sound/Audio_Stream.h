#pragma once
// Streams (Ogg files played from disk, ids 300000 + slot) and sync groups, the audio system's side:
// what scripts create and the checks before the Ogg player takes over. Main thread.

#include <cstdint>

// The file is looked for in the save area, then in the bundle; -1 when it is in neither.
int32_t Audio_CreateStream(const char* file);
// 1, or -1 for an id that names no stream; the record goes once no decoder uses it.
int32_t Audio_DestroyStream(int32_t id);

int32_t Audio_CreateSyncGroup(bool loop);
// The member slot, or -1 when the sound cannot join.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t sound);
void Audio_DestroySyncGroup(int32_t group);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
float Audio_GetSyncGroupTrackPosition(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
bool Audio_SyncGroupIsPaused(int32_t group);
// The overlay shows the group's state (-1: nothing).
void Audio_SetSyncGroupDebug(int32_t group);
// After each step phase: the Ogg player's update when it polls from the main thread.
void Audio_PollOggOnMainThread();
