#pragma once
// CSkeletonInstance: one instance's posable skeleton over its sprite's shared skeleton data, with its
// animation state (track 0 is the instance's own animation), skin, custom attachments made from
// sprite frames, and the bounds of its pose. The instance's image index is the clock: each pose turns
// the change of frame since the last pose into seconds for the animation state, so image_index and
// image_speed drive a skeleton as they drive any sprite.
//
// Frames are seconds x the frame rate: for the pose and the frame count, the room speed (30 without a
// room) in games without layers, else the sprite's playback speed when it counts per second, else the
// game clock's rate; for GetFrame, SetFrame and GetFrames the game clock's rate as a whole number
// (the room speed without layers). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Bounds.h"
#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Render.h"
#include "Files/Animation/Skeleton_State.h"

class CInstance;
class CSprite;
class CSkeletonSprite;
class CSkeletonSkin;

// Where a collision test poses the skeleton: its frame, position, scales and angle, and the instance
// whose sprite gives the frame rate and whose animation events the pose fires (null: none).
struct SkeletonPlacement {
    float frame = 0, x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    CInstance* current = nullptr;
};

class CSkeletonInstance {
public:
    explicit CSkeletonInstance(const CSkeletonSprite* sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    void Init(const skeleton::SkeletonData& data);
    // Takes over the other's animation, skin, custom attachments, shown attachments, mixes and pose.
    void Copy(const CSkeletonInstance& other);
    const CSkeletonSprite* Sprite() const { return m_sprite; }
    // The serial of the sprite data it was made from (0 without).
    uint64_t SpriteSerial() const { return m_serial; }
    // While it poses (and runs the instance's animation events) it must not be freed.
    bool Busy() const { return m_busy; }

    // ---- Animation and time ----
    // False when no mixing takes place (the next pose starts the animation at frame 0) or none is found.
    bool SetAnimation(const char* name, bool loop, CInstance* instance);
    bool SetAnimationExt(const char* name, int track, bool loop, CInstance* instance);
    void ClearTrack(int track);
    void SetMix(const char* from, const char* to, float seconds);
    const char* GetAnimationName(int track) const;
    bool IsFinished(int track) const;
    bool IsLooping(int track) const;
    float GetFrameCount(const CSprite* sprite, int track) const;
    float GetFrame(int track) const;
    void SetFrame(int track, float frame);
    float GetDuration(const char* animation) const;
    int GetFrames(const char* animation) const;
    // The frames of the event's keys in the animation; empty (with a warning) when there are none.
    std::vector<float> GetEventFrames(const char* animation, const char* event) const;
    void Update(float frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance,
        const CSprite* sprite);
    void MarkDirty() { dirty = true; }

    // ---- Skins and attachments ----
    // Shows the skin object's skin and holds the object (the one held before is let go).
    void SetSkin(CSkeletonSkin* object);
    // Lets the held skin object go first; null: the default skin.
    void SetSkinByName(const char* name);
    // A new skin object holding the attachments of every named skin ("Skin %s not found in skeleton"
    // for a missing one).
    CSkeletonSkin* CreateSkin(const char* name, const std::vector<std::string>& skins) const;
    const char* GetSkinName() const;
    void SetAttachment(const char* slot, const char* attachment, bool customOnly);
    const char* FindAttachment(const char* slot, const char* attachment, bool customOnly) const;
    const char* GetAttachmentName(const char* slot) const;
    void CreateAttachmentFromSprite(const char* name, const CSprite* sprite, int frame, float xorigin, float yorigin,
        float xscale, float yscale, float angle, int colour, float alpha, bool replace);
    void AddRegionAttachment(const char* name, int texture, int width, int height, float uMin, float vMin, float uMax,
        float vMax, float x, float y, float xscale, float yscale, float angle, const skeleton::Colour& colour,
        bool replace);
    bool DestroyAttachment(const char* name);
    bool HasCustomAttachment(const char* name) const { return FindCustom(name) >= 0; }

    // ---- Bones and slots (maps and lists by id) ----
    bool GetBoneData(const char* bone, int map) const;
    bool SetBoneData(const char* bone, int map);
    bool GetBoneState(const char* bone, int map) const;
    bool SetBoneState(const char* bone, int map);
    float GetSlotAlpha(const char* slot) const;
    int GetSlotColour(const char* slot) const;
    void SetSlotAlpha(const char* slot, float alpha);
    void SetSlotColour(const char* slot, int colour);
    void SlotDataInstance(int list) const;

    // ---- Bounds ----
    int GetNumBounds();
    bool GetBounds(int index, std::string& name, std::vector<float>& points) const;
    bool GetMinMax(float out[4]);
    // The slots whose region, mesh or box holds the point, topmost first, appended to the list.
    void FindSlotsAt(float px, float py, int list) const;

    // ---- Collision against the bounding-box polygons, posed at the placement first ----
    // The box (left, top, right, bottom) of every polygon; false without polygons.
    bool GetBoundingBox(float box[4], const SkeletonPlacement& at);
    bool CollidePoint(const SkeletonPlacement& at, float px, float py);
    // A segment meets a polygon when it crosses an edge or starts inside.
    bool CollideLine(const SkeletonPlacement& at, float x1, float y1, float x2, float y2);
    // The diagonal and the four edges are tested first, then containment either way.
    bool CollideRectangle(const SkeletonPlacement& at, float x1, float y1, float x2, float y2);
    // The ellipse inscribed in rect (left, top, right, bottom): its whole pixels inside the skeleton's box.
    bool CollideEllipse(const SkeletonPlacement& at, const float rect[4]);
    // Edges crossing, or one's polygon inside the other's.
    bool CollideSkeleton(const SkeletonPlacement& at, CSkeletonInstance& other, const SkeletonPlacement& otherAt);
    // Whole pixels in both boxes that are set in the sprite's mask (its frame drawn at the placement's
    // position, scales and angle) and lie inside a polygon; spriteBox is the sprite's room box.
    bool CollideSprite(const SkeletonPlacement& at, const CSprite& sprite, const float spriteBox[4],
        const SkeletonPlacement& spriteAt);

    // The animation state's listener: event keys become the "animation event" of the current instance.
    static void OnAnimationEvent(skeleton::AnimationState& state, skeleton::StateEvent type,
        skeleton::TrackEntry* entry, const skeleton::Event* event);

    // ---- Fields ----
    float lastFrame = 0;
    int lastDirection = 0;
    bool drawCollision = false;
    bool dirty = false;
    float lastAngle = 0;
    std::unique_ptr<skeleton::Skeleton> skeleton;
    skeleton::SkeletonBounds bounds;
    const skeleton::Animation* currentAnimation = nullptr;
    std::unique_ptr<skeleton::AnimationStateData> animationStateData;
    std::unique_ptr<skeleton::AnimationState> animationState;
    const skeleton::SkeletonData* skeletonData = nullptr;
    std::vector<float> scratch;  // world vertices for drawing
    CSkeletonSkin* skinObject = nullptr;  // held while shown

private:
    struct Custom {
        std::shared_ptr<skeleton::RegionAttachment> attachment;
        std::unique_ptr<skeleton::Atlas> atlas;
        std::unique_ptr<SkeletonPageTexture> page;
    };
    int FindCustom(const char* name) const;
    void ReleaseSkinObject();
    const skeleton::Attachment* FindAttachmentObject(int slot, const std::string& name, bool customOnly) const;
    void SetTrack0(const skeleton::Animation* animation, bool loop, CInstance* instance, bool& mixing);
    void Pose(float frame, float x, float y, float xscale, float yscale, float angle, CInstance* instance,
        const CSprite* sprite, CInstance* eventTarget);
    // The world transforms and bounds of the current local pose, turned by rotation.
    void PoseWorld(float rotation);
    void CarryPose(const CSkeletonInstance& other);
    // Poses at the placement (no animation-update event); false without a skeleton.
    bool PoseAt(const SkeletonPlacement& at);

    const CSkeletonSprite* m_sprite;
    uint64_t m_serial = 0;
    bool m_busy = false;
    std::vector<Custom> m_custom;
    // The instance being posed while the state advances: its animation events go to it.
    CInstance* m_eventInstance = nullptr;
};

// The instance's skeleton state, made from its sprite's skeleton data the first time its sprite is a
// skeleton sprite with data (and made again when its sprite changes); null otherwise.
CSkeletonInstance* Skeleton_GetInstance(CInstance* instance);
// Frame rates as the header above says.
float Skeleton_FrameRate(const CSprite* sprite);
int Skeleton_WholeFrameRate();
