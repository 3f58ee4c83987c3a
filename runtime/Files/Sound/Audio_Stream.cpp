/*
 * Checks what callers ask of Ogg streams and sync groups, keeps the stream records, and leaves
 * decoding to the Ogg player. Creating a stream resolves the file to a full path and puts a
 * cAudio_Sound in a slot of the stream table; that slot gives the id. Destroying one stops its
 * voices and marks the record, which holds its slot until it is deleted elsewhere. Group numbers
 * go to the player as given, and only joining a group checks the sound first.
 */
#include "Files/Sound/Audio_Stream.h"

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/AudioGroup.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Value/String.h"

namespace {

constexpr int PATH_LIMIT = 2048;
// The overlay's flag word while it shows a sync group.
constexpr uint32_t SYNC_DEBUG_FLAGS = 32;

// A file found in the save area hides the bundle's: if its path cannot be built, the result is
// false and the bundle is not tried.
bool FullPathOf(const char* file, char (&path)[PATH_LIMIT])
{
    if (LoadSave_SaveFileExists(file))
        return LoadSave_SavePath(path, PATH_LIMIT, file) == 0 && path[0] != '\0';
    if (LoadSave_BundleFileExists(file))
        return LoadSave_BundlePath(path, PATH_LIMIT, file) == 0 && path[0] != '\0';
    return false;
}

}  // namespace

int32_t Audio_CreateStream(const char* file)
{
    char path[PATH_LIMIT];
    if (file == nullptr || !FullPathOf(file, path)) {
        DebugConsole->Output("audio_create_stream : could not file file '%s'\n", file != nullptr ? file : "");
        return -1;
    }
    cOwningArrayDelete<cAudio_Sound*>& streams = Audio_State().streams;
    size_t slot = 0;
    // The first empty slot is reused, so existing ids never shift: with slots 0 and 2 taken, the
    // new id is 300001.
    while (slot < streams.Length() && streams[slot] != nullptr)
        ++slot;
    if (slot == streams.Length())
        streams.SetLength(slot + 1);
    auto* stream = new cAudio_Sound();
    stream->alBuffer = 0;
    stream->channels = 1;
    stream->length = 0.0f;
    // Either flag alone makes UsesOgg true, which Audio_PlayInSyncGroup requires.
    stream->streamed = 1;
    stream->compressed = 1;
    stream->fileName = String_Duplicate(path);
    stream->resolvedPath = String_Duplicate(path);
    streams[slot] = stream;
    return AUDIO_STREAM_BASE + static_cast<int32_t>(slot);
}

int32_t Audio_DestroyStream(int32_t id)
{
    if (!Audio_IsStreamId(id)) {
        DebugConsole->Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    // An id in range with no record behind it fails without a console line.
    if (Audio_GetSound(id) == nullptr)
        return -1;
    for (CNoise* voice : Audio_State().voices) {
        if (voice->soundId == id)
            Audio_StopVoice(voice, true);
    }
    // The slot stays non-null here, so Audio_CreateStream cannot hand out this id while a decoder
    // still uses the record.
    Audio_State().streams[static_cast<size_t>(id - AUDIO_STREAM_BASE)]->markedForDeletion = 1;
    return 1;
}

int32_t Audio_CreateSyncGroup(bool loop)
{
    const int group = Ogg_Player().CreateSyncGroup(loop);
    Audio_CheckALError("Audio_CreateSyncGroup");
    return group;
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId)
{
    if (!Audio_Running())
        return -1;
    cAudio_Sound* sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole->Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->UsesOgg()) {
        DebugConsole->Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroup_IsLoaded(sound->audioGroup)) {
        DebugConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->audioGroup);
        return -1;
    }
    if (sound->streamed != 0)
        sound->ResolvePath();
    // The null voice marks a group member: it has no CNoise of its own to play it.
    return Ogg_Player().PlaySound(sound, nullptr, group);
}

void Audio_DestroySyncGroup(int32_t group) { Ogg_Player().DestroySyncGroup(group); }
void Audio_StartSyncGroup(int32_t group) { Ogg_Player().PlaySyncGroup(group); }
void Audio_StopSyncGroup(int32_t group) { Ogg_Player().StopSyncGroup(group); }
void Audio_PauseSyncGroup(int32_t group) { Ogg_Player().PauseSyncGroup(group); }
void Audio_ResumeSyncGroup(int32_t group) { Ogg_Player().ResumeSyncGroup(group); }

float Audio_GetSyncGroupTrackPosition(int32_t group)
{
    return static_cast<float>(Ogg_Player().GetSyncGroupPosition(group));
}

bool Audio_SyncGroupIsPlaying(int32_t group) { return Audio_Running() && Ogg_Player().IsSyncGroupPlaying(group); }
bool Audio_SyncGroupIsPaused(int32_t group) { return Audio_Running() && Ogg_Player().IsSyncGroupPaused(group); }

void Audio_SetSyncGroupDebug(int32_t group)
{
    // The whole flag word is replaced, so any other overlay view is switched off too.
    g_DebugOverlayFlags = group == -1 ? 0 : SYNC_DEBUG_FLAGS;
    Ogg_Player().SetDebugGroup(group);
}

void Audio_PollOggOnMainThread()
{
    if (Audio_Running() && Ogg_Player().Polling())
        Ogg_Player().Update(Audio_State().voices);
}
