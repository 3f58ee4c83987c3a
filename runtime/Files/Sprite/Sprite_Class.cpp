/*
 * Keeps a sprite's record consistent: it releases what the sprite holds, derives the cull radius,
 * box, masks, textures and page entries from the frames, and copies or combines sprites. The frame
 * bitmaps are the source for run-time sprites, so code that changes them rebuilds textures first
 * and entries second, because an entry stores its frame's texture number. Sprites that draw from
 * game-data entries are left out of those rebuilds. Releasing runs through one routine shared by
 * Clear and the destructor.
 */
#include "Files/Sprite/Sprite_Class.h"

#include <algorithm>
#include <cmath>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureBitmap.h"
#include "Files/Base/GC.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sequence/Sequence_SpriteFrames.h"
#include "Files/Sprite/Sprite_Vector.h"

CSprite::CSprite() = default;

CSprite::~CSprite() { ReleaseOwned(); }

// Leaves each container empty and each pointer it handles detached, so a second run finds nothing
// to free. Plain values such as size and origin are left to Clear.
void CSprite::ReleaseOwned()
{
    // Handles a script holds of these entries must find nothing once they are gone.
    for (const TPAGEntry& entry : ownedEntries)
        GR_TPAGEntry_Forget(&entry);
    // These pointers may lead into ownedEntries, so they go before the storage they point at.
    entries.clear();
    ownedEntries.clear();
    entriesOwned = false;
    bitmaps.clear();
    // The texture numbers must still be in textureIds here; clearing the list first would lose the
    // only record of what to free.
    FreeTextures();
    textureIds.clear();
    FreeMasks();
    SetNineSlice(nullptr);
    skeleton.reset();
    SetSequence(nullptr);
    vector.reset();
}

void CSprite::SetSequence(CSequence* own)
{
    // Replacing the wrapper first means the old one is destroyed while the sequence it was made
    // for still exists.
    ownSequence.reset(own != nullptr ? new SpriteOwnSequence(own) : nullptr);
    if (sequence != nullptr) {
        // Needs the old sequence alive, so it comes before the release. With the collector on,
        // release only drops the root and the collector decides when the object goes.
        Sequence_ForgetSpriteMessagesOf(*sequence);
        if (g_GCEnabled)
            GC_RemoveRoot(sequence);
        else
            delete sequence;
    }
    sequence = own;
    if (own != nullptr && g_GCEnabled)
        GC_AddRoot(own);
}

bool CSprite::NineSliceEnabled() const
{
    return type == SPRITE_TYPE_BITMAP && nineSlice != nullptr && nineSlice->enabled;
}

void CSprite::Clear()
{
    ReleaseOwned();
    frameCount = 0;
    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    width = height = 1;
    xOrigin = yOrigin = 0;
    transparent = preload = precise = true;
    smooth = false;
    bboxMode = 0;
    name = nullptr;
    index = 0;
    type = SPRITE_TYPE_BITMAP;
    hasSequence = false;
    sequenceOffset = 0;
}

// The radius is the distance from the origin to the farthest corner, rounded up. For a 64 by 48
// sprite with origin (0, 0), the far corner gives 4096 + 2304 = 6400, so 80; with origin (32, 24)
// every corner gives 1600, so 40.
void CSprite::ComputeCullRadius()
{
    // 32-bit integer arithmetic that wraps, as the radius has always been computed; a wrapped sum of
    // squares is negative and counts for nothing.
    const auto wrap = [](int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
    const int32_t xs[2] = {xOrigin, wrap(int64_t{width} - xOrigin)};
    const int32_t ys[2] = {yOrigin, wrap(int64_t{height} - yOrigin)};
    int32_t radius = 0;
    for (const int32_t x : xs) {
        for (const int32_t y : ys) {
            const int32_t squares = wrap(int64_t{wrap(int64_t{x} * x)} + wrap(int64_t{y} * y));
            radius = std::max(radius, Real_ToInt32(std::ceil(std::sqrt(static_cast<float>(squares)))));
        }
    }
    cullRadius = radius;
}

// The cull radius is refreshed in every mode, but a manual box is never touched. Right and bottom
// are inclusive, hence width - 1 and height - 1. In automatic mode the scan of the bitmaps has the
// last word, and the values set before it stay only when no bitmap can be had.
void CSprite::ComputeBoundingBox()
{
    ComputeCullRadius();
    if (bboxMode == 2)
        return;
    if (!transparent || bboxMode == 1) {
        bboxLeft = bboxTop = 0;
        bboxRight = static_cast<float>(width - 1);
        bboxBottom = static_cast<float>(height - 1);
    }
    if (frameCount == 0)
        bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    if (type == SPRITE_TYPE_VECTOR) {
        if (vector != nullptr && vector->hasTimeline) {
            bboxLeft = vector->left;
            bboxRight = vector->right;
            bboxTop = vector->top;
            bboxBottom = vector->bottom;
        }
        return;
    }
    if (bboxMode != 0)
        return;
    // Remembers whether the pixels were read back just for this scan, so that they can be dropped
    // afterwards and the sprite does not keep them.
    const bool madeHere = bitmaps.empty();
    if (madeHere)
        GenerateBitmapData();
    if (bitmaps.empty())
        return;
    // Starts inside out so that the first frame's bounds replace it. At 16 by 16 it is {15, 15, 0,
    // 0}; frames with bounds {3, 4, 10, 12} and {5, 2, 12, 9} give {3, 2, 12, 12}.
    float box[4] = {static_cast<float>(width - 1), static_cast<float>(height - 1), 0, 0};
    for (const std::unique_ptr<CBitmap32>& bitmap : bitmaps) {
        float* bounds = bitmap->GetOpaqueBounds();
        box[0] = std::min(box[0], bounds[0]);
        box[1] = std::min(box[1], bounds[1]);
        box[2] = std::max(box[2], bounds[2]);
        box[3] = std::max(box[3], bounds[3]);
        // GetOpaqueBounds hands over an allocated array, which is freed here for each frame.
        MEM_FREE(bounds);
    }
    bboxLeft = box[0];
    bboxTop = box[1];
    bboxRight = box[2];
    bboxBottom = box[3];
    if (madeHere)
        bitmaps.clear();
}

void CSprite::FreeMasks() { masks.clear(); }

void CSprite::CreateMasks()
{
    FreeMasks();
    // Sprites turned away here end with no built masks, since the old ones are already freed.
    if (!precise || !transparent || frameCount <= 0 || type != SPRITE_TYPE_BITMAP || UsesGameDataEntries())
        return;
    masks.resize(static_cast<size_t>(frameCount));
    for (size_t frame = 0; frame < masks.size(); ++frame)
        BuildMask(nullptr, masks[frame], frame < bitmaps.size() ? bitmaps[frame].get() : nullptr, 0);
}

// The caller keeps x and y inside the mask, as no range is checked. With width 10 a row takes (10
// + 7) >> 3 = 2 bytes, so pixel (9, 1) is in byte 1 * 2 + 1 = 3 under bit 0x80 >> 1 = 0x40.
bool CSprite::MaskBitSet(int x, int y, const uint8_t* mask, int width)
{
    if (mask == nullptr)
        return true;
    const int stride = (width + 7) >> 3;
    return (mask[static_cast<size_t>(y) * stride + (x >> 3)] & (0x80 >> (x & 7))) != 0;
}

void CSprite::FreeTextures()
{
    for (int32_t& texture : textureIds) {
        if (texture != -1)
            GR_Texture_Free(texture);
        // Marking the slot as empty keeps a later call from freeing the same texture twice.
        texture = -1;
    }
}

void CSprite::CreateTextures()
{
    FreeTextures();
    if (UsesGameDataEntries())
        return;
    // Sized by frameCount, which must therefore be up to date; a frame without a bitmap keeps -1.
    textureIds.assign(static_cast<size_t>(std::max(frameCount, 0)), -1);
    for (size_t frame = 0; frame < textureIds.size() && frame < bitmaps.size(); ++frame)
        textureIds[frame] = GR_Texture_Create_From_Bitmap(bitmaps[frame].get());
}

void CSprite::CreateEntries()
{
    if (UsesGameDataEntries())
        return;
    // Script handles to the old entries are dropped while the entries' addresses are still valid.
    for (const TPAGEntry& entry : ownedEntries)
        GR_TPAGEntry_Forget(&entry);
    ownedEntries.clear();
    for (size_t frame = 0; frame < bitmaps.size(); ++frame) {
        const CBitmap32& bitmap = *bitmaps[frame];
        const auto w = static_cast<int16_t>(bitmap.GetWidth());
        const auto h = static_cast<int16_t>(bitmap.GetHeight());
        const int32_t texture = frame < textureIds.size() ? textureIds[frame] : -1;
        // The entry covers the whole bitmap with no offset. A missing texture survives the
        // narrowing: -1 & 0xFFFF is 0xFFFF, which as int16_t is -1 again.
        ownedEntries.push_back({0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(texture & 0xFFFF)});
    }
    entries.clear();
    // Addresses are taken only after the last push_back, because growth moves the elements.
    // Anything that resizes ownedEntries later must rebuild this list too.
    for (TPAGEntry& entry : ownedEntries)
        entries.push_back(&entry);
    entriesOwned = true;
}

// ---- Copies ----

void CSprite::Assign(const CSprite& source)
{
    if (source.type != SPRITE_TYPE_BITMAP)
        return;
    const char* keptName = name;
    const int32_t keptIndex = index;
    Clear();
    name = keptName;
    index = keptIndex;
    width = source.width;
    height = source.height;
    bboxLeft = source.bboxLeft;
    bboxTop = source.bboxTop;
    bboxRight = source.bboxRight;
    bboxBottom = source.bboxBottom;
    transparent = source.transparent;
    smooth = source.smooth;
    preload = source.preload;
    bboxMode = source.bboxMode;
    precise = source.precise;
    xOrigin = source.xOrigin;
    yOrigin = source.yOrigin;
    frameCount = source.frameCount;
    cullRadius = source.cullRadius;
    // Clear has set entriesOwned to false, so filling entries makes this a game-data sprite, and
    // the texture and entry steps below then build nothing for it.
    if (source.UsesGameDataEntries())
        entries = source.entries;
    for (const std::unique_ptr<CBitmap32>& bitmap : source.bitmaps)
        bitmaps.emplace_back(CBitmap32::CreateCopy(*bitmap));
    CreateTextures();
    CreateEntries();
    CreateMasks();
    // The settings are copied so that each sprite has its own object to attach and release.
    if (source.nineSlice != nullptr)
        SetNineSlice(source.nineSlice->Copy());
}

void CSprite::Merge(const CSprite& source)
{
    if (frameCount == 0) {
        width = source.width;
        height = source.height;
    }
    if (bitmaps.empty()) {
        Error_Raise("sprite_merge() requires the destination sprite to have been duplicated");
        return;
    }
    if (source.bitmaps.empty()) {
        Error_Raise("sprite_merge() requires the source sprite to have been duplicated");
        return;
    }
    for (const std::unique_ptr<CBitmap32>& bitmap : source.bitmaps) {
        bitmaps.emplace_back(CBitmap32::CreateCopy(*bitmap));
        bitmaps.back()->Resize(width, height);
    }
    // Must precede CreateTextures, which sizes its list by this count: 3 frames merged with 2 give
    // 5 textures, all created afresh.
    frameCount = static_cast<int32_t>(bitmaps.size());
    CreateTextures();
    CreateEntries();
    ComputeBoundingBox();
    CreateMasks();
}

void CSprite::SetAlphaFromSprite(const CSprite& source)
{
    // Also keeps the divisor of the modulo below from being zero.
    if (source.frameCount <= 0)
        return;
    if (UsesGameDataEntries()) {
        Error_Raise("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated");
        return;
    }
    if (source.UsesGameDataEntries()) {
        Error_Raise("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated");
        return;
    }
    for (size_t frame = 0; frame < bitmaps.size(); ++frame) {
        // Source frames repeat when there are fewer of them: 5 frames against 2 use 0, 1, 0, 1, 0.
        const size_t from = frame % static_cast<size_t>(source.frameCount);
        if (from < source.bitmaps.size())
            bitmaps[frame]->ClampAlphaToMask(source.bitmaps[from].get());
    }
    // The textures still hold the old alpha, so they are made again, and the entries after them to
    // pick up the new numbers.
    CreateTextures();
    CreateEntries();
}
