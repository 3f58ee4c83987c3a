// What the sprite layer asks of a skeleton sprite's pose: its size from the attachments shown, and the
// slots under a point.

#include <cmath>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Class.h"

// Joins the corners of every drawn attachment into one box: left, top, right, bottom in out. When
// nothing is drawn it returns false and out keeps its inverted start values, so the result must be
// checked before the box is used.
bool CSprite::GetSkeletonBounds(const skeleton::Skeleton& posed, float out[4])
{
    // The box starts inside out at plus and minus 2^31, so the first vertex replaces all four
    // sides.
    out[0] = out[1] = 2147483648.0f;
    out[2] = out[3] = -2147483648.0f;
    bool measured = false;
    std::vector<float> world;
    for (const skeleton::Slot& slot : posed.slots) {
        const skeleton::Attachment* attachment = slot.attachment;
        // Only what draws has an extent.
        if (attachment == nullptr
            || (attachment->kind != skeleton::AttachmentKind::Region
                && attachment->kind != skeleton::AttachmentKind::Mesh))
            continue;
        if (attachment->kind == skeleton::AttachmentKind::Region) {
            // A region is a quad: four corners of x and y.
            world.resize(8);
            static_cast<const skeleton::RegionAttachment*>(attachment)
                ->ComputeWorldVertices(posed, slot.data->bone, world.data());
        } else {
            const auto* mesh = static_cast<const skeleton::MeshAttachment*>(attachment);
            // The length counts floats, not vertices, and the buffer is resized for each
            // attachment.
            world.resize(size_t(mesh->worldVerticesLength));
            mesh->ComputeWorldVertices(posed, slot.data->bone, slot.deform, world.data());
        }
        measured = true;
        for (size_t i = 0; i + 1 < world.size(); i += 2) {
            // Sides are cut toward zero at each step: 10.7 becomes 10 and -3.7 becomes -3.
            out[0] = std::trunc(std::fmin(out[0], world[i]));
            out[1] = std::trunc(std::fmin(out[1], world[i + 1]));
            out[2] = std::trunc(std::fmax(out[2], world[i]));
            out[3] = std::trunc(std::fmax(out[3], world[i + 1]));
        }
    }
    return measured;
}

// Measures the pose as it stands and, when it shows nothing, tries the skins in order until one
// does. That skin and the setup pose stay set on the skeleton afterwards. On false, width and
// height are left unwritten.
bool CSprite::GetSkeletonSize(skeleton::Skeleton& posed, int* width, int* height)
{
    float box[4];
    posed.UpdateWorldTransform();
    bool measured = GetSkeletonBounds(posed, box);
    for (size_t i = 0; !measured && i < posed.Data().skins.size(); ++i) {
        posed.SetSkin(posed.Data().skins[i].get());
        posed.SetSlotsToSetupPose();
        // Attachments changed with the skin, so the bones are brought up to date before measuring
        // again.
        posed.UpdateWorldTransform();
        measured = GetSkeletonBounds(posed, box);
    }
    if (!measured)
        return false;
    *width = static_cast<int>(box[2] - box[0] + 0.5f);
    *height = static_cast<int>(box[3] - box[1] + 0.5f);
    return true;
}

// False means a wrong sprite kind, instance or list. True with an empty list means that no slot
// was found or that the instance has no skeleton.
bool CSprite::FindSkeletonSlots(CInstance* instance, float x, float y, int list) const
{
    if (instance == nullptr || type != SPRITE_TYPE_SKELETON)
        return false;
    {
        // The lock covers just the lookup and the clearing; later steps name the list by its index
        // and do not keep this pointer.
        DsLockGuard hold;
        CDS_List* out = g_DsLists.Get(list);
        if (out == nullptr)
            return false;
        out->Clear();
    }
    CSkeletonInstance* state = Skeleton_GetInstance(instance);
    if (state == nullptr)
        return true;
    // The double fmod wraps the index into range for negative values too: with 10 frames, -1
    // becomes 9 and 12 becomes 2.
    const float frames = state->GetFrameCount(this, 0);
    float index = instance->image_index;
    if (frames > 0)
        index = std::fmod(std::fmod(index, frames) + frames, frames);
    // The pose must match the instance's present frame, place, scale and angle before the point is
    // tested against it.
    state->Update(index, instance->x, instance->y, instance->image_xscale, instance->image_yscale,
        instance->image_angle, nullptr, this);
    state->FindSlotsAt(x, y, list);
    return true;
}
