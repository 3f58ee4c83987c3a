#pragma once
// A posable skeleton over shared skeleton data: each bone's local transform and the world transform
// made from it, each slot's colour, attachment and vertex offsets, and the draw order.
//
// World transform of a bone, with its local rotation r, scales sx, sy and shears hx, hy (degrees):
//   local axes  a = cos(r + hx) sx   b = cos(r + 90 + hy) sy
//               c = sin(r + hx) sx   d = sin(r + 90 + hy) sy
//   the root:   position (x0 + SX x, y0 + SY y), axes [SX 0; 0 SY] * local, where (x0, y0) and SX, SY
//               are the skeleton's position and scales and SY is negated with yDown (screens count y
//               downwards, the data upwards);
//   a child:    position parent * (x, y) + parent position, axes P * local where P is the parent's
//               axes as the bone's inheritance (Skeleton_Data.h) takes them.

#include <vector>

#include "Files/Animation/Skeleton_Data.h"

namespace skeleton {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    float appliedRotation = 0;
    void SetToSetupPose();
    float WorldRotationX() const;  // degrees, direction of the x axis
    float WorldRotationY() const;
    float WorldScaleX() const;  // length of the x axis
    float WorldScaleY() const;
    // A world point in this bone's space and back.
    void WorldToLocal(float worldPointX, float worldPointY, float& localX, float& localY) const;
    void LocalToWorld(float localX, float localY, float& outX, float& outY) const;
};

struct Slot {
    const SlotData* data = nullptr;
    Colour colour;
    Colour dark;
    const Attachment* attachment = nullptr;
    std::vector<float> deform;  // vertex offsets for the shown vertex attachment, or empty
    void SetAttachment(const Attachment* shown);
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& Data() const { return *m_data; }
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int> drawOrder;  // slot indices, back to front
    Colour colour;
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool yDown = false;

    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    const Skin* GetSkin() const { return m_skin; }
    // Attachments of the new skin replace those of the old one that slots show under the same name;
    // without an old skin the slots take their setup attachments from the new one. Null: no skin.
    void SetSkin(const Skin* skin);
    // False when the data has no such skin.
    bool SetSkin(const std::string& name);
    // The current skin's, else the default skin's; null when neither has it.
    const Attachment* GetAttachment(int slot, const std::string& name) const;

    int FindBone(const std::string& name) const { return m_data->FindBone(name); }
    int FindSlot(const std::string& name) const { return m_data->FindSlot(name); }
    Bone& RootBone() { return bones[0]; }

private:
    const SkeletonData* m_data;
    const Skin* m_skin = nullptr;
};

}  // namespace skeleton
