/*
 * Loads and unloads the data of sounds group by group, moving each group through its states over
 * several ticks. AudioGroup_StartLoad maps the group's file, has its list read and leaves the
 * preparing of the sounds to a loader thread; AudioGroup_Tick later sees that the thread has
 * ended, marks the group loaded and posts the event. AudioGroup_Unload only stops the voices, and
 * the tick releases buffers and mapping once none is active. Without regular ticks neither change
 * completes. AudioGroup_AssignSounds has to run before a load, since a group without sounds is
 * refused.
 */
#include "Files/Sound/AudioGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/MappedFile.h"
#include "Files/IO/Sandbox.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_System.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr int GROUP_LOADED_EVENT = 72;
// The file's "AUDO" chunk: its letters at 8, its length at 12, its list at 16.
constexpr size_t FILE_CHUNK_ID = 8;
constexpr size_t FILE_CHUNK_LENGTH = 12;
constexpr uint32_t FILE_LIST = 16;

// SetState indexes this with the state's value, so the order has to follow the AudioGroupState
// enum.
const char* const STATE_NAMES[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};

std::vector<AudioGroupRecord*>& Groups()
{
    static std::vector<AudioGroupRecord*> groups;
    return groups;
}

// A group of the files (not group 0) that exists.
AudioGroupRecord* FileGroup(int32_t index) { return index > 0 ? AudioGroup_Get(index) : nullptr; }

void SetState(AudioGroupRecord& group, AudioGroupState state)
{
    group.state = state;
    DebugConsole->Output("Audio group %d -> %s\n", group.index, STATE_NAMES[state]);
}

int LoaderMain(Thread* thread)
{
    AudioGroup_PrepareSounds(static_cast<AudioGroupRecord*>(thread->argument)->index);
    return 0;
}

void StepProgress(AudioGroupRecord& group)
{
    // Runs on the loader thread; AudioGroup_LoadProgress reads the percentage under the same
    // mutex.
    ScopedLock<Mutex> hold(group.thread->termMutex);
    ++group.soundsPrepared;
    // Whole percent, rounded down: three sounds give 33, 66 and 100. The lower bound of 1 avoids a
    // division by zero.
    group.progress = group.soundsPrepared * 100 / std::max(group.soundCount, 1);
}

void ReleaseBuffers(AudioGroupRecord& group)
{
    for (cAudio_Sound* sound : group.sounds) {
        // An id that is no longer a buffer is skipped, and the sound is reset all the same.
        if (sound->alBuffer > 0 && alIsBuffer(static_cast<uint32_t>(sound->alBuffer))) {
            const uint32_t buffer = static_cast<uint32_t>(sound->alBuffer);
            alDeleteBuffers(1, &buffer);
        }
        sound->alBuffer = -1;
        sound->data = nullptr;
        sound->compressedData = nullptr;
        sound->compressedLength = 0;
    }
    // Dropped last, when no sound's data pointer can still lead into the mapping.
    group.file = nullptr;
}

void PostLoaded(int32_t index)
{
    const DsMapPair pairs[] = {{"type", 0.0, "audiogroup_load"}, {"group_id", static_cast<double>(index), nullptr}};
    Async_QueueMapEvent(DsMap_CreateWithPairs(static_cast<int>(std::size(pairs)), pairs), GROUP_LOADED_EVENT);
}

}  // namespace

AudioGroupRecord::AudioGroupRecord() { gain.Init(1.0f); }

AudioGroupRecord::~AudioGroupRecord()
{
    delete thread;
    MemoryManager_Free(name);
}

void AudioGroup_Create(int32_t count)
{
    // Deletes the earlier records, so pointers from AudioGroup_Get don't survive a new
    // AudioGroup_Create.
    AudioGroup_DestroyAll();
    for (int32_t index = 0; index < count; ++index) {
        Groups().push_back(new AudioGroupRecord());
        Groups().back()->index = index;
    }
}

void AudioGroup_SetName(AudioGroupRecord* group, const char* name)
{
    if (group == nullptr)
        return;
    // The old copy is freed before the new one is made, so the name passed in must not be the
    // group's own.
    MemoryManager_Free(group->name);
    group->name = nullptr;
    if (name != nullptr) {
        const size_t size = std::strlen(name) + 1;
        group->name = static_cast<char*>(MEM_ALLOC(size));
        std::memcpy(group->name, name, size);
    }
}

AudioGroupRecord* AudioGroup_Get(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Groups().size() ? Groups()[static_cast<size_t>(index)] : nullptr;
}

int32_t AudioGroup_Count() { return static_cast<int32_t>(Groups().size()); }

void AudioGroup_DestroyAll()
{
    for (AudioGroupRecord* group : Groups())
        delete group;
    Groups().clear();
}

void AudioGroup_AssignSounds()
{
    // The lists are rebuilt from the sound assets, so a repeated call adds no duplicates. Empty
    // asset slots and sounds whose group doesn't exist are left out, and the sounds stay owned by
    // the asset array.
    cOwningArrayDelete<cAudio_Sound*>& assets = Audio_State().sounds;
    for (AudioGroupRecord* group : Groups()) {
        group->sounds.clear();
        group->soundCount = 0;
    }
    for (cAudio_Sound* sound : assets) {
        if (AudioGroupRecord* group = sound != nullptr ? AudioGroup_Get(sound->audioGroup) : nullptr) {
            group->sounds.push_back(sound);
            ++group->soundCount;
        }
    }
}

bool AudioGroup_StartLoad(int32_t index)
{
    // Group 0 has no file of its own, so FileGroup gives null for it and the load is refused.
    AudioGroupRecord* group = FileGroup(index);
    // Only an unloaded group can start, so a second call during a load, or before an unload has
    // finished, returns false.
    if (group == nullptr || group->soundCount <= 0 || group->state != AUDIO_GROUP_UNLOADED)
        return false;
    char name[128];
    std::snprintf(name, sizeof name, "audiogroup%d.dat", index);
    // Mapped, not read: the frame that starts the load touches only the list, and the loader thread
    // brings in the sounds' pages.
    std::shared_ptr<MappedFile> file = LoadSave_MapBundleFile(name);
    if (file == nullptr) {
        // An empty file maps to nothing; it holds no list.
        DebugConsole->Output(LoadSave_BundleFileExists(name) ? "Format error loading %s\n" : "Failed to load %s\n", name);
        return false;
    }
    const uint8_t* data = file->Data();
    const size_t size = file->Size();
    // Stays 0 when the file is too short to hold a length, and the check below then rejects it.
    uint32_t length = 0;
    if (size >= FILE_LIST)
        std::memcpy(&length, data + FILE_CHUNK_LENGTH, 4);
    // The list needs at least its first four bytes, so the smallest file accepted has 20.
    if (size < FILE_LIST + 4 || length == 0 || std::memcmp(data + FILE_CHUNK_ID, "AUDO", 4) != 0) {
        DebugConsole->Output("Format error loading %s\n", name);
        return false;
    }
    // The group takes over the mapping before the sounds are pointed at its data. The data pointer
    // and size were read earlier and stay valid, since the move passes on ownership without
    // unmapping.
    group->file = std::move(file);
    SetState(*group, AUDIO_GROUP_LOADING);
    group->soundsPrepared = 0;
    group->progress = 0;
    // The file's offsets are checked as the game data's are: a damaged file leaves sounds without data.
    Audio_WAVs(data, size, FILE_LIST, index);
    if (group->thread == nullptr)
        group->thread = new Thread();
    // The last load's thread, long finished, is joined only now: the frame that saw it end did not
    // wait for its exit.
    group->thread->Join();
    // If no thread can be started, the sounds are prepared right here and the caller waits. The
    // next AudioGroup_Tick then finds no running thread and completes the load in the usual way.
    if (!group->thread->Start(LoaderMain, group, "Audio group load thread", ThreadPriority_Normal))
        AudioGroup_PrepareSounds(index);
    return true;
}

bool AudioGroup_Unload(int32_t index)
{
    AudioGroupRecord* group = FileGroup(index);
    if (group == nullptr || group->state != AUDIO_GROUP_LOADED)
        return false;
    SetState(*group, AUDIO_GROUP_UNLOADING);
    // Voices may still be active after this, so the buffers are left for AudioGroup_Tick to
    // release.
    Audio_StopGroup(index);
    return true;
}

bool AudioGroup_IsLoaded(int32_t index)
{
    // Group 0 counts as loaded at all times, even before any group is created.
    if (index == 0)
        return true;
    const AudioGroupRecord* group = AudioGroup_Get(index);
    return group != nullptr && group->state == AUDIO_GROUP_LOADED;
}

double AudioGroup_LoadProgress(int32_t index)
{
    // A group can read 100 while still loading, between its last prepared sound and the tick that
    // marks it loaded. Unloaded, unloading and unknown groups give 0.
    if (AudioGroup_IsLoaded(index))
        return 100.0;
    AudioGroupRecord* group = AudioGroup_Get(index);
    if (group == nullptr || group->state != AUDIO_GROUP_LOADING || group->thread == nullptr)
        return 0.0;
    ScopedLock<Mutex> hold(group->thread->termMutex);
    return group->progress;
}

const char* AudioGroup_GetName(int32_t index)
{
    const AudioGroupRecord* group = AudioGroup_Get(index);
    return group != nullptr && group->name != nullptr ? group->name : "<undefined>";
}

void Audio_SetGroupGain(int32_t index, float gain, int32_t milliseconds)
{
    // A negative gain or NaN becomes 0, because neither compares greater than 0, and a negative
    // time becomes an immediate change.
    if (AudioGroupRecord* group = AudioGroup_Get(index))
        group->gain.Set(gain > 0.0f ? gain : 0.0f, std::max(milliseconds, 0));
}

float Audio_GetGroupGain(int32_t index)
{
    const AudioGroupRecord* group = AudioGroup_Get(index);
    // An unknown group reads as full gain, the same value a new record starts with.
    return group != nullptr ? group->gain.Get() : 1.0f;
}

std::vector<int32_t> Audio_GetGroupAssets(int32_t index)
{
    std::vector<int32_t> assets;
    const cOwningArrayDelete<cAudio_Sound*>& sounds = Audio_State().sounds;
    // Walks the asset array instead of the group's own list, because the result is made of asset
    // indices, which the list doesn't hold.
    for (size_t slot = 0; slot < sounds.Length(); ++slot) {
        if (sounds[slot] != nullptr && sounds[slot]->audioGroup == index)
            assets.push_back(static_cast<int32_t>(slot));
    }
    return assets;
}

void AudioGroup_PrepareSounds(int32_t index)
{
    AudioGroupRecord* group = AudioGroup_Get(index);
    if (group == nullptr)
        return;
    for (cAudio_Sound* sound : group->sounds) {
        Audio_PrepareSound(sound, index);
        // A group that never started a load from a file has no thread, and so no mutex to count
        // progress under.
        if (group->thread != nullptr)
            StepProgress(*group);
    }
}

bool AudioGroup_IsIdle(int32_t index)
{
    for (const CNoise* voice : Audio_State().voices) {
        const cAudio_Sound* sound = Audio_GetSound(voice->soundId);
        // Inactive voices, and those whose id leads to no sound, don't hold up an unload.
        if (voice->active && sound != nullptr && sound->audioGroup == index)
            return false;
    }
    return true;
}

void AudioGroup_Tick()
{
    for (AudioGroupRecord* group : Groups()) {
        if (group->index == 0)
            continue;
        // Checked again on each tick, so buffers stay in place for as long as a voice of the group
        // is active.
        if (group->state == AUDIO_GROUP_UNLOADING && AudioGroup_IsIdle(group->index)) {
            ReleaseBuffers(*group);
            SetState(*group, AUDIO_GROUP_UNLOADED);
        } else if (group->state == AUDIO_GROUP_LOADING && group->thread != nullptr && !group->thread->running) {
            // The state changes before the event is queued, so whoever handles the event already
            // finds the group loaded.
            SetState(*group, AUDIO_GROUP_LOADED);
            PostLoaded(group->index);
        }
    }
    // Gains move on in every group whatever its state, including group 0, which the loop above
    // skips.
    for (AudioGroupRecord* group : Groups())
        group->gain.Update();
}
