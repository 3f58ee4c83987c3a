// Where attachments land: a region's corners from its offset and its bone, a mesh's or box's vertices
// from their bone or bones, and their texture coordinates on the atlas page.

#include <cmath>
#include <numbers>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Data.h"
#include "Files/Animation/Skeleton_Pose.h"

namespace skeleton {

void RegionAttachment::SetRegion(const AtlasRegion* atlasRegion)
{
    region = atlasRegion;
    if (region == nullptr)
        return;
    // Corners bottom-left, top-left, top-right, bottom-right of the image; the page's v grows downwards.
    if (region->degrees == 90) {
        // Turned a quarter clockwise on the page: the image's top edge runs down the area's right side.
        const float corners[8] = {region->u, region->v, region->u2, region->v, region->u2, region->v2, region->u,
            region->v2};
        std::copy(std::begin(corners), std::end(corners), uvs);
    } else {
        const float corners[8] = {region->u, region->v2, region->u, region->v, region->u2, region->v, region->u2,
            region->v2};
        std::copy(std::begin(corners), std::end(corners), uvs);
    }
}

void RegionAttachment::UpdateOffsets()
{
    const float halfWidth = width * scaleX / 2, halfHeight = height * scaleY / 2;
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float local[8] = {-halfWidth, -halfHeight, -halfWidth, halfHeight, halfWidth, halfHeight, halfWidth,
        -halfHeight};
    for (int i = 0; i < 8; i += 2) {
        offsets[i] = local[i] * cosine - local[i + 1] * sine + x;
        offsets[i + 1] = local[i] * sine + local[i + 1] * cosine + y;
    }
}

void RegionAttachment::ComputeWorldVertices(const Skeleton& skeleton, int bone, float out[8]) const
{
    const Bone& carrier = skeleton.bones[size_t(bone)];
    for (int i = 0; i < 8; i += 2)
        carrier.LocalToWorld(offsets[i], offsets[i + 1], out[i], out[i + 1]);
}

void VertexAttachment::ComputeWorldVertices(
    const Skeleton& skeleton, int slotBone, const std::vector<float>& deform, float* out) const
{
    const bool deformed = deform.size() == DeformLength();
    if (!Weighted()) {
        const Bone& carrier = skeleton.bones[size_t(slotBone)];
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            const float vx = vertices[i] + (deformed ? deform[i] : 0.0f);
            const float vy = vertices[i + 1] + (deformed ? deform[i + 1] : 0.0f);
            carrier.LocalToWorld(vx, vy, out[i], out[i + 1]);
        }
        return;
    }
    // Each weighted vertex: the weighted sum of its bind positions carried by their bones. Deform
    // offsets move the bind positions, one pair each, in the same order.
    size_t at = 0, bind = 0, written = 0;
    while (at < bones.size()) {
        const int count = bones[at++];
        float wx = 0, wy = 0;
        for (int i = 0; i < count; ++i, ++at, ++bind) {
            const Bone& carrier = skeleton.bones[size_t(bones[at])];
            const float bx = vertices[bind * 3] + (deformed ? deform[bind * 2] : 0.0f);
            const float by = vertices[bind * 3 + 1] + (deformed ? deform[bind * 2 + 1] : 0.0f);
            const float weight = vertices[bind * 3 + 2];
            float px = 0, py = 0;
            carrier.LocalToWorld(bx, by, px, py);
            wx += px * weight;
            wy += py * weight;
        }
        out[written++] = wx;
        out[written++] = wy;
    }
}

void MeshAttachment::SetRegion(const AtlasRegion* atlasRegion)
{
    region = atlasRegion;
    uvs.resize(regionUVs.size());
    if (region == nullptr)
        return;
    const float width = region->u2 - region->u, height = region->v2 - region->v;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (region->degrees == 90) {
            uvs[i] = region->u + regionUVs[i + 1] * width;
            uvs[i + 1] = region->v + (1 - regionUVs[i]) * height;
        } else {
            uvs[i] = region->u + regionUVs[i] * width;
            uvs[i + 1] = region->v + regionUVs[i + 1] * height;
        }
    }
}

const AtlasPage* AttachmentPage(const Attachment& attachment)
{
    if (attachment.kind == AttachmentKind::Region) {
        const auto& region = static_cast<const RegionAttachment&>(attachment);
        return region.region != nullptr ? region.region->page : nullptr;
    }
    if (attachment.kind == AttachmentKind::Mesh) {
        const auto& mesh = static_cast<const MeshAttachment&>(attachment);
        return mesh.region != nullptr ? mesh.region->page : nullptr;
    }
    return nullptr;
}

}  // namespace skeleton
