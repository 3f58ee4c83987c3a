// Sprite frames from image data (files, downloads, decoded pixels) and back from texture pages.
// Decoders give red, green, blue, alpha bytes; frame bitmaps hold 0xAARRGGBB words, so the red and
// blue bytes change places on the way in.

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <memory>
#include <utility>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/Skeleton_LoadErrors.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureLoader.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/IO/Sandbox.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Value/Error.h"

namespace {

// Memory-manager blocks freed on scope exit.
struct Block {
    // Owns the block it points to, so the early returns in the functions below need no free of
    // their own. The data must come from the memory manager.
    void* data = nullptr;
    ~Block() { MEM_FREE(data); }
};

bool StartsWith(const void* data, int size, const char* magic, int length)
{
    // The size is compared first, so data shorter than the signature is never read past its end.
    return size >= length && std::memcmp(data, magic, static_cast<size_t>(length)) == 0;
}

using Decoder = uint8_t* (*)(const void* data, int size, int* width, int* height);

// Gives PNG_DecodePixels, which takes one more argument, the signature of Decoder so that
// LoadDecoded can call it like the others.
uint8_t* DecodePNG(const void* data, int size, int* width, int* height)
{
    return PNG_DecodePixels(data, size, width, height, 1);
}

// A CBitmap32 of the 32-bit words, kept as they are.
std::unique_ptr<CBitmap32> BitmapOfWords(const uint32_t* words, int width, int height)
{
    // The loader takes bytes, hence the cast; the words themselves are not reordered. The
    // intermediate TBitmap is freed when the function returns.
    const BitmapLoader loader(reinterpret_cast<const uint8_t*>(words), width, height);
    std::unique_ptr<TBitmap> image(loader.CreateBitmap(0));
    return std::unique_ptr<CBitmap32>(CBitmap32::CreateFromBitmap32(image.get(), false, false));
}

}  // namespace

// Replaces the sprite's frames with those cut from one image of 0xAARRGGBB words. The result is
// true whatever LoadStrip met, as LoadStrip reports trouble on the debug console and returns
// nothing.
bool CSprite::LoadFromPixels(const uint32_t* pixels, int imageWidth, int imageHeight, const SpriteImageOptions& options)
{
    {
        const BitmapLoader loader(reinterpret_cast<const uint8_t*>(pixels), imageWidth, imageHeight);
        LoadStrip(loader, options.removeback, options.smooth, options.frames, options.from32Bit);
    }
    // LoadStrip begins with Clear, so these settings are stored after it and not before.
    bboxMode = 0;
    preload = true;
    precise = options.precise;
    xOrigin = options.xOrigin;
    yOrigin = options.yOrigin;
    // AddFromPixels runs the same four steps in the same order: textures, entries, bounding box,
    // masks. Keep the two alike.
    CreateTextures();
    CreateEntries();
    ComputeBoundingBox();
    CreateMasks();
    return true;
}

// Cuts a horizontal strip into frames of equal width and full height. It fills the bitmaps only;
// textures, entries and masks are left to the caller.
void CSprite::LoadStrip(const IBitmapLoader& loader, bool removeback, bool smoothEdges, int frames, bool from32Bit)
{
    std::unique_ptr<TBitmap> image(loader.CreateBitmap(0));
    // Clear comes before the fields below are assigned, so the new values are what remains.
    Clear();
    transparent = removeback;
    smooth = smoothEdges;
    frameCount = frames;
    if (image == nullptr) {
        DebugConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        return;
    }
    // Every frame is at least a pixel wide: a strip narrower than the frames asked for gives one frame
    // a column.
    frameCount = std::clamp(frameCount, 1, std::max(1, image->GetWidth()));
    // The division rounds down: a strip 100 wide with 3 frames gives frames 33 wide, starting at
    // 0, 33 and 66, and the last column belongs to none. The clamp above keeps the divisor at 1 or
    // more.
    width = image->GetWidth() / frameCount;
    height = image->GetHeight();
    // One conversion of the whole strip: the colour key is the strip's bottom-left pixel.
    const std::unique_ptr<CBitmap32> strip(from32Bit ? CBitmap32::CreateFromBitmap32(image.get(), false, false)
                                                     : CBitmap32::CreateFromBitmap(image.get(), transparent, smooth));
    // The strip is converted by now, so the source image is released before the frames are
    // allocated.
    image.reset();
    bitmaps.clear();
    for (int frame = 0; frame < frameCount; ++frame)
        bitmaps.emplace_back(CBitmap32::CreateFromRect(*strip, frame * width, 0, width, height));
}

// Appends one frame. A frame that cannot be converted returns false before the sprite is changed.
bool CSprite::AddFromPixels(
    const uint32_t* pixels, int imageWidth, int imageHeight, bool removeback, bool smoothEdges, bool from32Bit)
{
    std::unique_ptr<CBitmap32> frame;
    {
        const BitmapLoader loader(reinterpret_cast<const uint8_t*>(pixels), imageWidth, imageHeight);
        const std::unique_ptr<TBitmap> image(loader.CreateBitmap(0));
        frame.reset(CBitmap32::CreateFromBitmapEither(image.get(), removeback, smoothEdges, from32Bit));
    }
    if (frame == nullptr || !frame->IsValid())
        return false;
    // The first frame sets the sprite's size and later ones are resized to it: a 64 x 64 image
    // added to a 32 x 32 sprite becomes 32 x 32.
    if (frameCount == 0) {
        width = imageWidth;
        height = imageHeight;
    }
    frame->Resize(width, height);
    bitmaps.push_back(std::move(frame));
    // The count is taken from the bitmaps, so earlier frames must already be held there;
    // GenerateBitmapData can read them back from texture pages.
    frameCount = static_cast<int32_t>(bitmaps.size());
    CreateTextures();
    CreateEntries();
    ComputeBoundingBox();
    CreateMasks();
    return true;
}

bool CSprite::LoadImageData(const void* data, int size, const SpriteImageOptions& options)
{
    // Each loader checks its own signature first, and the four begin with different bytes, so at
    // most one decoder runs. The result is false when none matches or the matching one fails.
    return LoadJPEG(data, size, options) || LoadGIF(data, size, options) || LoadPNG(data, size, options)
        || LoadBMP(data, size, options);
}

namespace {

bool LoadDecoded(CSprite* sprite, Decoder decode, const void* data, int size, const SpriteImageOptions& options)
{
    int width = 0, height = 0;
    // The decoder's buffer is owned here and stays alive until LoadFromPixels has returned.
    Block pixels{decode(data, size, &width, &height)};
    if (pixels.data == nullptr)
        return false;
    // Swapped in place, before LoadFromPixels, which expects the word order of frame bitmaps. Both
    // sides are widened before multiplying, because 50000 x 50000 pixels would not fit in an int.
    Pixels_SwapRedAndBlue(static_cast<uint8_t*>(pixels.data), static_cast<size_t>(width) * static_cast<size_t>(height));
    return sprite->LoadFromPixels(static_cast<const uint32_t*>(pixels.data), width, height, options);
}

}  // namespace

bool CSprite::LoadJPEG(const void* data, int size, const SpriteImageOptions& options)
{
    return StartsWith(data, size, "\xFF\xD8\xFF", 3) && LoadDecoded(this, ReadJPEG, data, size, options);
}

bool CSprite::LoadGIF(const void* data, int size, const SpriteImageOptions& options)
{
    // Four bytes cover both GIF87a and GIF89a.
    return StartsWith(data, size, "GIF8", 4) && LoadDecoded(this, ReadGIF, data, size, options);
}

bool CSprite::LoadBMP(const void* data, int size, const SpriteImageOptions& options)
{
    return StartsWith(data, size, "BM", 2) && LoadDecoded(this, ReadBMP, data, size, options);
}

bool CSprite::LoadPNG(const void* data, int size, const SpriteImageOptions& options)
{
    return StartsWith(data, size, "\x89PNG", 4) && LoadDecoded(this, DecodePNG, data, size, options);
}

namespace {
// The whole file from the save area, else the bundle; null data when it is in neither.
void ReadSpriteFile(const char* path, Block* file, int* size)
{
    // A file in the save area hides one of the same name in the bundle. When neither exists, size
    // is left untouched, so callers set it to 0 beforehand.
    if (LoadSave_SaveFileExists(path))
        file->data = LoadSave_ReadSaveFile(path, size);
    else if (LoadSave_BundleFileExists(path))
        file->data = LoadSave_ReadBundleFile(path, size);
}
}  // namespace

// Chosen by file name, not content: the path must end in .json, in any letter case. False means
// that it is no skeleton or did not load, and the sprite is then unchanged.
bool CSprite::LoadSkeletonFile(const char* path)
{
    // A null path counts as length 0 and fails the next test, which also keeps path + length - 5
    // from pointing before the string.
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    if (length < 5 || strcasecmp(path + length - 5, ".json") != 0)
        return false;
    auto data = std::make_unique<CSkeletonSprite>();
    if (!data->LoadFromFile(path) || !data->IsValid()) {
        if (!data->LastError().empty())
            Skeleton_CountLoadError(data->LastError());
        return false;
    }
    // The skeleton data keeps a pointer back to this sprite, so the sprite's address must stay the
    // same while it owns the data.
    data->owner = this;
    skeleton = std::move(data);
    frameCount = SKELETON_FRAME_COUNT;
    type = SPRITE_TYPE_SKELETON;
    // A temporary instance is built just to measure the skeleton. It takes skeleton.get(), as data
    // is empty after the move. If no size can be measured, width and height keep their earlier
    // values.
    CSkeletonInstance measured(skeleton.get());
    int measuredWidth = 0, measuredHeight = 0;
    if (measured.skeleton != nullptr && GetSkeletonSize(*measured.skeleton, &measuredWidth, &measuredHeight)) {
        width = measuredWidth;
        height = measuredHeight;
    }
    return true;
}

bool CSprite::LoadFromFile(const char* path, const SpriteImageOptions& options)
{
    // A .json file that fails to load as a skeleton goes on to the image loaders, where its
    // signature decides. The options play no part for a skeleton.
    if (LoadSkeletonFile(path))
        return true;
    int size = 0;
    Block file;
    ReadSpriteFile(path, &file, &size);
    return file.data != nullptr && LoadImageData(file.data, size, options);
}

bool CSprite::LoadVectorFile(const char* path, int originX, int originY)
{
    int size = 0;
    Block file;
    ReadSpriteFile(path, &file, &size);
    // The size is checked for being negative before the cast, which would turn -1 into a huge
    // length. The type changes only once LoadVector has succeeded.
    if (file.data == nullptr || size < 0
        || !LoadVector(static_cast<const uint8_t*>(file.data), static_cast<size_t>(size), originX, originY))
        return false;
    type = SPRITE_TYPE_VECTOR;
    return true;
}

// Rebuilds the frame bitmaps from the texture pages, undoing the trimming. The old bitmaps are
// dropped first, so after a false return the list holds just the frames read before the failure.
bool CSprite::GenerateBitmapData()
{
    if (type != SPRITE_TYPE_BITMAP)
        return false;
    bitmaps.clear();
    for (int frame = 0; frame < frameCount; ++frame) {
        const TPAGEntry* entry
            = static_cast<size_t>(frame) < entries.size() ? entries[static_cast<size_t>(frame)] : nullptr;
        if (entry == nullptr)
            return false;
        TextureEntry* page = GR_Texture_Acquire(entry->texture, true, true, false, false);
        // A borrowed page counts as having no object to read from, which ends the whole read.
        TextureObject* object = page != nullptr && !page->borrowed ? page->object : nullptr;
        if (object == nullptr)
            return false;
        // The copy below treats every pixel as one 32-bit word, so other surface formats cannot be
        // read.
        if (object->format != SURFACE_FORMAT_RGBA8) {
            Error_Raise("GenerateBitmapData() - can't use texture with format %s, must be %s",
                GR_Surface_Format_Name(object->format), "surface_rgba8unorm");
            return false;
        }
        Block pixels{Graphics::ReadPixels(object, entry->x, entry->y, entry->width, entry->height)};
        // The size test also protects the division by entry->width that follows.
        if (pixels.data == nullptr || entry->width <= 0 || entry->height <= 0)
            return false;
        // A page stored at a reduced size: the frame keeps that size. A target narrower than its crop
        // would give a scale of 0; it counts as 1.
        const int scale = std::max(1, static_cast<int>(static_cast<float>(entry->targetWidth) / entry->width));
        // For a 6-wide crop standing for 12 pixels of a 32 x 32 frame at (10, 14), the scale is 2:
        // the bitmap is 16 x 16 and the crop goes to (5, 7). The scale comes from the widths and
        // serves both axes.
        const int frameWidth = std::max(1, entry->boundingWidth / scale);
        const int frameHeight = std::max(1, entry->boundingHeight / scale);
        // Starts as all zeros, so whatever was trimmed off comes back as fully transparent.
        std::vector<uint32_t> words(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight), 0);
        const auto* source = static_cast<const uint32_t*>(pixels.data);
        const int left = entry->targetX / scale, top = entry->targetY / scale;
        for (int row = 0; row < entry->height; ++row) {
            // Rows and columns that fall outside the frame are skipped, so an entry with an odd
            // offset cannot write beyond words.
            const int y = top + row;
            if (y < 0 || y >= frameHeight)
                continue;
            for (int column = 0; column < entry->width; ++column) {
                const int x = left + column;
                if (x >= 0 && x < frameWidth)
                    words[static_cast<size_t>(y) * frameWidth + x]
                        = source[static_cast<size_t>(row) * entry->width + column];
            }
        }
        // The page gives red first; after the swap the words are 0xAARRGGBB. Zero words are not
        // altered by it.
        Pixels_SwapRedAndBlue(reinterpret_cast<uint8_t*>(words.data()), words.size());
        bitmaps.push_back(BitmapOfWords(words.data(), frameWidth, frameHeight));
    }
    return true;
}

int64_t CSprite::GetTexture(int frame) const
{
    // The frameCount test also keeps the modulo below from dividing by zero.
    if (type == SPRITE_TYPE_VECTOR || frameCount <= 0)
        return -1;
    // In C++ the remainder takes the sign of the dividend, hence the correction: with 4 frames, 5
    // gives 1, and -1 stays -1 and becomes 3.
    int wrapped = frame % frameCount;
    if (wrapped < 0)
        wrapped += frameCount;
    const auto at = static_cast<size_t>(wrapped);
    // Page entries take precedence over the sprite's own textures. A frame past the end gives 0 in
    // the first case and -1 in the second.
    if (!entries.empty())
        return at < entries.size() ? GR_TPAGEntry_Handle(entries[at]) : 0;
    return at < textureIds.size() ? textureIds[at] : -1;
}

// Writes left, top, right, bottom. Unlike GetTexture it does not wrap: a frame out of range, or
// one without data, gives four zeros.
void CSprite::GetFrameBounds(int frame, float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0;
    if (frame < 0 || frame >= frameCount)
        return;
    const auto at = static_cast<size_t>(frame);
    if (type == SPRITE_TYPE_VECTOR) {
        // The vector frame's bounds, stored left, right, top, bottom.
        if (vector != nullptr && at < vector->frames.size()) {
            const float* bounds = vector->frames[at].bounds;
            // Reordered from left, right, top, bottom, so the two middle values change places.
            out[0] = bounds[0];
            out[1] = bounds[2];
            out[2] = bounds[1];
            out[3] = bounds[3];
        }
        return;
    }
    if (!entries.empty()) {
        if (at < entries.size() && entries[at] != nullptr) {
            // The stored crop placed in the frame: a 6 x 4 crop at (5, 7) gives 5, 7, 11, 11.
            const TPAGEntry& entry = *entries[at];
            out[0] = entry.targetX;
            out[1] = entry.targetY;
            out[2] = static_cast<float>(entry.targetX + entry.width);
            out[3] = static_cast<float>(entry.targetY + entry.height);
        }
        return;
    }
    if (at < bitmaps.size()) {
        // GetOpaqueBounds hands over a block that has to be freed here once its four values are
        // copied.
        float* bounds = bitmaps[at]->GetOpaqueBounds();
        std::copy(bounds, bounds + 4, out);
        MEM_FREE(bounds);
    }
}
