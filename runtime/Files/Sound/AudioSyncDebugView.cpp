/*
 * Builds the texts and rectangles that show one sync group of the Ogg player; the caller gets them
 * as a list. The player names the group to show, then the group's AL source supplies queue length,
 * state and play offset, and its members supply a line each. From top to bottom come a summary, a
 * row of boxes for the queued buffers with a play marker, and the member lines.
 */
#include <cstdio>

#include "Files/Sound/AudioDebugView.h"
#include "Files/Sound/Audio_OggPlayer.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr float LEFT = 10.0f;
constexpr float TOP = 100.0f;
constexpr float BOX_WIDTH = 100.0f;
constexpr float BOX_PITCH = 105.0f;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t MARKER = 0xFF0000FFu;

std::string Format(const char* format, auto... values)
{
    // Longer text is cut at 255 characters, so a long file name shortens the line. The values pass
    // through C varargs and must match the format exactly, hence the casts to long long at the
    // call for %lld.
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The state belongs to the source that all members share, so only the gain tells members apart,
// and only while it plays: a gain of 0.01 or less then takes the same colour as the play marker.
uint32_t MemberColour(int32_t sourceState, float gain)
{
    if (sourceState == AL_INITIAL)
        return 0xFF00FFFFu;
    if (sourceState == AL_PAUSED)
        return 0xFFFF0000u;
    if (sourceState == AL_STOPPED)
        return 0xFFFF00FFu;
    return gain > 0.01f ? 0xFF00FF00u : 0xFF0000FFu;
}

}  // namespace

AudioSyncDebugView AudioSyncDebugView_Build(float lineHeight)
{
    AudioSyncDebugView view;
    COggAudio& player = Ogg_Player();
    const int index = player.DebugGroup();
    // Index -1 means no group is selected, and the view stays empty. An index without a group
    // still gets the count line below.
    if (index == -1)
        return view;
    OggSyncGroup* group = player.SyncGroup(index);
    if (group == nullptr) {
        view.texts.push_back({LEFT, TOP, WHITE, Format("Audio Sync Count %d", player.SyncGroupHighWater())});
        return view;
    }
    view.texts.push_back({LEFT, TOP, WHITE,
        Format("Audio Sync Count %d Debug %d, %d channels, %d fails", player.SyncGroupHighWater(), index,
            group->membersAdded, group->underruns)});
    int32_t queued = 0, sourceState = AL_INITIAL;
    float played = 0.0f;
    alGetSourcei(group->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(group->source, AL_SOURCE_STATE, &sourceState);
    alGetSourcef(group->source, AL_SAMPLE_OFFSET, &played);
    const float boxes = TOP + 2 * lineHeight;
    // Held until the return, since the member list and the members' fields are read from here on.
    ScopedLock<Mutex> hold(group->owner.lock);
    // The first member stands for all; without members 1 is used, so the empty list is not
    // indexed.
    const int32_t channels = group->members.empty() ? 1 : group->members[0]->streamChannels;
    for (int32_t box = 0; box < queued; ++box)
        view.rects.push_back({LEFT + BOX_PITCH * static_cast<float>(box), boxes, BOX_WIDTH, lineHeight, WHITE});
    // The offset is in sample frames; times 2 bytes and the channels it becomes bytes, and one box
    // width stands for OGG_HALF_BYTES of them. An offset worth half that many bytes puts the
    // marker 50 to the right of LEFT.
    if (queued > 0)
        view.rects.push_back(
            {LEFT + played * BOX_WIDTH * 2.0f * static_cast<float>(channels) / OGG_HALF_BYTES, boxes, 1.0f, lineHeight, MARKER});
    view.texts.push_back({LEFT, boxes, WHITE, Format("%d buffers queued", queued)});
    const bool started = sourceState == AL_PLAYING || sourceState == AL_PAUSED || sourceState == AL_STOPPED;
    // Relies on the list holding at least membersAdded entries.
    for (int slot = 0; slot < group->membersAdded; ++slot) {
        const SOggChannel& member = *group->members[static_cast<size_t>(slot)];
        const cAudio_Sound* sound = member.requestedSound;
        // A missing length (zero, negative or INT64_MAX) becomes 1, which avoids a division by
        // zero and shows position 0. With length 100, position 250 shows as 50.
        const int64_t length = member.syncLength > 0 && member.syncLength != INT64_MAX ? member.syncLength : 1;
        view.texts.push_back({LEFT, TOP + (4.0f + static_cast<float>(slot)) * lineHeight,
            MemberColour(sourceState, member.gainTarget),
            Format("Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", slot,
                sound != nullptr && sound->fileName != nullptr ? sound->fileName : "NULL",
                static_cast<long long>(started ? member.total : 0), member.streamChannels, member.rate,
                static_cast<long long>(member.syncLength), static_cast<long long>(group->position % length))});
    }
    return view;
}
