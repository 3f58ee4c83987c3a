// The skeleton JSON reader over any text, with an atlas holding the samples' regions; whatever reads
// is then posed: every animation applied at a few times, world transforms and attachment vertices made,
// and the meshes shown inside a clipping attachment's slots cut to its polygon.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Animation/Skeleton_Atlas.h"
#include "Files/Animation/Skeleton_Clipping.h"
#include "Files/Animation/Skeleton_Json.h"
#include "Files/Animation/Skeleton_Pose.h"

namespace {

// All six regions lie inside the 64 by 64 page without overlapping: lower-gloved, the widest
// reach, ends at x 32 + 30 = 62.
const char ATLAS[] = "page.png\nsize: 64, 64\nupper\n bounds: 0, 0, 40, 8\nlower\n bounds: 0, 8, 30, 8\n"
                     "lower-gloved\n bounds: 32, 8, 30, 8\nbody\n bounds: 0, 16, 32, 32\nleg\n bounds: 32, 16, 8, 24\n"
                     "foot\n bounds: 40, 16, 12, 6\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    // Read once, on the first input, and kept for the process; the page states its own size, so no
    // page callback is given.
    static const auto atlas = skeleton::Atlas::Read(ATLAS, nullptr, error);
    const auto read = skeleton::ReadSkeletonJson(
        std::string_view(reinterpret_cast<const char*>(data), size), atlas.get(), error);
    if (read == nullptr)
        return 0;
    skeleton::Skeleton posed(*read);
    // Each skin is set in turn, so changing from one to the next is run too; the last stays for
    // the posing below.
    for (const auto& skin : read->skins)
        posed.SetSkin(skin.get());
    posed.SetSlotsToSetupPose();
    std::vector<float> world;
    skeleton::SkeletonClipping clipper;
    for (const auto& animation : read->animations) {
        // The start, a time inside, the exact end and a second past it. For a duration of 0.2 the
        // times are 0, 0.37, 0.2 and 1.2, so time also runs backwards.
        for (float time : {0.0f, 0.37f, animation->duration, animation->duration + 1.0f}) {
            // Only the bones go back to setup for each time; the slots were set once, before the
            // loops.
            posed.SetBonesToSetupPose();
            animation->Apply(posed, time, 0.5f, skeleton::MixMode::OverSetup);
            animation->Apply(posed, time, 1.0f, skeleton::MixMode::Replace);
            // Must follow both applies and precede the vertices, which are computed from the posed
            // bones.
            posed.UpdateWorldTransform();
            for (const skeleton::Slot& slot : posed.slots) {
                if (slot.attachment == nullptr)
                    continue;
                if (slot.attachment->kind == skeleton::AttachmentKind::Region) {
                    float corners[8];
                    static_cast<const skeleton::RegionAttachment*>(slot.attachment)
                        ->ComputeWorldVertices(posed, slot.data->bone, corners);
                } else if (skeleton::HasVertices(slot.attachment->kind)) {
                    const auto* vertices = static_cast<const skeleton::VertexAttachment*>(slot.attachment);
                    // One buffer serves every slot, so it is sized for this attachment before its
                    // vertices are written.
                    world.resize(size_t(vertices->worldVerticesLength));
                    vertices->ComputeWorldVertices(posed, slot.data->bone, slot.deform, world.data());
                    if (slot.attachment->kind == skeleton::AttachmentKind::Clipping)
                        clipper.ClipStart(posed, slot, *static_cast<const skeleton::ClippingAttachment*>(vertices));
                    if (slot.attachment->kind == skeleton::AttachmentKind::Mesh && clipper.IsClipping()) {
                        const auto* mesh = static_cast<const skeleton::MeshAttachment*>(vertices);
                        clipper.ClipTriangles(world.data(), mesh->uvs.data(), mesh->triangles.data(), mesh->triangles.size());
                    }
                }
                clipper.ClipEnd(slot);
            }
            // Closes a clip whose end slot was not met, so the next pose does not begin clipped.
            clipper.ClipEnd();
        }
    }
    return 0;
}
