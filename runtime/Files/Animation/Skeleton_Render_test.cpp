// A posed skeleton's vertices on the recording null device: they lie at the current draw depth.

#include <vector>

#include "Files/Animation/Skeleton_Pose.h"
#include "Files/Animation/Skeleton_Render.h"
#include "Files/Animation/Skeleton_Samples_test.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

namespace {

class SkeletonRenderTest : public NullGraphicsTest {
protected:
    void TearDown() override
    {
        // The draw state outlives a test, so the depth set below must not reach the next one.
        Draw_ResetStateForTests();
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }
};

TEST_F(SkeletonRenderTest, EveryVertexLiesAtTheCurrentDrawDepth)
{
    const std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFFu);
    SkeletonPageTexture page;
    page.texture = GR_Texture_Create_From_Data(64, 64, pixels.data(), 64 * 64 * 4);
    ASSERT_GE(page.texture, 0);
    SkeletonSample arm = LoadSkeletonSample("arm");
    ASSERT_NE(arm.data, nullptr);
    // The atlas pages keep a pointer to the local page, which must stay alive until the drawing is
    // done.
    for (const auto& atlasPage : arm.atlas->Pages())
        atlasPage->rendererObject = &page;
    skeleton::Skeleton pose(*arm.data);
    pose.yDown = true;
    pose.UpdateWorldTransform();

    // Not zero, so a vertex sent with a z of 0 would show.
    Draw_State().depth = 240.0f;
    std::vector<float> scratch;
    Skeleton_Render(pose, {}, scratch);
    const std::vector<primitives::TexturedVertex> vertices = Drawn();
    // Two regions of two triangles with three vertices each: 2 x 2 x 3 = 12. The count also keeps
    // the loop below from passing on an empty list.
    EXPECT_EQ(vertices.size(), 12u) << "the upper and lower arm, two triangles each";
    for (const primitives::TexturedVertex& vertex : vertices)
        EXPECT_EQ(vertex.z, 240.0f);
}

}  // namespace
