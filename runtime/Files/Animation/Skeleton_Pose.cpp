/*
 * Turns a skeleton's local bone values into world axes and positions, and picks the attachment
 * each slot shows. Setup values are copied from the shared SkeletonData into the bones and slots;
 * callers may then change them, and UpdateWorldTransform derives the world values from the result.
 * World rotations, scales and point conversions read those stored values, so they are stale until
 * it runs again. Attachments are looked up in the current skin first and then in the default one.
 */
#include "Files/Animation/Skeleton_Pose.h"

#include <cmath>
#include <numbers>

namespace skeleton {
namespace {

constexpr float RADIANS = std::numbers::pi_v<float> / 180.0f;
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;

// A 2x2 matrix whose columns are the axes: (a, c) is the x axis and (b, d) the y axis.
struct Axes {
    float a, b, c, d;
};

// The parent goes on the left: l is expressed in p's space, and swapping them gives another
// result.
Axes Multiply(const Axes& p, const Axes& l)
{
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c, p.c * l.b + p.d * l.d};
}

// The y axis starts 90 degrees past the x axis, and each shear turns just its own axis. With no
// rotation or shear, scales 2 and 3 give about {2, 0, 0, 3}.
Axes LocalAxes(const Bone& bone)
{
    const float x = (bone.rotation + bone.shearX) * RADIANS;
    const float y = (bone.rotation + 90.0f + bone.shearY) * RADIANS;
    return {std::cos(x) * bone.scaleX, std::cos(y) * bone.scaleY, std::sin(x) * bone.scaleX,
        std::sin(y) * bone.scaleY};
}

// Each axis (column) made one long; a zero axis stays zero.
Axes UnitAxes(Axes p)
{
    const float x = std::hypot(p.a, p.c), y = std::hypot(p.b, p.d);
    if (x > 0)
        p.a /= x, p.c /= x;
    if (y > 0)
        p.b /= y, p.d /= y;
    return p;
}

}  // namespace

void Bone::SetToSetupPose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

// Degrees from -180 to 180, so full turns in the local rotation are lost.
float Bone::WorldRotationX() const { return std::atan2(c, a) * DEGREES; }
float Bone::WorldRotationY() const { return std::atan2(d, b) * DEGREES; }
float Bone::WorldScaleX() const { return std::hypot(a, c); }
float Bone::WorldScaleY() const { return std::hypot(b, d); }

void Bone::WorldToLocal(float worldPointX, float worldPointY, float& localX, float& localY) const
{
    const float determinant = a * d - b * c;
    // A bone flattened to a line or point has no inverse; the answer is then the local origin, not
    // a division by zero.
    if (determinant == 0) {
        localX = localY = 0;
        return;
    }
    const float dx = worldPointX - worldX, dy = worldPointY - worldY;
    localX = (dx * d - dy * b) / determinant;
    localY = (dy * a - dx * c) / determinant;
}

void Bone::LocalToWorld(float localX, float localY, float& outX, float& outY) const
{
    outX = a * localX + b * localY + worldX;
    outY = c * localX + d * localY + worldY;
}

// Deform offsets belong to the attachment they were made for, so a change drops them, while
// setting the same one again keeps them.
void Slot::SetAttachment(const Attachment* shown)
{
    if (shown == attachment)
        return;
    attachment = shown;
    deform.clear();
}

// Bones and slots point into data, which must outlive the skeleton. Slots need their data pointers
// before the setup pose reads them.
Skeleton::Skeleton(const SkeletonData& data) : m_data(&data)
{
    bones.resize(data.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data.bones[i];
        bones[i].SetToSetupPose();
    }
    slots.resize(data.slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i].data = &data.slots[i];
    SetSlotsToSetupPose();
}

// One pass in array order: a parent must stand before its children, since its world values are
// read as already updated.
void Skeleton::UpdateWorldTransform()
{
    const float skeletonY = yDown ? -scaleY : scaleY;
    const Axes skeletonAxes = {scaleX, 0, 0, skeletonY};
    for (Bone& bone : bones) {
        bone.appliedRotation = bone.rotation;
        const Axes local = LocalAxes(bone);
        Axes world;
        if (bone.data->parent < 0) {
            bone.worldX = x + scaleX * bone.x;
            bone.worldY = y + skeletonY * bone.y;
            world = Multiply(skeletonAxes, local);
        } else {
            const Bone& parent = bones[size_t(bone.data->parent)];
            // The position follows the parent's full axes whatever the inherit mode, which affects
            // only the bone's own axes.
            bone.worldX = parent.a * bone.x + parent.b * bone.y + parent.worldX;
            bone.worldY = parent.c * bone.x + parent.d * bone.y + parent.worldY;
            const Axes p = {parent.a, parent.b, parent.c, parent.d};
            switch (bone.data->inherit) {
            case Inherit::Normal:
                world = Multiply(p, local);
                break;
            case Inherit::OnlyTranslation:
                world = Multiply(skeletonAxes, local);
                break;
            case Inherit::NoRotationOrReflection: {
                // The parent's axis lengths along the skeleton's own axes, its turn and mirror dropped.
                const float sx = std::hypot(p.a, p.c), sy = std::hypot(p.b, p.d);
                // Parent axis lengths 2 and 3 under a skeleton scaled -1, 1 give {-2, 0, 0, 3}.
                world = Multiply({std::copysign(sx, scaleX), 0, 0, std::copysign(sy, skeletonY)}, local);
                break;
            }
            case Inherit::NoScale:
                world = Multiply(UnitAxes(p), local);
                break;
            case Inherit::NoScaleOrReflection: {
                Axes unit = UnitAxes(p);
                // Mirrored where the skeleton itself is not (or the other way): turn the y axis back.
                const bool parentMirrors = p.a * p.d - p.b * p.c < 0;
                const bool skeletonMirrors = scaleX * skeletonY < 0;
                if (parentMirrors != skeletonMirrors)
                    unit.b = -unit.b, unit.d = -unit.d;
                world = Multiply(unit, local);
                break;
            }
            }
        }
        bone.a = world.a, bone.b = world.b, bone.c = world.c, bone.d = world.d;
    }
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& bone : bones)
        bone.SetToSetupPose();
}

// Also undoes draw order changes. Deforms are cleared directly because SetAttachment would keep
// them when the attachment is unchanged.
void Skeleton::SetSlotsToSetupPose()
{
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        drawOrder[i] = static_cast<int>(i);
        Slot& slot = slots[i];
        slot.colour = slot.data->colour;
        slot.dark = slot.data->dark;
        slot.attachment = nullptr;
        slot.deform.clear();
        if (!slot.data->attachment.empty())
            slot.attachment = GetAttachment(static_cast<int>(i), slot.data->attachment);
    }
}

// Replacing a skin swaps just the attachments whose names the new one also has; the rest stay
// shown. With no skin before, the slots' setup names are looked up instead. Null removes the skin
// but leaves the shown attachments alone.
void Skeleton::SetSkin(const Skin* skin)
{
    if (skin == m_skin)
        return;
    if (skin != nullptr) {
        if (m_skin != nullptr) {
            for (size_t i = 0; i < slots.size(); ++i) {
                Slot& slot = slots[i];
                if (slot.attachment == nullptr)
                    continue;
                if (const Attachment* same = skin->Get(static_cast<int>(i), slot.attachment->name))
                    slot.SetAttachment(same);
            }
        } else {
            for (size_t i = 0; i < slots.size(); ++i) {
                const std::string& name = slots[i].data->attachment;
                if (!name.empty())
                    if (const Attachment* shown = skin->Get(static_cast<int>(i), name))
                        slots[i].SetAttachment(shown);
            }
        }
    }
    m_skin = skin;
}

// An unknown name returns false and leaves the current skin in place.
bool Skeleton::SetSkin(const std::string& name)
{
    const Skin* skin = m_data->FindSkin(name);
    if (skin == nullptr)
        return false;
    SetSkin(skin);
    return true;
}

// Null when neither skin has the name for this slot.
const Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const
{
    if (m_skin != nullptr)
        if (const Attachment* found = m_skin->Get(slot, name))
            return found;
    return m_data->defaultSkin != nullptr ? m_data->defaultSkin->Get(slot, name) : nullptr;
}

}  // namespace skeleton
