/*
 * Plays animations on numbered tracks and poses a skeleton from them. Setting, clearing and
 * advancing entries queues events, and Drain then tells the listener, once the tracks are settled.
 * Entries that leave a track wait in a retired list, which keeps the queued pointers valid until
 * then. Update moves time and ends finished mixes; Apply only reads the entries, so a frame calls
 * Update first.
 */
#include "Files/Animation/Skeleton_State.h"

#include <algorithm>
#include <cmath>

#include "Files/Animation/Skeleton_Pose.h"

namespace skeleton {
namespace {

constexpr int TRACK_LIMIT = 1000;
// A huge step through a short looping animation fires each cycle's events at most this many times.
constexpr int CYCLE_LIMIT = 64;

}  // namespace

AnimationState::~AnimationState() = default;

// Returns null for a refused track number or a null animation, leaving the track as it was. Called
// from a listener, it leaves its events to the Drain already running.
TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop)
{
    if (track < 0 || track >= TRACK_LIMIT || animation == nullptr)
        return nullptr;
    if (track >= TrackCount())
        m_tracks.resize(size_t(track) + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->track = track;
    entry->loop = loop;
    std::unique_ptr<TrackEntry> current = std::move(m_tracks[size_t(track)]);
    if (current != nullptr) {
        const float mix = m_data.GetMix(current->animation, animation);
        if (mix > 0) {
            // Only the entry being replaced mixes out; one it was still mixing from ends now.
            if (current->mixingFrom != nullptr)
                Retire(std::move(current->mixingFrom), StateEvent::End);
            entry->mixDuration = mix;
            // The old entry lives on as the new one's mixing source, so only Interrupt is queued
            // here; its End and Dispose follow when it is retired.
            m_pending.push_back({StateEvent::Interrupt, current.get(), nullptr});
            entry->mixingFrom = std::move(current);
        } else {
            Retire(std::move(current), StateEvent::End);
        }
    }
    TrackEntry* made = entry.get();
    m_pending.push_back({StateEvent::Start, made, nullptr});
    m_tracks[size_t(track)] = std::move(entry);
    Drain();
    return made;
}

void AnimationState::ClearTrack(int track)
{
    if (track < 0 || track >= TrackCount() || m_tracks[size_t(track)] == nullptr)
        return;
    // The emptied place stays in the list, so TrackCount does not shrink and the other tracks keep
    // their numbers.
    Retire(std::move(m_tracks[size_t(track)]), StateEvent::End);
    Drain();
}

void AnimationState::ClearTracks()
{
    for (int track = 0; track < TrackCount(); ++track)
        if (m_tracks[size_t(track)] != nullptr)
            Retire(std::move(m_tracks[size_t(track)]), StateEvent::End);
    Drain();
}

std::unique_ptr<TrackEntry> TrackEntry::Clone() const
{
    auto copy = std::make_unique<TrackEntry>();
    copy->animation = animation;
    copy->track = track;
    copy->loop = loop;
    copy->trackTime = trackTime;
    copy->mixTime = mixTime;
    copy->mixDuration = mixDuration;
    // Carried over so that the copy does not fire again the keys this entry has already passed.
    copy->eventsUpTo = eventsUpTo;
    if (mixingFrom != nullptr)
        copy->mixingFrom = mixingFrom->Clone();
    return copy;
}

void AnimationState::CopyTracks(const AnimationState& other)
{
    m_tracks.clear();
    m_tracks.resize(other.m_tracks.size());
    for (size_t track = 0; track < m_tracks.size(); ++track)
        if (other.m_tracks[track] != nullptr)
            m_tracks[track] = other.m_tracks[track]->Clone();
}

TrackEntry* AnimationState::GetCurrent(int track) const
{
    return track >= 0 && track < TrackCount() ? m_tracks[size_t(track)].get() : nullptr;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry, StateEvent how)
{
    if (entry == nullptr)
        return;
    // Depth first: the older mixing source is told of its end before the entry that replaced it.
    if (entry->mixingFrom != nullptr)
        Retire(std::move(entry->mixingFrom), how);
    m_pending.push_back({how, entry.get(), nullptr});
    m_pending.push_back({StateEvent::Dispose, entry.get(), nullptr});
    m_retired.push_back(std::move(entry));
}

// Events are keyed in animation time; a looping entry meets each key once a cycle. The window is the
// track time since the last collection, so a frame that steps back and forward again fires anew.
void AnimationState::Advance(TrackEntry& entry, float seconds)
{
    entry.trackTime += seconds;
    const float from = entry.eventsUpTo, to = entry.trackTime;
    entry.eventsUpTo = to;
    const float duration = entry.animation->duration;
    if (to <= from)
        return;
    std::vector<const Event*> passed;
    bool completed = false;
    if (duration <= 0) {
        completed = !entry.loop && from < 0 && to >= 0;
    } else if (entry.loop) {
        // With a duration of 1 and a step from 0.8 to 2.3, cycles 0, 1 and 2 are searched over 0.8
        // to 1, -0.2 to 1 and -1.2 to 0.3 of animation time. A new entry's window starts at -1,
        // hence the lower bound of cycle 0.
        const float first = std::max(std::floor(from / duration), 0.0f);
        const float last = std::floor(to / duration);
        const float cycles = std::min(last - first, static_cast<float>(CYCLE_LIMIT));
        for (float cycle = first; cycle <= first + cycles; ++cycle) {
            const float start = cycle * duration;
            if (entry.animation->events != nullptr)
                entry.animation->events->Collect(from - start, std::min(to - start, duration), passed);
        }
        // Queued once a step, however many cycles it crosses. Without the test on from, a first
        // small step, from -1 to 0.1, would count as a finished cycle.
        completed = last > std::floor(from / duration) && from >= 0;
    } else {
        if (entry.animation->events != nullptr)
            entry.animation->events->Collect(from, std::min(to, duration), passed);
        completed = from < duration && to >= duration;
    }
    for (const Event* event : passed)
        m_pending.push_back({StateEvent::Event, &entry, event});
    if (completed)
        m_pending.push_back({StateEvent::Complete, &entry, nullptr});
}

void AnimationState::Update(float seconds)
{
    for (std::unique_ptr<TrackEntry>& entry : m_tracks) {
        if (entry == nullptr)
            continue;
        Advance(*entry, seconds);
        if (entry->mixingFrom == nullptr)
            continue;
        Advance(*entry->mixingFrom, seconds);
        entry->mixTime += seconds;
        if (entry->mixTime >= entry->mixDuration)
            Retire(std::move(entry->mixingFrom), StateEvent::End);
    }
    Drain();
}

void AnimationState::Drain()
{
    if (m_draining)
        return;  // a listener's own calls queue behind what is being told
    m_draining = true;
    // By index and by copy, since a listener that sets or clears a track appends to this list and
    // may move its storage; what it adds is told in this same loop.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const Pending pending = m_pending[i];
        if (listener)
            listener(*this, pending.type, pending.entry, pending.event);
    }
    m_pending.clear();
    m_retired.clear();
    m_draining = false;
}

void AnimationState::Apply(Skeleton& skeleton) const
{
    skeleton.SetBonesToSetupPose();
    for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
        skeleton.drawOrder[i] = static_cast<int>(i);
    for (const std::unique_ptr<TrackEntry>& entry : m_tracks) {
        if (entry == nullptr)
            continue;
        const MixMode over = entry->track == 0 ? MixMode::OverSetup : MixMode::Replace;
        float alpha = 1;
        if (const TrackEntry* from = entry->mixingFrom.get()) {
            // With 0.1 of a 0.4 mix gone, alpha is 0.25 and the old entry weighs 0.75.
            // SetAnimation mixes only over a duration above 0, so this never divides by zero; the
            // clamp covers a mix time that a negative Update took below 0.
            alpha = std::clamp(entry->mixTime / entry->mixDuration, 0.0f, 1.0f);
            from->animation->Apply(skeleton, from->AnimationTime(), 1 - alpha, MixMode::Replace);
        }
        entry->animation->Apply(skeleton, entry->AnimationTime(), alpha, over);
    }
}

}  // namespace skeleton
