// Points and lines on the null device: the kind, the vertices (with the one-pixel offset) and the
// colours that reach the device, the given colours under the current alpha.

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitives.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"

using platform::gpu::CallKind;

namespace {

struct Vertex {
    float x, y, z;
    uint32_t colour;
    bool operator==(const Vertex&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Vertex& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ", 0x" << std::hex << v.colour << std::dec << ")";
}

class PrimitivesTest : public NullGraphicsTest {
protected:
    void TearDown() override
    {
        Draw_ResetStateForTests();
        NullGraphicsTest::TearDown();
    }

    static void Call(BuiltinFunction body, std::vector<RValue> args)
    {
        RValue result;
        body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    }

    // The one draw call's kind and the 16-byte vertices it sent.
    std::vector<Vertex> Sent(int64_t* kind)
    {
        Graphics::FlushBatch();
        const std::vector<platform::gpu::Call> draws = device->CallsOf(CallKind::Draw);
        const std::vector<platform::gpu::Call> unmaps = device->CallsOf(CallKind::UnmapBuffer);
        device->ClearCalls();
        EXPECT_EQ(draws.size(), 1u);
        EXPECT_EQ(unmaps.size(), 1u);
        if (draws.size() != 1 || unmaps.size() != 1)
            return {};
        *kind = draws[0].values[0];
        std::vector<Vertex> vertices(static_cast<size_t>(draws[0].values[1]));
        EXPECT_GE(unmaps[0].bytes.size(), vertices.size() * sizeof(Vertex));
        if (unmaps[0].bytes.size() >= vertices.size() * sizeof(Vertex))
            std::memcpy(vertices.data(), unmaps[0].bytes.data(), vertices.size() * sizeof(Vertex));
        return vertices;
    }
};

static_assert(sizeof(Vertex) == VERTEX_FORMAT_COLOURED);

TEST_F(PrimitivesTest, PointsAndLinesSendTheirVerticesInTheirColoursUnderTheDrawAlpha)
{
    GR_Draw_Set_Colour(0x0A0B0C);
    GR_Draw_Set_Alpha(0.5f);  // alpha byte 0x7F
    const uint32_t drawn = 0x7F0A0B0Cu;
    // The given colours' own top bytes are dropped for the draw alpha.
    const double first = static_cast<double>(0xAB123456u), second = static_cast<double>(0x00654321u);
    const struct {
        const char* name;
        BuiltinFunction body;
        std::vector<RValue> args;
        int64_t kind;
        std::vector<Vertex> vertices;
    } cases[] = {
        {"draw_point", F_Draw_Point, {RValue(3.0), RValue(4.0)}, PRIMITIVE_POINT_LIST, {{4, 5, 0, drawn}}},
        {"draw_point_colour", F_Draw_Point_Colour, {RValue(3.0), RValue(4.0), RValue(first)}, PRIMITIVE_POINT_LIST,
            {{4, 5, 0, 0x7F123456u}}},
        {"draw_line", F_Draw_Line, {RValue(1.0), RValue(2.0), RValue(7.0), RValue(9.0)}, PRIMITIVE_LINE_LIST,
            {{2, 3, 0, drawn}, {8, 10, 0, drawn}}},
        {"draw_line_colour", F_Draw_Line_Colour,
            {RValue(1.0), RValue(2.0), RValue(7.0), RValue(9.0), RValue(first), RValue(second)}, PRIMITIVE_LINE_LIST,
            {{2, 3, 0, 0x7F123456u}, {8, 10, 0, 0x7F654321u}}},
    };
    for (const auto& c : cases) {
        Call(c.body, c.args);
        int64_t kind = 0;
        EXPECT_EQ(Sent(&kind), c.vertices) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    // The draw colour is left as it was.
    EXPECT_EQ(Draw_State().colour, drawn);
}

}  // namespace
