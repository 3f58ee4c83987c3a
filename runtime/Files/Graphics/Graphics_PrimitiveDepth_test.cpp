// Every primitive writes the current draw depth as the z of each vertex it sends, as the sprite quads do,
// so that with the depth test on a line sorts against the sprites drawn at its depth.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveList.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Path/Path_Main.h"

using platform::gpu::CallKind;

namespace {

// Draws on the recording null device and recovers the vertex depths from the calls it logged, so
// the test checks the bytes sent and not the state they came from.
class PrimitiveDepthTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // Built before the test body, which draws circles and ellipses.
        GR_Draw_Init_Circle_Table();
    }

    void TearDown() override
    {
        // The path and the depth set by the test are global state, so they are dropped here and
        // not left to the next test.
        Path_FreeAll();
        Draw_ResetStateForTests();
        NullGraphicsTest::TearDown();
    }

    // Both instances are null and the result is thrown away, so this suits built-ins that only
    // draw. The argument vector lives until the body returns.
    static void Call(BuiltinFunction body, std::vector<double> numbers)
    {
        std::vector<RValue> args(numbers.begin(), numbers.end());
        RValue result;
        body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    }

    // The z of every vertex the batch handed the device, each read at the stride its buffer was bound with
    // from the range mapped before its draw. A binding holds until the next, across calls of this.
    std::vector<float> DepthsSent()
    {
        // Shapes gather in the batch, and their draw calls reach the log only once it is flushed.
        Graphics::FlushBatch();
        std::vector<float> depths;
        // Points into the device's log, so it holds only until ClearCalls at the end.
        const std::vector<uint8_t>* unmapped = nullptr;
        int64_t mappedAt = 0;
        for (const platform::gpu::Call& call : device->Calls()) {
            if (call.kind == CallKind::SetVertexBuffer) {
                m_stride = call.values[0];
                m_boundAt = call.values[1];
            }
            // Where the mapped range starts in the buffer; needed below, because the logged bytes
            // begin there and not at the start of the buffer.
            if (call.kind == CallKind::MapBuffer)
                mappedAt = call.values[1];
            // The bytes come with the unmap, after the vertices were written, and serve the draws
            // that follow until the next one.
            if (call.kind == CallKind::UnmapBuffer)
                unmapped = &call.bytes;
            if (call.kind != CallKind::Draw)
                continue;
            EXPECT_TRUE(
                unmapped != nullptr && (m_stride == VERTEX_FORMAT_COLOURED || m_stride == VERTEX_FORMAT_TEXTURED))
                << "stride " << m_stride;
            // A failed EXPECT does not leave the function, so the null pointer has to be stopped
            // here before it is used.
            if (unmapped == nullptr)
                break;
            // z is the third float of the 16-byte vertex and the last of the 24-byte one.
            const int64_t z = m_stride == VERTEX_FORMAT_COLOURED ? 8 : 20;
            for (int64_t vertex = 0; vertex < call.values[1]; ++vertex) {
                // Position in the buffer, less the start of the mapped range, plus the place of z
                // in the vertex. With stride 24, binding offset 0, first vertex 10 and a range
                // mapped at 240, vertex 1 has its z at 11 * 24 - 240 + 20 = 44.
                const int64_t at = m_boundAt + (call.values[2] + vertex) * m_stride - mappedAt + z;
                EXPECT_TRUE(at >= 0 && at + 4 <= static_cast<int64_t>(unmapped->size())) << "vertex " << vertex;
                // Ends this draw's vertices only; as above, the failed expectation alone would let
                // the read go past the bytes.
                if (at < 0 || at + 4 > static_cast<int64_t>(unmapped->size()))
                    break;
                float depth = 0;
                std::memcpy(&depth, &(*unmapped)[static_cast<size_t>(at)], sizeof(depth));
                depths.push_back(depth);
            }
        }
        // Leaves the log empty, so that the next call sees the vertices of the next shape alone.
        device->ClearCalls();
        return depths;
    }

    // Stride and offset of the last binding seen. They are members because clearing the log also
    // removes the binding that later draws may still rely on.
    int64_t m_stride = 0, m_boundAt = 0;
};

TEST_F(PrimitiveDepthTest, EveryPrimitiveWritesTheCurrentDepthAsEachVertexZ)
{
    // Two points 40 pixels apart make the path long enough: draw_path draws nothing when a quarter
    // of the length rounds to less than 1.
    const int32_t path = Path_Add();
    Path_Get(path)->AddPoint(0, 0, 100);
    Path_Get(path)->AddPoint(40, 0, 100);
    const struct {
        const char* name;
        BuiltinFunction body;
        std::vector<double> args;
    } builtins[] = {
        {"draw_point_colour", F_Draw_Point_Colour, {3, 4, 0x123456}},
        {"draw_line_colour", F_Draw_Line_Colour, {1, 2, 7, 9, 0x123456, 0x654321}},
        {"draw_rectangle", F_Draw_Rectangle, {0, 0, 10, 10, 0}},
        {"draw_rectangle outline", F_Draw_Rectangle, {0, 0, 10, 10, 1}},
        {"draw_rectangle_colour", F_Draw_Rectangle_Colour, {0, 0, 10, 10, 1, 2, 3, 4, 1}},
        {"draw_line_width", F_Draw_Line_Width, {0, 0, 9, 0, 3}},
        {"draw_line_width_colour", F_Draw_Line_Width_Colour, {0, 0, 9, 0, 3, 1, 2}},
        {"draw_arrow", F_Draw_Arrow, {0, 0, 9, 0, 4}},
        {"draw_triangle", F_Draw_Triangle, {0, 0, 5, 0, 0, 5, 0}},
        {"draw_triangle outline", F_Draw_Triangle, {0, 0, 5, 0, 0, 5, 1}},
        {"draw_triangle_colour", F_Draw_Triangle_Colour, {0, 0, 5, 0, 0, 5, 1, 2, 3, 0}},
        {"draw_circle", F_Draw_Circle, {8, 8, 5, 0}},
        {"draw_circle outline", F_Draw_Circle, {8, 8, 5, 1}},
        {"draw_circle_colour", F_Draw_Circle_Colour, {8, 8, 5, 1, 2, 0}},
        {"draw_ellipse", F_Draw_Ellipse, {0, 0, 20, 10, 0}},
        {"draw_ellipse_colour", F_Draw_Ellipse_Colour, {0, 0, 20, 10, 1, 2, 1}},
        {"draw_roundrect", F_Draw_Roundrect, {0, 0, 40, 30, 0}},
        {"draw_roundrect outline", F_Draw_Roundrect, {0, 0, 40, 30, 1}},
        {"draw_roundrect_colour_ext", F_Draw_Roundrect_Colour_Ext, {0, 0, 40, 30, 6, 6, 1, 2, 0}},
        {"draw_healthbar", F_Draw_Healthbar, {0, 0, 99, 9, 50, 1, 2, 3, 0, 1, 1}},
        {"draw_button", F_Draw_Button, {0, 0, 20, 10, 1}},
        {"draw_path", F_Draw_Path, {double(path), 5, 5, 1}},
    };
    // Three vertices make the one triangle a triangle list needs before its end sends anything.
    // Each comes from a different vertex function, so the three are checked together.
    const auto primitiveList = [] {
        Call(F_Draw_Primitive_Begin, {PRIMITIVE_TRIANGLE_LIST});
        Call(F_Draw_Vertex, {0, 0});
        Call(F_Draw_Vertex_Colour, {9, 0, 0x123456, 1});
        Call(F_Draw_Vertex_Texture, {0, 9, 0, 1});
        Call(F_Draw_Primitive_End, {});
    };
    const struct {
        const char* name;
        std::function<void()> draw;
    } calls[] = {
        {"GR_Draw_Point", [] { GR_Draw_Point(3, 4); }},
        {"GR_Draw_Line", [] { GR_Draw_Line(1, 2, 7, 9); }},
        {"draw_primitive_begin", primitiveList},
    };
    // Takes the vertices sent since the last check, so it has to run after each shape; otherwise a
    // failure would carry the wrong name.
    const auto expectAtDepth = [&](const char* name, float depth) {
        const std::vector<float> depths = DepthsSent();
        // With no vertices the comparison below would match two empty vectors and pass, so a shape
        // that sends nothing is caught here.
        EXPECT_FALSE(depths.empty()) << name;
        EXPECT_EQ(depths, std::vector<float>(depths.size(), depth)) << name;
    };
    // What Draw_SetCurrentDepth sets, as a draw event starts or a script asks.
    Draw_State().depth = 50;
    for (const auto& c : calls) {
        c.draw();
        expectAtDepth(c.name, 50);
    }
    for (const auto& b : builtins) {
        Call(b.body, b.args);
        expectAtDepth(b.name, 50);
    }
    // The depth is read as each shape is drawn.
    Draw_State().depth = -300;
    // A second, negative value shows that z follows the state and is neither a constant nor left
    // from the draws at 50.
    GR_Draw_Line(1, 2, 7, 9);
    expectAtDepth("GR_Draw_Line at -300", -300);
}

}  // namespace
