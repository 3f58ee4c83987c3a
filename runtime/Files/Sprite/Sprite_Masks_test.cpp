// Collision masks and boxes that a script redefines: box modes, mask kinds, masks shared with frame 0,
// the mask a frame finds and the box scaled for an instance.

#include "Files/Sprite/Sprite_Masks_test.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Files/Option/Option_Main.h"

namespace {

using Box = std::array<float, 4>;

// The sprite's width sets the length of a mask row, so a mask must be read with the sprite it was
// built for.
bool Bit(const CSprite& sprite, const uint8_t* mask, int x, int y)
{
    return CSprite::MaskBitSet(x, y, mask, sprite.width);
}

Box BoxOf(const CSprite& sprite) { return {sprite.bboxLeft, sprite.bboxTop, sprite.bboxRight, sprite.bboxBottom}; }

const PixelPicker OPAQUE = [](int, int, int) { return true; };

class SpriteMasksTest : public ::testing::Test {
protected:
    // The options are shared state and one test sets the collision flag; without the reset it
    // would carry over into the next test.
    void TearDown() override { Options_Reset(); }
};

TEST_F(SpriteMasksTest, BoxModesSetTheBox)
{
    // A frame with pixels at alpha 0x80 from (4, 6) to (9, 11) and opaque ones from (5, 7) to (8, 10).
    const PixelPicker alphaSteps = [](int, int, int) { return false; };
    // The picker can only choose alpha 0 or 255, so the frame starts transparent and the
    // half-transparent ring is painted by hand.
    auto sprite = MakeTestSprite(32, 32, 1, alphaSteps);
    uint32_t* pixels = sprite->bitmaps[0]->GetPixels();
    for (int y = 6; y <= 11; ++y) {
        for (int x = 4; x <= 9; ++x)
            pixels[y * 32 + x] = (x >= 5 && x <= 8 && y >= 7 && y <= 10) ? 0xFF000000u : 0x80000000u;
    }
    struct Case {
        const char* name;
        int mode;
        Box rect;
        uint32_t threshold;
        Box expected;
    };
    // The cases run in turn on one sprite, so each call must also replace the box and mask of the
    // one before.
    const Case cases[] = {
        {"full image", 1, {}, 0, {0, 0, 31, 31}},
        {"manual clamped to the frame", 2, {-5, -5, 100, 100}, 0, {0, 0, 31, 31}},
        {"manual inside", 2, {2.5f, 3, 20, 21.5f}, 0, {2.5f, 3, 20, 21.5f}},
        {"automatic, every visible pixel", 0, {}, 0, {4, 6, 9, 11}},
        {"automatic, above the tolerance only", 0, {}, 0x80u << 24, {5, 7, 8, 10}},
        {"automatic, tolerance 255 leaves nothing", 0, {}, 0xFFu << 24, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetCollisionMask(true, c.mode, c.rect.data(), 0, c.threshold);
        EXPECT_EQ(BoxOf(*sprite), c.expected);
        EXPECT_EQ(sprite->bboxMode, c.mode);
        // The mask takes every visible pixel whatever the tolerance.
        const uint8_t* mask = sprite->GetMask(0);
        ASSERT_NE(mask, nullptr);
        // Pixel (4, 6) has alpha 0x80, so the last two cases leave it out of the box while the
        // mask still holds it.
        EXPECT_TRUE(Bit(*sprite, mask, 4, 6));
        EXPECT_FALSE(Bit(*sprite, mask, 3, 6));
    }
    const Box before = BoxOf(*sprite);
    // The last case left the box at all zeros, so taking over this rectangle would show.
    sprite->SetCollisionMask(true, 7, Box{1, 1, 2, 2}.data(), 0, 0);
    EXPECT_EQ(BoxOf(*sprite), before) << "an unknown mode keeps the box";
}

TEST_F(SpriteMasksTest, ToleranceOnAnOpaqueSpriteStillMasksEveryPixel)
{
    auto sprite = MakeTestSprite(32, 32, 1, OPAQUE);
    sprite->SetCollisionMask(true, 0, Box{}.data(), 0, 0xFFu << 24);
    EXPECT_EQ(BoxOf(*sprite), (Box{0, 0, 0, 0}));
    const std::vector<uint8_t>& mask = sprite->masks.at(0);
    // Width 32 makes 4 bytes per row over 32 rows, all bits set although the box has shrunk to a
    // single pixel.
    EXPECT_EQ(mask, std::vector<uint8_t>(4 * 32, 0xFF));
}

TEST_F(SpriteMasksTest, AutomaticModeCropsOwnedEntriesTheSameEveryTime)
{
    auto sprite = MakeTestSprite(
        16, 16, 2, [](int frame, int x, int y) { return frame == 0 && x >= 3 && x <= 6 && y >= 2 && y <= 9; });
    // Repeated to show that the offsets don't add up: a crop relative to the last one would move x
    // from 3 to 6 on the second call.
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        sprite->SetCollisionMask(true, 0, Box{}.data(), 0, 0);
        const TPAGEntry& cropped = *sprite->entries[0];
        EXPECT_EQ(cropped.x, 3);
        EXPECT_EQ(cropped.y, 2);
        EXPECT_EQ(cropped.width, 4);
        EXPECT_EQ(cropped.height, 8);
        EXPECT_EQ(cropped.targetWidth, 4);
        EXPECT_EQ(cropped.targetHeight, 8);
        EXPECT_EQ(cropped.targetX, 3);
        EXPECT_EQ(cropped.targetY, 2);
        // Frame 1 is fully transparent, so only the target fields are checked: the crop leaves the
        // source rectangle alone.
        const TPAGEntry& empty = *sprite->entries[1];
        EXPECT_EQ(empty.targetX, 0);
        EXPECT_EQ(empty.targetY, 0);
        EXPECT_EQ(empty.targetWidth, 1);
        EXPECT_EQ(empty.targetHeight, 1);
    }
}

TEST_F(SpriteMasksTest, ShapeKindsFillTheBox)
{
    auto sprite = MakeTestSprite(32, 32, 1, OPAQUE);
    struct Case {
        const char* name;
        int kind;
        int x, y;
        bool set;
    };
    // The box 0..31 has centre 15.5 and radius 16. For the diamond, (1, 15) gives 14.5 / 16 + 0.5
    // / 16 = 0.9375, just inside, and (4, 4) gives 1.4375, outside.
    const Case cases[] = {
        {"ellipse edge middle", 2, 0, 15, true},
        {"ellipse corner", 2, 0, 0, false},
        {"ellipse centre", 2, 15, 16, true},
        {"diamond centre", 3, 16, 16, true},
        {"diamond near the edge middle", 3, 1, 15, true},
        {"diamond near the corner", 3, 4, 4, false},
        {"unknown kind is clear", 9, 16, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetCollisionMask(true, 1, Box{}.data(), c.kind, 0);
        EXPECT_EQ(Bit(*sprite, sprite->GetMask(0), c.x, c.y), c.set);
    }
    sprite->SetCollisionMask(true, 1, Box{}.data(), 1, 0);
    // The loop before left a mask behind, so this also shows that the rectangle call frees it.
    // With no stored masks to fall back on, GetMask answers null.
    EXPECT_TRUE(sprite->masks.empty()) << "a rectangle has no mask";
    EXPECT_EQ(sprite->GetMask(0), nullptr);
}

TEST_F(SpriteMasksTest, ShapeOfAHandSetBoxReachingPastTheFrameStaysInside)
{
    auto sprite = MakeTestSprite(10, 4, 1, OPAQUE);
    // Manual mode has to come first, since SetBoundingBox ignores the call in the other modes.
    sprite->SetCollisionMask(true, 2, Box{}.data(), 0, 0);
    sprite->SetBoundingBox(Box{-50, -50, 59, 53}.data());
    // Mode 9 matches no box mode, so the hand-set edges reach the ellipse as they are; mode 2
    // would clamp them to the frame first.
    sprite->SetCollisionMask(true, 9, Box{}.data(), 2, 0);
    const std::vector<uint8_t>& mask = sprite->masks.at(0);
    ASSERT_EQ(mask.size(), 8u);
    EXPECT_TRUE(Bit(*sprite, mask.data(), 5, 2));
    // A row is 2 bytes for 10 pixels, so the low six bits of the second byte stand for x = 10 to
    // 15, outside the frame.
    for (size_t row = 0; row < 4; ++row)
        EXPECT_EQ(mask[row * 2 + 1] & 0x3F, 0) << "bits past the width stay clear";
}

TEST_F(SpriteMasksTest, MasksOfLaterFramesHoldFrameZeroUnlessSeparate)
{
    // Frame f has only the pixel (f, f).
    auto sprite = MakeTestSprite(10, 10, 3, [](int frame, int x, int y) { return x == frame && y == frame; });
    sprite->SetCollisionMask(false, 1, Box{}.data(), 0, 0);
    EXPECT_TRUE(Bit(*sprite, sprite->GetMask(2), 2, 2));
    // Frame 2 holds its own pixel and that of frame 0, but not (1, 1): the union does not build up
    // from frame to frame.
    EXPECT_TRUE(Bit(*sprite, sprite->GetMask(2), 0, 0));
    EXPECT_FALSE(Bit(*sprite, sprite->GetMask(2), 1, 1));
    EXPECT_EQ(sprite->masks[0].size(), 20u) << "rows of two bytes for width 10";
    sprite->SetCollisionMask(true, 1, Box{}.data(), 0, 0);
    EXPECT_FALSE(Bit(*sprite, sprite->GetMask(2), 0, 0));
}

TEST_F(SpriteMasksTest, GetMaskWrapsFramesAndFallsBackToStoredMasks)
{
    // One row of 8 pixels makes each mask a single byte, so the stored masks below can be told
    // apart by a pointer step of 1.
    auto sprite = MakeTestSprite(8, 1, 3, [](int frame, int x, int) { return x == frame; });
    sprite->SetCollisionMask(true, 1, Box{}.data(), 0, 0);
    EXPECT_EQ(sprite->GetMask(-1), sprite->masks[2].data());
    EXPECT_EQ(sprite->GetMask(4), sprite->masks[1].data());
    // One mask for all frames: the frame number no longer matters and the first mask answers.
    sprite->maskPerFrame = false;
    EXPECT_EQ(sprite->GetMask(2), sprite->masks[0].data());

    const uint8_t stored[2] = {0x80, 0x40};
    // The run-time masks must go first, because GetMask looks at the stored ones only when there
    // are none.
    sprite->FreeMasks();
    sprite->storedMasks = stored;
    sprite->storedMaskCount = 2;
    EXPECT_EQ(sprite->GetMask(5), stored);
    sprite->maskPerFrame = true;
    // 5 wraps to 1 among two masks, and each is 1 byte long.
    EXPECT_EQ(sprite->GetMask(5), stored + 1);
    EXPECT_EQ(sprite->GetMask(-1), stored + 1);
    // A count of zero answers null even with the pointer set, which also keeps the wrap from
    // dividing by zero.
    sprite->storedMaskCount = 0;
    EXPECT_EQ(sprite->GetMask(0), nullptr);
}

TEST_F(SpriteMasksTest, GameDataSpriteKeepsItsBoxAndLosesRunTimeMasks)
{
    auto sprite = MakeTestSprite(8, 8, 1, OPAQUE);
    sprite->SetCollisionMask(true, 2, Box{1, 2, 3, 4}.data(), 0, 0);
    TPAGEntry gameDataEntry{};
    // Pointing the sprite at an entry it doesn't own makes it count as a game-data sprite. The
    // next call then frees the masks but returns before it touches mode or box.
    sprite->entries = {&gameDataEntry};
    sprite->entriesOwned = false;
    sprite->SetCollisionMask(true, 1, Box{}.data(), 0, 0);
    EXPECT_EQ(BoxOf(*sprite), (Box{1, 2, 3, 4}));
    EXPECT_EQ(sprite->bboxMode, 2);
    EXPECT_TRUE(sprite->masks.empty());
}

TEST_F(SpriteMasksTest, SetBoundingBoxOnlyInManualMode)
{
    auto sprite = MakeTestSprite(8, 8, 1, OPAQUE);
    sprite->SetCollisionMask(true, 0, Box{}.data(), 1, 0);
    // Ignored, since the mode is still 0: the box stays at the opaque 8x8 frame.
    sprite->SetBoundingBox(Box{-3, -4, 50, 60}.data());
    EXPECT_EQ(BoxOf(*sprite), (Box{0, 0, 7, 7}));
    sprite->SetBoundingBoxMode(2);
    sprite->SetBoundingBox(Box{-3, -4, 50, 60}.data());
    EXPECT_EQ(BoxOf(*sprite), (Box{-3, -4, 50, 60})) << "taken unclamped";
    sprite->SetBoundingBoxMode(-1);
    sprite->SetBoundingBoxMode(3);
    EXPECT_EQ(sprite->bboxMode, 2);
    // A real change of mode computes the box anew, so the hand-set edges are lost.
    sprite->SetBoundingBoxMode(1);
    EXPECT_EQ(BoxOf(*sprite), (Box{0, 0, 7, 7}));
}

TEST_F(SpriteMasksTest, ScaledBoxIsRelativeToTheOrigin)
{
    auto sprite = MakeTestSprite(16, 16, 1, OPAQUE);
    sprite->xOrigin = sprite->yOrigin = 8;
    sprite->SetCollisionMask(true, 1, Box{}.data(), 1, 0);
    struct Case {
        const char* name;
        bool compatibility;
        float xscale, yscale;
        Box expected;
    };
    // For scale 2, -1 the x edges are (0 - 8) * 2 = -16 and (16 - 8) * 2 = 16. The y edges -8 and
    // 8 are mirrored and sorted back to the same pair, and the compatibility rule then takes 1 off
    // right and bottom only.
    const Case cases[] = {
        {"unit", false, 1, 1, {-8, -8, 8, 8}},
        {"mirrored vertically", false, 2, -1, {-16, -8, 16, 8}},
        {"mirrored vertically, compatibility", true, 2, -1, {-16, -8, 15, 7}},
        {"mirrored both", false, -0.5f, -3, {-4, -24, 4, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, both on and off, so that no case depends on the one before.
        Options_State().game.flags = c.compatibility ? OPTION_COLLISION_BOX_RULE : 0;
        Box out{};
        sprite->GetScaledBBox(out.data(), c.xscale, c.yscale);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
