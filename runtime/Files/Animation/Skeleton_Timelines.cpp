// Skeleton data lookups, curves, the timelines' keys and how each timeline meets the pose.

#include <algorithm>
#include <cmath>

#include "Files/Animation/Skeleton_Data.h"
#include "Files/Animation/Skeleton_Pose.h"

namespace skeleton {
namespace {

// The turn from one angle to another the short way, in [-180, 180).
float ShortTurn(float degrees)
{
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn. A turn of
    // 350 goes to 530, then 170, then -10; exactly 180 comes out as -180.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0)
        degrees += 360.0f;
    return degrees - 180.0f;
}

float Lerp(float from, float to, float fraction) { return from + (to - from) * fraction; }

// When names repeat, the first match in list order wins. nameOf lets one scan serve lists of
// values and lists of smart pointers.
template <typename List, typename Name>
int FindIndex(const List& list, const std::string& name, Name nameOf)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---- Lookups ----

int SkeletonData::FindBone(const std::string& name) const
{
    return FindIndex(bones, name, [](const BoneData& bone) -> const std::string& { return bone.name; });
}

int SkeletonData::FindSlot(const std::string& name) const
{
    return FindIndex(slots, name, [](const SlotData& slot) -> const std::string& { return slot.name; });
}

Skin* SkeletonData::FindSkin(const std::string& name) const
{
    const int index = FindIndex(skins, name, [](const auto& skin) -> const std::string& { return skin->name; });
    return index >= 0 ? skins[size_t(index)].get() : nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const
{
    const int index = FindIndex(events, name, [](const auto& event) -> const std::string& { return event->name; });
    return index >= 0 ? events[size_t(index)].get() : nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    const int index
        = FindIndex(animations, name, [](const auto& animation) -> const std::string& { return animation->name; });
    return index >= 0 ? animations[size_t(index)].get() : nullptr;
}

Attachment* Skin::Get(int slot, const std::string& attachment) const
{
    const auto found = attachments.find({slot, attachment});
    return found != attachments.end() ? found->second.get() : nullptr;
}

void Skin::Add(int slot, const std::string& attachment, std::shared_ptr<Attachment> value)
{
    attachments[{slot, attachment}] = std::move(value);
}

void Skin::AddSkin(const Skin& other)
{
    // Only the pointers are copied, so both skins then share the attachment objects. Where both
    // hold the same slot and name, the other skin's attachment wins.
    for (const auto& [key, value] : other.attachments)
        attachments[key] = value;
}

bool AnimationStateData::SetMix(const std::string& from, const std::string& to, float seconds)
{
    const Animation* first = m_data.FindAnimation(from);
    const Animation* second = m_data.FindAnimation(to);
    if (first == nullptr || second == nullptr)
        return false;
    SetMix(first, second, seconds);
    return true;
}

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float seconds)
{
    // The key is the ordered pair of addresses: a mix from one animation to another says nothing
    // about the way back, which stays at 0 seconds until it is set too.
    m_mixes[{from, to}] = seconds;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const
{
    const auto found = m_mixes.find({from, to});
    return found != m_mixes.end() ? found->second : 0.0f;
}

// ---- Curves and keys ----

float Curve::Apply(float t) const
{
    if (kind == Kind::Linear)
        return t;
    // Fraction 0 for the whole span makes the earlier key hold until KeyAt moves on to the next
    // one.
    if (kind == Kind::Stepped)
        return 0;
    // Find the curve parameter whose time is t (time grows with it, the control times being 0-1), then
    // answer the value there.
    const auto bezier = [](float p1, float p2, float s) {
        const float r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    // Each pass halves the range, so 24 passes pin s to about 0.00000006, near the limit of a
    // float.
    float low = 0, high = 1, s = t;
    for (int i = 0; i < 24; ++i) {
        s = (low + high) / 2;
        if (bezier(cx1, cx2, s) < t)
            low = s;
        else
            high = s;
    }
    return bezier(cy1, cy2, (low + high) / 2);
}

int Timeline::KeyAt(float time) const
{
    // upper_bound finds the first key later than time, so a key counts from its exact time on.
    // With times 0, 0.5 and 1, time 0.5 gives key 1 and time -0.1 gives -1. The times must be in
    // rising order.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

float Timeline::Fraction(int key, float time) const
{
    // The last key has nothing to blend towards, so its value holds.
    if (key < 0 || key + 1 >= static_cast<int>(times.size()))
        return 0;
    const float start = times[size_t(key)], span = times[size_t(key) + 1] - start;
    // Two keys at the same time would otherwise divide by zero.
    if (span <= 0)
        return 0;
    // The clamp serves callers that raise the key to 0 for a time before the first key: the
    // negative ratio becomes 0.
    return curves[size_t(key)].Apply(std::clamp((time - start) / span, 0.0f, 1.0f));
}

// ---- Timelines on the pose ----

void BoneTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixMode mode) const
{
    int key = KeyAt(time);
    if (key < 0)
        key = 0;  // before the first key the first key holds
    const float fraction = Fraction(key, time);
    const size_t width = kind == TimelineKind::Rotate ? 1 : 2;
    // The last key is its own successor, which keeps the index in range. The timeline needs at
    // least one key, since size() - 1 wraps on an empty list.
    const size_t next = std::min(size_t(key) + 1, times.size() - 1);
    Bone& target = skeleton.bones[size_t(bone)];
    const BoneData& setup = *target.data;
    float value[2];
    for (size_t i = 0; i < width; ++i)
        value[i] = Lerp(values[size_t(key) * width + i], values[next * width + i], fraction);

    // setup value, key value and current value of each property the timeline drives
    float* property[2];
    float base[2], goal[2];
    // Key values are relative to the setup pose. Scale multiplies where the others add, so a scale
    // key of 1 leaves the setup scale as it is.
    switch (kind) {
    case TimelineKind::Rotate:
        property[0] = &target.rotation;
        base[0] = setup.rotation;
        goal[0] = setup.rotation + value[0];
        break;
    case TimelineKind::Translate:
        property[0] = &target.x, property[1] = &target.y;
        base[0] = setup.x, base[1] = setup.y;
        goal[0] = setup.x + value[0], goal[1] = setup.y + value[1];
        break;
    case TimelineKind::Scale:
        property[0] = &target.scaleX, property[1] = &target.scaleY;
        base[0] = setup.scaleX, base[1] = setup.scaleY;
        goal[0] = setup.scaleX * value[0], goal[1] = setup.scaleY * value[1];
        break;
    default:
        property[0] = &target.shearX, property[1] = &target.shearY;
        base[0] = setup.shearX, base[1] = setup.shearY;
        goal[0] = setup.shearX + value[0], goal[1] = setup.shearY + value[1];
        break;
    }
    // OverSetup measures the change from the setup value but adds it to the current one, so
    // weighted animations sum up. From 0 with setup 0, goals of 30 and 90 at alpha 0.5 each give
    // 15 + 45 = 60. Replace measures from the current value, so the same two calls give 15, then
    // 52.5.
    for (size_t i = 0; i < width; ++i) {
        const float from = mode == MixMode::OverSetup ? base[i] : *property[i];
        // With setup 0 and a goal of 350, OverSetup at alpha 1 adds the full 350, while alpha 0.5
        // adds -5 and not 175.
        float change = goal[i] - from;
        // A part-weighted turn goes the short way; a whole one lands on the key's angle as given.
        if (kind == TimelineKind::Rotate && (alpha < 1 || mode == MixMode::Replace))
            change = ShortTurn(change);
        *property[i] += change * alpha;
    }
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixMode) const
{
    // An attachment cannot be blended, so it switches whole once alpha reaches 0.5. Before the
    // first key the slot keeps what it has, and a key without a name empties it.
    const int key = KeyAt(time);
    if (key < 0 || alpha < 0.5f)
        return;
    skeleton.slots[size_t(slot)].SetAttachment(
        hasName[size_t(key)] ? skeleton.GetAttachment(slot, names[size_t(key)]) : nullptr);
}

void ColourTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixMode) const
{
    int key = KeyAt(time);
    if (key < 0)
        key = 0;
    const float fraction = Fraction(key, time);
    const Colour& from = colours[size_t(key)];
    const Colour& to = colours[std::min(size_t(key) + 1, colours.size() - 1)];
    Colour& colour = skeleton.slots[size_t(slot)].colour;
    const float goal[4] = {Lerp(from.r, to.r, fraction), Lerp(from.g, to.g, fraction), Lerp(from.b, to.b, fraction),
        Lerp(from.a, to.a, fraction)};
    // Colour keys are absolute, not relative to the setup. A channel at 1 with goal 0 and alpha
    // 0.25 moves to 0.75.
    float* channels[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
    for (int i = 0; i < 4; ++i)
        *channels[i] += (goal[i] - *channels[i]) * alpha;
}

void DeformTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixMode) const
{
    Slot& target = skeleton.slots[size_t(slot)];
    // Offsets fit only the vertices they were made for, so the slot must currently show an
    // attachment that takes its deform from this one. The kind test has to come before the cast,
    // which is valid only for attachments with vertices.
    if (target.attachment == nullptr || !HasVertices(target.attachment->kind)
        || static_cast<const VertexAttachment*>(target.attachment)->DeformSource() != attachment)
        return;
    int key = KeyAt(time);
    if (key < 0)
        key = 0;
    const float fraction = Fraction(key, time);
    const std::vector<float>& from = offsets[size_t(key)];
    const std::vector<float>& to = offsets[std::min(size_t(key) + 1, offsets.size() - 1)];
    // A deform of another size cannot be blended from, so the mix starts at zero offsets.
    if (target.deform.size() != from.size())
        target.deform.assign(from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i)
        target.deform[i] += (Lerp(from[i], to[i], fraction) - target.deform[i]) * alpha;
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float time, float alpha, MixMode) const
{
    const int key = KeyAt(time);
    if (key < 0 || alpha < 0.5f)
        return;
    const std::vector<int>& order = orders[size_t(key)];
    // An empty order stands for the slots' own order: 0, 1, 2 and so on.
    if (order.empty()) {
        for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
            skeleton.drawOrder[i] = static_cast<int>(i);
    } else {
        skeleton.drawOrder = order;
    }
}

void EventTimeline::Collect(float from, float to, std::vector<const Event*>& out) const
{
    // The start is left out and the end included, so back-to-back spans report a key once: a key
    // at 0.5 is in (0, 0.5] but not in (0.5, 1]. A key at 0 needs a start below 0.
    for (const Event& event : events)
        if (event.time > from && event.time <= to)
            out.push_back(&event);
}

float Animation::AnimationTime(float trackTime, bool loop) const
{
    if (duration <= 0)
        return 0;
    if (loop) {
        // The inner fmod may be negative, so one duration is added and the sum wrapped again. With
        // duration 2, -0.5 gives 1.5, and 2 gives 0: looped time never reaches the duration
        // itself.
        const float wrapped = std::fmod(std::fmod(trackTime, duration) + duration, duration);
        return wrapped;
    }
    return std::clamp(trackTime, 0.0f, duration);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, MixMode boneMode) const
{
    for (const std::unique_ptr<Timeline>& timeline : timelines) {
        // The caller's mode reaches only the bone timelines. Timelines run in list order, so a
        // later one works on what earlier ones wrote.
        const bool bone = timeline->kind == TimelineKind::Rotate || timeline->kind == TimelineKind::Translate
            || timeline->kind == TimelineKind::Scale || timeline->kind == TimelineKind::Shear;
        timeline->Apply(skeleton, time, alpha, bone ? boneMode : MixMode::Replace);
    }
}

}  // namespace skeleton
