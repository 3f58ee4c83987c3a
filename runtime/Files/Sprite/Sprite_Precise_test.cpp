// Precise collision tests: instance pairs in both forms, and the point, rectangle, ellipse and line
// tests, on small sprites whose masks make a wrong mapping visible.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "Files/Sprite/Sprite_Masks_test.h"

namespace {

using Box = std::array<float, 4>;

// The room box of an instance: its scaled box turned by the angle about the instance's position.
Box RoomBox(const CSprite& sprite, float x, float y, float xscale, float yscale, float angle)
{
    // These are offsets from the instance's position in the order left, top, right, bottom, so x
    // and y are added only after the turn.
    float local[4];
    sprite.GetScaledBBox(local, xscale, yscale);
    // Room y grows downward and a positive angle turns counterclockwise on screen, hence the minus
    // sign. At 90 degrees s is -1 and c is 0, so the offset (15, 0) becomes (0, -15): fifteen rows
    // up.
    const double theta = -angle * M_PI / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    // Starts inside out, so the first corner replaces all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are needed: once turned, any of them can be the outermost one on a side.
    for (const float u : {local[0], local[2]}) {
        for (const float v : {local[1], local[3]}) {
            const auto dx = static_cast<float>(c * u - s * v);
            const auto dy = static_cast<float>(s * u + c * v);
            box = {
                std::min(box[0], x + dx), std::min(box[1], y + dy), std::max(box[2], x + dx), std::max(box[3], y + dy)};
        }
    }
    return box;
}

// Owns the sprites used by both tests. The case tables keep raw pointers or references to them, so
// a Sprites object has to be declared before its table and outlive it.
struct Sprites {
    std::unique_ptr<CSprite> solid = MakePreciseSprite(16, 16, [](int, int, int) { return true; });
    std::unique_ptr<CSprite> corner = MakePreciseSprite(16, 16, [](int, int x, int y) { return x == 0 && y == 0; });
    std::unique_ptr<CSprite> bar = MakePreciseSprite(16, 4, [](int, int, int) { return true; });
    // One column 300 rows tall whose only pixel is far down, past the first block of rows.
    std::unique_ptr<CSprite> tall = MakePreciseSprite(1, 300, [](int, int, int y) { return y == 200; });
    // Clear pixels and no mask: its whole box counts.
    std::unique_ptr<CSprite> noMask = [] {
        // With every pixel clear, a hit on this sprite can only come from its box and never from
        // its pixels.
        auto sprite = MakeTestSprite(16, 16, 1, [](int, int, int) { return false; });
        sprite->precise = false;
        // The temporary Box lives until the end of this statement, so its pointer is good for this
        // call only.
        sprite->SetCollisionMask(true, 1, Box{}.data(), 1, 0);
        return sprite;
    }();
};

// One side of a pair. The defaults let a table row name just the sprite and position; a row sets
// box only when it must differ from the one RoomBox works out.
struct Placed {
    const CSprite* sprite;
    float x, y;
    float xscale = 1, yscale = 1, angle = 0;
    std::optional<Box> box = std::nullopt;

    Box RoomBoxOr() const { return box ? *box : RoomBox(*sprite, x, y, xscale, yscale, angle); }
};

// Runs one pair on frame 0 of both sprites, with a as the object called and b as the argument.
// Both methods share one signature, so a single member pointer picks the form.
bool Collide(bool compatibility, const Placed& a, const Placed& b)
{
    const Box boxA = a.RoomBoxOr();
    const Box boxB = b.RoomBoxOr();
    const auto test = compatibility ? &CSprite::PreciseCollisionCompat : &CSprite::PreciseCollision;
    return (a.sprite->*test)(0, boxA.data(), a.x, a.y, a.xscale, a.yscale, a.angle, b.sprite, 0, boxB.data(), b.x, b.y,
        b.xscale, b.yscale, b.angle);
}

TEST(SpritePreciseTest, InstancePairs)
{
    const Sprites s;
    // Large enough to hold both instances of the rotated bar rows, so their boxes always overlap
    // and the mask mapping alone decides. Turned by 90 about (0, 0), bar pixel (10, 1) lands on
    // (1, -10), where the corner sprite has its pixel; (1, 10) would need bar column -10, which
    // does not exist.
    const Box everywhere{-100, -100, 100, 100};
    struct Case {
        const char* name;
        bool compatibility;
        Placed a, b;
        bool expected;
    };
    // The corner sprite has a single solid pixel, so a mapping that is off by one flips the
    // result. At scale 2 that pixel covers columns 0 and 1: a partner at (1, 1) hits and one at
    // (2, 0) misses. The compatibility rows at 10.5 and 11.5 expect 10 and 12, which is rounding
    // halves to even, not always up. At 10.4 the unrotated row rounds to 10 and hits, while an
    // angle of 0.00005 is enough to leave that path and miss.
    const Case cases[] = {
        {"boxes touching at 15.9 and 16.0", false, {s.solid.get(), 0, 0, 1, 1, 0, Box{0, 0, 15.9f, 15.9f}},
            {s.solid.get(), 16, 0, 1, 1, 0, Box{16, 0, 31.9f, 15.9f}}, false},
        {"one shared column", false, {s.solid.get(), 0, 0}, {s.solid.get(), 15, 0}, true},
        {"one shared column, compatibility", true, {s.solid.get(), 0, 0}, {s.solid.get(), 15, 0}, true},
        {"xscale 0", false, {s.solid.get(), 0, 0, 0, 1}, {s.solid.get(), 0, 0}, false},
        {"xscale 0, compatibility", true, {s.solid.get(), 0, 0}, {s.solid.get(), 0, 0, 0, 1}, false},
        {"masks apart inside overlapping boxes", false, {s.corner.get(), 0, 0}, {s.corner.get(), 1, 0}, false},
        {"masks on the same pixel", false, {s.corner.get(), 3, 4}, {s.corner.get(), 3, 4}, true},
        {"scale 2 covers two pixels", false, {s.corner.get(), 0, 0, 2, 2}, {s.corner.get(), 1, 1}, true},
        {"scale 2 stops after two pixels", false, {s.corner.get(), 0, 0, 2, 2}, {s.corner.get(), 2, 0}, false},
        {"compatibility rounds 10.5 down to 10", true, {s.corner.get(), 10.5f, 0}, {s.corner.get(), 10, 0}, true},
        {"compatibility rounds 11.5 up to 12", true, {s.corner.get(), 11.5f, 0}, {s.corner.get(), 12, 0}, true},
        {"compatibility, 11.5 is not 11", true, {s.corner.get(), 11.5f, 0}, {s.corner.get(), 11, 0}, false},
        {"compatibility, unrotated rounds 10.4", true, {s.corner.get(), 10.4f, 0}, {s.corner.get(), 10, 0}, true},
        {"compatibility, angle 0.00005 is rotated", true, {s.corner.get(), 10.4f, 0, 1, 1, 0.00005f},
            {s.corner.get(), 10, 0}, false},
        {"compatibility, xscale -2 reaches one column right", true, {s.corner.get(), 20, 0, -2, 1},
            {s.corner.get(), 18, 0}, true},
        {"compatibility, xscale -2 stops", true, {s.corner.get(), 20, 0, -2, 1}, {s.corner.get(), 17, 0}, false},
        {"bar turned 90 points up", false, {s.bar.get(), 0, 0, 1, 1, 90, everywhere},
            {s.corner.get(), 1, -10, 1, 1, 0, everywhere}, true},
        {"bar turned 90 is not below", false, {s.bar.get(), 0, 0, 1, 1, 90, everywhere},
            {s.corner.get(), 1, 10, 1, 1, 0, everywhere}, false},
        {"bar turned 90 points up, compatibility", true, {s.bar.get(), 0, 0, 1, 1, 90, everywhere},
            {s.corner.get(), 1, -10, 1, 1, 0, everywhere}, true},
        {"bar turned 90 is not below, compatibility", true, {s.bar.get(), 0, 0, 1, 1, 90, everywhere},
            {s.corner.get(), 1, 10, 1, 1, 0, everywhere}, false},
        {"a pixel far down a tall sprite", false, {s.tall.get(), 0, 0}, {s.corner.get(), 0, 200}, true},
        {"one row above that pixel", false, {s.tall.get(), 0, 0}, {s.corner.get(), 0, 199}, false},
        {"a sprite without a mask counts its whole box", false, {s.corner.get(), 5, 5}, {s.noMask.get(), 0, 0}, true},
        {"no pixel of the mask inside the other box", false, {s.corner.get(), -5, -5}, {s.noMask.get(), 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Collide(c.compatibility, c.a, c.b), c.expected);
        // Swapping the pair puts the scaled, turned or maskless sprite on the other side of the
        // call, so both the caller's and the argument's mapping are exercised by each row.
        EXPECT_EQ(Collide(c.compatibility, c.b, c.a), c.expected) << "either way round";
    }
    // The same box is passed for both sides, so they overlap fully and only the null partner can
    // make the result false.
    const Box box = RoomBox(*s.solid, 0, 0, 1, 1, 0);
    for (const auto test : {&CSprite::PreciseCollision, &CSprite::PreciseCollisionCompat})
        EXPECT_FALSE((s.solid.get()->*test)(0, box.data(), 0, 0, 1, 1, 0, nullptr, 0, box.data(), 0, 0, 1, 1, 0));
}

TEST(SpritePreciseTest, Shapes)
{
    const Sprites s;
    // Only the pixel (2, 1), which is the origin.
    auto origin = MakePreciseSprite(4, 4, [](int, int x, int y) { return x == 2 && y == 1; });
    // With the origin on the solid pixel, room point (50, 60) for an instance at (50, 60) reads
    // mask pixel (2, 1), and (51, 60) reads the clear pixel (3, 1).
    origin->xOrigin = 2;
    origin->yOrigin = 1;
    CSprite empty;
    empty.frameCount = 0;
    const Box solidBox = RoomBox(*s.solid, 0, 0, 1, 1, 0);
    // Wider than the sprite on purpose. The rectangle rows place the 16 by 16 sprite at (10, 10),
    // so it fills columns 10 to 25, yet column 9 still lies inside this box and gets as far as the
    // mask lookup.
    const Box wide{0, 0, 100, 100};
    const auto rect
        = [&](float angle, Box r) { return s.solid->CollideRectangle(0, wide.data(), 10, 10, 1, 1, angle, r.data()); };
    // The solid sprite fills 0 to 15 on both axes. A horizontal line ending at -1 misses and one
    // ending at 0 hits; the steep lines change far more in y than in x, unlike the other rows.
    const auto line = [&](int x1, int y1, int x2, int y2) {
        return s.solid->CollideLine(0, solidBox.data(), 0, 0, 1, 1, 0, x1, y1, x2, y2);
    };
    const auto ellipse = [&](Box e) { return s.solid->CollideEllipse(0, solidBox.data(), 0, 0, 1, 1, 0, e.data()); };
    struct Case {
        const char* name;
        // Wrapping each call lets rows for different methods share one table. The lambdas capture
        // locals by reference and run only in the loop below, while those locals are still alive.
        std::function<bool()> test;
        bool expected;
    };
    const Case cases[] = {
        {"point at the position is the origin pixel", [&] { return origin->CollidePoint(0, 50, 60, 1, 1, 0, 50, 60); },
            true},
        {"point one right of the origin", [&] { return origin->CollidePoint(0, 50, 60, 1, 1, 0, 51, 60); }, false},
        {"point, rotated form", [&] { return origin->CollidePoint(0, 50, 60, 1, 1, 0.5f, 50, 60); }, true},
        {"point, xscale 0", [&] { return origin->CollidePoint(0, 50, 60, 0, 1, 0, 50, 60); }, false},
        {"point, no frames", [&] { return empty.CollidePoint(0, 0, 0, 1, 1, 0, 0, 0); }, false},
        {"point outside a sprite without a mask", [&] { return s.noMask->CollidePoint(0, 0, 0, 1, 1, 0, 16, 0); },
            false},
        {"point inside a sprite without a mask", [&] { return s.noMask->CollidePoint(0, 0, 0, 1, 1, 0, 15, 0); }, true},
        // The unit form truncates toward zero, so the column left of the frame reads column 0; the
        // rotated form floors and misses it. Which one answers shows the form taken.
        {"rectangle, angle 0.00005 takes the unit form",
            [&] {
                return rect(0.00005f, {9, 10, 9, 12});
            },
            true},
        {"rectangle, angle 0.001 takes the rotated form",
            [&] {
                // Same rectangle and position as the row before; only the angle differs, so the
                // changed result places the switch between forms above 0.00005 and no higher than
                // 0.001.
                return rect(0.001f, {9, 10, 9, 12});
            },
            false},
        {"rectangle inside",
            [&] {
                return rect(0, {12, 12, 13, 13});
            },
            true},
        {"rectangle, sprite without a mask",
            [&] {
                // The rectangle at 90 is far outside the 16 pixel frame but inside the box passed
                // in. Without a mask that box decides, whereas CollidePoint takes no box and
                // misses at column 16.
                return s.noMask->CollideRectangle(0, wide.data(), 0, 0, 1, 1, 0, Box{90, 90, 91, 91}.data());
            },
            true},
        {"ellipse apart",
            [&] {
                return ellipse({20, 20, 30, 30});
            },
            false},
        {"ellipse over the corner",
            [&] {
                // Centre (20, 20), radius 10. The sprite's pixel (15, 15) is about 7.1 away, so
                // the curve covers it.
                return ellipse({10, 10, 30, 30});
            },
            true},
        {"ellipse whose box touches but curve misses",
            [&] {
                // Centre (25, 25), radius 10. The boxes share pixel (15, 15), but it is about 14.1
                // from the centre, so a test on boxes alone would wrongly report a hit.
                return ellipse({15, 15, 35, 35});
            },
            false},
        {"horizontal line ending left of the sprite", [&] { return line(-10, 5, -1, 5); }, false},
        {"horizontal line reaching the sprite", [&] { return line(-10, 5, 0, 5); }, true},
        {"diagonal line through", [&] { return line(-5, -5, 3, 3); }, true},
        {"diagonal line apart", [&] { return line(20, 0, 30, 10); }, false},
        {"steep line through", [&] { return line(0, -10, 1, 20); }, true},
        {"steep line left of the sprite", [&] { return line(-3, -10, -2, 20); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call happens here, inside the trace, so a failure carries the row's name.
        EXPECT_EQ(c.test(), c.expected);
    }
}

}  // namespace
