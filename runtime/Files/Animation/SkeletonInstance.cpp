/*
 * Holds the live pose of one skeleton: its animation tracks, skin, custom attachments, bones and
 * slots, and the bounds worked out from them. Skeleton_GetInstance makes or replaces the state to
 * match an instance's sprite, and Update then drives it: Pose turns a change of frame into a step
 * of track time, applies the tracks to the bones, raises the instance's events and ends in
 * PoseWorld, which computes world transforms and bounds. The clock fields lastFrame, lastDirection
 * and dirty link these steps, so code that changes an animation or its time has to keep them in
 * line. Skins and attachments are looked up by name in the sprite's shared data, then among the
 * custom attachments owned here. Queries made with a script map or list take the data-structure
 * lock while they use it.
 */
#include "Files/Animation/SkeletonInstance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonSkin.h"
#include "Files/Value/Error.h"
#include "Files/Debug/Console.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Event numbers under EVENT_OTHER: Pose raises 58 ahead of its world pose, OnAnimationEvent raises
// 59 for an event key that was passed.
constexpr int OTHER_ANIMATION_UPDATE = 58;
constexpr int OTHER_ANIMATION_EVENT = 59;

float Wrap(float value, float period) { return Math_WrapFloat(value, period); }

// Script names may arrive as null; they are then looked up and printed as empty text.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

RValue Key(const char* text)
{
    RValue key;
    RValue::SetString(&key, text);
    return key;
}

// A map value by key, when the map holds it.
bool MapNumber(const CDS_Map* map, const char* key, float& out)
{
    // A missing key returns false and leaves out as it was, so SetBoneData and SetBoneState can
    // pass their fields directly and change just what the map names.
    const RValue name = Key(key);
    const DsMapNode* node = map->Find(&name);
    if (node == nullptr)
        return false;
    out = static_cast<float>(node->value.ToReal());
    return true;
}

void MapPut(CDS_Map* map, const char* key, double number) { map->AddKeyValue(key, number, nullptr); }
void MapPut(CDS_Map* map, const char* key, const char* text) { map->AddKeyValue(key, 0, text); }

// With no room running, 30 stands in, so callers still get a usable rate.
int RoomSpeed() { return g_RunRoom != nullptr ? g_RunRoom->speed : 30; }

}  // namespace

// The rate that turns seconds of animation into frames. Without layers it is the room speed. With
// layers a sprite whose playbackSpeedType is not 1 supplies its own playbackSpeed; a null sprite
// or type 1 falls back to the game clock.
float Skeleton_FrameRate(const CSprite* sprite)
{
    if (!Layer_Globals().usesLayers)
        return static_cast<float>(RoomSpeed());
    if (sprite != nullptr && sprite->playbackSpeedType != 1)
        return sprite->playbackSpeed;
    return static_cast<float>(GameClock_GetFPS(&g_GameClock));
}

// The same choice between clock and room speed, but cut to a whole number and blind to the
// sprite's own playback speed. At 59.9 frames a second on the clock it gives 59.
int Skeleton_WholeFrameRate()
{
    return Layer_Globals().usesLayers ? static_cast<int>(GameClock_GetFPS(&g_GameClock)) : RoomSpeed();
}

// Returns the instance's skeleton state, made on demand. The pointer may be deleted by a later
// call once the sprite has changed, so callers should fetch it again instead of keeping it. Null
// means no instance, no usable skeleton sprite, or a state that is still posing for the former
// sprite.
CSkeletonInstance* Skeleton_GetInstance(CInstance* instance)
{
    if (instance == nullptr)
        return nullptr;
    const CSprite* sprite = Sprite_Get(instance->sprite_index);
    const CSkeletonSprite* skeletonSprite
        = sprite != nullptr && sprite->type == SPRITE_TYPE_SKELETON ? sprite->skeleton.get() : nullptr;
    // The serial is compared, not the sprite's address, since a new sprite may be allocated where
    // a freed one stood. Zero stands for no skeleton sprite.
    const uint64_t serial = skeletonSprite != nullptr ? skeletonSprite->serial : 0;
    if (instance->skeleton != nullptr && instance->skeleton->SpriteSerial() == serial)
        return instance->skeleton;
    // An animation event that changed the sprite: the old state goes once its pose is done.
    if (instance->skeleton != nullptr && instance->skeleton->Busy())
        return nullptr;
    // The old state goes even when the new sprite has no skeleton, and the pointer is cleared at
    // once so that the early return below leaves nothing dangling.
    delete instance->skeleton;
    instance->skeleton = nullptr;
    if (skeletonSprite == nullptr || !skeletonSprite->IsValid())
        return nullptr;
    instance->skeleton = new CSkeletonInstance(skeletonSprite);
    return instance->skeleton;
}

// ---- Set-up and life ----

CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite* sprite)
    : m_sprite(sprite), m_serial(sprite != nullptr ? sprite->serial : 0)
{
    // Without data the object stays empty: skeleton and animationState remain null, which is why
    // many methods test skeleton first.
    if (sprite != nullptr && sprite->skeletonData != nullptr)
        Init(*sprite->skeletonData);
}

// The skin object is released first, while the skeleton that may still show its skin exists.
CSkeletonInstance::~CSkeletonInstance()
{
    ReleaseSkinObject();
    // The listener must not run for entries freed with the state.
    if (animationState != nullptr)
        animationState->listener = nullptr;
}

// Builds skeleton, mix table and track state from the data, then shows the first animation and the
// default skin. The data is kept by pointer and has to outlive this object. Copy calls this again
// on a live instance, which replaces the three objects.
void CSkeletonInstance::Init(const skeleton::SkeletonData& data)
{
    skeletonData = &data;
    skeleton = std::make_unique<skeleton::Skeleton>(data);
    skeleton->yDown = true;
    animationStateData = std::make_unique<skeleton::AnimationStateData>(data);
    animationState = std::make_unique<skeleton::AnimationState>(*animationStateData);
    // The listener is a static function and finds its way back to this object through userData, so
    // the object must not move in memory while the state lives.
    animationState->userData = this;
    animationState->listener = OnAnimationEvent;
    if (!data.animations.empty())
        SetAnimation(nullptr, true, nullptr);
    SetSkinByName(nullptr);
    // World transforms and bounds are worked out once here, so queries made before the first
    // Update have values to read.
    skeleton->UpdateWorldTransform();
    bounds.Update(*skeleton, true);
}

// Makes this instance look and run like the other. The order matters: the skin comes before the
// attachments because setting a skin puts the slots back to their setup, and the custom
// attachments are made before the slots look them up by name. CarryPose is last and overwrites the
// fresh clock and pose. An empty source changes nothing.
void CSkeletonInstance::Copy(const CSkeletonInstance& other)
{
    if (other.skeletonData == nullptr)
        return;
    m_custom.clear();
    Init(*other.skeletonData);
    const skeleton::TrackEntry* shown = other.animationState->GetCurrent(0);
    SetAnimation(shown != nullptr ? shown->animation->name.c_str() : nullptr, true, nullptr);
    if (other.skinObject != nullptr)
        SetSkin(other.skinObject);
    else
        SetSkinByName(other.GetSkinName());
    // Custom attachments belong to one instance, so each is built anew from its region, with the
    // same texture, corners and offsets. The list was cleared above, so replace can be false
    // without a name clash.
    for (const Custom& custom : other.m_custom) {
        const skeleton::RegionAttachment& region = *custom.attachment;
        const skeleton::AtlasRegion& source = *region.region;
        AddRegionAttachment(region.name.c_str(), custom.page->texture, source.width, source.height, source.u,
            source.v, source.u2, source.v2, region.x, region.y, region.scaleX, region.scaleY, region.rotation,
            region.colour, false);
    }
    // Attachments are matched by name rather than by pointer, because a custom one is a different
    // object in each instance. An empty slot passes null, which empties the slot here too.
    for (size_t i = 0; i < other.skeleton->slots.size(); ++i) {
        const skeleton::Attachment* attachment = other.skeleton->slots[i].attachment;
        SetAttachment(skeleton->slots[i].data->name.c_str(), attachment != nullptr ? attachment->name.c_str() : nullptr,
            false);
    }
    for (const auto& [pair, seconds] : other.animationStateData->Mixes())
        animationStateData->SetMix(pair.first, pair.second, seconds);
    drawCollision = other.drawCollision;
    CarryPose(other);
}

// Rebuilding the pose from the other's last frame would lose what that frame does not hold: the time of
// every track (set by SetFrame, or run past a wrap), the mixes under way, the higher tracks and the
// bones a script moved since. So the copy takes the other's state as it stands, and the next pose of
// either continues alike: the clock (lastFrame, lastDirection, dirty) comes along too.
void CSkeletonInstance::CarryPose(const CSkeletonInstance& other)
{
    // Tracks go over first; the bones, slots and clock that follow belong to the same moment of
    // those tracks.
    animationState->CopyTracks(*other.animationState);
    currentAnimation = other.currentAnimation;
    for (size_t i = 0; i < skeleton->bones.size(); ++i) {
        skeleton::Bone& bone = skeleton->bones[i];
        const skeleton::Bone& from = other.skeleton->bones[i];
        bone.x = from.x, bone.y = from.y, bone.rotation = from.rotation;
        bone.scaleX = from.scaleX, bone.scaleY = from.scaleY, bone.shearX = from.shearX, bone.shearY = from.shearY;
    }
    for (size_t i = 0; i < skeleton->slots.size(); ++i) {
        skeleton::Slot& slot = skeleton->slots[i];
        const skeleton::Slot& from = other.skeleton->slots[i];
        slot.colour = from.colour;
        slot.dark = from.dark;
        // Deform values are vertices of one particular attachment, so they are taken over just
        // when both slots show the very same object.
        if (slot.attachment == from.attachment)
            slot.deform = from.deform;
    }
    skeleton->drawOrder = other.skeleton->drawOrder;
    skeleton->colour = other.skeleton->colour;
    skeleton->x = other.skeleton->x;
    skeleton->y = other.skeleton->y;
    skeleton->scaleX = other.skeleton->scaleX;
    skeleton->scaleY = other.skeleton->scaleY;
    lastFrame = other.lastFrame;
    lastDirection = other.lastDirection;
    lastAngle = other.lastAngle;
    dirty = other.dirty;
    // World transforms and bounds are not copied but recomputed, with the angle the other was last
    // posed at.
    PoseWorld(lastAngle);
}

// ---- Animation and time ----

void CSkeletonInstance::SetTrack0(const skeleton::Animation* animation, bool loop, CInstance* instance, bool& mixing)
{
    const skeleton::TrackEntry* current = animationState->GetCurrent(0);
    // With no mix time between the two animations the track is emptied first, so the new one
    // starts without blending from the old.
    if (animationStateData->GetMix(current != nullptr ? current->animation : nullptr, animation) == 0) {
        animationState->ClearTrack(0);
        if (instance != nullptr && instance->image_speed == 0)
            animationState->Update(0.001f);
    }
    const skeleton::TrackEntry* entry = animationState->SetAnimation(0, animation, loop);
    mixing = entry->mixDuration != 0;
    // A hard switch restarts the clock: with lastFrame at 0, a next Update at frame 10 advances
    // the new animation by ten frames. During a mix lastFrame is kept, so going from frame 40 to
    // 41 still advances both animations by one frame. The dirty mark makes the next Pose work even
    // if the frame number is the same.
    if (!mixing) {
        lastFrame = 0;
        dirty = true;
    }
    currentAnimation = animation;
}

// Shorthand for track 0; the result tells whether a mix began, not whether the name was found.
bool CSkeletonInstance::SetAnimation(const char* name, bool loop, CInstance* instance)
{
    return SetAnimationExt(name, 0, loop, instance);
}

// A null name means the first animation on track 0 and nothing on higher tracks. False covers an
// unknown name, a negative track, a switch without a mix and any success on a higher track, so
// callers cannot read it as failure. Higher tracks leave the frame clock alone; they advance with
// the time that track 0's frames produce.
bool CSkeletonInstance::SetAnimationExt(const char* name, int track, bool loop, CInstance* instance)
{
    if (skeletonData == nullptr || track < 0)
        return false;
    const skeleton::Animation* animation = nullptr;
    if (name != nullptr)
        animation = skeletonData->FindAnimation(name);
    else if (track == 0 && !skeletonData->animations.empty())
        animation = skeletonData->animations[0].get();
    if (animation == nullptr)
        return false;
    if (track != 0) {
        animationState->SetAnimation(track, animation, loop);
        return false;
    }
    bool mixing = false;
    SetTrack0(animation, loop, instance, mixing);
    return mixing;
}

void CSkeletonInstance::ClearTrack(int track)
{
    // A track number outside the current range is ignored.
    if (track >= 0 && track < animationState->TrackCount())
        animationState->ClearTrack(track);
}

void CSkeletonInstance::SetMix(const char* from, const char* to, float seconds)
{
    // Affects switches made from now on: SetTrack0 reads the table when it changes animation.
    animationStateData->SetMix(OrEmpty(from), OrEmpty(to), seconds);
}

const char* CSkeletonInstance::GetAnimationName(int track) const
{
    const skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    // The text belongs to the shared data; an empty track gives "" rather than null.
    return entry != nullptr ? entry->animation->name.c_str() : "";
}

bool CSkeletonInstance::IsFinished(int track) const
{
    const skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    // An empty track counts as not finished.
    return entry != nullptr && entry->IsComplete();
}

bool CSkeletonInstance::IsLooping(int track) const
{
    const skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    return entry != nullptr && entry->loop;
}

// Length of the track's animation in frames, as a fraction: 2 seconds at 30 frames a second are 60
// frames. Pose uses the count of track 0 as the period of its clock, and an empty track gives 0.
float CSkeletonInstance::GetFrameCount(const CSprite* sprite, int track) const
{
    const skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    return entry != nullptr ? Skeleton_FrameRate(sprite) * entry->animation->duration : 0.0f;
}

float CSkeletonInstance::GetFrame(int track) const
{
    const skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    const float fps = static_cast<float>(std::max(Skeleton_WholeFrameRate(), 0));
    if (entry == nullptr)
        return 0;
    // Track time keeps growing on a loop, so it is wrapped to the animation's length: 2.5 seconds
    // into a 2 second animation at 30 frames a second is frame 75, reported as 15.
    return Wrap(fps * entry->trackTime, fps * entry->animation->duration);
}

void CSkeletonInstance::SetFrame(int track, float frame)
{
    skeleton::TrackEntry* entry = animationState->GetCurrent(track);
    const float fps = static_cast<float>(Skeleton_WholeFrameRate());
    // A rate of zero would divide by zero below, so the call then does nothing.
    if (entry == nullptr || fps <= 0)
        return;
    // The frame is wrapped before it becomes seconds: frame 75 of a 60 frame animation at 30
    // frames a second gives 15, so 0.5 seconds.
    entry->trackTime = Wrap(frame, fps * entry->animation->duration) / fps;
    // Keys before the new time do not fire again, nor the ones jumped over.
    entry->eventsUpTo = entry->trackTime;
    // lastFrame is left as it was, so without this mark an Update with the same frame and place
    // would skip Apply and the bones would not show the new time.
    dirty = true;
}

// Length in seconds of any animation in the data, playing or not; an unknown name prints a warning
// and gives 0.
float CSkeletonInstance::GetDuration(const char* name) const
{
    const skeleton::Animation* animation = skeletonData->FindAnimation(OrEmpty(name));
    if (animation == nullptr) {
        DebugConsole->Output("WARNING: Could not find animation \"%s\"\n", OrEmpty(name));
        return 0;
    }
    return animation->duration;
}

int CSkeletonInstance::GetFrames(const char* name) const
{
    const skeleton::Animation* animation = skeletonData->FindAnimation(OrEmpty(name));
    if (animation == nullptr) {
        DebugConsole->Output("WARNING: Could not find animation \"%s\"\n", OrEmpty(name));
        return 0;
    }
    // Rounded to the nearest whole frame: 1.25 seconds at 30 frames a second is 37.5, which
    // becomes 38.
    return static_cast<int>(static_cast<float>(Skeleton_WholeFrameRate()) * animation->duration + 0.5f);
}

// Frames at which an animation fires the named event, in the order of its keys. They are not
// rounded, so a key at 1.5 seconds at 30 frames a second gives 45.0. Every way of finding nothing
// prints its own warning and returns an empty list.
std::vector<float> CSkeletonInstance::GetEventFrames(const char* name, const char* event) const
{
    std::vector<float> frames;
    const skeleton::Animation* animation = skeletonData->FindAnimation(OrEmpty(name));
    if (animation == nullptr) {
        DebugConsole->Output("WARNING: Could not find animation \"%s\"\n", OrEmpty(name));
        return frames;
    }
    if (animation->timelines.empty()) {
        DebugConsole->Output("WARNING: Animation \"%s\" has no timelines\n", OrEmpty(name));
        return frames;
    }
    if (animation->events == nullptr) {
        DebugConsole->Output("WARNING: Could not find any events in animation \"%s\"\n", OrEmpty(name));
        return frames;
    }
    const float fps = static_cast<float>(Skeleton_WholeFrameRate());
    for (const skeleton::Event& key : animation->events->events)
        if (key.data->name == OrEmpty(event))
            frames.push_back(fps * key.time);
    if (frames.empty())
        DebugConsole->Output(
            "WARNING: Could not find event with name \"%s\" in animation \"%s\"\n", OrEmpty(event), OrEmpty(name));
    return frames;
}

// Poses the skeleton for a frame and place, with the instance both as the source of the sprite and
// as the receiver of events. A null instance poses silently.
void CSkeletonInstance::Update(float frame, float x, float y, float xscale, float yscale, float angle,
    CInstance* instance, const CSprite* sprite)
{
    // Events raised inside Pose run script that may call Update on this same object. The inner
    // call is dropped, because the tracks and the clock are in the middle of a step.
    if (skeleton == nullptr || m_busy)
        return;
    m_busy = true;
    Pose(frame, x, y, xscale, yscale, angle, instance, sprite, instance);
    m_busy = false;
}

// Advances and applies the animation if anything changed, then recomputes the world pose. instance
// receives the update event, while eventTarget receives the event keys; with a null eventTarget
// the keys pass unheard.
void CSkeletonInstance::Pose(float frame, float x, float y, float xscale, float yscale, float angle,
    CInstance* instance, const CSprite* sprite, CInstance* eventTarget)
{
    // The skeleton's mirroring acts after the root bone's rotation and turns it the other way
    // round. With exactly one negative scale the angle is negated to cancel that: xscale -1 and
    // angle 30 give -30, while two negative scales leave 30.
    const float rotation = (xscale < 0) == (yscale < 0) ? angle : -angle;
    // Exact comparisons: a repeated draw with the same values costs no animation work.
    if (dirty || frame != lastFrame || x != skeleton->x || y != skeleton->y || xscale != skeleton->scaleX
        || yscale != skeleton->scaleY || rotation != lastAngle) {
        if (sprite == nullptr && instance != nullptr)
            sprite = Sprite_Get(instance->sprite_index);
        const float count = GetFrameCount(sprite, 0);
        const float previousFrame = lastFrame;
        const bool wasDirty = dirty;
        // An event of this update may copy the skeleton (instance_copy): the copy's clock must be the
        // one this pose leaves, or its next pose runs the same time again.
        lastFrame = frame;
        dirty = false;
        // Set just for the span of the state's Update, so OnAnimationEvent has a receiver there
        // and ignores events at other times.
        m_eventInstance = eventTarget;
        if (count > 0) {
            // Both frames are brought into one loop. Going forwards from 58 to 62 with 60 frames
            // gives a = 58 and w = 2; the wrap test below lifts w to 62, so the step is four
            // frames and not 56 back.
            float w = Wrap(frame, count), a = Wrap(previousFrame, count);
            // If just the place changed, track time stands still. A dirty clock updates the state
            // even for a step of zero, as after SetFrame.
            if (wasDirty || a != w) {
                // Direction of play, trusted when the step is under half a loop. Larger jumps
                // record 0, so the step after a wrap is taken as it stands and sets the direction
                // again.
                const int newDirection = count / 2 > std::fabs(w - a) ? (w > a ? 1 : (w < a ? -1 : 0)) : 0;
                if (lastDirection < 0 && a < w)
                    a += count;  // a backward wrap
                else if (lastDirection > 0 && a > w)
                    w += count;  // a forward wrap
                lastDirection = newDirection;
                const float duration = currentAnimation != nullptr ? currentAnimation->duration : 0.0f;
                // Turns the step in frames into seconds of animation: four of 60 frames of a 2
                // second animation are about 0.133 seconds. The count - 1 test catches a turn from
                // backward to forward play: from 10 to 11 the wrap test has made a = 70, which
                // leads w by 59, so w becomes 71 and the step is one frame forwards.
                const float delta = ((a - w >= count - 1 ? w + count : w) - a) / count * duration;
                animationState->Update(delta);
            }
        } else if (wasDirty) {
            // With no frame count there is nothing to measure time by, so a change is followed by
            // one fixed step of a second, and an unchanged state gets none.
            animationState->Update(1.0f);
        }
        m_eventInstance = nullptr;
        animationState->Apply(*skeleton);
        // Written again because an event handler may have called SetAnimation, which resets
        // lastFrame to 0. Left so, the next step would run the new animation on by this whole
        // frame number.
        lastFrame = frame;
        skeleton->x = x;
        skeleton->y = y;
        skeleton->scaleX = xscale;
        skeleton->scaleY = yscale;
        lastAngle = rotation;
        // The tracks have just been applied, which settles a mark set by an event handler during
        // the step.
        dirty = false;
    } else if (instance == nullptr) {
        // Nothing moved and there is no instance whose event could move a bone, so the last world
        // pose still holds.
        return;
    }
    // Runs after the tracks are applied and before the world pose, so bones that the handler sets
    // through SetBoneState count in this very pose. It runs on unchanged frames too, hence the
    // world pose is then recomputed as well.
    if (instance != nullptr)
        Event_Perform(instance, instance, EVENT_OTHER, OTHER_ANIMATION_UPDATE);

    PoseWorld(rotation);
}

// Computes world transforms and bounds for the current bones at the given angle. With skeleton
// scale (-2, 1.5) the root is scaled by 2 and 1.5 and the skeleton itself by -1 and 1.
void CSkeletonInstance::PoseWorld(float rotation)
{
    // The instance's angle and scale ride on the root bone, the skeleton keeping only their signs.
    skeleton::Bone& root = skeleton->RootBone();
    const float rootRotation = root.rotation, rootX = root.scaleX, rootY = root.scaleY;
    const float skeletonX = skeleton->scaleX, skeletonY = skeleton->scaleY;
    root.rotation += rotation;
    root.scaleX *= std::fabs(skeletonX);
    root.scaleY *= std::fabs(skeletonY);
    skeleton->scaleX = skeletonX < 0 ? -1.0f : 1.0f;
    skeleton->scaleY = skeletonY < 0 ? -1.0f : 1.0f;
    skeleton->UpdateWorldTransform();
    // Bounds are taken while the angle and scale are still in place, since they follow the world
    // transforms.
    bounds.Update(*skeleton, true);
    // The borrowed values go back, otherwise each pose would multiply the scale and add the angle
    // once more, and Pose would compare the next scale with the bare signs.
    root.rotation = rootRotation;
    root.scaleX = rootX;
    root.scaleY = rootY;
    skeleton->scaleX = skeletonX;
    skeleton->scaleY = skeletonY;
}

// Passes one event key to script: builds a map of its values, publishes the map's id, runs the
// event and destroys the map. The map is thus valid only inside the handler, and script that wants
// the values later has to copy them.
void CSkeletonInstance::OnAnimationEvent(
    skeleton::AnimationState& state, skeleton::StateEvent type, skeleton::TrackEntry* entry, const skeleton::Event* event)
{
    auto* self = static_cast<CSkeletonInstance*>(state.userData);
    if (type != skeleton::StateEvent::Event || self == nullptr || self->m_eventInstance == nullptr || event == nullptr)
        return;
    CInstance* instance = self->m_eventInstance;
    // The id is kept in a local, so the map destroyed at the end is this one whatever the handler
    // does to the shared id.
    int id = -1;
    {
        // The lock covers building the map and is given up before the event, so it is not held
        // while script runs.
        DsLockGuard hold;
        id = g_DsMaps.Add(new CDS_Map());
        CDS_Map* map = g_DsMaps.Get(id);
        MapPut(map, "name", event->data->name.c_str());
        MapPut(map, "track", entry->track);
        MapPut(map, "integer", event->intValue);
        MapPut(map, "float", event->floatValue);
        MapPut(map, "string", event->stringValue.c_str());
    }
    Async_CurrentMapIds.eventData = id;
    Event_Perform(instance, instance, EVENT_OTHER, OTHER_ANIMATION_EVENT);
    {
        DsLockGuard hold;
        g_DsMaps.Destroy(id);
    }
    Async_CurrentMapIds.eventData = -1;
}

// ---- Skins and attachments ----

void CSkeletonInstance::ReleaseSkinObject()
{
    // Nothing to do while a skin of the data is shown.
    if (skinObject == nullptr)
        return;
    // The skeleton stops showing the object's skin before the object may go.
    if (skeleton != nullptr && skeleton->GetSkin() == skinObject->Skin()) {
        // A skin in the data with the same name takes over, else the default skin. Slots are not
        // reset here; that is left to the callers.
        const skeleton::Skin* same = skeletonData->FindSkin(skinObject->Skin()->name);
        skeleton->SetSkin(same != nullptr ? same : skeletonData->defaultSkin);
    }
    skinObject->Release();
    skinObject = nullptr;
}

// Shows a skin object made by CreateSkin and keeps a hold on it while shown, so the collector does
// not take it. Null and the skin already shown are ignored.
void CSkeletonInstance::SetSkin(CSkeletonSkin* object)
{
    if (skeleton == nullptr || object == nullptr || object->Skin() == skeleton->GetSkin())
        return;
    // The new object is held before the old one is let go, so there is no moment at which the
    // shown skin has no holder.
    object->Hold();
    ReleaseSkinObject();
    skinObject = object;
    skeleton->SetSkin(object->Skin());
    // Slots still show attachments of the former skin; this sets them from the new one, and
    // attachments chosen by script are lost with it.
    skeleton->SetSlotsToSetupPose();
}

// Merges the named skins in the order given. Where two hold the same name in the same slot the
// later one wins, so "default" then "gloved" shows the gloved parts over the default ones. Unknown
// names are reported and skipped. The new object is not held here; SetSkin does that.
CSkeletonSkin* CSkeletonInstance::CreateSkin(const char* name, const std::vector<std::string>& skins) const
{
    auto combined = std::make_unique<skeleton::Skin>();
    combined->name = OrEmpty(name);
    for (const std::string& each : skins) {
        if (const skeleton::Skin* found = skeletonData != nullptr ? skeletonData->FindSkin(each) : nullptr)
            combined->AddSkin(*found);
        else
            DebugConsole->Output("Skin %s not found in skeleton\n", each.c_str());
    }
    return new CSkeletonSkin(std::move(combined));
}

// Null asks for the default skin. A shown skin object is let go before the name is looked up, so
// an unknown name keeps a skin from the data but not a skin object.
void CSkeletonInstance::SetSkinByName(const char* name)
{
    if (skeleton == nullptr)
        return;
    ReleaseSkinObject();
    const skeleton::Skin* wanted = name == nullptr ? skeletonData->defaultSkin : skeletonData->FindSkin(name);
    if (wanted == nullptr || wanted == skeleton->GetSkin())
        return;
    skeleton->SetSkin(wanted);
    skeleton->SetSlotsToSetupPose();
}

const char* CSkeletonInstance::GetSkinName() const
{
    return skeleton != nullptr && skeleton->GetSkin() != nullptr ? skeleton->GetSkin()->name.c_str() : "";
}

// Index of the custom attachment with this name, or -1. AddRegionAttachment keeps names unique, so
// the first match is the one.
int CSkeletonInstance::FindCustom(const char* name) const
{
    for (size_t i = 0; i < m_custom.size(); ++i)
        if (m_custom[i].attachment->name == OrEmpty(name))
            return static_cast<int>(i);
    return -1;
}

// Searches from the closest match outwards: the shown skin, then all skins of the data, then the
// custom attachments. A custom attachment with the same name as one in a skin is therefore found
// only with customOnly. Null means not found.
const skeleton::Attachment* CSkeletonInstance::FindAttachmentObject(
    int slot, const std::string& name, bool customOnly) const
{
    if (!customOnly) {
        if (const skeleton::Skin* skin = skeleton->GetSkin())
            if (const skeleton::Attachment* found = skin->Get(slot, name))
                return found;
        for (const auto& skin : skeletonData->skins)
            if (const skeleton::Attachment* found = skin->Get(slot, name))
                return found;
    }
    const int custom = FindCustom(name.c_str());
    return custom >= 0 ? m_custom[size_t(custom)].attachment.get() : nullptr;
}

// Puts an attachment into a slot by name; null empties the slot. An unknown slot or attachment
// leaves things as they are without a message.
void CSkeletonInstance::SetAttachment(const char* slot, const char* attachment, bool customOnly)
{
    if (skeleton == nullptr) {
        DebugConsole->Output("Skeleton instance invalid - attempting to set attachment \"%s\" on slot \"%s\"\n",
            OrEmpty(attachment), OrEmpty(slot));
        return;
    }
    if (skeleton->GetSkin() == nullptr) {
        DebugConsole->Output(
            "Skeleton instance has no skin set so cannot set attachment \"%s\" on slot \"%s\"\n", OrEmpty(attachment),
            OrEmpty(slot));
        return;
    }
    const int index = skeleton->FindSlot(OrEmpty(slot));
    if (index < 0)
        return;
    skeleton::Slot& target = skeleton->slots[size_t(index)];
    if (attachment == nullptr) {
        target.SetAttachment(nullptr);
        return;
    }
    if (const skeleton::Attachment* found = FindAttachmentObject(index, attachment, customOnly))
        target.SetAttachment(found);
}

const char* CSkeletonInstance::FindAttachment(const char* slot, const char* attachment, bool customOnly) const
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    if (index < 0)
        return nullptr;
    const skeleton::Attachment* found = FindAttachmentObject(index, OrEmpty(attachment), customOnly);
    // The name returned is the attachment's own text, so for a custom one it ends with
    // DestroyAttachment or a replacement.
    return found != nullptr ? found->name.c_str() : nullptr;
}

const char* CSkeletonInstance::GetAttachmentName(const char* slot) const
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    if (index < 0 || skeleton->slots[size_t(index)].attachment == nullptr)
        return "";
    return skeleton->slots[size_t(index)].attachment->name.c_str();
}

// Turns one frame of a sprite into a custom region attachment, drawn straight from the sprite's
// texture page. xorigin and yorigin are in the sprite's pixels. A sprite without frames or without
// a loaded page is reported and nothing is added; a cropped one is only warned about.
void CSkeletonInstance::CreateAttachmentFromSprite(const char* name, const CSprite* sprite, int frame, float xorigin,
    float yorigin, float xscale, float yscale, float angle, int colour, float alpha, bool replace)
{
    if (sprite == nullptr || sprite->entries.empty() || sprite->frameCount <= 0) {
        DebugConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
            sprite != nullptr ? OrEmpty(sprite->name) : "");
        return;
    }
    // Frames past the end go round: frame 7 of 3 entries uses entry 1.
    const TPAGEntry* entry = sprite->entries[size_t(frame % static_cast<int>(sprite->entries.size()))];
    const TextureEntry* page = entry != nullptr ? GR_Texture_Get_Entry(entry->texture) : nullptr;
    if (page == nullptr || page->width == 0 || page->height == 0) {
        DebugConsole->Output("ERROR: Sprite '%s' is not valid for use as an attachment\n", OrEmpty(sprite->name));
        return;
    }
    // Kept as floats so that the texture coordinates below are fractions of the page.
    const float pageWidth = page->width, pageHeight = page->height;
    if (entry->width != sprite->width || entry->height != sprite->height || entry->targetX != 0 || entry->targetY != 0)
        DebugConsole->Output(
            "WARNING: Sprite '%s' is cropped, sprites used by Spine must be uncropped\n", OrEmpty(sprite->name));
    // The origin is moved from the full sprite to its cropped rectangle: with 5 pixels cut from
    // the left, an origin at 8 lies at 3.
    xorigin -= entry->targetX;
    yorigin -= entry->targetY;
    const skeleton::Colour tint{static_cast<float>(colour & 0xFF) / 255.0f,
        static_cast<float>((colour >> 8) & 0xFF) / 255.0f, static_cast<float>((colour >> 16) & 0xFF) / 255.0f, alpha};
    // The origin becomes the attachment's offset from its bone: the quad is centred on its position, and
    // the data's y axis points up.
    const float width = entry->width, height = entry->height;
    // With a 32 by 16 frame, origin (8, 4) and scale 1, the offset is x = 16 - 8 = 8 and y = 4 - 8
    // = -4: the centre lies right of the bone and below it.
    AddRegionAttachment(name, entry->texture, entry->width, entry->height, entry->x / pageWidth, entry->y / pageHeight,
        (entry->x + width) / pageWidth, (entry->y + height) / pageHeight, (width / 2 - xorigin) * xscale,
        (yorigin - height / 2) * yscale, xscale, yscale, angle, tint, replace);
}

// Builds a region attachment owned by this instance, or replaces the one of that name. Page, atlas
// and attachment are stored together because each refers to the one before it. The attachment is
// not shown until SetAttachment puts it into a slot.
void CSkeletonInstance::AddRegionAttachment(const char* name, int texture, int width, int height, float uMin,
    float vMin, float uMax, float vMax, float x, float y, float xscale, float yscale, float angle,
    const skeleton::Colour& colour, bool replace)
{
    const int existing = FindCustom(name);
    if (existing >= 0 && !replace) {
        Error_Raise("Custom attachment with name '%s' already exists", OrEmpty(name));
        return;
    }
    Custom custom;
    custom.page = std::make_unique<SkeletonPageTexture>();
    custom.page->texture = texture;
    // A texture without an entry gets a page size of 1 by 1, so no null entry is read.
    const TextureEntry* page = GR_Texture_Get_Entry(texture);
    custom.atlas = skeleton::Atlas::Single(OrEmpty(name), custom.page.get(), page != nullptr ? page->width : 1,
        page != nullptr ? page->height : 1, uMin, vMin, uMax, vMax, width, height);
    custom.attachment = std::make_shared<skeleton::RegionAttachment>();
    skeleton::RegionAttachment& region = *custom.attachment;
    region.name = OrEmpty(name);
    region.x = x, region.y = y, region.scaleX = xscale, region.scaleY = yscale, region.rotation = angle;
    region.width = static_cast<float>(width), region.height = static_cast<float>(height);
    region.colour = colour;
    region.SetRegion(custom.atlas->Regions()[0].get());
    // Corner offsets depend on size, scale, rotation and region, so they are worked out after all
    // of these are set.
    region.UpdateOffsets();
    // Slots that show the old attachment are pointed at the new one first, since the assignment
    // below frees the old one.
    if (existing >= 0) {
        const skeleton::Attachment* old = m_custom[size_t(existing)].attachment.get();
        for (skeleton::Slot& slot : skeleton->slots)
            if (slot.attachment == old)
                slot.SetAttachment(custom.attachment.get());
        m_custom[size_t(existing)] = std::move(custom);
    } else {
        // Slots keep plain pointers to attachments; the attachment sits in its own allocation, so
        // it stays put when the list grows.
        m_custom.push_back(std::move(custom));
    }
}

bool CSkeletonInstance::DestroyAttachment(const char* name)
{
    const int index = FindCustom(name);
    if (index < 0)
        return false;
    // Slots are emptied before the erase frees the attachment they point to. False means that
    // there was none of that name.
    const skeleton::Attachment* gone = m_custom[size_t(index)].attachment.get();
    for (skeleton::Slot& slot : skeleton->slots)
        if (slot.attachment == gone)
            slot.SetAttachment(nullptr);
    m_custom.erase(m_custom.begin() + index);
    return true;
}

// ---- Bones and slots ----

bool CSkeletonInstance::GetBoneData(const char* bone, int map) const
{
    const int index = skeletonData != nullptr ? skeletonData->FindBone(OrEmpty(bone)) : -1;
    DsLockGuard hold;
    CDS_Map* out = g_DsMaps.Get(map);
    if (index < 0 || out == nullptr)
        return false;
    // These are the setup values shared by the sprite, not the current pose; GetBoneState gives
    // that. The map is cleared only after both bone and map were found, so a failed call leaves it
    // alone.
    const skeleton::BoneData& data = skeletonData->bones[size_t(index)];
    out->Clear();
    MapPut(out, "length", data.length);
    MapPut(out, "x", data.x);
    MapPut(out, "y", data.y);
    MapPut(out, "angle", data.rotation);
    MapPut(out, "xscale", data.scaleX);
    MapPut(out, "yscale", data.scaleY);
    // The root bone has no parent and reports an empty name.
    MapPut(out, "parent", data.parent >= 0 ? skeletonData->bones[size_t(data.parent)].name.c_str() : "");
    return true;
}

bool CSkeletonInstance::SetBoneData(const char* bone, int map)
{
    const int index = skeletonData != nullptr ? skeletonData->FindBone(OrEmpty(bone)) : -1;
    DsLockGuard hold;
    const CDS_Map* in = g_DsMaps.Get(map);
    if (index < 0 || in == nullptr)
        return false;
    // The setup values are the shared data's: every instance of the sprite sees the change.
    auto& data = const_cast<skeleton::BoneData&>(skeletonData->bones[size_t(index)]);
    // Keys missing from the map leave their value alone, so a map holding just "angle" turns the
    // bone and changes nothing else.
    MapNumber(in, "length", data.length);
    MapNumber(in, "x", data.x);
    MapNumber(in, "y", data.y);
    MapNumber(in, "angle", data.rotation);
    MapNumber(in, "xscale", data.scaleX);
    MapNumber(in, "yscale", data.scaleY);
    return true;
}

// Fills the map with the bone's current local values and its world values as of the last world
// pose. Unlike GetBoneData, a root bone gets no "parent" key at all.
bool CSkeletonInstance::GetBoneState(const char* bone, int map) const
{
    const int index = skeleton != nullptr ? skeleton->FindBone(OrEmpty(bone)) : -1;
    DsLockGuard hold;
    CDS_Map* out = g_DsMaps.Get(map);
    if (index < 0 || out == nullptr)
        return false;
    const skeleton::Bone& state = skeleton->bones[size_t(index)];
    out->Clear();
    MapPut(out, "x", state.x);
    MapPut(out, "y", state.y);
    MapPut(out, "angle", state.rotation);
    MapPut(out, "xscale", state.scaleX);
    MapPut(out, "yscale", state.scaleY);
    MapPut(out, "worldX", state.worldX);
    MapPut(out, "worldY", state.worldY);
    MapPut(out, "worldAngleX", state.WorldRotationX());
    MapPut(out, "worldAngleY", state.WorldRotationY());
    MapPut(out, "worldScaleX", state.WorldScaleX());
    MapPut(out, "worldScaleY", state.WorldScaleY());
    MapPut(out, "appliedAngle", state.appliedRotation);
    if (state.data->parent >= 0)
        MapPut(out, "parent", skeletonData->bones[size_t(state.data->parent)].name.c_str());
    return true;
}

// Sets a bone's pose from a map laid out like GetBoneState's. World transforms are not recomputed
// here, so the change shows at the next world pose; called from the update event, that is the pose
// under way.
bool CSkeletonInstance::SetBoneState(const char* bone, int map)
{
    const int index = skeleton != nullptr ? skeleton->FindBone(OrEmpty(bone)) : -1;
    DsLockGuard hold;
    const CDS_Map* in = g_DsMaps.Get(map);
    if (index < 0 || in == nullptr)
        return false;
    skeleton::Bone& state = skeleton->bones[size_t(index)];
    MapNumber(in, "angle", state.rotation);
    MapNumber(in, "xscale", state.scaleX);
    MapNumber(in, "yscale", state.scaleY);
    float worldX = state.worldX, worldY = state.worldY;
    MapNumber(in, "worldX", worldX);
    MapNumber(in, "worldY", worldY);
    // Script often edits a map from GetBoneState, which holds both kinds of position. If the world
    // position is absent or moved less than 0.01 on both axes, the local x and y count. If worldX
    // went from 100 to 110, the world position wins and x and y are ignored.
    if (std::fabs(worldX - state.worldX) < 0.01f && std::fabs(worldY - state.worldY) < 0.01f) {
        MapNumber(in, "x", state.x);
        MapNumber(in, "y", state.y);
        return true;
    }
    const int parent = state.data->parent;
    const skeleton::Bone& space = skeleton->bones[size_t(parent >= 0 ? parent : index)];
    // A bone's x and y are measured in its parent's space, so the world position is converted back
    // through the parent.
    space.WorldToLocal(worldX, worldY, state.x, state.y);
    return true;
}

float CSkeletonInstance::GetSlotAlpha(const char* slot) const
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    // An unknown slot counts as opaque.
    return index >= 0 ? skeleton->slots[size_t(index)].colour.a : 1.0f;
}

int CSkeletonInstance::GetSlotColour(const char* slot) const
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    if (index < 0)
        return -1;
    const skeleton::Colour& colour = skeleton->slots[size_t(index)].colour;
    // Clamped first, then cut to a whole number: 0.5 gives 127, and values above 1 give 255.
    const auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    // Red is in the lowest byte and the top byte is full, whatever the slot's own alpha is.
    return static_cast<int>(0xFF000000u | static_cast<uint32_t>(channel(colour.r))
        | static_cast<uint32_t>(channel(colour.g) << 8) | static_cast<uint32_t>(channel(colour.b) << 16));
}

void CSkeletonInstance::SetSlotAlpha(const char* slot, float alpha)
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    if (index >= 0)
        skeleton->slots[size_t(index)].colour.a = alpha;
}

// Takes red from the lowest byte and leaves alpha to SetSlotAlpha: 0xFF8000 gives red 0, green
// about 0.502 and blue 1.
void CSkeletonInstance::SetSlotColour(const char* slot, int colour)
{
    const int index = skeleton != nullptr ? skeleton->FindSlot(OrEmpty(slot)) : -1;
    if (index < 0)
        return;
    skeleton::Colour& target = skeleton->slots[size_t(index)].colour;
    target.r = static_cast<float>(colour & 0xFF) / 255.0f;
    target.g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    target.b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
}

// Appends one new map for each slot to the list, which is not cleared first. The list receives map
// ids as plain numbers, and the maps stay in the table after this call.
void CSkeletonInstance::SlotDataInstance(int list) const
{
    if (skeleton == nullptr)
        return;
    DsLockGuard hold;
    CDS_List* out = g_DsLists.Get(list);
    if (out == nullptr)
        return;
    for (const skeleton::Slot& slot : skeleton->slots) {
        const int id = g_DsMaps.Add(new CDS_Map());
        CDS_Map* map = g_DsMaps.Get(id);
        MapPut(map, "name", slot.data->name.c_str());
        MapPut(map, "bone", skeletonData->bones[size_t(slot.data->bone)].name.c_str());
        MapPut(map, "attachment", slot.attachment != nullptr ? slot.attachment->name.c_str() : "(none)");
        const RValue value(id);
        out->Add(&value);
    }
}

// ---- Bounds ----

int CSkeletonInstance::GetNumBounds()
{
    if (skeleton == nullptr)
        return 0;
    // Refreshes the boxes for the attachments now in the slots, so that the GetBounds calls that
    // follow read a current set.
    bounds.Update(*skeleton, true);
    return bounds.Count();
}

// Reads box index from the last refresh without updating, so call GetNumBounds first. An index out
// of range returns false and leaves name and points untouched.
bool CSkeletonInstance::GetBounds(int index, std::string& name, std::vector<float>& points) const
{
    if (index < 0 || index >= bounds.Count())
        return false;
    name = bounds.Box(index)->name;
    points = bounds.Polygon(index);
    return true;
}

bool CSkeletonInstance::GetMinMax(float out[4])
{
    if (skeleton == nullptr)
        return false;
    skeleton->UpdateWorldTransform();
    bounds.Update(*skeleton, true);
    // Without boxes there is no rectangle, and out is left unset.
    if (bounds.Count() == 0)
        return false;
    out[0] = bounds.minX, out[1] = bounds.minY, out[2] = bounds.maxX, out[3] = bounds.maxY;
    return true;
}

namespace {

// e for the edge a -> b: negative on one side, positive on the other.
float EdgeSide(const float* a, const float* b, float px, float py)
{
    // For a = (0, 0), b = (10, 0) and the point (5, 5) this gives 0 - 10 x 5 = -50; a point on the
    // line gives 0.
    return (b[1] - a[1]) * (px - a[0]) - (b[0] - a[0]) * (py - a[1]);
}

// The point lies strictly inside the convex polygon of count corners: every edge has it on the same side.
// Either side counts, so a mirrored pose (whose corners turn the other way) finds its slots too.
bool InsideConvex(const float* corners, size_t count, float px, float py)
{
    // Both start true and each edge can only clear them. A point on an edge has e = 0, which
    // clears both, so it counts as outside.
    bool negative = true, positive = true;
    for (size_t i = 0; i < count; ++i) {
        const float e = EdgeSide(&corners[i * 2], &corners[((i + 1) % count) * 2], px, py);
        negative = negative && e < 0;
        positive = positive && e > 0;
    }
    // The count test is needed because with no corners at all both flags would still be true.
    return count >= 3 && (negative || positive);
}

}  // namespace

// Adds the names of the slots under a world point to the list, topmost first. It tests the shape
// as of the last world pose and does not look at slot colour or alpha.
void CSkeletonInstance::FindSlotsAt(float px, float py, int list) const
{
    if (skeleton == nullptr)
        return;
    std::vector<const char*> found;
    std::vector<float> world;
    for (int slotIndex : skeleton->drawOrder) {
        const skeleton::Slot& slot = skeleton->slots[size_t(slotIndex)];
        const skeleton::Attachment* attachment = slot.attachment;
        // Regions, meshes and boxes have an inside; the other kinds never hold the point.
        if (attachment == nullptr
            || (attachment->kind != skeleton::AttachmentKind::Region && attachment->kind != skeleton::AttachmentKind::Mesh
                && attachment->kind != skeleton::AttachmentKind::BoundingBox))
            continue;
        bool inside = false;
        if (attachment->kind == skeleton::AttachmentKind::Region) {
            world.resize(8);
            static_cast<const skeleton::RegionAttachment*>(attachment)
                ->ComputeWorldVertices(*skeleton, slot.data->bone, world.data());
            inside = InsideConvex(world.data(), 4, px, py);
        } else {
            const auto* vertices = static_cast<const skeleton::VertexAttachment*>(attachment);
            // The buffer is reused between slots and sized for this attachment, as x and y pairs.
            world.resize(size_t(vertices->worldVerticesLength));
            vertices->ComputeWorldVertices(*skeleton, slot.data->bone, slot.deform, world.data());
            if (attachment->kind == skeleton::AttachmentKind::Mesh) {
                const auto& triangles = static_cast<const skeleton::MeshAttachment*>(attachment)->triangles;
                // Triangles come as three vertex indices each, and vertex v lies at world[2v] and
                // world[2v + 1]. One triangle holding the point is enough.
                for (size_t t = 0; t + 2 < triangles.size() && !inside; t += 3) {
                    const float corners[6] = {world[size_t(triangles[t]) * 2], world[size_t(triangles[t]) * 2 + 1],
                        world[size_t(triangles[t + 1]) * 2], world[size_t(triangles[t + 1]) * 2 + 1],
                        world[size_t(triangles[t + 2]) * 2], world[size_t(triangles[t + 2]) * 2 + 1]};
                    inside = InsideConvex(corners, 3, px, py);
                }
            } else {
                // A box polygon need not be convex.
                inside = skeleton::SkeletonBounds::PolygonContainsPoint(world, px, py);
            }
        }
        if (inside)
            found.push_back(slot.data->name.c_str());
    }
    // The lock is taken only after the geometry is done, and the list is not looked up before.
    DsLockGuard hold;
    CDS_List* out = g_DsLists.Get(list);
    if (out == nullptr)
        return;
    // Draw order runs from back to front, so walking it backwards puts the slot drawn last at the
    // head.
    for (auto name = found.rbegin(); name != found.rend(); ++name) {
        RValue value;
        RValue::SetString(&value, *name);
        out->Add(&value);
    }
}
