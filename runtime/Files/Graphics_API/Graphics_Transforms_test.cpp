// The view area, the matrix block, the frustum cache, and the pacing of presents on a fake clock.

#include <cmath>
#include <functional>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Pacing.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

TEST_F(NullGraphicsTest, AViewAreaOfTheScreenHasItsBoundsAndItsEye)
{
    GR_D3D_SetViewArea(0, 0, 640, 480, 0);
    const float* bounds = Graphics_ViewState().bounds;
    EXPECT_FLOAT_EQ(bounds[0], -0.999f);
    EXPECT_FLOAT_EQ(bounds[1], -0.999f);
    EXPECT_FLOAT_EQ(bounds[2], 640.999f);
    EXPECT_FLOAT_EQ(bounds[3], 480.999f);
    float view[16];
    Graphics::GetMatrix(MATRIX_VIEW, view);
    // The eye (320, 240, -16000) looks along +z: its position comes back as the negated translation.
    EXPECT_FLOAT_EQ(view[12], -320.0f);
    EXPECT_FLOAT_EQ(view[13], -240.0f);
    EXPECT_FLOAT_EQ(view[14], 16000.0f);
    float corner[16];
    Graphics::GetMatrix(MATRIX_WVP, corner);
    // The room's top-left corner is the top-left of clip space.
    const float x = 0 * corner[0] + 0 * corner[4] + 0 * corner[8] + corner[12];
    const float y = 0 * corner[1] + 0 * corner[5] + 0 * corner[9] + corner[13];
    EXPECT_NEAR(x, -1.0f, 1e-5);
    EXPECT_NEAR(y, 1.0f, 1e-5);

    GR_D3D_SetViewArea(0, 0, 640, 480, 90);
    EXPECT_NEAR(bounds[2] - bounds[0], 480.0f, 1e-3);
    EXPECT_NEAR(bounds[3] - bounds[1], 640.0f, 1e-3);
    EXPECT_NEAR((bounds[0] + bounds[2]) / 2, 320.0f, 1e-3);
    EXPECT_NEAR((bounds[1] + bounds[3]) / 2, 240.0f, 1e-3);
}

TEST_F(NullGraphicsTest, OnlyViewAndProjectionChangesMakeTheFrustumStale)
{
    GR_D3D_SetViewArea(0, 0, 640, 480, 0);
    GR_D3D_GetFrustumPlanes();
    float world[16];
    Matrix_Identity(world);
    world[12] = 5;
    Graphics::SetMatrix(MATRIX_WORLD, world);
    EXPECT_FALSE(Graphics_ViewState().planesDirty);
    Graphics::SetMatrix(MATRIX_VIEW, world);
    EXPECT_TRUE(Graphics_ViewState().planesDirty);
    GR_D3D_GetFrustumPlanes();
    EXPECT_FALSE(Graphics_ViewState().planesDirty);
}

// The world scale follows the world matrix through each way of setting it, and no other matrix.
TEST_F(NullGraphicsTest, TheWorldScaleFollowsEachChangeOfTheWorldMatrix)
{
    float scaled[16];
    Matrix_Identity(scaled);
    scaled[0] = 2;
    scaled[6] = 3;  // the third column (0, 3, 1) is the longest
    Graphics::SetMatrix(MATRIX_WORLD, scaled);
    EXPECT_FLOAT_EQ(GR_D3D_GetWorldScale(), std::sqrt(10.0f));
    float identity[16];
    Matrix_Identity(identity);
    Graphics::SetMatrix(MATRIX_VIEW, scaled);
    EXPECT_FLOAT_EQ(GR_D3D_GetWorldScale(), std::sqrt(10.0f));
    Graphics::SetMatrices(identity, identity, nullptr);
    EXPECT_FLOAT_EQ(GR_D3D_GetWorldScale(), 1.0f);
    scaled[6] = 0;
    Graphics::SetMatrices(scaled, nullptr, nullptr);
    EXPECT_FLOAT_EQ(GR_D3D_GetWorldScale(), 2.0f);
    Graphics::SetMatrix(MATRIX_WORLD, identity);
    EXPECT_FLOAT_EQ(GR_D3D_GetWorldScale(), 1.0f);
}

// Matrices and a viewport set again to what they are change nothing drawn: the batch goes on and the
// device hears nothing. Another value draws the batch first.
TEST_F(NullGraphicsTest, MatricesAndViewportsSetAgainKeepTheBatch)
{
    using platform::gpu::CallKind;
    GR_D3D_SetViewArea(0, 0, 640, 480, 0);
    GR_D3D_SetViewport(0, 0, 640, 480);
    float view[16], projection[16], moved[16];
    Graphics::GetMatrix(MATRIX_VIEW, view);
    Graphics::GetMatrix(MATRIX_PROJECTION, projection);
    Matrix_Identity(moved);
    moved[12] = 3;
    const struct {
        const char* name;
        std::function<void()> between;
        std::vector<int64_t> draws;
    } cases[] = {
        {"the same view area", [] { GR_D3D_SetViewArea(0, 0, 640, 480, 0); }, {6}},
        {"the same view and projection", [&] { Graphics::SetMatrices(nullptr, view, projection); }, {6}},
        {"the same viewport", [] { GR_D3D_SetViewport(0, 0, 640, 480); }, {6}},
        {"another world matrix", [&] { Graphics::SetMatrix(MATRIX_WORLD, moved); }, {3, 3}},
        {"another viewport", [] { GR_D3D_SetViewport(0, 0, 320, 480); }, {3, 3}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        float identity[16];
        Matrix_Identity(identity);
        Graphics::SetMatrix(MATRIX_WORLD, identity);
        GR_D3D_SetViewport(0, 0, 640, 480);
        // A draw under them sends the matrices, so that only what follows is counted.
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
        Graphics::FlushBatch();
        device->ClearCalls();
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
        test.between();
        ASSERT_NE(Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, nullptr, VERTEX_FORMAT_COLOURED, 3), nullptr);
        Graphics::FlushBatch();
        EXPECT_EQ(DrawCounts(), test.draws);
        if (test.draws.size() == 1) {
            for (const CallKind kind : {CallKind::SetViewport, CallKind::SetScissor, CallKind::UpdateBuffer})
                EXPECT_TRUE(device->CallsOf(kind).empty()) << static_cast<int>(kind);
        }
    }
}

// A new device holds no viewport: the first one set after it is sent even when the record has it.
TEST_F(NullGraphicsTest, ANewDeviceIsGivenTheViewportTheRecordHolds)
{
    using platform::gpu::CallKind;
    GR_D3D_SetViewport(0, 0, 100, 50);
    GR_D3D_RecoverDevice();
    device = system.LastDevice();
    device->ClearCalls();
    GR_D3D_SetViewport(0, 0, 100, 50);
    ASSERT_EQ(device->CallsOf(CallKind::SetViewport).size(), 1u);
    EXPECT_EQ(device->CallsOf(CallKind::SetViewport)[0].values, (std::vector<int64_t>{0, 0, 100, 50}));
}

TEST(Matrices, ASingularMatrixIsNotInvertedAndStaysAsItWas)
{
    float m[16] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 1};
    float copy[16];
    std::copy(m, m + 16, copy);
    EXPECT_FALSE(Matrix_Invert(m));
    EXPECT_TRUE(std::equal(m, m + 16, copy));
    float scale[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1};
    ASSERT_TRUE(Matrix_Invert(scale));
    EXPECT_FLOAT_EQ(scale[0], 0.5f);
    EXPECT_FLOAT_EQ(scale[12], -0.5f);
    EXPECT_FLOAT_EQ(scale[14], -3.0f / 8.0f);
}

// ---- Pacing ----

int64_t s_fakeNow = 0;

class PacingTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        static const PacingClock clock{
            [] { return s_fakeNow; }, [](int64_t microseconds) { s_fakeNow += microseconds; }};
        Pacing_SetClock(&clock);
        Pacing_State() = PacingState{};
        GraphicsTestLog().clear();
    }
    void TearDown() override
    {
        Pacing_SetClock(nullptr);
        Pacing_State() = PacingState{};
        NullGraphicsTest::TearDown();
    }
};

TEST_F(PacingTest, TenSlowWaitsInSixtyTurnToSleepTiming)
{
    // Every fifth wait takes 20 ms, above 1.1 intervals of a 60 Hz display; the others 5 ms.
    static int wait;
    wait = 0;
    device->SetVerticalBlankWait([] {
        s_fakeNow += (++wait % 5 == 0) ? 20000 : 5000;
        return true;
    });
    // A frame after a slow wait starts late and does not wait at all.
    for (int frame = 0; frame < 200 && wait < 49; ++frame)
        GR_D3D_WaitForVBlank();
    ASSERT_EQ(wait, 49);
    EXPECT_FALSE(Pacing_State().verticalBlankFallback) << "nine slow waits";
    EXPECT_EQ(Pacing_State().slowCount, 9);
    for (int frame = 0; frame < 10 && wait < 50; ++frame)
        GR_D3D_WaitForVBlank();
    EXPECT_TRUE(Pacing_State().verticalBlankFallback);
    EXPECT_EQ(GraphicsTestLog(),
        std::vector<std::string>{"Vsync wait times out of bounds - reverting to sleep based timing\n"});
}

TEST_F(PacingTest, ADisplayThatCannotBeWaitedOnTurnsToSleepTimingAtOnce)
{
    GR_D3D_WaitForVBlank();
    EXPECT_TRUE(Pacing_State().verticalBlankFallback);
    EXPECT_TRUE(Logged("Vsync timing not supported in this output configuration - reverting to sleep-based timing\n"));
}

// The first frame is not held back a whole frame time; the one right after it waits out its budget
// (less the 1.5 ms left for the vertical blank itself).
TEST_F(PacingTest, OnlyTheFramesAfterTheFirstAreHeldBack)
{
    device->SetVerticalBlankWait([] { return true; });
    const int64_t start = s_fakeNow;
    GR_D3D_WaitForVBlank();
    EXPECT_EQ(s_fakeNow, start);
    GR_D3D_WaitForVBlank();
    EXPECT_EQ(s_fakeNow - start, 1'000'000 / 60 - 1500);
}

TEST_F(PacingTest, ALateFrameDoesNotWaitAndTheDriftStaysWithinOneInterval)
{
    device->SetVerticalBlankWait([] { return true; });
    GR_D3D_WaitForVBlank();
    s_fakeNow += 50000;
    EXPECT_TRUE(GR_D3D_WaitForVBlank()) << "the frame already took longer than its budget";
    EXPECT_GE(Pacing_State().accumulator, -16666);
    EXPECT_LE(Pacing_State().accumulator, 16666);
}

}  // namespace
