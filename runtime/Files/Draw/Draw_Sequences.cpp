#include "Files/Draw/Draw_Sequences.h"

#include <algorithm>
#include <cmath>

#include "Files/Draw/Draw_Events.h"
#include "Files/Draw/Draw_Layers.h"
#include "Files/Draw/Draw_SequenceText.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/ParticleSystem/Particle_Assets.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_SequenceTrack.h"
#include "Files/Sequence/Sequence_SpriteFrames.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeSource/Run_GameClock.h"

namespace {

constexpr int32_t SET_IMAGE_SPEED = 1 << 17;
constexpr int32_t SET_IMAGE_INDEX = 1 << 18;

// The world matrix put back as it was when the scope ends.
class WorldMatrixScope {
public:
    WorldMatrixScope() { Graphics::GetMatrix(MATRIX_WORLD, saved); }
    ~WorldMatrixScope() { Graphics::SetMatrix(MATRIX_WORLD, saved); }
    WorldMatrixScope(const WorldMatrixScope&) = delete;
    WorldMatrixScope& operator=(const WorldMatrixScope&) = delete;
    // world := m x world as it was on entry.
    void Apply(const float m[16])
    {
        float world[16];
        Matrix_Multiply(world, m, saved);
        Graphics::SetMatrix(MATRIX_WORLD, world);
    }

private:
    float saved[16];
};

struct DrawContext {
    CLayer* layer;
    const CLayerSequenceElement* element;
    CSequenceInstance* instance;
    CSequence* sequence;
    float head, previousHead;
    const float* transform;  // the node's matrix on its parents' and the element's, under the world
};

// The node's colour under the element's blend (0xBBGGRR) and alpha.
// Scripts may give a node any colour: no number counts as the low end.
float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

void TrackColour(const TrackEvalNode& node, const CLayerSequenceElement& element, int& colour, float& alpha)
{
    const auto blend = static_cast<uint32_t>(element.blend);
    colour = 0;
    for (int i = 0; i < 3; ++i) {
        const float channel
            = (node.colourAdd[i] + node.colourMultiply[i]) * static_cast<float>((blend >> (8 * i)) & 0xFF);
        colour |= static_cast<int>(Clamped(channel, 0.0f, 255.0f)) << (8 * i);
    }
    alpha = Clamped((node.colourAdd[3] + node.colourMultiply[3]) * element.alpha, 0.0f, 1.0f);
}

// The keyframe's span on the sequence: its length, or for a stretched one up to the next keyframe or
// the sequence's end.
float KeySpan(const CKeyFrameStore& keys, int32_t key, float length)
{
    if (!keys.StretchAt(key))
        return keys.LengthAt(key);
    const bool last = key == keys.GetKeyframeCount() - 1;
    return (last ? length : keys.FrameAt(key + 1)) - keys.FrameAt(key);
}

// The sprite-frames track of a sprite's own sequence, null when it has none.
CSequenceBaseTrack* FramesTrackOf(const CSequence& own)
{
    for (CSequenceBaseTrack* track = own.firstTrack; track != nullptr; track = track->next)
        if (track->type == TRACK_SPRITE_FRAMES)
            return track;
    return nullptr;
}

// How many of the sprite's frames (or of its own sequence's frames) pass in one frame of the sequence.
float FrameRate(const CSequence& outer, const CSprite& sprite)
{
    const float outerSpeed = outer.playbackSpeed;
    if (const CSequence* own = sprite.sequence) {
        float rate = outerSpeed != 0 ? own->playbackSpeed / outerSpeed : own->playbackSpeed;
        if (own->playbackSpeedType != 0)
            rate *= static_cast<float>(GameClock_GetFPS(&g_GameClock));
        return rate;
    }
    const float rate = sprite.playbackSpeed;
    if (rate == 0)
        return 1;
    return sprite.playbackSpeedType == 0 && outerSpeed != 0 ? rate / outerSpeed : rate;
}

// The frame of a graphic key's sprite at the head: a parameter's image index, else the sprite's own
// speed over the time since the key started, wrapped into the frames, or for a sprite that plays its
// own sequence the frame that sequence shows there.
float GraphicFrame(const DrawContext& context, const TrackEvalNode& node, const CSprite& sprite)
{
    if (sprite.frameCount < 2)
        return 0;
    if ((node.parameterMask & SET_IMAGE_INDEX) != 0)
        return std::clamp(node.imageIndex, 0.0f, static_cast<float>(sprite.frameCount - 1));
    CKeyFrameStore* keys = node.track->ResolveKeyframeStore();
    const int32_t key = keys != nullptr ? keys->FindKeyAt(context.head, context.sequence->length) : -1;
    if (key < 0)
        return 0;
    const float start = keys->FrameAt(key);
    const float t
        = std::min(std::max(context.head, start), start + KeySpan(*keys, key, context.sequence->length)) - start;
    const float rate = FrameRate(*context.sequence, sprite);
    float frames = rate * t;
    if ((node.parameterMask & SET_IMAGE_SPEED) != 0 && node.integratedImageIndex >= 0)
        frames = node.integratedImageIndex * rate;
    if (const CSequence* own = sprite.sequence) {
        float direction = context.previousHead > context.head ? -1.0f : 1.0f;
        bool finished = false, wrapped = false;
        own->ApplyLoopMode(frames, direction, finished, wrapped);
        return SpriteFramesTrack_GetFrameAt(FramesTrackOf(*own), frames);
    }
    const auto count = static_cast<float>(sprite.frameCount);
    const float wrapped = std::fmod(std::trunc(frames), count);
    return wrapped < 0 ? wrapped + count : wrapped;
}

// A frame of a page is drawn by its corners through the transform, so the sprites of many tracks share
// one batch; other frames are drawn with the transform as the world matrix.
void DrawGraphicTrack(const DrawContext& context, const TrackEvalNode& node)
{
    CSprite* sprite = Sprite_Exists(node.spriteIndex) ? Sprite_Get(node.spriteIndex) : nullptr;
    if (sprite == nullptr)
        return;
    int colour = 0;
    float alpha = 0;
    TrackColour(node, *context.element, colour, alpha);
    float frame = GraphicFrame(context, node, *sprite);
    if (!(frame >= 0))
        frame = 0;  // an image index a script made no number
    const auto index = static_cast<size_t>(std::floor(frame));
    const TPAGEntry* entry = index < sprite->entries.size() ? sprite->entries[index] : nullptr;
    const float* m = context.transform;
    if (entry == nullptr) {
        WorldMatrixScope world;
        world.Apply(m);
        sprite->Draw(frame, static_cast<float>(sprite->xOrigin) + context.layer->x,
            static_cast<float>(sprite->yOrigin) + context.layer->y, 1, 1, 0, colour, alpha);
        return;
    }
    const float left = entry->targetX + context.layer->x, top = entry->targetY + context.layer->y;
    const float right = left + entry->targetWidth, bottom = top + entry->targetHeight;
    const float local[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    float corners[8];
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] = local[i][0] * m[0] + local[i][1] * m[4] + m[12];
        corners[2 * i + 1] = local[i][0] * m[1] + local[i][1] * m[5] + m[13];
    }
    sprite->DrawPos(static_cast<int>(index), corners[0], corners[1], corners[2], corners[3], corners[4], corners[5],
        corners[6], corners[7], colour, alpha);
}

// The asset index of the particle key under the head, -1 when there is none or it names no asset.
int32_t ParticleAssetAt(const DrawContext& context, CSequenceBaseTrack* track)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t key = keys != nullptr ? keys->FindKeyAt(context.head, context.sequence->length) : -1;
    const auto* data = key >= 0
        ? static_cast<const CParticleTrackKey*>(keys->Keyframes()[static_cast<size_t>(key)]->FirstChannelKey())
        : nullptr;
    return data != nullptr && ParticleAsset_Get(data->particleSystemIndex) != nullptr ? data->particleSystemIndex : -1;
}

// The track's system, made from the key's asset when none runs (the evaluation steps it), then drawn
// under the track's transform and colour. A key of another asset ends the running system.
void DrawParticleTrack(const DrawContext& context, const TrackEvalNode& node, CSequenceBaseTrack* track)
{
    CSequenceInstance* instance = context.instance;
    if (context.element->instanceId == -1 || instance == nullptr)
        return;
    const int32_t asset = ParticleAssetAt(context, track);
    const auto recorded = instance->particleAssetMap.find(track->id);
    if (recorded != instance->particleAssetMap.end() && recorded->second != asset) {
        if (const auto running = instance->particleMap.find(track->id); running != instance->particleMap.end()) {
            ParticleSystem_Destroy(running->second);
            instance->particleMap.erase(running);
        }
    }
    instance->particleAssetMap[track->id] = asset;
    auto running = instance->particleMap.find(track->id);
    if (running == instance->particleMap.end() || running->second == -1) {
        if (asset == -1)
            return;
        const int32_t system = ParticleSystem_CreateFromAsset(ParticleAsset_Get(asset), -1, true, nullptr);
        if (system == -1)
            return;
        ParticleSystem_SetAutomaticUpdate(system, false);
        ParticleSystem_SetAutomaticDraw(system, false);
        running = instance->particleMap.insert_or_assign(track->id, system).first;
    }
    int colour = 0;
    float alpha = 0;
    TrackColour(node, *context.element, colour, alpha);
    WorldMatrixScope world;
    world.Apply(context.transform);
    ParticleSystem_Draw(running->second, colour, alpha);
}

// The instances the active key names, drawn where the evaluation placed them (in room space, so
// under no transform) when they are left to the sequence to draw and could be drawn at all.
void DrawInstanceTrack(const DrawContext& context, CSequenceBaseTrack* track)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t active = keys != nullptr ? keys->FindKeyAt(context.head, context.sequence->length) : -1;
    if (active < 0 || context.instance == nullptr)
        return;
    Keyframe* keyframe = keys->Keyframes()[static_cast<size_t>(active)];
    SequencePathGuard keyframePath(keyframe);
    WorldMatrixScope world;
    float identity[16];
    Matrix_Identity(identity);
    Graphics::SetMatrix(MATRIX_WORLD, identity);
    for (const auto& [channel, key] : keyframe->channels) {
        SequencePathGuard keyPath(key);
        const auto found = context.instance->instanceMap.find(SequencePath_Copy());
        CInstance* shown = found != context.instance->instanceMap.end() ? Instance_FindById(found->second.instanceId)
                                                                        : nullptr;
        if (shown != nullptr && (shown->flags & INSTANCE_FLAG_DRAWN_BY_SEQUENCE) != 0 && Draw_IsDrawable(shown))
            Draw_InstanceItself(shown);
    }
}

// The active key's text, under the track's transform and colour.
void DrawTextTrack(const DrawContext& context, const TrackEvalNode& node, CSequenceBaseTrack* track)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t active = keys != nullptr ? keys->FindKeyAt(context.head, context.sequence->length) : -1;
    const auto* key = active >= 0
        ? static_cast<const CTextTrackKey*>(keys->Keyframes()[static_cast<size_t>(active)]->FirstChannelKey())
        : nullptr;
    if (key == nullptr)
        return;
    int colour = 0;
    float alpha = 0;
    TrackColour(node, *context.element, colour, alpha);
    WorldMatrixScope world;
    world.Apply(context.transform);
    SequenceText_Draw(*key, node, colour, alpha);
}

bool IsParameterTrack(int32_t type) { return type >= TRACK_REAL && type <= TRACK_STRING; }

void DrawTracks(const DrawContext& context, TrackEvalNode* node, CSequenceBaseTrack* track);

// The first track of the type among the list and the node it has (null when it has none).
CSequenceBaseTrack* FindChild(CSequenceBaseTrack* track, TrackEvalNode* node, int32_t type, TrackEvalNode*& found)
{
    for (; track != nullptr; track = track->next) {
        if (IsParameterTrack(track->type) || track->HasTag(TAG_DISABLE))
            continue;
        if (track->type == type) {
            found = node;
            return track;
        }
        if (node != nullptr)
            node = node->nextSibling;
    }
    found = nullptr;
    return nullptr;
}

// How deep clip masks are nested in the track being drawn: the stencil value inside the innermost.
int s_clipDepth = 0;

// The mask's children raise the stencil where they cover, the subject's children draw only there,
// and the mask's children drawn again lower it. The outermost mask keeps the render states of its
// start on the GPU state stack and puts them back at its end.
void DrawClipMaskTrack(const DrawContext& context, const TrackEvalNode& node, CSequenceBaseTrack* track)
{
    TrackEvalNode *maskNode = nullptr, *subjectNode = nullptr;
    CSequenceBaseTrack* mask = FindChild(track->firstSubTrack, node.firstChild, TRACK_CLIP_MASK_MASK, maskNode);
    CSequenceBaseTrack* subject
        = FindChild(track->firstSubTrack, node.firstChild, TRACK_CLIP_MASK_SUBJECT, subjectNode);
    RenderStateManager& states = g_RenderStateManager;
    const auto set = [&](int state, int value) { states.SetRenderState(state, value); };
    const auto drawMask = [&] {
        ++s_clipDepth;
        if (mask != nullptr)
            DrawTracks(context, maskNode != nullptr ? maskNode->firstChild : nullptr, mask->firstSubTrack);
        --s_clipDepth;
    };
    const auto maskStates = [&](int stencilPass) {
        set(RS_ALPHATESTENABLE, 1);
        set(RS_ALPHAREF, 0);
        set(RS_ALPHAFUNC, 5);  // greater
        set(RS_COLORWRITEENABLE, 0);
        set(RS_ZWRITEENABLE, 0);
        set(RS_STENCILPASS, stencilPass);
    };
    const auto putBackWrites = [&] {
        for (const int state : {RS_COLORWRITEENABLE, RS_ZWRITEENABLE, RS_ALPHATESTENABLE, RS_ALPHAREF, RS_ALPHAFUNC})
            set(state, states.PeekPrevState(state));
    };
    if (s_clipDepth == 0)
        states.PushState();
    maskStates(7);  // increment
    set(RS_STENCILENABLE, 1);
    set(RS_STENCILFUNC, 3);  // equal
    set(RS_STENCILREF, s_clipDepth);
    drawMask();
    if (s_clipDepth == 0)
        putBackWrites();
    set(RS_STENCILREF, s_clipDepth + 1);
    set(RS_STENCILPASS, 1);  // keep
    if (subject != nullptr)
        DrawTracks(context, subjectNode != nullptr ? subjectNode->firstChild : nullptr, subject->firstSubTrack);
    maskStates(8);  // decrement
    drawMask();
    if (s_clipDepth == 0)
        states.PopState();
}

// The nested sequence of the active key at its local head, from the node's children.
void DrawSequenceTrack(const DrawContext& context, const TrackEvalNode& node, CSequenceBaseTrack* track)
{
    NestedPlay play;
    if (node.sequence == nullptr
        || !SequenceTrack_ActivePlay(track, *context.sequence, context.head, context.previousHead, play))
        return;
    SequencePathGuard keyframePath(play.keyframe);
    SequencePathGuard keyPath(play.key);
    SequencePathGuard sequencePath(play.sequence);
    DrawTracks(DrawContext{context.layer, context.element, context.instance, play.sequence, play.head,
                   play.previousHead, context.transform},
        node.firstChild, play.sequence->firstTrack);
}

void DrawTracks(const DrawContext& context, TrackEvalNode* node, CSequenceBaseTrack* track)
{
    for (; track != nullptr; track = track->next) {
        // Parameter tracks and disabled ones have no node.
        if (IsParameterTrack(track->type) || track->HasTag(TAG_DISABLE))
            continue;
        TrackEvalNode* own = node;
        if (node != nullptr)
            node = node->nextSibling;
        // Masks and subjects are drawn by their clip mask.
        if (own == nullptr || track->HasTag(TAG_INVISIBLE) || track->type == TRACK_CLIP_MASK_MASK
            || track->type == TRACK_CLIP_MASK_SUBJECT)
            continue;
        SequencePathGuard onPath(track);
        float transform[16];
        Matrix_Multiply(transform, own->matrix, context.transform);
        DrawContext inner = context;
        inner.transform = transform;
        if (track->type == TRACK_GRAPHIC)
            DrawGraphicTrack(inner, *own);
        if (track->type == TRACK_PARTICLE)
            DrawParticleTrack(inner, *own, track);
        if (track->type == TRACK_INSTANCE)
            DrawInstanceTrack(inner, track);
        if (track->type == TRACK_TEXT)
            DrawTextTrack(inner, *own, track);
        if (track->type == TRACK_CLIP_MASK)
            DrawClipMaskTrack(inner, *own, track);
        if (track->type == TRACK_SEQUENCE)
            DrawSequenceTrack(inner, *own, track);
        else
            DrawTracks(inner, own->firstChild, track->firstSubTrack);
    }
}

}  // namespace

void Layer_DrawSequence(const float*, CLayer* layer, CLayerElement* element)
{
    auto* placed = static_cast<CLayerSequenceElement*>(element);
    SequenceElement_Update(placed, true, GameClock_GetFPS(&g_GameClock));
    CSequenceInstance* instance = SequenceManager::GetInstance(placed->instanceId);
    CSequence* sequence = instance != nullptr ? SequenceManager::GetSequence(instance->sequenceIndex) : nullptr;
    if (sequence == nullptr || instance->firstRootNode == nullptr)
        return;
    // The element's scale and turn act about its place, where the sequence's origin lands.
    float placement[16], step[16];
    Matrix_Identity(placement);
    placement[0] = placed->xscale;
    placement[5] = placed->yscale;
    Matrix_BuildRotationZ(step, placed->angle);
    Matrix_Multiply(placement, placement, step);
    placement[12] = placed->x;
    placement[13] = placed->y;
    Matrix_Identity(step);
    step[12] = -sequence->xorigin;
    step[13] = -sequence->yorigin;
    Matrix_Multiply(placement, step, placement);
    SequencePathGuard onPath(sequence);
    DrawTracks(DrawContext{layer, placed, instance, sequence, instance->headPosition, instance->previousHeadPosition,
                   placement},
        instance->firstRootNode, sequence->firstTrack);
}
