// The debug overlay on the recording null device with a fake clock: markers, the measured rate, the
// timing bar's geometry, the taps and the text pen.

#include "Files/Graphics_API/DebugOverlay.h"

#include <cstring>
#include <vector>

#include "Files/Function/Function_Debug.h"
#include "Files/Graphics_API/BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Host/Timing.h"

namespace {

using platform::gpu::CallKind;

int64_t s_now = 0;
// Time moves only when a test adds to s_now or something waits on the clock, and a wait returns at
// once after moving it.
const TimingClock FAKE_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

// Has the same fields in the same order as the bar's coloured vertices, 16 bytes each, so uploaded
// bytes can be copied straight into it.
struct Vertex {
    float x, y, z;
    uint32_t colour;
};

class DebugOverlayTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        // The fake clock goes in before the graphics start, and TearDown takes it out after they
        // stop, so the fixture's own work runs on it as well.
        Timing_SetClock(&FAKE_CLOCK);
        s_now = 0;
        NullGraphicsTest::SetUp();
        Window_SetSize(WIDTH, HEIGHT);
        DebugOverlay_Init();
        // The flags are global and DebugOverlay_Init leaves them alone, so they are cleared here
        // and again in TearDown to keep tests apart.
        g_DebugOverlayFlags = 0;
    }

    void TearDown() override
    {
        g_DebugOverlayFlags = 0;
        NullGraphicsTest::TearDown();
        Timing_SetClock(nullptr);
    }

    // The coloured vertices the device received since the last clear.
    std::vector<Vertex> ColouredVertices() const
    {
        std::vector<Vertex> vertices;
        for (const platform::gpu::Call& call : device->CallsOf(CallKind::UnmapBuffer)) {
            // Every upload is cut into 16-byte steps whatever its format, so text vertices come
            // out as nonsense. Callers should look only at the leading vertices, where the bar and
            // its ticks are.
            for (size_t at = 0; at + sizeof(Vertex) <= call.bytes.size(); at += sizeof(Vertex)) {
                Vertex vertex;
                std::memcpy(&vertex, &call.bytes[at], sizeof vertex);
                vertices.push_back(vertex);
            }
        }
        return vertices;
    }
};

TEST_F(DebugOverlayTest, AFrameWithOnlyTotalDrawsOneBarFromZeroAndMeasuresItsRate)
{
    DebugOverlay_BeginFrame();
    s_now += 16667;
    g_DebugOverlayFlags = DEBUG_OVERLAY_FPS;
    // Drops earlier uploads so that the bar's vertices come first.
    device->ClearCalls();
    DebugOverlay_Draw();

    ASSERT_EQ(DebugOverlay_MarkerCount(), 1);
    EXPECT_STREQ(DebugOverlay_Marker(0).name, "Total");
    EXPECT_FLOAT_EQ(DebugOverlay_MeasuredFps(), 1000000.0f / 16667.0f);
    const std::vector<Vertex> vertices = ColouredVertices();
    // Six for the quad of "Total" and ten for the five ticks.
    ASSERT_GE(vertices.size(), 6u + 10u);
    float left = 1e9f, right = -1e9f;
    for (size_t index = 0; index < 6; ++index) {
        left = std::min(left, vertices[index].x);
        right = std::max(right, vertices[index].x);
        EXPECT_EQ(vertices[index].colour, 0xFF000080u);
    }
    EXPECT_FLOAT_EQ(left, 0.0f);
    EXPECT_NEAR(right, WIDTH / 4.0f, 0.01f) << "a quarter of the bar, up to the second tick";
    // Past the bar's six vertices each tick has two, so the second tick starts at 6 + 2.
    EXPECT_FLOAT_EQ(vertices[6 + 2].x, static_cast<float>(WIDTH / 4)) << "the second tick";
}

// Each frame binds its textures to stage 0 one draw apart, then the overlay binds its font there.
TEST_F(DebugOverlayTest, TheRateLineShowsTheFramesTextureBindsAndBatches)
{
    // Two textures are enough to force a new batch at each change.
    TextureObject* textures[2] = {Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8),
        Graphics::CreateTexture(2, 2, 0, 0, SURFACE_FORMAT_RGBA8)};
    struct Frame {
        int64_t length;
        std::vector<int> draws;  // the texture of each draw
        const char* line;
    };
    // The first line has no rate before it. A texture drawn twice in a row is one batch and one bind;
    // the binds of the frame's start come before the overlay's frame opens.
    const Frame frames[]
        = {{20000, {0, 1, 0, 1}, "0fps\t\t(5)(4)"}, {16667, {1, 1}, "50fps\t\t(2)(1)"}, {10000, {}, "59fps\t\t(1)(0)"}};
    // The line is only rebuilt while this flag is set.
    g_DebugOverlayFlags = DEBUG_OVERLAY_FPS;
    // Ends the frame already open without moving the clock, so no rate is measured and the first
    // line shows 0fps.
    End_Frame(false);
    for (const Frame& frame : frames) {
        ASSERT_TRUE(Start_Frame());
        for (const int texture : frame.draws) {
            void* vertices
                = Graphics::AllocVertices(PRIMITIVE_TRIANGLE_LIST, textures[texture], VERTEX_FORMAT_TEXTURED, 3);
            ASSERT_NE(vertices, nullptr);
            // Only the counts matter here, so the vertices' contents are zeroed.
            std::memset(vertices, 0, 3 * VERTEX_FORMAT_TEXTURED);
        }
        // Submits the frame's own batches before End_Frame builds the line. The first frame has
        // four batches and four binds, and the font's bind makes five.
        Graphics::FlushBatch();
        // Each length shows up one line later: 20000 microseconds print as 50fps in the second
        // frame and 16667 as 59fps in the third, since 59.99 is truncated.
        s_now += frame.length;
        End_Frame(false);
        EXPECT_STREQ(DebugOverlay_RateLine(), frame.line);
    }
    ASSERT_TRUE(Start_Frame());
    for (TextureObject* texture : textures)
        Graphics::FreeTexture(texture);
}

TEST_F(DebugOverlayTest, MarkersNestAndTheTableHolds1024)
{
    DebugOverlay_BeginFrame();
    s_now += 10;
    DebugOverlay_PushMarker(0xFF0000FFu, "Update");
    s_now += 20;
    DebugOverlay_PopMarker();
    // "Total" and "Update" fill two slots, then 1023 pushes follow: 1022 fit and the last is
    // ignored.
    for (int index = 2; index < DEBUG_OVERLAY_MARKER_LIMIT + 1; ++index)
        DebugOverlay_PushMarker(0xFF00FF00u, "more");
    EXPECT_EQ(DebugOverlay_MarkerCount(), DEBUG_OVERLAY_MARKER_LIMIT) << "the 1025th is ignored";
    // More pops than there are open markers; the surplus must do nothing.
    for (int index = 0; index < 2 * DEBUG_OVERLAY_MARKER_LIMIT; ++index)
        DebugOverlay_PopMarker();
    // "Update" keeps its own times, 10 to 30, so the later pops did not touch a marker already
    // closed.
    EXPECT_EQ(DebugOverlay_Marker(1).start - DebugOverlay_FrameStart(), 10);
    EXPECT_EQ(DebugOverlay_Marker(1).end - DebugOverlay_FrameStart(), 30);
    // A push with no frame open opens one.
    DebugOverlay_Draw();
    // DebugOverlay_Draw closed the frame, so this push first opens a new one with "Total", which
    // makes two markers.
    DebugOverlay_PushMarker(0xFF0000FFu, "Draw");
    EXPECT_EQ(DebugOverlay_MarkerCount(), 2);
}

TEST_F(DebugOverlayTest, AFrameOfNoLengthKeepsTheLastRate)
{
    DebugOverlay_BeginFrame();
    s_now += 20000;
    DebugOverlay_Draw();
    ASSERT_FLOAT_EQ(DebugOverlay_MeasuredFps(), 50.0f);
    g_DebugOverlayFlags = DEBUG_OVERLAY_FPS;
    // The clock does not move between opening and drawing, so "Total" has length 0 and the 50 from
    // the frame before must stay.
    DebugOverlay_BeginFrame();
    DebugOverlay_Draw();
    EXPECT_FLOAT_EQ(DebugOverlay_MeasuredFps(), 50.0f);
}

TEST_F(DebugOverlayTest, TapsOpenTheMenuAndTheCloseAreaHidesMenuAndSwitches)
{
    // Cell centres of the 10 x 10 grid over a 640 x 480 window.
    auto tapCell = [](int cx, int cy) { DebugOverlay_Tap(cx * 64 + 32, cy * 48 + 24, WIDTH, HEIGHT); };
    const int menu[7][2] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {5, 5}, {0, 0}, {5, 5}};
    // The taps must come in this order without a miss, which would restart the sequence.
    for (const auto& cell : menu)
        tapCell(cell[0], cell[1]);
    ASSERT_EQ(g_DebugOverlayFlags, DEBUG_OVERLAY_MENU);
    const int switches[8][2] = {{0, 2}, {0, 5}, {0, 8}, {3, 9}, {6, 9}, {9, 9}, {9, 5}, {5, 5}};
    for (const auto& cell : switches)
        tapCell(cell[0], cell[1]);
    ASSERT_EQ(g_DebugOverlayFlags, DEBUG_OVERLAY_MENU | DEBUG_OVERLAY_SWITCHES);
    // Inside the first switch's area, x 11 to 73 and y 11 to 25.
    DebugOverlay_Tap(20, 15, WIDTH, HEIGHT);
    EXPECT_EQ(g_DebugOverlayFlags, DEBUG_OVERLAY_MENU | DEBUG_OVERLAY_SWITCHES | DEBUG_OVERLAY_FPS) << "FPS switch";
    // Inside the CLOSE area, x 561 to 623 and y 81 to 95 at this size. Closing clears the menu and
    // its switches but leaves the FPS view on.
    DebugOverlay_Tap(WIDTH - 40, 90, WIDTH, HEIGHT);
    EXPECT_EQ(g_DebugOverlayFlags, DEBUG_OVERLAY_FPS);
}

TEST_F(DebugOverlayTest, TapStepsOutsideTheGridKeepTheStepAndMissesResetIt)
{
    // With tolerance 0 only the exact cell counts.
    const DebugTapStep sequence[2] = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, 5, 5, WIDTH, HEIGHT));
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, WIDTH, 5, WIDTH, HEIGHT)) << "cell 10: kept";
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, 5, 5, 0, 0)) << "a window of no size: kept";
    // x 70 of 640 falls in cell 1. It completes the sequence only because the two taps before it
    // kept the step.
    EXPECT_TRUE(DebugOverlay_TapStep(sequence, 2, 70, 5, WIDTH, HEIGHT));
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, 5, 5, WIDTH, HEIGHT));
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, 300, 300, WIDTH, HEIGHT)) << "a miss resets";
    // Would complete the sequence if the miss had not reset it; now it is compared with the first
    // step and misses too.
    EXPECT_FALSE(DebugOverlay_TapStep(sequence, 2, 70, 5, WIDTH, HEIGHT));
}

TEST_F(DebugOverlayTest, TabsMoveThePenToTheNextMultipleOf64)
{
    struct Case {
        float x;
        int advance;
    };
    // A pen already on a multiple of 64 stays put, so 64 and 0 advance nothing, while 65 goes on
    // to 128.
    const Case cases[] = {{10.0f, 54}, {64.0f, 0}, {0.0f, 0}, {65.0f, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(DebugOverlay_DrawText(c.x, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, "\t", 1), c.advance) << c.x;
    // Spaces advance by their glyph's width (scaled) and draw nothing.
    const int space = BuiltinImages_DebugGlyphs()[0].width;
    ASSERT_GT(space, 0);
    device->ClearCalls();
    // Two doubled spaces stay short of 64, the tab moves the pen there, and the last space adds
    // twice its width.
    EXPECT_EQ(DebugOverlay_DrawText(0.0f, 0.0f, 2.0f, 1.0f, 0xFFFFFFFFu, "  \t ", 4), 64 + 2 * space);
    // The limit of 2 stops the measure before the third space.
    EXPECT_EQ(DebugOverlay_TextWidth("   ", 2), 2 * space);
    // Flushed first, so a quad wrongly queued for a space would show up as a draw.
    Graphics::FlushBatch();
    EXPECT_TRUE(device->CallsOf(CallKind::Draw).empty());
}

}  // namespace
