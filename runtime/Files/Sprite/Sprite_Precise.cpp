// Precise collision tests: room pixels mapped into the frames of transformed sprites and looked up in
// their collision masks. These run per pixel of every candidate overlap, so they allocate nothing,
// compute sin and cos once and stop at the first hit.

#include <algorithm>
#include <cmath>

#include "Files/Sprite/Sprite_Class.h"
#include "Files/Value/Value.h"

namespace {

constexpr float PI_FLOAT = 3.1415927f;
// Shape tests take the unrotated form below this angle.
constexpr float SHAPE_ANGLE_LIMIT = 0.0001f;
// Pixel loops clamp their bounds here so that far-off or non-finite boxes stay whole numbers.
constexpr float LOOP_LIMIT = 1 << 24;

// Cuts toward zero, so 3.9 gives 3 and -2.7 gives -2. The first test is negated so that NaN also
// lands on the lower limit; converting NaN or an out-of-range float to int is undefined. Up to
// 2^24 a float still holds every whole number.
int TruncPixel(float value)
{
    if (!(value > -LOOP_LIMIT))
        return -static_cast<int>(LOOP_LIMIT);
    return static_cast<int>(std::min(value, LOOP_LIMIT));
}

// Takes degrees. A NaN angle fails both comparisons and counts as unrotated.
bool Rotated(float angle) { return angle < -g_CompareEpsilon || angle > g_CompareEpsilon; }

struct Rotation {
    float s = 0, c = 1;
    // Sine and cosine of the negated angle, given in degrees. The users apply them to an offset in
    // the room to turn it back into the frame, so one pair serves every pixel of a test.
    explicit Rotation(float angle)
    {
        const float theta = -angle * PI_FLOAT / 180.0f;
        s = std::sin(theta);
        c = std::cos(theta);
    }
};

// The mask bit at a float frame position; positions outside the frame count as clear.
bool BitAt(const CSprite& sprite, const uint8_t* mask, float u, float v)
{
    // Written as a negated whole so that a NaN position also counts as clear. The range check must
    // come before the casts: it keeps them defined and the lookup inside the mask.
    if (!(u >= 0 && v >= 0 && u < static_cast<float>(sprite.width) && v < static_cast<float>(sprite.height)))
        return false;
    return CSprite::MaskBitSet(static_cast<int>(u), static_cast<int>(v), mask, sprite.width);
}

// One instance of a pair in the current form: its usable area of frame pixels and its transform.
struct PairInstance {
    // Held by reference, so an instance must not outlive the sprite it was built from. Here they
    // live within a single test.
    const CSprite& sprite;
    const uint8_t* mask;
    float areaLeft, areaTop, areaRight, areaBottom;
    float x, y, inverseX, inverseY;
    bool rotated;
    Rotation rotation;

    // The inclusive box becomes a half-open area: a bboxRight of 31 gives an areaRight of 32. The
    // inverses need nonzero scales, which PreciseCollision checks before it builds a pair.
    PairInstance(const CSprite& owner, int frame, float px, float py, float xscale, float yscale, float angle)
        : sprite(owner), mask(owner.GetMask(frame)), areaLeft(owner.bboxLeft), areaTop(owner.bboxTop),
          areaRight(owner.bboxRight + 1), areaBottom(owner.bboxBottom + 1), x(px), y(py), inverseX(1 / xscale),
          inverseY(1 / yscale), rotated(Rotated(angle)), rotation(angle)
    {
        // The mask has bits for the frame only, so the area of a precise sprite is cut to it.
        // Without precise the box stands as it is, even where it reaches past the frame.
        if (owner.precise) {
            areaLeft = std::max(areaLeft, 0.0f);
            areaTop = std::max(areaTop, 0.0f);
            areaRight = std::min(areaRight, static_cast<float>(owner.width));
            areaBottom = std::min(areaBottom, static_cast<float>(owner.height));
        }
    }
    // Undoes position and scale, then adds the origin: with x 100, scale 2 and origin 16, room
    // position 110.5 gives 10.5 / 2 + 16 = 21.25, which is frame column 21. Valid for unrotated
    // instances only.
    float U(float px) const { return (px - x) * inverseX + static_cast<float>(sprite.xOrigin); }
    float V(float py) const { return (py - y) * inverseY + static_cast<float>(sprite.yOrigin); }
    bool InColumns(float u) const { return u >= areaLeft && u < areaRight; }
    bool InRows(float v) const { return v >= areaTop && v < areaBottom; }
    bool Counts(float u, float v) const
    {
        // Without a mask the area alone decides. The null test has to stand before BitAt, which
        // reads the mask.
        return InColumns(u) && InRows(v) && (mask == nullptr || BitAt(sprite, mask, u, v));
    }
    bool CountsAt(float px, float py) const
    {
        if (!rotated)
            return Counts(U(px), V(py));
        // The rotation is undone before the scale. At 90 degrees s is -1 and c is 0, so a point 10
        // above the position (dx 0, dy -10) gives 10 along the frame's x axis and 0 along y.
        const float dx = px - x;
        const float dy = py - y;
        return Counts((dy * rotation.s + dx * rotation.c) * inverseX + static_cast<float>(sprite.xOrigin),
            (dy * rotation.c - dx * rotation.s) * inverseY + static_cast<float>(sprite.yOrigin));
    }
};

// Rows of the unrotated pair loop are handled in blocks of this many, their mask offsets found once
// per block rather than once per pixel.
constexpr int ROW_BLOCK = 128;
// Negative because 0 is a real offset, that of the mask's first row.
constexpr int32_t NO_ROW = -1;
// What a missing mask reads: every bit set.
constexpr uint8_t ALL_SET = 0xFF;

// An unrotated instance of a pair walked column by column: the column's mask byte and bit are found
// once per column, the row offsets once per block of rows.
class PairColumns {
public:
    // The stride is the bytes per mask row, with the width rounded up to whole bytes: a width of
    // 20 gives (20 + 7) >> 3 = 3. The object keeps a reference, so the instance has to outlive it.
    explicit PairColumns(const PairInstance& instance)
        : m_instance(instance), m_stride((instance.sprite.width + 7) >> 3)
    {
    }
    // The byte offsets of the block's rows in the mask (NO_ROW outside); without a mask every row
    // counts.
    void EnterRows(float firstY, int count)
    {
        for (int k = 0; k < count; ++k) {
            const float v = m_instance.V(firstY + static_cast<float>(k));
            const bool inside = m_instance.mask == nullptr
                || (m_instance.InRows(v) && v >= 0 && v < static_cast<float>(m_instance.sprite.height));
            // Without a mask the offset has to be 0, since the column then points at the single
            // byte ALL_SET and any other offset would read past it.
            m_rows[k] = m_instance.mask == nullptr ? 0 : inside ? static_cast<int32_t>(v) * m_stride : NO_ROW;
        }
    }
    // False when the column lies outside the usable area (or, with a mask, outside the frame).
    bool EnterColumn(float u)
    {
        if (!m_instance.InColumns(u))
            return false;
        if (m_instance.mask == nullptr) {
            // Any set bit would do here, because every bit of ALL_SET is set. Together with row
            // offset 0 this makes each row of the column count without a branch in the pixel loop.
            m_bytes = &ALL_SET;
            m_bit = 0x80;
            return true;
        }
        if (!(u >= 0 && u < static_cast<float>(m_instance.sprite.width)))
            return false;
        const auto column = static_cast<int>(u);
        m_bytes = m_instance.mask + (column >> 3);
        // The leftmost pixel sits in the highest bit: column 10 is byte 1, bit 0x80 >> 2 = 0x20.
        m_bit = static_cast<uint8_t>(0x80 >> (column & 7));
        return true;
    }
    // Valid only after EnterRows for this block and an EnterColumn that answered true; until then
    // there is no byte to read. The row counts from the start of the block.
    bool Counts(int row) const { return m_rows[row] != NO_ROW && (m_bytes[m_rows[row]] & m_bit) != 0; }

private:
    const PairInstance& m_instance;
    int32_t m_stride;
    int32_t m_rows[ROW_BLOCK] = {};
    const uint8_t* m_bytes = nullptr;
    uint8_t m_bit = 0;
};

// The tests divide by each scale, so a zero in either instance has to be turned away first.
bool AnyScaleZero(float a, float b, float c, float d) { return a == 0 || b == 0 || c == 0 || d == 0; }

// One instance of a pair in the compatibility form.
struct CompatInstance {
    const CSprite& sprite;
    const uint8_t* mask;
    float x, y, xscale, yscale;
    Rotation rotation;

    // An angle within the epsilon becomes exactly 0, so an almost unrotated instance is not tilted
    // when its partner forces the rotated form.
    CompatInstance(const CSprite& owner, int frame, float px, float py, float sx, float sy, float angle)
        : sprite(owner), mask(owner.GetMask(frame)), x(px), y(py), xscale(sx), yscale(sy),
          rotation(Rotated(angle) ? angle : 0.0f)
    {
        // A mirrored instance moves back by one pixel. At position 100, scale -1 and origin 0,
        // frame column 0 then falls on room pixel 99 and column 1 on 98, so the image lies wholly
        // to the left of the position.
        if (sx < 0)
            x -= 1;
        if (sy < 0)
            y -= 1;
    }
    bool CountsScaled(int px, int py) const
    {
        // Cutting toward zero makes a position between -1 and 0 count as column 0: -0.5 becomes -0
        // and passes the range test in BitAt. A floor here would change which edge pixels hit.
        const float u = std::trunc((static_cast<float>(px) - x) / xscale + static_cast<float>(sprite.xOrigin));
        const float v = std::trunc((static_cast<float>(py) - y) / yscale + static_cast<float>(sprite.yOrigin));
        return BitAt(sprite, mask, u, v);
    }
    // Unlike CountsScaled this does not cut before the range test, so -0.5 lies outside the frame.
    // At angle 0 the two can therefore differ along the left and top edges.
    bool CountsRotated(int px, int py) const
    {
        const float dx = static_cast<float>(px) - x;
        const float dy = static_cast<float>(py) - y;
        const float u = (dy * rotation.s + dx * rotation.c) / xscale + static_cast<float>(sprite.xOrigin);
        const float v = (dy * rotation.c - dx * rotation.s) / yscale + static_cast<float>(sprite.yOrigin);
        return BitAt(sprite, mask, u, v);
    }
};

// Accepts scales within the epsilon of 1. A mirrored scale of -1 does not qualify and takes the
// scaled form.
bool UnitScale(float scale)
{
    const auto low = static_cast<float>(1.0 - g_CompareEpsilon);
    const auto high = static_cast<float>(1.0 + g_CompareEpsilon);
    return scale >= low && scale <= high;
}

// The transform of an instance for the shape tests, at whole-pixel positions.
struct ShapeInstance {
    const CSprite& sprite;
    const uint8_t* mask;
    // Whole-pixel positions, unlike the float positions of the pair tests; the half-pixel shift
    // that samples a pixel at its centre is added where the room point is mapped.
    int x, y;
    float xscale, yscale;
    bool unrotated;
    Rotation rotation;

    // The unrotated form needs both scales to be exactly 1 and an angle below the limit. Anything
    // else, a plain scale included, has to go through HitRotated.
    ShapeInstance(const CSprite& owner, int frame, int px, int py, float sx, float sy, float angle)
        : sprite(owner), mask(owner.GetMask(frame)), x(px), y(py), xscale(sx), yscale(sy),
          unrotated(sx == 1 && sy == 1 && std::fabs(angle) < SHAPE_ANGLE_LIMIT), rotation(angle)
    {
    }
    // The rotated form at a room point.
    bool HitRotated(float px, float py) const
    {
        // Subtracting x - 0.5 samples the centre of the room pixel: with x 10, scale 1 and origin
        // 0, pixel 12 gives 2.5 and so column 2. The floor sends -0.2 to -1, outside the frame,
        // where a cut toward zero would make it column 0.
        const float dx = px - (static_cast<float>(x) - 0.5f);
        const float dy = py - (static_cast<float>(y) - 0.5f);
        const float u = std::floor((dy * rotation.s + dx * rotation.c) / xscale + static_cast<float>(sprite.xOrigin));
        const float v = std::floor((dy * rotation.c - dx * rotation.s) / yscale + static_cast<float>(sprite.yOrigin));
        return BitAt(sprite, mask, u, v);
    }
    // Frame pixel (u, v) of the unrotated form.
    bool HitFrame(int u, int v) const
    {
        return u >= 0 && v >= 0 && u < sprite.width && v < sprite.height
            && CSprite::MaskBitSet(u, v, mask, sprite.width);
    }
};

// Whole room pixels over the intersection of two rectangles, the column outer.
template <typename Visit>
bool AnyPixel(const float box[4], const float area[4], Visit visit)
{
    // Both ends are inclusive once cut to whole pixels: an overlap from 3.9 to 6.2 visits 3, 4, 5
    // and 6. Rectangles that do not meet leave the end before the start, so nothing is visited and
    // the answer is false.
    const int left = TruncPixel(std::max(box[0], area[0]));
    const int right = TruncPixel(std::min(box[2], area[2]));
    const int top = TruncPixel(std::max(box[1], area[1]));
    const int bottom = TruncPixel(std::min(box[3], area[3]));
    for (int i = left; i <= right; ++i) {
        for (int j = top; j <= bottom; ++j) {
            if (visit(i, j))
                return true;
        }
    }
    return false;
}

}  // namespace

// Samples the centre of each room pixel in the overlap of the two boxes and answers true at the
// first one that counts in both sprites. The boxes only bound the search; each instance still
// checks its own usable area.
bool CSprite::PreciseCollision(int frameA, const float boxA[4], float xA, float yA, float xscaleA, float yscaleA,
    float angleA, const CSprite* spriteB, int frameB, const float boxB[4], float xB, float yB, float xscaleB,
    float yscaleB, float angleB) const
{
    if (spriteB == nullptr || AnyScaleZero(xscaleA, yscaleA, xscaleB, yscaleB))
        return false;
    // An overlap from 10.3 to 13.2 gives x0 = 10.5 and x1 = 14, so the centres 10.5, 11.5, 12.5
    // and 13.5 are sampled. Pixels that are only partly covered are included.
    const float x0 = std::floor(std::max(boxA[0], boxB[0])) + 0.5f;
    const float y0 = std::floor(std::max(boxA[1], boxB[1])) + 0.5f;
    const float x1 = std::ceil(std::min(boxA[2], boxB[2]));
    const float y1 = std::ceil(std::min(boxA[3], boxB[3]));
    // Negated so that a NaN extent also answers false. The limit bounds the loops and keeps the
    // row count below within int.
    if (!(x1 - x0 < LOOP_LIMIT && y1 - y0 < LOOP_LIMIT))
        return false;
    const PairInstance a(*this, frameA, xA, yA, xscaleA, yscaleA, angleA);
    const PairInstance b(*spriteB, frameB, xB, yB, xscaleB, yscaleB, angleB);
    // One rotated instance is enough to take both through this form: along a room column its mask
    // column changes with every row, so nothing can be kept per column.
    if (a.rotated || b.rotated) {
        for (float x = x0; x < x1; x += 1) {
            for (float y = y0; y < y1; y += 1) {
                if (a.CountsAt(x, y) && b.CountsAt(x, y))
                    return true;
            }
        }
        return false;
    }
    // Unrotated: a column outside either usable area is skipped whole, and rows are only checked in
    // an instance with a mask. Blocks of rows keep the work per pixel to two lookups.
    PairColumns columnsA(a), columnsB(b);
    for (float firstY = y0; firstY < y1; firstY += ROW_BLOCK) {
        // The last block is shorter. With y0 0.5 and y1 200 the first block has 128 rows, the
        // second starts at 128.5 and has ceil(71.5) = 72, ending at 199.5.
        const int count = std::min(ROW_BLOCK, static_cast<int>(std::ceil(y1 - firstY)));
        // Both row tables are filled before any column is entered and stay valid for all columns
        // of the block.
        columnsA.EnterRows(firstY, count);
        columnsB.EnterRows(firstY, count);
        for (float x = x0; x < x1; x += 1) {
            // If the first column is refused the second is not entered and still holds its old
            // byte; that does no harm, because the rows are skipped as well.
            if (!columnsA.EnterColumn(a.U(x)) || !columnsB.EnterColumn(b.U(x)))
                continue;
            for (int row = 0; row < count; ++row) {
                if (columnsA.Counts(row) && columnsB.Counts(row))
                    return true;
            }
        }
    }
    return false;
}

// Picks one of three ways to map a pixel: whole-number offsets, scaled positions cut toward zero,
// or rotated positions. They treat edge pixels differently, so the conditions that choose between
// them are part of the result and not only a matter of speed.
bool CSprite::PreciseCollisionCompat(int frameA, const float boxA[4], float xA, float yA, float xscaleA, float yscaleA,
    float angleA, const CSprite* spriteB, int frameB, const float boxB[4], float xB, float yB, float xscaleB,
    float yscaleB, float angleB) const
{
    if (spriteB == nullptr || frameCount <= 0 || spriteB->frameCount <= 0
        || AnyScaleZero(xscaleA, yscaleA, xscaleB, yscaleB))
        return false;
    // Already the intersection of both boxes, which is why it is handed to AnyPixel as both of its
    // rectangles below.
    const float overlap[4] = {
        std::max(boxA[0], boxB[0]), std::max(boxA[1], boxB[1]), std::min(boxA[2], boxB[2]), std::min(boxA[3], boxB[3])};
    const bool unit = UnitScale(xscaleA) && UnitScale(yscaleA) && UnitScale(xscaleB) && UnitScale(yscaleB);
    const bool rotated = Rotated(angleA) || Rotated(angleB);
    if (unit && !rotated) {
        // Whole pixels throughout: positions rounded half to even.
        const CSprite& b = *spriteB;
        // One offset takes a room pixel to a frame column: with xA 10.5, rounded to 10, and origin
        // 4 it is -6, so room pixel 10 reads column 4.
        const int offsetAX = xOrigin - static_cast<int>(std::lrint(xA));
        const int offsetAY = yOrigin - static_cast<int>(std::lrint(yA));
        const int offsetBX = b.xOrigin - static_cast<int>(std::lrint(xB));
        const int offsetBY = b.yOrigin - static_cast<int>(std::lrint(yB));
        const uint8_t* maskA = GetMask(frameA);
        const uint8_t* maskB = b.GetMask(frameB);
        const auto counts = [](const CSprite& sprite, const uint8_t* mask, int u, int v) {
            return u >= 0 && v >= 0 && u < sprite.width && v < sprite.height && MaskBitSet(u, v, mask, sprite.width);
        };
        return AnyPixel(overlap, overlap, [&](int x, int y) {
            return counts(*this, maskA, x + offsetAX, y + offsetAY) && counts(b, maskB, x + offsetBX, y + offsetBY);
        });
    }
    const CompatInstance a(*this, frameA, xA, yA, xscaleA, yscaleA, angleA);
    const CompatInstance b(*spriteB, frameB, xB, yB, xscaleB, yscaleB, angleB);
    if (!rotated)
        return AnyPixel(overlap, overlap, [&](int x, int y) { return a.CountsScaled(x, y) && b.CountsScaled(x, y); });
    // Both instances take this form even if only one is turned, so the unrotated one is not cut
    // toward zero either.
    return AnyPixel(overlap, overlap, [&](int x, int y) { return a.CountsRotated(x, y) && b.CountsRotated(x, y); });
}

// Maps the single room pixel back into the frame and reads its mask bit. No box is needed: a point
// off the sprite falls outside the frame and answers false.
bool CSprite::CollidePoint(int frame, int x, int y, float xscale, float yscale, float angle, int px, int py) const
{
    if (frameCount <= 0 || xscale == 0 || yscale == 0)
        return false;
    const ShapeInstance instance(*this, frame, x, y, xscale, yscale, angle);
    if (std::fabs(angle) >= SHAPE_ANGLE_LIMIT)
        return instance.HitRotated(static_cast<float>(px), static_cast<float>(py));
    // The mapping of HitRotated without its rotation terms. With x 10, scale 2 and origin 0, point
    // 13 gives 3.5 / 2 = 1.75 and so column 1.
    const float dx = static_cast<float>(px) - (static_cast<float>(x) - 0.5f);
    const float dy = static_cast<float>(py) - (static_cast<float>(y) - 0.5f);
    const float u = std::floor(dx / xscale + static_cast<float>(xOrigin));
    const float v = std::floor(dy / yscale + static_cast<float>(yOrigin));
    const bool inFrame = u >= 0 && v >= 0 && u < static_cast<float>(width) && v < static_cast<float>(height);
    return inFrame && MaskBitSet(static_cast<int>(u), static_cast<int>(v), instance.mask, width);
}

bool CSprite::CollideRectangle(
    int frame, const float box[4], int x, int y, float xscale, float yscale, float angle, const float rect[4]) const
{
    const ShapeInstance instance(*this, frame, x, y, xscale, yscale, angle);
    // A sprite without a mask is solid throughout its box, so the answer is true without looking
    // at box or rect; that they meet is left to the caller. This comes before the frame and scale
    // checks, so a zero scale does not change it.
    if (instance.mask == nullptr)
        return true;
    if (frameCount <= 0 || xscale == 0 || yscale == 0)
        return false;
    if (instance.unrotated) {
        // Origin, position and half pixel are folded into one shift. With x 10 and origin 4 it is
        // -5.5, so room pixel 12 gives 6.5 and column 6.
        const float shiftX = static_cast<float>(xOrigin) - (static_cast<float>(x) - 0.5f);
        const float shiftY = static_cast<float>(yOrigin) - (static_cast<float>(y) - 0.5f);
        return AnyPixel(box, rect, [&](int i, int j) {
            return instance.HitFrame(
                static_cast<int>(static_cast<float>(i) + shiftX), static_cast<int>(static_cast<float>(j) + shiftY));
        });
    }
    return AnyPixel(
        box, rect, [&](int i, int j) { return instance.HitRotated(static_cast<float>(i), static_cast<float>(j)); });
}

bool CSprite::CollideEllipse(
    int frame, const float box[4], int x, int y, float xscale, float yscale, float angle, const float ellipse[4]) const
{
    const ShapeInstance instance(*this, frame, x, y, xscale, yscale, angle);
    if (instance.mask == nullptr)
        return true;
    if (frameCount <= 0 || xscale == 0 || yscale == 0)
        return false;
    // Centre and half-extents of the ellipse, whose four values are its bounding rectangle: 0, 0,
    // 10, 20 gives centre (5, 10) and radii 5 and 10.
    const float cx = (ellipse[0] + ellipse[2]) / 2;
    const float rx = (ellipse[2] - ellipse[0]) / 2;
    const float cy = (ellipse[1] + ellipse[3]) / 2;
    const float ry = (ellipse[3] - ellipse[1]) / 2;
    return AnyPixel(box, ellipse, [&](int i, int j) {
        const float du = (static_cast<float>(i) - cx) / rx;
        const float dv = (static_cast<float>(j) - cy) / ry;
        // In units of the radii the ellipse is a circle of radius 1. With the values above, pixel
        // (9, 10) gives 0.64 and is inside, while (9, 18) gives 0.64 + 0.64 = 1.28 and is not. The
        // negated test also drops the NaN that a zero radius yields at the centre.
        if (!(du * du + dv * dv <= 1))
            return false;
        // Position and pixel are both whole numbers here, so the column follows exactly without
        // the half-pixel shift.
        if (instance.unrotated)
            return instance.HitFrame(i - x + xOrigin, j - y + yOrigin);
        return instance.HitRotated(static_cast<float>(i), static_cast<float>(j));
    });
}

bool CSprite::CollideLine(int frame, const float box[4], int x, int y, float xscale, float yscale, float angle, int x1,
    int y1, int x2, int y2) const
{
    const ShapeInstance instance(*this, frame, x, y, xscale, yscale, angle);
    if (instance.mask == nullptr)
        return true;
    if (frameCount <= 0 || xscale == 0 || yscale == 0)
        return false;
    if (x1 == x2 || y1 == y2) {
        const float rect[4] = {static_cast<float>(x1), static_cast<float>(std::min(y1, y2)), static_cast<float>(x2),
            static_cast<float>(std::max(y1, y2))};
        return CollideRectangle(frame, box, x, y, xscale, yscale, angle, rect);
    }
    // Walk the line along its longer axis, one room pixel per step, inside the box.
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (steep) {
        // The ends are ordered by y so that the loop can count upward; each x stays with its own
        // end, so the slope keeps its sign.
        const bool upward = y1 <= y2;
        const float yLow = static_cast<float>(upward ? y1 : y2), yHigh = static_cast<float>(upward ? y2 : y1);
        const float xLow = static_cast<float>(upward ? x1 : x2), xHigh = static_cast<float>(upward ? x2 : x1);
        const int first = TruncPixel(std::max(box[1], yLow));
        const int last = TruncPixel(std::min(box[3], yHigh));
        for (int j = first; j <= last; ++j) {
            // Interpolates between the ends: from (0, 0) to (4, 8), row 6 gives x = 6 * 4 / 8 = 3.
            const float lineX = (static_cast<float>(j) - yLow) * (xHigh - xLow) / (yHigh - yLow) + xLow;
            // The crossing point is fractional, so even an unrotated instance goes through
            // HitRotated. The walk is limited to the box in y only; a lineX beside the sprite
            // falls outside the frame and does not hit.
            if (instance.HitRotated(lineX, static_cast<float>(j)))
                return true;
        }
        return false;
    }
    // The same walk with the axes exchanged. A line at exactly 45 degrees comes here, because
    // steep asks for a strictly larger extent in y.
    const bool rightward = x1 <= x2;
    const float xLeft = static_cast<float>(rightward ? x1 : x2), xRight = static_cast<float>(rightward ? x2 : x1);
    const float yLeft = static_cast<float>(rightward ? y1 : y2), yRight = static_cast<float>(rightward ? y2 : y1);
    const int first = TruncPixel(std::max(box[0], xLeft));
    const int last = TruncPixel(std::min(box[2], xRight));
    for (int i = first; i <= last; ++i) {
        // The left end is the start of the interpolation even when the box begins further right,
        // so cutting the walk to the box does not shift the line.
        const float lineY = (static_cast<float>(i) - xLeft) * (yRight - yLeft) / (xRight - xLeft) + yLeft;
        if (instance.HitRotated(static_cast<float>(i), lineY))
            return true;
    }
    return false;
}
