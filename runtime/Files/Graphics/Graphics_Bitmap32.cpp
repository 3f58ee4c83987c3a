/*
 * Holds images as packed 32-bit words and does the pixel work on them on the CPU. The static
 * creators hand back a new object the caller owns, and a failed creation shows as an invalid
 * bitmap, not as null. Allocate gives a bitmap its size and cleared block, the creators then write
 * the words, and the two TBitmap conversions end in RunPasses, which works in place on the
 * finished copy. Width, height, byte size and block change together, so a pointer from GetPixels
 * goes stale once AssignFrom or Resize replaces the block.
 */
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Files/Base/MemoryManager.h"
#include "Files/Platform/TBitmap.h"

namespace {

constexpr uint32_t OPAQUE_ABOVE = 0x00FFFFFFu;  // a word at most this has alpha 0
// A word above this has an alpha of at least 32, so taking SMOOTH_STEP from it cannot borrow past
// the top byte.
constexpr uint32_t SMOOTHED_ABOVE = 0x1FFFFFFFu;
constexpr uint32_t SMOOTH_STEP = 32u << 24;

bool Transparent(uint32_t word) { return word <= OPAQUE_ABOVE; }

}  // namespace

// Works in place and leaves the second and fourth byte of a pixel alone. The buffer must hold
// pixels * 4 bytes; a count of 0 touches nothing.
void Pixels_SwapRedAndBlue(uint8_t* bytes, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        std::swap(bytes[i * 4], bytes[i * 4 + 2]);
}

CBitmap32::~CBitmap32() { MEM_FREE(m_pixels); }

// Drops the old block and marks the bitmap valid. The new words are 0, so until a creator writes
// them the image is fully transparent.
void CBitmap32::Allocate(int width, int height)
{
    MEM_FREE(m_pixels);
    m_valid = true;
    m_width = width;
    m_height = height;
    m_byteSize = width * height * 4;
    m_pixels = static_cast<uint32_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(m_byteSize)));
}

CBitmap32* CBitmap32::CreateFilled(int width, int height, int colour)
{
    auto* bitmap = new CBitmap32;
    bitmap->Allocate(std::max(width, 1), std::max(height, 1));
    // Moves red from the low byte of the script colour to bits 16 to 23 and blue the other way:
    // colour 0x102030 (red 0x30, green 0x20, blue 0x10) becomes 0xFF302010.
    const uint32_t word
        = 0xFF000000u + (static_cast<uint32_t>(colour & 0xFF) << 16) + (colour & 0xFF00) + ((colour >> 16) & 0xFF);
    std::fill(bitmap->m_pixels, bitmap->m_pixels + bitmap->m_width * bitmap->m_height, word);
    return bitmap;
}

CBitmap32* CBitmap32::CreateFromBitmap(const TBitmap* source, bool removeBack, bool smooth)
{
    auto* bitmap = new CBitmap32;
    if (source == nullptr)
        return bitmap;
    const int format = source->GetFormat();
    if (format != BITMAP_FORMAT_24 && format != BITMAP_FORMAT_32) {
        // The copy's block header decides its format.
        TBitmap copy;
        // Other formats go through a copy whose format is asked again. The recursion is one level
        // deep, because it is entered only when the copy is 24- or 32-bit; the empty bitmap made
        // above is deleted first, since the inner call makes its own.
        copy.Assign(*source);
        if (copy.GetFormat() == BITMAP_FORMAT_24 || copy.GetFormat() == BITMAP_FORMAT_32) {
            delete bitmap;
            return CreateFromBitmap(&copy, removeBack, smooth);
        }
        return bitmap;
    }
    const uint8_t* rows = source->Pixels();
    if (rows == nullptr)
        return bitmap;
    const int step = format == BITMAP_FORMAT_24 ? 3 : 4;
    bitmap->Allocate(source->GetWidth(), source->GetHeight());
    auto* out = reinterpret_cast<uint8_t*>(bitmap->m_pixels);
    for (int y = 0; y < bitmap->m_height; ++y) {
        // Source rows are found by Stride(), which may include padding, while the target's rows
        // follow each other without gaps.
        const uint8_t* in = rows + static_cast<size_t>(y) * source->Stride();
        for (int x = 0; x < bitmap->m_width; ++x, in += step, out += 4) {
            // Three colour bytes are taken from either format and the alpha is written as 255, so
            // a 32-bit source's own alpha is dropped here.
            std::memcpy(out, in, 3);
            out[3] = 255;
        }
    }
    bitmap->RunPasses(removeBack, smooth);
    return bitmap;
}

CBitmap32* CBitmap32::CreateFromBitmap32(const TBitmap* source, bool removeBack, bool smooth)
{
    auto* bitmap = new CBitmap32;
    // The format is tested before the pixels are fetched, so a null source, another format and
    // missing pixels all end as the same invalid bitmap.
    const uint8_t* rows = source != nullptr && source->GetFormat() == BITMAP_FORMAT_32 ? source->Pixels() : nullptr;
    if (rows == nullptr)
        return bitmap;
    bitmap->Allocate(source->GetWidth(), source->GetHeight());
    const size_t rowBytes = static_cast<size_t>(bitmap->m_width) * 4;
    for (int y = 0; y < bitmap->m_height; ++y)
        std::memcpy(bitmap->m_pixels + static_cast<size_t>(y) * bitmap->m_width,
            rows + static_cast<size_t>(y) * source->Stride(), rowBytes);
    bitmap->RunPasses(removeBack, smooth);
    return bitmap;
}

CBitmap32* CBitmap32::CreateFromBitmapEither(const TBitmap* source, bool removeBack, bool smooth, bool from32Bit)
{
    return from32Bit ? CreateFromBitmap32(source, removeBack, smooth) : CreateFromBitmap(source, removeBack, smooth);
}

CBitmap32* CBitmap32::CreateCopy(const CBitmap32& source)
{
    auto* bitmap = new CBitmap32;
    bitmap->AssignFrom(source);
    return bitmap;
}

CBitmap32* CBitmap32::CreateFromRect(const CBitmap32& source, int x, int y, int width, int height)
{
    auto* bitmap = new CBitmap32;
    // The right and bottom edges may touch the source's but not pass them: in a width of 10, x 9
    // with width 1 fits and x 1 with width 10 does not. A zero width or height passes and gives a
    // valid bitmap without pixels.
    if (!source.m_valid || x < 0 || y < 0 || width < 0 || height < 0 || x + width > source.m_width
        || y + height > source.m_height)
        return bitmap;
    bitmap->Allocate(width, height);
    for (int row = 0; row < height; ++row)
        std::memcpy(bitmap->m_pixels + static_cast<size_t>(row) * width,
            source.m_pixels + static_cast<size_t>(y + row) * source.m_width + x, static_cast<size_t>(width) * 4);
    return bitmap;
}

void CBitmap32::AssignFrom(const CBitmap32& source)
{
    // Assigning a bitmap to itself must stop here, or the block would be freed before it is
    // copied.
    if (&source == this)
        return;
    MEM_FREE(m_pixels);
    // Cleared so that a source without pixels leaves a null pointer here and not the freed block.
    m_pixels = nullptr;
    m_valid = source.m_valid;
    m_width = source.m_width;
    m_height = source.m_height;
    m_byteSize = source.m_byteSize;
    if (source.m_pixels != nullptr) {
        m_pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(m_byteSize)));
        std::memcpy(m_pixels, source.m_pixels, static_cast<size_t>(m_byteSize));
    }
}

// Any alpha above 0 counts as opaque. Right and bottom are the last such column and row, not one
// past them: a single pixel at (3, 2) gives {3, 2, 3, 2}. With no opaque pixel the starting values
// stay, so a left greater than right tells a caller that nothing was found.
float* CBitmap32::GetOpaqueBounds() const
{
    auto* bounds = static_cast<float*>(MEM_ALLOC_CLEAR(4 * sizeof(float)));
    if (!m_valid || m_width <= 0 || m_height <= 0)
        return bounds;
    int left = m_width - 1, top = m_height - 1, right = 0, bottom = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (Transparent(m_pixels[static_cast<size_t>(y) * m_width + x]))
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    bounds[0] = static_cast<float>(left), bounds[1] = static_cast<float>(top);
    bounds[2] = static_cast<float>(right), bounds[3] = static_cast<float>(bottom);
    return bounds;
}

TBitmap* CBitmap32::CreateTBitmap() const
{
    if (!m_valid)
        return nullptr;
    TBitmap* bitmap = TBitmap_Create();
    bitmap->SetFormat(BITMAP_FORMAT_32);
    bitmap->SetWidth(m_width);
    bitmap->SetHeight(m_height);
    // One copy takes the whole image, which relies on the locked rows lying one after another at
    // width * 4 bytes each.
    std::memcpy(bitmap->Lock(0, nullptr, nullptr), m_pixels, static_cast<size_t>(m_byteSize));
    return bitmap;
}

// The mask's own alpha plays no part, and pixels outside the common area keep theirs. A mask word
// 0xFF303030 has grey (0x30 + 0x30 + 0x30) / 3 = 0x30, so 0xFFFF0000 becomes 0x30FF0000.
void CBitmap32::ClampAlphaToMask(const CBitmap32* mask)
{
    if (!m_valid || mask == nullptr || !mask->m_valid)
        return;
    for (int y = 0; y < std::min(m_height, mask->m_height); ++y) {
        for (int x = 0; x < std::min(m_width, mask->m_width); ++x) {
            const uint32_t m = mask->m_pixels[static_cast<size_t>(y) * mask->m_width + x];
            const uint32_t grey = ((m & 0xFF) + ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) / 3;
            uint32_t& word = m_pixels[static_cast<size_t>(y) * m_width + x];
            word = (word & 0xFFFFFFu) | std::min(word >> 24, grey) << 24;
        }
    }
}

void CBitmap32::Resize(int width, int height)
{
    if (!m_valid || width <= 0 || height <= 0 || (width == m_width && height == m_height))
        return;
    auto* resized = static_cast<uint32_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(width) * height * 4));
    for (int i = 0; i < height; ++i) {
        // The product is formed in 64 bits so that a large index times a large size cannot
        // overflow. Going from 4 rows to 2, rows 0 and 1 read source rows 0 and 2.
        const int sourceRow = static_cast<int>(int64_t{i} * m_height / height);
        for (int j = 0; j < width; ++j) {
            const int sourceColumn = static_cast<int>(int64_t{j} * m_width / width);
            // Matters for a valid bitmap without pixels: with an old height of 0 the source row is
            // 0, the test fails and the new words stay cleared.
            if (sourceRow < m_height && sourceColumn < m_width)
                resized[static_cast<size_t>(i) * width + j]
                    = m_pixels[static_cast<size_t>(sourceRow) * m_width + sourceColumn];
        }
    }
    // The old block is the source of the loop above, so it can go only now.
    MEM_FREE(m_pixels);
    m_pixels = resized;
    m_width = width;
    m_height = height;
    m_byteSize = width * height * 4;
}

// Without removeBack nothing runs, smoothing included. The size test guards the key, which needs
// at least one pixel.
void CBitmap32::RunPasses(bool removeBack, bool smooth)
{
    if (!removeBack || m_width <= 0 || m_height <= 0)
        return;
    const int w = m_width, h = m_height;
    auto at = [&](int x, int y) -> uint32_t& { return m_pixels[static_cast<size_t>(y) * w + x]; };
    const uint32_t key = at(0, h - 1) & 0xFFFFFFu;
    for (int i = 0; i < w * h; ++i) {
        // The comparison leaves alpha out, so a key-coloured pixel goes transparent whatever its
        // alpha was.
        if ((m_pixels[i] & 0xFFFFFFu) == key)
            m_pixels[i] &= 0xFFFFFFu;
    }
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Transparent(at(x, y)))
                continue;
            for (const auto& offset : offsets) {
                const int nx = x + offset[0], ny = y + offset[1];
                if (nx >= 0 && nx < w && ny >= 0 && ny < h && !Transparent(at(nx, ny))) {
                    // Only the colour is taken over and alpha stays 0, so a filled pixel never
                    // serves as the source for the next one. The first opaque neighbour wins, in
                    // the order left, right, above, below.
                    at(x, y) = at(nx, ny) & 0xFFFFFFu;
                    break;
                }
            }
        }
    }
    if (!smooth)
        return;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Transparent(at(x, y)))
                continue;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    // Diagonal neighbours count too, and a pixel loses 32 once per transparent
                    // neighbour: 255 with two of them ends at 191. From 255 at most seven steps
                    // fit, leaving 31, so a fully opaque pixel never drops to 0.
                    if (at(nx, ny) > SMOOTHED_ABOVE)
                        at(nx, ny) -= SMOOTH_STEP;
                }
            }
        }
    }
}
