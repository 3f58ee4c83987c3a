// Vector sprites: bodies built with the game-data writer's records, read back (versions, fringes,
// masks, sizes, every truncation refused), gradient colours, the display-list walk with clip masks,
// and the vertices a draw writes on the null device with and without anti-aliasing.

#include "Files/Sprite/Sprite_Vector.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_VectorBodies_test.h"

namespace {

// Both origins are passed as 0, so tests that care about the origin or the cull radius call
// LoadVector themselves.
bool Load(CSprite& sprite, const std::vector<uint8_t>& body)
{
    return sprite.LoadVector(body.data(), body.size(), 0, 0);
}

TEST(VectorRead, VersionsDecideWhichFringeCountsThereAre)
{
    struct Case {
        int version;
        bool fringes;
        size_t fringeEdges;
    };
    // Version 6 appears with and without fringes: the version allows the fringe counts, but a part
    // may still store zero of them.
    for (const Case c : {Case{4, false, 0}, Case{5, true, 6}, Case{6, true, 6}, Case{6, false, 0}}) {
        CSprite sprite;
        ASSERT_TRUE(Load(sprite, VectorBody({.version = c.version, .fringes = c.fringes}))) << c.version;
        ASSERT_NE(sprite.vector, nullptr);
        EXPECT_EQ(sprite.vector->version, c.version);
        ASSERT_EQ(sprite.vector->items.size(), 1u);
        const VectorMeshPart& part = sprite.vector->items[0].subshapes.at(0).parts.at(0);
        // Six values for three corners, an x and a y each, which the triangle 0, 1, 2 then
        // indexes.
        EXPECT_EQ(part.fillVertices.size(), 6u);
        EXPECT_EQ(part.fillTriangles, (std::vector<uint16_t>{0, 1, 2}));
        EXPECT_EQ(part.fillFringeEdges.size(), c.fringeEdges) << c.version;
        EXPECT_EQ(part.fillFringeOffsets.size(), c.fringeEdges) << c.version;
    }
}

TEST(VectorRead, WithoutMasksOrStoredSettingsTheTimelineGivesSizeAndBox)
{
    CSprite sprite;
    // Set beforehand so that the check below proves the load turns it off when the body has no
    // masks.
    sprite.precise = true;
    // The pointer and the size come from two separate but equal bodies. Both temporaries live
    // until the whole expression ends, so the pointer stays valid during the load.
    ASSERT_TRUE(sprite.LoadVector(VectorBody({}).data(), VectorBody({}).size(), 3, 4));
    EXPECT_EQ(sprite.width, 10);
    EXPECT_EQ(sprite.height, 10);
    EXPECT_FALSE(sprite.precise);
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_EQ((std::vector<float>{sprite.bboxLeft, sprite.bboxTop, sprite.bboxRight, sprite.bboxBottom}),
        (std::vector<float>{0, 0, 10, 10}));
    EXPECT_EQ(sprite.xOrigin, 3);
    EXPECT_EQ(sprite.yOrigin, 4);
    EXPECT_EQ(sprite.cullRadius, 9);  // from (3, 4) to (10, 10): 9.2, truncated
    EXPECT_TRUE(sprite.masks.empty());

    // The far corner is about 2.0e9 away on each axis, so the distance is about 2.83e9, above the
    // 2147483647 an int32 holds.
    CSprite far;
    ASSERT_TRUE(far.LoadVector(VectorBody({}).data(), VectorBody({}).size(), -2000000000, -2000000000));
    EXPECT_EQ(far.cullRadius, INT32_MAX) << "a radius past the integers takes the largest";
}

TEST(VectorRead, MasksExpandTheirRunsIntoPerFrameMasks)
{
    // 10 x 2: three set, seven clear, then ten set.
    CSprite sprite;
    // In each run byte the top bit is the pixel value and the low seven bits are the length minus
    // one: 0x82 is 3 set, 0x06 is 7 clear and 0x89 is 10 set, together the 20 pixels of 10 x 2.
    ASSERT_TRUE(Load(sprite, VectorBody({.masks = {{0x82, 0x06, 0x89}}})));
    EXPECT_TRUE(sprite.precise);
    EXPECT_EQ(sprite.width, 10);
    EXPECT_EQ(sprite.height, 2);
    ASSERT_EQ(sprite.masks.size(), 1u);
    // Rows start on a whole byte with the leftmost pixel in the highest bit, so ten pixels take
    // two bytes: 1110000000 becomes E0 00, and ten set pixels become FF C0.
    EXPECT_EQ(sprite.masks[0], (std::vector<uint8_t>{0xE0, 0x00, 0xFF, 0xC0}));

    // A run that goes on past a row's end continues on the next; one past the last pixel is cut.
    CSprite wrapping;
    // 0x8E sets 15 pixels, all of row one and five of row two. 0x85 asks for 6 more where 5 are
    // left, so the last one is dropped.
    ASSERT_TRUE(Load(wrapping, VectorBody({.masks = {{0x8E, 0x85}}})));
    EXPECT_EQ(wrapping.masks[0], (std::vector<uint8_t>{0xFF, 0xC0, 0xFF, 0xC0}));

    // Stored settings that are not precise keep their box and build no masks.
    CSprite stored;
    // The box edge of 4 differs from what the mask would give, so finding it unchanged shows that
    // the stored settings won.
    stored.hasStoredSettings = true;
    stored.precise = false;
    stored.bboxRight = 4;
    ASSERT_TRUE(Load(stored, VectorBody({.masks = {{0x82, 0x06, 0x89}}})));
    EXPECT_TRUE(stored.masks.empty());
    EXPECT_EQ(stored.bboxRight, 4);
}

TEST(VectorRead, MasksTogetherLargerThanTheBoundAreRefusedBeforeAnyIsMade)
{
    // Nine empty masks of the largest picture: 36 bytes that would expand to 576 M pixels.
    CSprite sprite;
    // 9 x 8192 x 8192 is 603979776 pixels. The runs are empty, so the refusal has to come from the
    // dimensions and the mask count, not from the amount of data in the body.
    EXPECT_FALSE(Load(sprite, VectorBody({.masks = std::vector<std::vector<uint8_t>>(9), .maskWidth = 8192,
                                  .maskHeight = 8192})));
    EXPECT_EQ(sprite.vector, nullptr);
    EXPECT_TRUE(sprite.masks.empty());
}

TEST(VectorRead, EveryTruncationAndImpossibleCountIsRefusedLeavingTheSprite)
{
    // Fringes and a mask are both included so that the cuts below also fall inside those optional
    // sections.
    const std::vector<uint8_t> whole = VectorBody({.fringes = true, .masks = {{0x82, 0x06, 0x89}}});
    // The loop stops one short of the full size, since the whole body is valid. Each cut passes a
    // smaller size over the same bytes.
    for (size_t size = 0; size < whole.size(); ++size) {
        CSprite sprite;
        ASSERT_FALSE(sprite.LoadVector(whole.data(), size, 0, 0)) << size;
        EXPECT_EQ(sprite.vector, nullptr);
        // 1 is the width the sprite had before the load, so a refused body must not have stored
        // its own width on the way.
        EXPECT_EQ(sprite.width, 1);
    }
    // Counts planted at the item count, the subshape count, the part count and the part's vertex count.
    for (const size_t word : {size_t{2}, size_t{9}, size_t{12}, size_t{18}}) {
        // The first value is the largest int32 and the second reads as -1 when signed, so both the
        // huge and the negative reading of a count are tried.
        for (const uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
            std::vector<uint8_t> damaged = whole;
            // Writes the count with its lowest byte first, over the four bytes of the chosen word.
            for (int b = 0; b < 4; ++b)
                damaged[word * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(count >> (8 * b));
            CSprite sprite;
            EXPECT_FALSE(Load(sprite, damaged)) << word << " " << count;
        }
    }
    CSprite sprite;
    EXPECT_FALSE(sprite.LoadVector(nullptr, 0, 0, 0));
}

TEST(VectorRead, BitmapsOfTheRawAndPaletteKindsBecomeTexturesAndOthersDoNot)
{
    const std::vector<uint8_t> raw(2 * 2 * 4, 0x7F);
    const std::vector<uint8_t> indexes = {0, 1, 0, 0, 1, 0, 0, 0};  // rows padded to 4 bytes
    // Two entries of four bytes each, matching the indexes 0 and 1 used above.
    const std::vector<uint8_t> palette = {255, 0, 0, 255, 0, 255, 0, 255};
    struct Case {
        int kind;
        std::vector<uint8_t> image;
        std::vector<uint8_t> palette;
        bool texture;
    };
    const Case cases[] = {
        {6, raw, {}, true}, {9, raw, {}, true}, {5, indexes, palette, true},
        {6, {1, 2, 3}, {}, false},  // shorter than its pixels
        {3, raw, {}, false},        // not a PNG
        {12, raw, {}, false},       // no such kind
    };
    // A picture that can't be used doesn't fail the load: the sprite is still read and its bitmap
    // item is kept, with a negative texture marking that there is none.
    for (const Case& c : cases) {
        VectorBodyOptions options;
        options.bitmapKind = c.kind;
        options.bitmapWidth = options.bitmapHeight = 2;
        options.bitmapImage = c.image;
        options.bitmapPalette = c.palette;
        CSprite sprite;
        ASSERT_TRUE(Load(sprite, VectorBody(options))) << c.kind;
        // The bitmap item comes first, ahead of the one shape item that a body without a bitmap
        // holds.
        ASSERT_EQ(sprite.vector->items.size(), 2u);
        EXPECT_EQ(sprite.vector->items[0].type, VECTOR_ITEM_BITMAP);
        EXPECT_EQ(sprite.vector->items[0].texture >= 0, c.texture) << c.kind;
    }
    // The texture table outlives the sprites made in the loop, so the textures are released here
    // and not left for later tests.
    GR_Texture_Free_All();
}

TEST(VectorGradient, ColoursBlendBetweenTheEntriesAroundTheRatio)
{
    VectorFillStyle gradient;
    gradient.kind = VECTOR_FILL_GRADIENT;
    // Without entries there is nothing to blend, and the result is zero in all four channels.
    EXPECT_EQ(VectorGradient_ColourAt(gradient, 10), 0u);
    gradient.entries = {{64, 0xFF000000u}, {192, 0xFF0000FFu}};
    struct Case {
        int ratio;
        uint32_t colour;
    };
    // Ratio 128 is halfway from 64 to 192, a weight of 128 in 256. Each side is cut down
    // separately: 255 x 128 / 256 gives 127, so the low byte is 7F and the alpha is 127 + 127 =
    // 254, or FE. Ratios outside the entries take the nearest end's colour.
    for (const Case c : {Case{0, 0xFF000000u}, Case{64, 0xFF000000u}, Case{128, 0xFE00007Fu}, Case{192, 0xFF0000FFu},
             Case{255, 0xFF0000FFu}, Case{300, 0xFF0000FFu}, Case{-5, 0xFF000000u}})
        EXPECT_EQ(VectorGradient_ColourAt(gradient, c.ratio), c.colour) << c.ratio;
    // Ratios out of order or at the int edges weigh within 0..256 (they overflowed before).
    gradient.entries = {{0, 0xFF000000u}, {INT32_MIN, 0}, {255, 0xFF0000FFu}};
    // 100 lies between the INT32_MIN entry and the one at 255. The distance covered, scaled to
    // 256, truncates to 255, and 255 x 255 / 256 is 254, hence FE in the alpha and low bytes. The
    // other entry is zero and adds nothing.
    EXPECT_EQ(VectorGradient_ColourAt(gradient, 100), 0xFE0000FEu);
}

// Records what the walk asks for.
class Recorder : public VectorListDrawer {
public:
    // The level is the count of masks open once this one has begun, while EndMask gets the count
    // left after closing, so one unnested mask logs 1 and then 0.
    void BeginMask(const VectorDisplayObject& object, int level) override
    {
        events.push_back("mask " + std::to_string(object.depth) + " level " + std::to_string(level));
    }
    void EndMask(const VectorDisplayObject& object, int level) override
    {
        events.push_back("unmask " + std::to_string(object.depth) + " level " + std::to_string(level));
    }
    void DrawObject(const VectorDisplayObject& object, bool masked) override
    {
        events.push_back("draw " + std::to_string(object.depth) + (masked ? " masked" : ""));
    }
    // One list for all three callbacks, so a comparison checks their order as well as their
    // content.
    std::vector<std::string> events;
};

TEST(VectorWalk, AClipDepthMasksUpToItsDepthAndStopsAtTheFirstDeeperObject)
{
    VectorFrame frame;
    // Each pair is a depth and a clip depth, where 0 means the object is no mask. Mask 1 reaches
    // depth 5 inclusive, and object 6 closes it before being drawn. Mask 7 is still open when the
    // list ends, so the walk itself must close it.
    for (const VectorTestObject o : {VectorTestObject{1, 5}, VectorTestObject{2, 0}, VectorTestObject{5, 0},
             VectorTestObject{6, 0}, VectorTestObject{7, 8}, VectorTestObject{8, 0}}) {
        VectorDisplayObject object;
        object.depth = o.depth;
        object.clipDepth = o.clipDepth;
        frame.objects.push_back(object);
    }
    Recorder recorder;
    Vector_WalkDisplayList(frame, recorder);
    EXPECT_EQ(recorder.events,
        (std::vector<std::string>{"mask 1 level 1", "draw 2 masked", "draw 5 masked", "unmask 1 level 0", "draw 6",
            "mask 7 level 1", "draw 8 masked", "unmask 7 level 0"}));
}

class VectorDrawTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        // Culling is a global switch, so its value is kept and put back in TearDown. A culled draw
        // would send no vertices and spoil the counts.
        m_culling = Draw_CullingOff;
        Draw_CullingOff = true;
    }
    void TearDown() override
    {
        // The tests change this shared draw state, so it is reset before the base class takes the
        // device down.
        Draw_State().vectorAntialias = false;
        Draw_CullingOff = m_culling;
        NullGraphicsTest::TearDown();
    }
    // The vertices one draw of the sprite sends.
    static int Vertices(CSprite& sprite)
    {
        // Sends whatever was batched earlier, so that it is counted before the starting value is
        // read.
        Graphics::FlushBatch();
        const int before = Graphics_BatchStatistics().verticesThisFrame;
        sprite.Draw(0, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
        // Batched vertices have to be flushed before the counter is read again, or the draw would
        // seem to send too few.
        Graphics::FlushBatch();
        return Graphics_BatchStatistics().verticesThisFrame - before;
    }
    bool m_culling = false;
};

TEST_F(VectorDrawTest, FringesAreDrawnOnlyWithAntialiasingAndOnlyWhenTheDataHasThem)
{
    struct Case {
        int version;
        bool fringes;
        bool antialias;
        int vertices;  // the triangle, and two triangles per fringe edge
    };
    // The fringed triangle has three edges, each adding two triangles: 3 + 3 x 6 = 21 vertices.
    // The third case has the fringe data but leaves it unused.
    const Case cases[] = {{4, false, false, 3}, {4, false, true, 3}, {6, true, false, 3}, {6, true, true, 3 + 3 * 6}};
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.type = SPRITE_TYPE_VECTOR;
        ASSERT_TRUE(Load(sprite, VectorBody({.version = c.version, .fringes = c.fringes})));
        // Set after the load: the choice is made when drawing, and the loaded data is the same
        // either way.
        Draw_State().vectorAntialias = c.antialias;
        EXPECT_EQ(Vertices(sprite), c.vertices) << c.version << " " << c.antialias;
    }
}

TEST_F(VectorDrawTest, APartWithTooManyVerticesIsLeftOutWithItsLine)
{
    ConsoleRecorder consoles;
    CSprite sprite;
    sprite.type = SPRITE_TYPE_VECTOR;
    VectorBodyOptions options;
    // The triangle brings three vertices of its own, so this lands exactly on the limit. 65536 is
    // also as many vertices as a 16-bit index can name.
    options.extraVertices = VECTOR_MOST_PART_VERTICES - 3;
    ASSERT_TRUE(Load(sprite, VectorBody(options)));
    // Only corners used by triangles are sent, so the extra vertices do not show in the count.
    EXPECT_EQ(Vertices(sprite), 3) << "65536 vertices are drawn";
    options.extraVertices += 1;
    CSprite over;
    over.type = SPRITE_TYPE_VECTOR;
    // The load still succeeds with one vertex too many; the limit is applied when the part is
    // drawn.
    ASSERT_TRUE(Load(over, VectorBody(options)));
    EXPECT_EQ(Vertices(over), 0);
    EXPECT_EQ(consoles.Debug(), (std::vector<std::string>{"SWF subshape has too many verts!!\n"}));
}

TEST_F(VectorDrawTest, AStrokeIsDrawnAfterItsFill)
{
    VectorBodyOptions options;
    options.stroke = true;
    CSprite sprite;
    sprite.type = SPRITE_TYPE_VECTOR;
    ASSERT_TRUE(Load(sprite, VectorBody(options)));
    const VectorMeshPart& part = sprite.vector->items[0].subshapes[0].parts[0];
    EXPECT_EQ(part.lineStyle, 0);
    EXPECT_EQ(part.strokeTriangles, (std::vector<uint16_t>{0, 1, 2}));
    // Three vertices for the fill triangle and three for the stroke triangle.
    EXPECT_EQ(Vertices(sprite), 6);
}

TEST_F(VectorDrawTest, ObjectsNotPresentOrNamingNoShapeDrawNothing)
{
    struct Case {
        std::vector<VectorTestObject> objects;
        int vertices;
    };
    // The second case marks its object as not present and the third names a shape the body lacks.
    // In the last, the mask's triangle is sent twice and the masked object's once: 3 + 3 + 3 = 9.
    const Case cases[] = {
        {{{1, 0}}, 3}, {{{1, 0, 0, 0}}, 0}, {{{1, 0, 5}}, 0}, {{{1, 0}, {2, 0}}, 6},
        {{{1, 3}, {2, 0}}, 9},  // the mask drawn in and out of the stencil, the object once
    };
    for (const Case& c : cases) {
        CSprite sprite;
        sprite.type = SPRITE_TYPE_VECTOR;
        ASSERT_TRUE(Load(sprite, VectorBody({.objects = c.objects})));
        EXPECT_EQ(Vertices(sprite), c.vertices);
    }
}

}  // namespace
