// Points, lines and rectangles on the null device: the kind, the vertices (with the one-pixel offset) and
// the colours that reach the device, the given colours under the current alpha.

#include <algorithm>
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

// What a 24-byte vertex of a rectangle carries. Its texture coordinates are zero: the white texture
// ignores them, but left as the vertex memory held them they would make the same rectangle a new draw
// in every frame to a device that compares frames by their bytes.
struct Corner {
    float x, y;
    uint32_t colour;
    float u = 0, v = 0;
    bool operator==(const Corner&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Corner& c)
{
    return out << "(" << c.x << ", " << c.y << ", 0x" << std::hex << c.colour << std::dec << ", uv " << c.u << ", "
               << c.v << ")";
}

struct Draw {
    int64_t kind;
    std::vector<Corner> corners;
    bool operator==(const Draw&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Draw& draw)
{
    out << "kind " << draw.kind << ":";
    for (const Corner& corner : draw.corners)
        out << " " << corner;
    return out;
}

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

class RectanglesTest : public PrimitivesTest {
protected:
    // Every draw with the corners of its 24-byte vertices, read from its own part of the range mapped
    // before it (draws held together share one map).
    std::vector<Draw> SentDraws()
    {
        Graphics::FlushBatch();
        std::vector<Draw> sent;
        int64_t mappedAt = 0;
        const std::vector<uint8_t>* unmapped = nullptr;
        for (const platform::gpu::Call& call : device->Calls()) {
            if (call.kind == CallKind::MapBuffer)
                mappedAt = call.values[1];
            if (call.kind == CallKind::UnmapBuffer)
                unmapped = &call.bytes;
            if (call.kind != CallKind::Draw)
                continue;
            EXPECT_NE(unmapped, nullptr);
            if (unmapped == nullptr)
                break;
            Draw draw{call.values[0], {}};
            for (int64_t vertex = 0; vertex < call.values[1]; ++vertex) {
                const int64_t at = (call.values[2] + vertex) * VERTEX_FORMAT_TEXTURED - mappedAt;
                if (at < 0 || at + VERTEX_FORMAT_TEXTURED > static_cast<int64_t>(unmapped->size()))
                    break;
                Corner corner{};
                std::memcpy(&corner.u, &(*unmapped)[at], 4);
                std::memcpy(&corner.v, &(*unmapped)[at + 4], 4);
                std::memcpy(&corner.colour, &(*unmapped)[at + 8], 4);
                std::memcpy(&corner.x, &(*unmapped)[at + 12], 4);
                std::memcpy(&corner.y, &(*unmapped)[at + 16], 4);
                draw.corners.push_back(corner);
            }
            sent.push_back(draw);
        }
        device->ClearCalls();
        return sent;
    }
};

TEST_F(RectanglesTest, TheFarCornerTakesTheOffsetThenIntegralFarEdgesAreCovered)
{
    GR_Draw_Set_Colour(0x0A0B0C);
    const uint32_t c = 0xFF0A0B0Cu;
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        float left, top, right, bottom;
    } cases[] = {
        {"integral", 0, 0, 10, 10, 0, 0, 11 + 0.01f, 11 + 0.01f},
        {"given backwards", 10, 10, 0, 0, 1, 1, 10 + 0.01f, 10 + 0.01f},
        {"halves", 0.5, 0.5, 3.5, 3.5, 0.5f, 0.5f, 4.5f, 4.5f},
        {"negative", -8, -6, -3, -2, -8, -6, -2 + 0.01f, -1 + 0.01f},
        // An int32 cannot hold the far x: it does not count as integral.
        {"past an int32", 0, 0, 3e9, 2, 0, 0, 3e9f, 3 + 0.01f},
        {"below an int32", -5e9, 0, -4e9, 2, -5e9f, 0, -4e9f, 3 + 0.01f},
    };
    for (const auto& k : cases) {
        Call(F_Draw_Rectangle, {RValue(k.x1), RValue(k.y1), RValue(k.x2), RValue(k.y2), RValue(false)});
        const Corner a{k.left, k.top, c}, b{k.right, k.top, c}, d{k.right, k.bottom, c}, e{k.left, k.bottom, c};
        // The fan of the four corners and the first again, as triangles.
        const std::vector<Draw> expected = {{PRIMITIVE_TRIANGLE_LIST, {a, b, d, a, d, e, a, e, a}}};
        EXPECT_EQ(SentDraws(), expected) << k.name;
    }
}

TEST_F(RectanglesTest, AnOutlineIsAStripRoundItsCornersThenTheCornersAsPoints)
{
    GR_Draw_Set_Alpha(0.5f);  // alpha byte 0x7F
    const double colours[4] = {static_cast<double>(0xAB000001u), 2, 3, 4};
    Call(F_Draw_Rectangle_Colour, {RValue(1.0), RValue(2.0), RValue(4.5), RValue(6.0), RValue(colours[0]),
                                      RValue(colours[1]), RValue(colours[2]), RValue(colours[3]), RValue(true)});
    const Corner a{1, 2, 0x7F000001u}, b{5.5f, 2, 0x7F000002u}, d{5.5f, 7 + 0.01f, 0x7F000003u},
        e{1, 7 + 0.01f, 0x7F000004u};
    const std::vector<Draw> expected = {{PRIMITIVE_LINE_STRIP, {a, b, d, e, a}}, {PRIMITIVE_POINT_LIST, {a, b, d, e}}};
    EXPECT_EQ(SentDraws(), expected);
}

}  // namespace
