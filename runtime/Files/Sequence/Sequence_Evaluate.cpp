#include "Files/Sequence/Sequence_Evaluate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_AudioTrack.h"
#include "Files/Sequence/Sequence_GraphicKeyMessages.h"
#include "Files/Sequence/Sequence_InstanceTrack.h"
#include "Files/Sequence/Sequence_ParticleTrack.h"
#include "Files/Sequence/Sequence_ParameterTrack.h"
#include "Files/Sequence/Sequence_SequenceTrack.h"

namespace {

// The parameters a parameter track drives (its sub type); bit p of a node's masks is parameter p.
enum Parameter : int32_t {
    PARAM_GAIN = 5,
    PARAM_PITCH = 6,
    PARAM_FALLOFF = 7,
    PARAM_ROTATION = 8,
    PARAM_BLEND_ADD = 9,
    PARAM_BLEND_MULTIPLY = 10,
    PARAM_POSITION = 14,
    PARAM_SCALE = 15,
    PARAM_ORIGIN = 16,
    PARAM_IMAGE_SPEED = 17,
    PARAM_IMAGE_INDEX = 18,
    PARAM_FRAME_SIZE = 20,
    PARAM_CHARACTER_SPACING = 21,
    PARAM_LINE_SPACING = 22,
    PARAM_PARAGRAPH_SPACING = 23,
};

// Taken modulo 32 as an unsigned number: a negative sub type from the game data shifts by its low five bits.
constexpr int32_t Bit(int32_t parameter) { return static_cast<int32_t>(1u << (static_cast<uint32_t>(parameter) % 32)); }

constexpr uint8_t OVERRIDE_IMAGE_SPEED = 4;
constexpr uint8_t OVERRIDE_IMAGE_INDEX = 8;

bool IsParameterTrack(int32_t type) { return type >= TRACK_REAL && type <= TRACK_STRING; }

}  // namespace

// What each parameter id writes: the node fields of its channels 0 and 1 (null where it has none),
// or for a blend the node's colour and the word it takes without keys; whether only real tracks give
// it, and the override bit it raises.
struct SequenceParameterRow {
    float TrackEvalNode::*fields[2] = {nullptr, nullptr};
    float (TrackEvalNode::*colour)[4] = nullptr;
    double wordWithoutKeys = 0;
    bool realOnly = false;
    uint8_t overrideFlag = 0;
};

namespace {

constexpr std::array<SequenceParameterRow, 32> PARAMETER_ROWS = [] {
    std::array<SequenceParameterRow, 32> rows{};
    const auto real = [&](int32_t parameter, float TrackEvalNode::*x, float TrackEvalNode::*y = nullptr) {
        rows[parameter] = SequenceParameterRow{{x, y}, nullptr, 0, true, 0};
    };
    const auto any = [&](int32_t parameter, float TrackEvalNode::*x, float TrackEvalNode::*y = nullptr) {
        rows[parameter] = SequenceParameterRow{{x, y}, nullptr, 0, false, 0};
    };
    real(PARAM_GAIN, &TrackEvalNode::gain);
    real(PARAM_PITCH, &TrackEvalNode::pitch);
    real(PARAM_FALLOFF, &TrackEvalNode::falloff);
    any(PARAM_ROTATION, &TrackEvalNode::rotation);
    rows[PARAM_BLEND_ADD] = SequenceParameterRow{{}, &TrackEvalNode::colourAdd, 0.0, false, 0};
    rows[PARAM_BLEND_MULTIPLY] = SequenceParameterRow{{}, &TrackEvalNode::colourMultiply, 4294967295.0, false, 0};
    any(PARAM_POSITION, &TrackEvalNode::posx, &TrackEvalNode::posy);
    any(PARAM_SCALE, &TrackEvalNode::scalex, &TrackEvalNode::scaley);
    any(PARAM_ORIGIN, &TrackEvalNode::xorigin, &TrackEvalNode::yorigin);
    rows[PARAM_IMAGE_SPEED]
        = SequenceParameterRow{{&TrackEvalNode::imageSpeed, nullptr}, nullptr, 0, true, OVERRIDE_IMAGE_SPEED};
    rows[PARAM_IMAGE_INDEX]
        = SequenceParameterRow{{&TrackEvalNode::imageIndex, nullptr}, nullptr, 0, true, OVERRIDE_IMAGE_INDEX};
    real(PARAM_FRAME_SIZE, &TrackEvalNode::frameSizeX, &TrackEvalNode::frameSizeY);
    real(PARAM_CHARACTER_SPACING, &TrackEvalNode::characterSpacing);
    real(PARAM_LINE_SPACING, &TrackEvalNode::lineSpacing);
    real(PARAM_PARAGRAPH_SPACING, &TrackEvalNode::paragraphSpacing);
    return rows;
}();

// The row of a sub-track's parameter; null when it writes nothing (no row, or a real-only parameter on
// a colour track).
const SequenceParameterRow* RowOf(const CSequenceBaseTrack& sub)
{
    const int32_t parameter = sub.SubType();
    if (parameter < 0 || parameter >= 32)
        return nullptr;
    const SequenceParameterRow& row = PARAMETER_ROWS[static_cast<size_t>(parameter)];
    if ((row.fields[0] == nullptr && row.colour == nullptr) || (row.realOnly && sub.type != TRACK_REAL))
        return nullptr;
    return &row;
}

void ColourComponents(uint32_t word, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<float>((word >> (8 * i)) & 0xFF) / 255.0f;
}

// The track's enabled parameter sub-tracks in order, each with the end of its link chain that gives it
// values.
void ResolveSlots(CSequenceBaseTrack* track, ParameterSlots& resolved)
{
    resolved.slots.clear();
    resolved.hasNodeTracks = false;
    for (CSequenceBaseTrack* sub = track->firstSubTrack; sub != nullptr; sub = sub->next) {
        if (!IsParameterTrack(sub->type)) {
            resolved.hasNodeTracks = true;
            continue;
        }
        if (sub->HasTag(TAG_DISABLE))
            continue;
        resolved.slots.push_back(ParameterSlot{
            sub, ParameterTrack_KeysOf(sub), RowOf(*sub), sub->SubType(), Bit(sub->SubType()), sub->OnceOnly()});
    }
    resolved.version = Track_LayoutVersion();
}

// Each node of the track reads its sub-tracks through these every step: they are resolved once per
// layout version, not walked and followed through their links for every node.
const ParameterSlots& SlotsOf(CSequenceBaseTrack* track)
{
    ParameterSlots& resolved = track->parameterSlots;
    if (resolved.version != Track_LayoutVersion())
        ResolveSlots(track, resolved);
    return resolved;
}

// One parameter sub-track's values into the node.
void ApplyParameter(CSequenceBaseTrack* track, const ParameterSlot& slot, float head, float length, TrackEvalNode& node)
{
    const SequenceParameterRow& row = *slot.row;
    CSequenceBaseTrack* keys = slot.keys;
    node.parameterMask |= slot.bit;
    if (row.colour != nullptr) {
        double word = row.wordWithoutKeys;
        if (keys != nullptr)
            ParameterTrack_EvaluateKeys(keys, 0, head, length, word);
        // A real track may stand here with any value: only a colour word's range converts.
        if (!(word >= 0 && word <= 4294967295.0))
            word = 0;
        ColourComponents(static_cast<uint32_t>(word), node.*row.colour);
        return;
    }
    if (keys != nullptr && keys->type == TRACK_COLOUR) {
        for (int32_t channel = 0; channel < 2 && row.fields[channel] != nullptr; ++channel) {
            double word = 0;
            if (ParameterTrack_EvaluateKeys(keys, channel, head, length, word))
                node.*row.fields[channel] = static_cast<float>(word);
        }
    } else if (keys != nullptr) {
        // Every row that is not a blend has a field for channel 0.
        float value = 0;
        if (ParameterTrack_LookupChannel(keys, 0, head, length, value))
            node.*row.fields[0] = value;
        if (row.fields[1] != nullptr && ParameterTrack_LookupChannel(keys, 1, head, length, value))
            node.*row.fields[1] = value;
    }
    node.overrideFlags |= row.overrideFlag;
    if (slot.parameter != PARAM_IMAGE_SPEED)
        return;
    node.integratedImageIndex = -1;
    CKeyFrameStore* store = track->ResolveKeyframeStore();
    if ((track->type != TRACK_GRAPHIC && track->type != TRACK_INSTANCE) || store == nullptr)
        return;
    const int32_t key = store->FindKeyAt(head, length);
    float integrated = 0;
    if (key >= 0 && ParameterTrack_IntegrateChannel(slot.track, 0, store->FrameAt(key), head, integrated))
        node.integratedImageIndex = integrated;
}

TrackEvalNode* NodeAt(TrackEvalNode** slot, WZObjectBase* owner, CSequenceBaseTrack* track)
{
    if (*slot == nullptr) {
        auto* parent = dynamic_cast<TrackEvalNode*>(owner);
        *slot = new TrackEvalNode(track, parent);
        GC_WriteBarrier(owner, *slot);
    }
    TrackEvalNode* node = *slot;
    if (node->track != track) {
        node->track = track;
        GC_WriteBarrier(node, track);
    }
    return node;
}

// A graphic track's sprite: the key under the head; an evaluated node turns about its origin.
void EvaluateGraphicTrack(TrackEvalNode& node, CSequenceBaseTrack* track, float head, float length, bool evaluated)
{
    node.spriteIndex = -1;
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t key = keys != nullptr ? keys->FindKeyAt(head, length) : -1;
    if (key < 0)
        return;
    int32_t sprite = -1;
    if (!keys->compact.keyframes.empty()) {
        const KeyframeRecord record = keys->compact.keyframes[static_cast<size_t>(key)];
        sprite = record.keyCount > 0 ? record.firstKey.values[0] : -1;
    } else if (const CTrackKeyBase* first = keys->Keyframes()[static_cast<size_t>(key)]->FirstChannelKey()) {
        sprite = static_cast<const CGraphicTrackKey*>(first)->spriteIndex;
    }
    if (!Sprite_Exists(sprite))
        return;
    node.spriteIndex = sprite;
    if (evaluated) {
        const CSprite* data = Sprite_Get(sprite);
        node.xorigin += static_cast<float>(data->xOrigin);
        node.yorigin += static_cast<float>(data->yOrigin);
    }
}

// The track's parameter sub-tracks at the head into the node; inheritMask holds the parameter bits the
// node may take from its own sub-tracks' once-only values. Inline: it runs for every evaluated node.
[[gnu::always_inline]] inline void EvaluateParameters(
    CSequenceBaseTrack* track, float head, float length, TrackEvalNode& node, int32_t inheritMask)
{
    node.xorigin = node.yorigin = 0;
    node.parameterMask = 0;
    node.overrideFlags = 0;
    int32_t once = inheritMask & node.onceMask & ~Bit(PARAM_ORIGIN);
    for (const ParameterSlot& slot : SlotsOf(track).slots) {
        if (!slot.once) {
            once &= ~slot.bit;
        } else {
            // A once-only value stays in the node after its first evaluation, until the parent sets it.
            if ((once & slot.bit) != 0 || (node.parameterMask & slot.bit) != 0)
                continue;
            once |= slot.bit;
        }
        if (slot.row != nullptr)
            ApplyParameter(track, slot, head, length, node);
    }
    node.onceMask = inheritMask & once & ~Bit(PARAM_ORIGIN);
}

}  // namespace

void Sequence_MergeWithParent(TrackEvalNode& node, const TrackEvalNode& parent)
{
    const int32_t own = node.parameterMask, inherited = parent.parameterMask;
    node.parameterMask = own | inherited;
    const auto parentOnly
        = [&](int32_t parameter) { return (inherited & Bit(parameter)) != 0 && (own & Bit(parameter)) == 0; };
    const auto both = [&](int32_t parameter) { return (inherited & own & Bit(parameter)) != 0; };
    for (int i = 0; i < 4; ++i) {
        if (parentOnly(PARAM_BLEND_MULTIPLY))
            node.colourMultiply[i] = parent.colourMultiply[i];
        else if (both(PARAM_BLEND_MULTIPLY))
            node.colourMultiply[i] *= parent.colourMultiply[i];
        if (parentOnly(PARAM_BLEND_ADD))
            node.colourAdd[i] = parent.colourAdd[i];
        else if (both(PARAM_BLEND_ADD))
            node.colourAdd[i] += parent.colourAdd[i];
    }
    const struct {
        int32_t parameter;
        float TrackEvalNode::*field;
    } products[] = {{PARAM_GAIN, &TrackEvalNode::gain}, {PARAM_PITCH, &TrackEvalNode::pitch},
        {PARAM_FALLOFF, &TrackEvalNode::falloff}, {PARAM_IMAGE_SPEED, &TrackEvalNode::imageSpeed}};
    for (const auto& product : products) {
        if (parentOnly(product.parameter))
            node.*product.field = parent.*product.field;
        else if (both(product.parameter))
            node.*product.field *= parent.*product.field;
    }
    if (parentOnly(PARAM_IMAGE_INDEX))
        node.imageIndex = parent.imageIndex;
    else if (both(PARAM_IMAGE_INDEX))
        node.imageIndex += parent.imageIndex;
}

// The fixed entries are tested by their bits, all at once (a zero of either sign counts).
bool Sequence_IsPlaneTransform(const float m[16])
{
    const auto bits = [m](int i) { return std::bit_cast<uint32_t>(m[i]); };
    constexpr uint32_t ONE = 0x3F800000u, NOT_SIGN = 0x7FFFFFFFu;
    const uint32_t zeros = bits(2) | bits(3) | bits(6) | bits(7) | bits(8) | bits(9) | bits(11) | bits(14);
    const uint32_t ones = (bits(10) ^ ONE) | (bits(15) ^ ONE);
    return ((zeros & NOT_SIGN) | ones) == 0 && std::isfinite(m[0] + m[1] + m[4] + m[5] + m[12] + m[13]);
}

// Two plane transforms, the usual case, need six of the sixteen entries: each is summed as
// Matrix_Multiply sums it, the terms of the fixed zeros and ones left out (with finite entries they change
// no bit). Any other pair (a matrix a script set) takes the whole product.
void Sequence_ChainTransform(float out[16], const float local[16], const float world[16], bool planeWorld)
{
    if (!planeWorld || !Sequence_IsPlaneTransform(local)) {
        Matrix_Multiply(out, local, world);
        return;
    }
    const float* a = local;
    const float* b = world;
    const float m0 = 0.0f + a[0] * b[0] + a[1] * b[4], m1 = 0.0f + a[0] * b[1] + a[1] * b[5];
    const float m4 = 0.0f + a[4] * b[0] + a[5] * b[4], m5 = 0.0f + a[4] * b[1] + a[5] * b[5];
    const float m12 = 0.0f + a[12] * b[0] + a[13] * b[4] + b[12], m13 = 0.0f + a[12] * b[1] + a[13] * b[5] + b[13];
    Matrix_Identity(out);
    out[0] = m0;
    out[1] = m1;
    out[4] = m4;
    out[5] = m5;
    out[12] = m12;
    out[13] = m13;
}

void SequenceElement_Transform(const CLayerSequenceElement& element, const CSequence& sequence, float out[16])
{
    const float layerX = element.layer != nullptr ? element.layer->x : 0.0f;
    const float layerY = element.layer != nullptr ? element.layer->y : 0.0f;
    Matrix_Identity(out);
    const bool identity = sequence.xorigin == 0 && sequence.yorigin == 0 && element.x == 0 && element.y == 0
        && element.angle == 0 && element.xscale == 1 && element.yscale == 1 && layerX == 0 && layerY == 0;
    if (identity)
        return;
    float step[16];
    Matrix_Identity(step);
    step[12] = -sequence.xorigin;
    step[13] = -sequence.yorigin;
    Matrix_Multiply(out, out, step);
    Matrix_Identity(step);
    step[0] = element.xscale;
    step[5] = element.yscale;
    Matrix_Multiply(out, out, step);
    Matrix_BuildRotationZ(step, element.angle);
    Matrix_Multiply(out, out, step);
    Matrix_Identity(step);
    step[12] = element.x + layerX;
    step[13] = element.y + layerY;
    Matrix_Multiply(out, out, step);
}

void Sequence_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence, CSequenceInstance* instance,
    TrackEvalNode** slot, WZObjectBase* owner, const float world[16], CSequenceBaseTrack* parentTrack,
    CSequenceBaseTrack* first, float head, float previousHead, float direction, bool force, double fps)
{
    const bool planeWorld = Sequence_IsPlaneTransform(world);
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->next) {
        if (IsParameterTrack(track->type) || track->HasTag(TAG_DISABLE))
            continue;
        SequencePathGuard onPath(track);
        TrackEvalNode* node = NodeAt(slot, owner, track);
        const TrackEvalNode* parent = node->parent;
        const bool evaluated = force || node->lastHead != head;
        if (evaluated) {
            const int32_t inherit = parent == nullptr ? ~0 : (~parent->parameterMask | parent->onceMask);
            EvaluateParameters(track, head, sequence->length, *node, inherit);
            node->lastHead = head;
        }
        if (track->type == TRACK_GRAPHIC) {
            EvaluateGraphicTrack(*node, track, head, sequence->length, evaluated);
            Sequence_QueueGraphicKeyMessages(*node, *sequence, instance, track, fps, direction, previousHead, head);
        }
        if (track->type == TRACK_SEQUENCE)
            Sequence_EvaluateSequenceTrack(
                element, sequence, instance, *node, world, track, head, previousHead, 0, evaluated, fps);
        if (evaluated) {
            node->RebuildMatrix();
            if (parent != nullptr) {
                if (parentTrack == nullptr || (parentTrack->traits & 1) == 0) {
                    float shift[16];
                    Matrix_Identity(shift);
                    shift[12] = parent->xorigin;
                    shift[13] = parent->yorigin;
                    Matrix_Multiply(node->matrix, node->matrix, shift);
                }
                Sequence_MergeWithParent(*node, *parent);
            }
        }
        // The node's world transform, made only where a kind pass or a child uses it: most nodes are
        // leaves that the draw places from their own matrix.
        float nodeWorld[16];
        const bool kindUsesWorld
            = track->type == TRACK_AUDIO || track->type == TRACK_INSTANCE || track->type == TRACK_SEQUENCE;
        if (kindUsesWorld)
            Sequence_ChainTransform(nodeWorld, node->matrix, world, planeWorld);
        if (track->type == TRACK_AUDIO)
            Sequence_EvaluateAudioTrack(*sequence, instance, *node, nodeWorld, track, head, previousHead, direction);
        if (track->type == TRACK_INSTANCE)
            Sequence_EvaluateInstanceTrack(element, *sequence, instance, *node, nodeWorld, track, head);
        if (track->type == TRACK_PARTICLE)
            Sequence_EvaluateParticleTrack(*sequence, instance, track, head);
        if (track->type == TRACK_SEQUENCE)
            Sequence_EvaluateSequenceTrack(
                element, sequence, instance, *node, nodeWorld, track, head, previousHead, 1, evaluated, fps);
        if (SlotsOf(track).hasNodeTracks) {
            if (!kindUsesWorld)
                Sequence_ChainTransform(nodeWorld, node->matrix, world, planeWorld);
            Sequence_EvaluateTracks(element, sequence, instance, &node->firstChild, node, nodeWorld, track,
                track->firstSubTrack, head, previousHead, direction, evaluated, fps);
        }
        slot = &node->nextSibling;
    }
}
