/*
 * Creates the object instances that a sequence's instance tracks call for and drives them while it
 * plays. SequenceInstance_CreateInstances walks the track tree and records an entry in instanceMap
 * for each key, filed under the current sequence path. Sequence_EvaluateInstanceTrack later
 * rebuilds that path, finds the instance and shows or hides it. Both sides must therefore enter
 * tracks, keyframes and keys in the same order, or the lookup finds nothing.
 */
#include "Files/Sequence/Sequence_InstanceTrack.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

constexpr int32_t EVERY_OBJECT = -3;
constexpr uint32_t BELONGS_TO_SEQUENCE = 0x800000;
// Splits one number into two meanings: an instanceOrObject of 10000 or more names an existing
// instance, and anything lower is an object index.
constexpr int32_t FIRST_INSTANCE_ID = 10000;
constexpr int32_t SET_ROTATION = 1 << 8;
constexpr int32_t SET_BLEND_MULTIPLY = 1 << 10;
constexpr int32_t SET_POSITION = 1 << 14;
constexpr int32_t SET_SCALE = 1 << 15;
constexpr int32_t SET_IMAGE_SPEED = 1 << 17;
constexpr int32_t SET_IMAGE_INDEX = 1 << 18;

int32_t MakeInstance(CSequenceInstance* owner, int32_t object, int32_t layerId)
{
    // Made at 0, 0; ShowActive places it later. A failed creation is reported as -1, which the map
    // entries use for "no instance".
    CInstance* made = layerId == -1 ? Instance_CreateAtDepth(object, 0, 0, 0, owner, nullptr)
                                    : Instance_CreateOnLayer(object, 0, 0, layerId, owner, nullptr);
    return made != nullptr ? made->id : -1;
}

void ForgetEntry(SequenceInstanceEntry& entry)
{
    // Only instances the sequence made itself are destroyed. One that was named by the caller
    // lives on when its entry is dropped. Removing the entry from the map is left to the caller.
    CInstance* shown = entry.createdBySequence ? Instance_FindById(entry.instanceId) : nullptr;
    if (shown != nullptr)
        shown->Destroy();
}

// Works in two ways. When object matches the key, the entry is replaced by an override and nothing
// is created yet. Otherwise this is a creating call, which carries out a stored override or makes
// the key's own object. Keys with objectIndex -1 never get here, so passing -1 as object matches
// none and creates for all.
void CreateForKey(
    CSequenceInstance* instance, CInstanceTrackKey* key, int32_t object, int32_t instanceOrObject, int32_t layerId)
{
    const SequencePathKey path = SequencePath_Copy();
    const auto found = instance->instanceMap.find(path);
    if (object == EVERY_OBJECT || object == key->objectIndex) {
        if (found != instance->instanceMap.end()) {
            ForgetEntry(found->second);
            instance->instanceMap.erase(found);
        }
        const bool named = instanceOrObject >= FIRST_INSTANCE_ID;
        // An instanceOrObject of 5 is stored as an object to create later and marked as the
        // sequence's own. One of 100234 is stored as a ready instance that the sequence did not
        // create.
        instance->instanceMap[path]
            = SequenceInstanceEntry{key, named ? -1 : instanceOrObject, named ? instanceOrObject : -1, !named};
    } else if (found != instance->instanceMap.end()) {
        SequenceInstanceEntry& entry = found->second;
        // The test for -1 keeps a repeated call from making a second instance. If creation fails,
        // the id stays -1 and the next call tries again.
        if (entry.objectToCreate != -1 && entry.instanceId == -1)
            entry.instanceId = MakeInstance(instance, entry.objectToCreate, layerId);
    } else {
        // With no override, the key's own object is created at once. The entry has no
        // objectToCreate, so a failure here is not tried again by later calls.
        instance->instanceMap[path]
            = SequenceInstanceEntry{key, -1, MakeInstance(instance, key->objectIndex, layerId), true};
    }
}

// The instance of the current path when it names a live one.
CInstance* MappedInstance(CSequenceInstance* instance)
{
    const auto found = instance->instanceMap.find(SequencePath_Copy());
    // Entries keep ids instead of pointers, so an instance destroyed in the meantime simply gives
    // null here.
    return found != instance->instanceMap.end() ? Instance_FindById(found->second.instanceId) : nullptr;
}

uint32_t NodeBlend(const TrackEvalNode& node, const CLayerSequenceElement* element)
{
    const uint32_t blend = element != nullptr ? static_cast<uint32_t>(element->blend) & 0xFFFFFF : 0xFFFFFF;
    uint32_t colour = 0;
    for (int i = 0; i < 3; ++i) {
        float channel = node.colourMultiply[i];
        if (blend != 0xFFFFFF)
            channel *= static_cast<float>((blend >> (8 * i)) & 0xFF) / 255.0f;
        // Scripts may give a node any multiply: clamped before the conversion.
        const float scaled = std::isnan(channel) ? 0.0f : std::clamp(channel * 255.0f, 0.0f, 255.0f);
        // The conversion drops the fraction: a multiply of 0.5 with a white element gives 127.5
        // and is stored as 127. Channel 0 lands in the lowest byte.
        colour |= static_cast<uint32_t>(scaled) << (8 * i);
    }
    return colour;
}

struct Placement {
    float x, y, angle, xscale, yscale;
};

// The world transform taken apart; a mirrored one keeps the node's turn where it can.
Placement Decompose(const float m[16], float rotation)
{
    // The angle comes from the x axis, in degrees and with its sign turned: m[0] = 0 and m[1] = -1
    // give 90. The scales are axis lengths and so cannot be negative, which is why mirroring needs
    // the step below.
    Placement placed{m[12], m[13], std::atan2(m[1], m[0]) * -57.295776f, std::sqrt(m[0] * m[0] + m[1] * m[1]),
        std::sqrt(m[4] * m[4] + m[5] * m[5])};
    // A negative determinant means one axis is mirrored, but not which. If the angle found equals
    // the node's rotation, y takes the minus sign. Otherwise x does, with half a turn removed: x
    // scale -1 at rotation 0 first reads as -180 and ends as -360, the same direction as 0.
    if (m[0] * m[5] - m[4] * m[1] < 0) {
        if (std::fabs(placed.angle - rotation) > 0.0001f) {
            placed.angle -= 180;
            placed.xscale = -placed.xscale;
        } else {
            placed.yscale = -placed.yscale;
        }
    }
    return placed;
}

// Writes only the properties that the node's parameters, the element or its layer have changed.
// The rest keep the instance's own values, so its own code can still control them.
void ShowActive(
    CInstance* shown, const CLayerSequenceElement* element, const TrackEvalNode& node, const Placement& placed)
{
    const uint32_t changed = element != nullptr ? element->setProperties : 0;
    const bool layerMoved
        = element != nullptr && element->layer != nullptr && (element->layer->x != 0 || element->layer->y != 0);
    shown->flags |= INSTANCE_FLAG_VISIBLE;
    if ((node.parameterMask & SET_POSITION) != 0 || (changed & SET_POSITION) != 0 || layerMoved)
        shown->SetPosition(placed.x, placed.y);
    if (((node.parameterMask | static_cast<int32_t>(changed)) & SET_ROTATION) != 0)
        shown->SetImageAngle(placed.angle);
    if (((node.parameterMask | static_cast<int32_t>(changed)) & SET_SCALE) != 0) {
        shown->SetImageXScale(placed.xscale);
        shown->SetImageYScale(placed.yscale);
    }
    // A coloured or translucent element has to reach the instance even if the track has no colour
    // parameter. Blend and alpha are then written together.
    const bool tinted
        = element != nullptr && ((static_cast<uint32_t>(element->blend) & 0xFFFFFF) != 0xFFFFFF || element->alpha != 1);
    if ((node.parameterMask & SET_BLEND_MULTIPLY) != 0 || tinted) {
        shown->image_blend = NodeBlend(node, element);
        shown->UpdateSimpleDrawFlag();
        shown->image_alpha = (element != nullptr ? element->alpha : 1.0f) * node.colourMultiply[3];
        shown->UpdateSimpleDrawFlag();
    }
    if ((node.parameterMask & SET_IMAGE_SPEED) != 0)
        shown->image_speed = node.imageSpeed;
    if ((node.parameterMask & SET_IMAGE_INDEX) != 0)
        shown->image_index = node.imageIndex;
}

}  // namespace

void SequenceInstance_CreateInstances(
    CSequenceInstance* instance, CSequenceBaseTrack* first, int32_t object, int32_t instanceOrObject, int32_t layerId)
{
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next) {
        // The guard lasts through the recursive call below, so a subtrack's path also contains all
        // its parent tracks.
        SequencePathGuard trackPath(track);
        if (track->type == TRACK_INSTANCE && track->store != nullptr) {
            for (Keyframe* keyframe : track->store->Keyframes()) {
                SequencePathGuard keyframePath(keyframe);
                for (const auto& [channel, key] : keyframe->channels) {
                    auto* instanceKey = static_cast<CInstanceTrackKey*>(key);
                    if (instanceKey == nullptr || instanceKey->objectIndex == -1)
                        continue;
                    SequencePathGuard keyPath(key);
                    CreateForKey(instance, instanceKey, object, instanceOrObject, layerId);
                }
            }
        }
        SequenceInstance_CreateInstances(instance, track->firstSubTrack, object, instanceOrObject, layerId);
    }
}

// Flag and owner change together: switching off clears both, on every mapped instance that is
// still alive.
void SequenceInstance_SetInstancesInSequence(CSequenceInstance* instance, bool on)
{
    for (const auto& [path, entry] : instance->instanceMap) {
        CInstance* shown = Instance_FindById(entry.instanceId);
        if (shown == nullptr)
            continue;
        if (on)
            shown->flags |= INSTANCE_FLAG_IN_SEQUENCE;
        else
            shown->flags &= ~INSTANCE_FLAG_IN_SEQUENCE;
        shown->sequenceOwner = on ? instance : nullptr;
        GC_WriteBarrier(shown, shown->sequenceOwner);
    }
}

void Sequence_EvaluateInstanceTrack(const CLayerSequenceElement* element, const CSequence& sequence,
    CSequenceInstance* instance, TrackEvalNode& node, const float world[16], CSequenceBaseTrack* track, float head)
{
    // Set first, so this value remains when there is no key store or no live instance under the
    // active key.
    node.instanceId = -4;
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    if (keys == nullptr)
        return;
    const Placement placed = Decompose(world, node.rotation);
    const int32_t active = keys->FindKeyAt(head, sequence.length);
    const std::vector<Keyframe*>& keyframes = keys->Keyframes();
    // All keyframes are visited, not just the active one, because instances of the other keys have
    // to be hidden. If no key is under the head, no index matches and all of them are hidden. The
    // track itself must already be on the path when this is called, as only keyframe and key are
    // added here.
    for (size_t i = 0; i < keyframes.size(); ++i) {
        SequencePathGuard keyframePath(keyframes[i]);
        for (const auto& [channel, key] : keyframes[i]->channels) {
            SequencePathGuard keyPath(key);
            CInstance* shown = MappedInstance(instance);
            if (shown == nullptr)
                continue;
            shown->flags |= BELONGS_TO_SEQUENCE | INSTANCE_FLAG_IN_SEQUENCE;
            // Owner and write barrier are touched only on a change, which spares the barrier on
            // each further evaluation.
            if (shown->sequenceOwner != instance) {
                shown->sequenceOwner = instance;
                GC_WriteBarrier(shown, instance);
            }
            if (static_cast<int32_t>(i) != active) {
                shown->flags &= ~INSTANCE_FLAG_VISIBLE;
                continue;
            }
            node.instanceId = shown->id;
            ShowActive(shown, element, node, placed);
        }
    }
}
