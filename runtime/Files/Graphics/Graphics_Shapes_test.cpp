// Shapes and primitive lists on the null device: how many vertices each call sends, and the colours
// that reach the device. The batch hands a fan of n vertices to the device as n - 2 triangles, drawn
// with the triangles before it when they have the same texture, format and states.

#include <cstring>
#include <functional>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PrimitiveList.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Path/Path_Main.h"

using platform::gpu::CallKind;

namespace {

// Gives each test the starting precision and a way to run a builtin and read back the vertex
// counts of the resulting draws.
class ShapesTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        GR_Draw_Init_Circle_Table();
    }

    void TearDown() override
    {
        // The circle table is a static that outlives the fixture, so a precision set by one test
        // would otherwise carry over into whatever runs next.
        GR_Draw_Init_Circle_Table();
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    // Flushing comes first, because vertices still waiting in the batch have not been counted as
    // draws. The counts are copied before the calls are cleared, so the next Drawn starts from
    // nothing.
    std::vector<int64_t> Drawn()
    {
        Graphics::FlushBatch();
        std::vector<int64_t> counts = DrawCounts();
        device->ClearCalls();
        return counts;
    }

    // Runs a builtin directly, without the registry, so the caller must supply as many arguments
    // as the body reads. The result is discarded.
    static void Call(BuiltinFunction body, std::vector<RValue> args)
    {
        RValue result;
        body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    }
};

TEST_F(ShapesTest, CircleTablePrecisionIsAMultipleOfFourFromFourTo64)
{
    // Pairs of requested and resulting precision: 30 rounds down to 28, 2 is raised to 4, and 65
    // and 100 stop at 64.
    const int cases[][2] = {{24, 24}, {30, 28}, {2, 4}, {100, 64}, {65, 64}, {64, 64}};
    for (const auto& c : cases) {
        GR_Draw_Set_Circle_Precision(c[0]);
        EXPECT_EQ(GR_Draw_Get_Circle_Precision(), c[1]) << c[0];
    }
}

TEST_F(ShapesTest, VerticesEachShapeSends)
{
    const struct {
        const char* name;
        std::function<void()> draw;
        std::vector<int64_t> draws;
    } cases[] = {
        {"filled circle", [] { GR_Draw_Circle(8, 8, 5, false); }, {72}},
        {"outline circle", [] { GR_Draw_Circle(8, 8, 5, true); }, {25}},
        {"circle at precision 4",
            [] {
                // The request for 2 becomes 4, so the filled circle is four triangles, or 12
                // vertices.
                GR_Draw_Set_Circle_Precision(2);
                GR_Draw_Circle(8, 8, 5, false);
            },
            {12}},
        {"roundrect",
            [] {
                Call(F_Draw_Roundrect, {RValue(0.0), RValue(0.0), RValue(40.0), RValue(30.0), RValue(0.0)});
            },
            {3 * (30 - 2)}},
        {"triangle outline", [] { GR_Draw_Triangle(0, 0, 5, 0, 0, 5, true); }, {4}},
        {"wide line",
            [] {
                Call(F_Draw_Line_Width, {RValue(0.0), RValue(0.0), RValue(9.0), RValue(0.0), RValue(3.0)});
            },
            {3 * (4 - 2)}},
        {"zero-length wide line",
            [] {
                // Both ends are equal, so the helper returns before it asks for vertices and no
                // draw is expected.
                Call(F_Draw_Line_Width, {RValue(2.0), RValue(2.0), RValue(2.0), RValue(2.0), RValue(3.0)});
            },
            {}},
        {"arrow",
            [] {
                // The shaft is a line of 2 vertices and the head a triangle of 3, sent as separate
                // draws in that order.
                Call(F_Draw_Arrow, {RValue(0.0), RValue(0.0), RValue(9.0), RValue(0.0), RValue(4.0)});
            },
            {2, 3}},
        {"arrow of zero length",
            [] {
                Call(F_Draw_Arrow, {RValue(3.0), RValue(3.0), RValue(3.0), RValue(3.0), RValue(4.0)});
            },
            {}},
        {"button",
            [] {
                // The two bevel triangles give 6 vertices and the inner rectangle, a fan of 5,
                // gives 9 more; the three shapes reach the device as one draw of 15.
                Call(F_Draw_Button, {RValue(0.0), RValue(0.0), RValue(20.0), RValue(10.0), RValue(1.0)});
            },
            {6 + 3 * (5 - 2)}},
    };
    for (const auto& c : cases) {
        // The precision 4 case changes the shared table, so it is rebuilt before every case and
        // their order doesn't matter.
        GR_Draw_Init_Circle_Table();
        c.draw();
        EXPECT_EQ(Drawn(), c.draws) << c.name;
    }
}

// The colour of a vertex among the 24-byte vertices sent.
uint32_t ColourOf(const std::vector<uint8_t>& bytes, size_t vertex)
{
    uint32_t colour = 0;
    // The colour follows two four-byte texture coordinates, hence the 8. Copying the bytes avoids
    // reading through a pointer that may not be aligned.
    std::memcpy(&colour, &bytes.at(vertex * VERTEX_FORMAT_TEXTURED + 8), sizeof(colour));
    return colour;
}

TEST_F(ShapesTest, AHealthbarClampsItsAmount)
{
    const int back = 0x202020, low = 0x0000FF, high = 0x00FF00;
    auto healthbar = [&](double amount) {
        Call(F_Draw_Healthbar,
            {RValue(0.0), RValue(0.0), RValue(99.0), RValue(9.0), RValue(amount), RValue(double(back)),
                RValue(double(low)), RValue(double(high)), RValue(0.0), RValue(1.0), RValue(1.0)});
    };
    // Back (a fan of 5), border (strip and corner points).
    healthbar(-5);
    // The amount -5 becomes 0, so the bar and its own border are missing and just the backing and
    // its border remain.
    EXPECT_EQ(Drawn(), (std::vector<int64_t>{9, 5, 4}));
    // Then the full bar in the top colour, and its border.
    healthbar(150);
    // Drawn would clear the recorded calls, and the vertex bytes are still needed below, so the
    // flush and the count are done separately.
    Graphics::FlushBatch();
    EXPECT_EQ(DrawCounts(), (std::vector<int64_t>{9, 5, 4, 9, 5, 4}));
    std::vector<uint8_t> bytes;
    // The buffers are joined in the order they were sent, so a vertex can be found by its position
    // across draws.
    for (const platform::gpu::Call& call : device->CallsOf(CallKind::UnmapBuffer))
        bytes.insert(bytes.end(), call.bytes.begin(), call.bytes.end());
    ASSERT_GE(bytes.size(), 36u * VERTEX_FORMAT_TEXTURED);
    // The backing and its border take 9 + 5 + 4 = 18 vertices, which makes vertex 18 the first of
    // the bar. The mask leaves out the top byte, since the colours above are given without alpha.
    EXPECT_EQ(ColourOf(bytes, 18) & 0xFFFFFFu, static_cast<uint32_t>(high));
    EXPECT_EQ(ColourOf(bytes, 0) & 0xFFFFFFu, static_cast<uint32_t>(back));
}

TEST_F(ShapesTest, APrimitiveListKeepsAtMost1001Vertices)
{
    Call(F_Draw_Primitive_Begin, {RValue(1.0)});
    // One vertex more than the limit: if the list kept the last one, the count would be 1002.
    for (int i = 0; i < 1002; ++i)
        Call(F_Draw_Vertex, {RValue(double(i)), RValue(0.0)});
    Call(F_Draw_Primitive_End, {});
    EXPECT_EQ(Drawn(), (std::vector<int64_t>{PRIMITIVE_LIST_VERTICES}));
}

TEST_F(ShapesTest, APrimitiveListDrawsWhatItsKindMakes)
{
    const struct {
        double kind;
        int vertices;
        std::vector<int64_t> draws;
    } cases[] = {{2, 3, {3}}, {2, 1, {}}, {3, 1, {}}, {7, 9, {}}, {4, 3, {3}}};
    // Kinds 2 and 3 draw nothing from a single vertex, and kind 7 draws nothing even with nine.
    for (const auto& c : cases) {
        Call(F_Draw_Primitive_Begin, {RValue(c.kind)});
        for (int i = 0; i < c.vertices; ++i)
            Call(F_Draw_Vertex, {RValue(double(i)), RValue(double(i))});
        Call(F_Draw_Primitive_End, {});
        EXPECT_EQ(Drawn(), c.draws) << c.kind << " with " << c.vertices;
    }
}

TEST_F(ShapesTest, APageEntryTextureMapsThePrimitiveOntoItsRectangle)
{
    // The entry's 16 x 8 rectangle at (8, 4) of a 64 x 32 page.
    const std::vector<uint32_t> pixels(64 * 32, 0xFFFFFFFFu);
    const int page = GR_Texture_Create_From_Data(64, 32, pixels.data(), 64 * 32 * 4);
    TPAGEntry entry{8, 4, 16, 8, 2, 3, 16, 8, 20, 12, static_cast<int16_t>(page)};
    const RValue handle = GR_TPAGEntry_Value(&entry);
    EXPECT_EQ(handle.Kind(), VALUE_PTR);
    Call(F_Draw_Primitive_Begin_Texture, {RValue(4.0), handle});
    Call(F_Draw_Vertex_Texture, {RValue(0.0), RValue(0.0), RValue(0.0), RValue(0.0)});
    Call(F_Draw_Vertex_Texture, {RValue(1.0), RValue(0.0), RValue(1.0), RValue(0.0)});
    Call(F_Draw_Vertex_Texture, {RValue(1.0), RValue(1.0), RValue(1.0), RValue(1.0)});
    Call(F_Draw_Primitive_End, {});
    Graphics::FlushBatch();
    const std::vector<platform::gpu::Call> unmaps = device->CallsOf(CallKind::UnmapBuffer);
    // With a single buffer sent, the three vertices are known to be in unmaps[0].
    ASSERT_EQ(unmaps.size(), 1u);
    float uv[3][2];
    for (int i = 0; i < 3; ++i)
        std::memcpy(uv[i], &unmaps[0].bytes.at(i * VERTEX_FORMAT_TEXTURED), sizeof(uv[i]));
    // Coordinate 0 maps to the rectangle's left edge, 8 / 64, and 1 to its right edge, (8 + 16) /
    // 64. Vertically, 1 maps to (4 + 8) / 32.
    EXPECT_EQ(uv[0][0], 8.0f / 64);
    EXPECT_EQ(uv[0][1], 4.0f / 32);
    EXPECT_EQ(uv[2][0], 24.0f / 64);
    EXPECT_EQ(uv[2][1], 12.0f / 32);
    EXPECT_TRUE(Errors().empty());

    // A handle that is no longer live is refused like any other number.
    GR_TPAGEntry_Forget(&entry);
    // The error list was empty just before, so the one message expected must come from this second
    // use of the same handle.
    Call(F_Draw_Primitive_Begin_Texture, {RValue(4.0), handle});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Illegal texture supplied."});
}

TEST_F(ShapesTest, APathDrawsAVertexEveryFourPixelsOfItsLength)
{
    const int32_t path = Path_Add();
    CPath& line = *Path_Get(path);
    line.SetClosed(false);
    line.AddPoint(0, 0, 100);
    line.AddPoint(10, 0, 100);
    const RValue index(static_cast<double>(path));
    // Length 10: fractions 0 and 0.5. Closed, length 20: five steps and the way back to the start.
    Call(F_Draw_Path, {index, RValue(5.0), RValue(5.0), RValue(0.0)});
    EXPECT_EQ(Drawn(), (std::vector<int64_t>{2}));
    line.SetClosed(true);
    Call(F_Draw_Path, {index, RValue(0.0), RValue(0.0), RValue(1.0)});
    EXPECT_EQ(Drawn(), (std::vector<int64_t>{6}));
    // With the second point at x = 0.5 the closed path is 1 long, there and back. That is too
    // short to draw, yet it raises no error.
    line.ChangePoint(1, 0.5f, 0, 100);
    Call(F_Draw_Path, {index, RValue(0.0), RValue(0.0), RValue(1.0)});
    EXPECT_EQ(Drawn(), (std::vector<int64_t>{}));
    EXPECT_TRUE(Errors().empty());
    // Paths live outside the fixture, and another test here expects index 0 to name no path.
    Path_FreeAll();
}

TEST_F(ShapesTest, ABadTextureOrPathRaisesItsText)
{
    Call(F_Draw_Primitive_Begin_Texture, {RValue(4.0), RValue(5.0)});
    Call(F_Draw_Primitive_Begin_Texture, {RValue(4.0), RValue(100000.0)});
    Call(F_Draw_Path, {RValue(0.0), RValue(0.0), RValue(0.0), RValue(1.0)});
    // The texts are compared word for word and in order, so changing a message means changing this
    // list too.
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{
            "Illegal texture supplied.", "Illegal texture supplied.", "Trying to drawn non-existing path."}));
}

}  // namespace
