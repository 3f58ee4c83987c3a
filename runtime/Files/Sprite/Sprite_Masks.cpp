// Collision masks and bounding boxes: how a script redefines them, how a frame's mask is found and how
// the box is scaled for an instance.

#include <algorithm>
#include <cmath>
#include <limits>

#include "Files/Option/Option_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_NineSlice.h"

namespace {

// Mask kinds, as SetCollisionMask receives them in kind; the box modes are a separate set of
// numbers, passed in mode. A rectangle gets no mask at all, while a kind outside these four gets a
// mask with every bit clear.
constexpr int MASK_PRECISE = 0;
constexpr int MASK_RECTANGLE = 1;
constexpr int MASK_ELLIPSE = 2;
constexpr int MASK_DIAMOND = 3;

// Limits an inclusive box edge to 0..size-1 and keeps fractions: for size 32, -5 gives 0, 100
// gives 31 and 2.5 stays 2.5.
float ClampToSize(float value, int size) { return value < 0 ? 0.0f : std::min(static_cast<float>(size - 1), value); }

// The % operator keeps the sign of the dividend, so a negative frame needs the correction: -1 % 3
// is -1, which becomes 2. The count must be above zero; GetMask checks that before calling.
int PositiveModulo(int value, int count)
{
    const int remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

// Crops an owned page entry to the frame's pixels with a non-zero alpha. The offsets count from the
// uncropped frame, so cropping again gives the same entry.
void CropEntry(TPAGEntry& entry, const CBitmap32& frame)
{
    // The limits start inverted, so the first visible pixel sets all four, and maxX still at -1
    // after the scan means that there was none.
    int minX = frame.GetWidth(), minY = frame.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < frame.GetHeight(); ++y) {
        const uint32_t* row = frame.GetPixels() + static_cast<size_t>(y) * frame.GetWidth();
        for (int x = 0; x < frame.GetWidth(); ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // A fully transparent frame gets a 1x1 target at (0, 0) instead of an empty or negative size;
    // its source rectangle is left as it was.
    if (maxX < 0) {
        entry.targetX = entry.targetY = 0;
        entry.targetWidth = entry.targetHeight = 1;
        return;
    }
    // Source and target get the same corner because both count from the uncropped frame. The
    // limits are inclusive, hence the + 1: pixels 3..6 by 2..9 give corner (3, 2) and size 4x8.
    entry.x = static_cast<int16_t>(minX);
    entry.y = static_cast<int16_t>(minY);
    entry.width = entry.targetWidth = static_cast<int16_t>(maxX - minX + 1);
    entry.height = entry.targetHeight = static_cast<int16_t>(maxY - minY + 1);
    entry.targetX = static_cast<int16_t>(minX);
    entry.targetY = static_cast<int16_t>(minY);
}

bool CollisionCompatibility() { return Options_State().game.Has(OPTION_COLLISION_BOX_RULE); }

// Two box edges on one axis of a nine-slice sprite, moved so that the borders keep their size while the
// centre stretches to the scaled size, then limited to it.
void NineSliceRemap(const CNineSliceData& slices, int32_t size, float scale, float low, float high, bool across,
    float* outLow, float* outHigh)
{
    const auto first = static_cast<float>(across ? slices.left : slices.top);
    const auto last = static_cast<float>(across ? slices.right : slices.bottom);
    const float scaled = static_cast<float>(size) * scale;
    // With size 32, borders of 8 and scale 2, the scaled size is 64 and the centre stretches to
    // 48. If both borders don't fit, stretch stays 0 and the centre collapses; if even the first
    // doesn't fit, border shrinks to the scaled size.
    float border = first;
    float stretch = 0;
    if (first > scaled)
        border = scaled;
    else if (first + last <= scaled)
        stretch = scaled - (first + last);
    const float farStart = static_cast<float>(size) - last;
    const float centre = farStart - first;
    const auto remap = [&](float edge) {
        if (edge <= first)
            return edge;
        // An edge in the last border keeps its distance from that border's start. In the example
        // above, edge 32 gives 32 - 24 + 48 + 8 = 64, while the centre edge 16 gives 8 / 16 * 48 +
        // 8 = 32.
        if (edge >= farStart)
            return edge - farStart + stretch + border;
        return centre != 0 ? (edge - first) / centre * stretch + border : border;
    };
    *outLow = std::min(remap(low), scaled);
    *outHigh = std::min(remap(high), scaled);
}

}  // namespace

// The order matters: the old masks go first, even for a game-data sprite, which then keeps its box
// and mode. The box is set before the masks because the ellipse and the diamond are shaped from
// it. A mode other than 0, 1 or 2 is stored but leaves the edges alone.
void CSprite::SetCollisionMask(bool separate, int mode, const float rect[4], int kind, uint32_t alphaThreshold)
{
    if (type != SPRITE_TYPE_BITMAP)
        return;
    FreeMasks();
    if (UsesGameDataEntries())
        return;
    bboxMode = mode;
    if (mode == 1) {
        bboxLeft = bboxTop = 0;
        bboxRight = static_cast<float>(width - 1);
        bboxBottom = static_cast<float>(height - 1);
    } else if (mode == 2) {
        bboxLeft = ClampToSize(rect[0], width);
        bboxTop = ClampToSize(rect[1], height);
        bboxRight = ClampToSize(rect[2], width);
        bboxBottom = ClampToSize(rect[3], height);
    } else if (mode == 0) {
        constexpr float LARGEST = std::numeric_limits<float>::max();
        float box[4] = {LARGEST, LARGEST, -LARGEST, -LARGEST};
        for (size_t frame = 0; frame < bitmaps.size(); ++frame) {
            const CBitmap32& bitmap = *bitmaps[frame];
            for (int y = 0; y < bitmap.GetHeight(); ++y) {
                const uint32_t* row = bitmap.GetPixels() + static_cast<size_t>(y) * bitmap.GetWidth();
                for (int x = 0; x < bitmap.GetWidth(); ++x) {
                    // The threshold is compared in the alpha byte's own position, so callers pass
                    // the tolerance shifted left by 24. The test is strict: 0x80 << 24 drops a
                    // pixel of alpha 0x80, and 0xFF << 24 drops them all.
                    if ((row[x] & 0xFF000000u) <= alphaThreshold)
                        continue;
                    box[0] = std::min(box[0], static_cast<float>(x));
                    box[1] = std::min(box[1], static_cast<float>(y));
                    box[2] = std::max(box[2], static_cast<float>(x));
                    box[3] = std::max(box[3], static_cast<float>(y));
                }
            }
            // The crop ignores the threshold and keeps every pixel with a non-zero alpha, so a
            // high tolerance shrinks the box but not the entry.
            if (entriesOwned && frame < ownedEntries.size())
                CropEntry(ownedEntries[frame], bitmap);
        }
        // No pixel of any frame passed the threshold; without this the box would keep the inverted
        // start values.
        if (box[0] == LARGEST)
            box[0] = box[1] = box[2] = box[3] = 0;
        bboxLeft = box[0];
        bboxTop = box[1];
        bboxRight = box[2];
        bboxBottom = box[3];
    }
    if (kind == MASK_RECTANGLE || frameCount <= 0)
        return;
    // Sized once before the loop, because later frames are built with a pointer to masks[0] that a
    // resize would invalidate.
    masks.resize(static_cast<size_t>(frameCount));
    for (size_t frame = 0; frame < masks.size(); ++frame) {
        const CBitmap32* bitmap = frame < bitmaps.size() ? bitmaps[frame].get() : nullptr;
        // When not separate, a later frame adds frame 0's bits only, so frame 2 holds frames 0 and
        // 2 but not 1. Frame 0 must therefore be built first.
        BuildMask(separate || frame == 0 ? nullptr : &masks[0], masks[frame], bitmap, kind);
    }
}

void CSprite::BuildMask(
    const std::vector<uint8_t>* unionSource, std::vector<uint8_t>& destination, const CBitmap32* frame, int kind) const
{
    // One bit per pixel, with each row rounded up to whole bytes: width 10 takes 2 bytes. GetMask
    // relies on the same row size.
    const int stride = (width + 7) >> 3;
    destination.assign(static_cast<size_t>(stride) * static_cast<size_t>(std::max(height, 0)), 0);
    const auto setBit = [&](int x, int y) {
        // The leftmost pixel is the highest bit: x = 10 goes to byte 1 of its row as 0x80 >> 2 =
        // 0x20.
        destination[static_cast<size_t>(y) * stride + (x >> 3)] |= static_cast<uint8_t>(0x80 >> (x & 7));
    };
    if (kind == MASK_PRECISE && frame != nullptr && frame->IsValid()) {
        // A page-resolution bitmap may be smaller than the sprite: its missing pixels stay clear.
        const int columns = std::min(width, frame->GetWidth());
        const int rows = std::min(height, frame->GetHeight());
        for (int y = 0; y < rows; ++y) {
            const uint32_t* row = frame->GetPixels() + static_cast<size_t>(y) * frame->GetWidth();
            for (int x = 0; x < columns; ++x) {
                if ((row[x] >> 24) != 0)
                    setBit(x, y);
            }
        }
    } else if (kind == MASK_ELLIPSE || kind == MASK_DIAMOND) {
        const float cx = (bboxLeft + bboxRight) * 0.5f;
        // The extra half reaches the outer side of the edge pixels. A box 0..31 has centre 15.5
        // and radius 16, so the ellipse takes pixel (0, 15) at about 0.94 but not the corner (0,
        // 0) at about 1.88.
        const auto rx = static_cast<float>(static_cast<double>(cx - bboxLeft) + 0.5);
        const float cy = (bboxTop + bboxBottom) * 0.5f;
        const auto ry = static_cast<float>(static_cast<double>(cy - bboxTop) + 0.5);
        // A box set by hand may reach past the frame; only the frame's own pixels are written.
        const auto left = static_cast<int>(std::clamp(bboxLeft, 0.0f, static_cast<float>(width)));
        // The lower limit is -1, not 0, so a box wholly left of the frame ends before it starts
        // and the loop writes nothing.
        const auto right = static_cast<int>(std::clamp(bboxRight, -1.0f, static_cast<float>(width - 1)));
        const auto top = static_cast<int>(std::clamp(bboxTop, 0.0f, static_cast<float>(height)));
        const auto bottom = static_cast<int>(std::clamp(bboxBottom, -1.0f, static_cast<float>(height - 1)));
        for (int y = top; rx > 0 && ry > 0 && y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const float du = (static_cast<float>(x) - cx) / rx;
                const float dv = (static_cast<float>(y) - cy) / ry;
                const bool inside = kind == MASK_ELLIPSE ? du * du + dv * dv < 1 : std::fabs(du) + std::fabs(dv) < 1;
                if (inside)
                    setBit(x, y);
            }
        }
    }
    if (unionSource != nullptr) {
        const size_t count = std::min(destination.size(), unionSource->size());
        for (size_t i = 0; i < count; ++i)
            destination[i] |= (*unionSource)[i];
    }
}

// The edges are taken unclamped and existing masks are not rebuilt, so a shape mask follows the
// new box only after another SetCollisionMask.
void CSprite::SetBoundingBox(const float rect[4])
{
    if (bboxMode != 2)
        return;
    bboxLeft = rect[0];
    bboxTop = rect[1];
    bboxRight = rect[2];
    bboxBottom = rect[3];
}

void CSprite::SetBoundingBoxMode(int mode)
{
    // The cast turns a negative mode into a huge number, so one comparison rejects both ends.
    // Setting the current mode again does not recompute the box.
    if (static_cast<unsigned>(mode) > 2 || mode == bboxMode)
        return;
    bboxMode = mode;
    ComputeBoundingBox();
}

// Masks built at run time win over the stored ones. A frame outside the range wraps, so with 3
// masks -1 finds mask 2 and 4 finds mask 1. The result points into the sprite's own storage, so
// don't hold it across a SetCollisionMask call.
const uint8_t* CSprite::GetMask(int frame) const
{
    if (!masks.empty())
        return masks[maskPerFrame ? PositiveModulo(frame, static_cast<int>(masks.size())) : 0].data();
    if (storedMasks == nullptr || storedMaskCount <= 0)
        return nullptr;
    const size_t size = static_cast<size_t>(height) * static_cast<size_t>((width + 7) >> 3);
    return storedMasks + (maskPerFrame ? static_cast<size_t>(PositiveModulo(frame, storedMaskCount)) * size : 0);
}

void CSprite::GetScaledBBox(float out[4], float xscale, float yscale) const
{
    const float c = CollisionCompatibility() ? 1.0f : 0.0f;
    const float ax = std::fabs(xscale);
    const float ay = std::fabs(yscale);
    // Right and bottom are inclusive pixels; adding 1 gives the outer edge, so that scaling covers
    // whole pixels.
    const float right1 = bboxRight + 1;
    const float bottom1 = bboxBottom + 1;
    if (!NineSliceEnabled()) {
        out[0] = (bboxLeft - static_cast<float>(xOrigin)) * ax;
        out[1] = (bboxTop - static_cast<float>(yOrigin)) * ay;
        out[2] = (right1 - static_cast<float>(xOrigin)) * ax;
        out[3] = (bottom1 - static_cast<float>(yOrigin)) * ay;
    } else {
        const bool wholeFrame = bboxLeft == 0 && bboxTop == 0
            && std::trunc(right1) == std::trunc(static_cast<float>(width) - 1 + c)
            && std::trunc(bottom1) == std::trunc(static_cast<float>(height) - 1 + c);
        if (wholeFrame) {
            out[0] = out[1] = 0;
            out[2] = right1 * ax;
            out[3] = bottom1 * ay;
        } else {
            NineSliceRemap(*nineSlice, width, ax, bboxLeft, right1, true, &out[0], &out[2]);
            NineSliceRemap(*nineSlice, height, ay, bboxTop, bottom1, false, &out[1], &out[3]);
        }
        // Both nine-slice branches measure from the frame's corner, so the scaled origin is taken
        // off afterwards.
        const float xShift = static_cast<float>(xOrigin) * ax;
        const float yShift = static_cast<float>(yOrigin) * ay;
        out[0] -= xShift;
        out[2] -= xShift;
        out[1] -= yShift;
        out[3] -= yShift;
    }
    if (xscale < 0) {
        out[0] = -out[0];
        out[2] = -out[2];
    }
    if (yscale < 0) {
        out[1] = -out[1];
        out[3] = -out[3];
    }
    // Mirroring turns the edges round, so they are put back in order before c is subtracted;
    // otherwise c would come off the wrong edge.
    if (out[0] > out[2])
        std::swap(out[0], out[2]);
    if (out[1] > out[3])
        std::swap(out[1], out[3]);
    out[2] -= c;
    out[3] -= c;
}
