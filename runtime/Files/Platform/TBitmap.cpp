/*
 * Builds, copies and measures bitmaps kept as one memory block with a 52-byte header in front of
 * the rows. A loader puts decoded pixels into such a block once, then gives out bitmaps that each
 * own a copy, so loader and bitmaps can be freed in any order. A bitmap gets its block from Lock,
 * Assign or Attach, while width, height, format and stride are kept in fields beside it. Pixels()
 * checks those fields against the block's size before it hands out the address.
 */
#include "Files/Platform/TBitmap.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"

namespace {

constexpr int PIXEL_OFFSET_AT = 8;
// The info header starts at byte 12, right after the pixel offset, so the pixels start at 12 + 40
// = 52, which is BITMAP_HEADER_SIZE.
constexpr int INFO_SIZE = 40;

int32_t Read32(const uint8_t* block, int at)
{
    int32_t value;
    // memcpy allows a read at any address; a cast pointer would need alignment.
    std::memcpy(&value, block + at, 4);
    return value;
}
int Read16(const uint8_t* block, int at) { return block[at] | block[at + 1] << 8; }
void Write32(uint8_t* block, int at, int32_t value) { std::memcpy(block + at, &value, 4); }
void Write16(uint8_t* block, int at, int value)
{
    block[at] = static_cast<uint8_t>(value);
    block[at + 1] = static_cast<uint8_t>(value >> 8);
}

int FormatForBits(int bits)
{
    switch (bits) {
    case 1:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 15:
        return 4;
    case 16:
        return 5;
    case 24:
        return 6;
    default:
        return BITMAP_FORMAT_32;
    }
}

// A 32-bit block of width x height with its header filled.
uint8_t* MakeBlock32(int width, int height, int* size)
{
    *size = width * height * 4 + BITMAP_HEADER_SIZE;
    // Cleared, so the header fields not written below are zero. A 2 x 2 image takes 2 * 2 * 4 + 52
    // = 68 bytes.
    auto* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(*size)));
    Write32(block, PIXEL_OFFSET_AT, BITMAP_HEADER_SIZE);
    Write32(block, 12, INFO_SIZE);
    Write32(block, 16, width);
    Write32(block, 20, height);
    Write16(block, 24, 1);
    Write16(block, 26, 32);
    return block;
}

// The pixel offset of a block, or -1 when it points outside the block.
int PixelOffsetOf(const uint8_t* block, int size)
{
    if (block == nullptr || size < BITMAP_HEADER_SIZE)
        return -1;
    // An offset equal to size is accepted: it stays inside the allocation but leaves no room for
    // pixels, which Pixels() checks separately.
    const int32_t offset = Read32(block, PIXEL_OFFSET_AT);
    return offset >= 0 && offset <= size ? offset : -1;
}

}  // namespace

// Rows are not padded to four bytes as in a BMP file: width 10 in format 6 gives 30, not 32.
int TBitmap_StrideFor(int format, int width)
{
    switch (format) {
    case 1:
        return width / 8;
    case 2:
        return width / 2;
    case 3:
        return width;
    case 4:
    case 5:
        return width * 2;
    case 6:
        return width * 3;
    default:
        return width * 4;
    }
}

TBitmap* TBitmap_Create() { return new TBitmap; }

TBitmap::~TBitmap() { MEM_FREE(m_block); }

void TBitmap::UpdateStride() { m_stride = TBitmap_StrideFor(m_format, m_width); }

// Changes the fields only. An existing block keeps its size; FreeData followed by Lock makes one
// that fits the new values.
void TBitmap::SetWidth(int width)
{
    m_width = width;
    ++m_changes;
    UpdateStride();
}

void TBitmap::SetHeight(int height)
{
    m_height = height;
    ++m_changes;
    UpdateStride();
}

void TBitmap::SetFormat(int format)
{
    m_format = format;
    ++m_changes;
    UpdateStride();
}

uint8_t* TBitmap::Lock(int row, uint8_t** rowPointer, int* stride)
{
    // The block is sized from the stride and height at the first Lock, so these must be set before
    // it. Later calls reuse the block whatever the fields say.
    if (m_block == nullptr) {
        m_blockSize = m_stride * m_height + BITMAP_HEADER_SIZE;
        m_block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(m_blockSize)));
        Write32(m_block, PIXEL_OFFSET_AT, BITMAP_HEADER_SIZE);
        m_pixels = m_block + BITMAP_HEADER_SIZE;
    }
    if (rowPointer != nullptr)
        *rowPointer = m_pixels + static_cast<ptrdiff_t>(row) * m_stride;
    if (stride != nullptr)
        *stride = m_stride;
    return m_pixels;
}

void TBitmap::Assign(const IBitmap& other)
{
    FreeData();
    // These sizes stand when the other bitmap is not a TBitmap or has no usable block; otherwise
    // the copied header replaces them.
    m_width = other.GetWidth();
    m_height = other.GetHeight();
    const auto* source = dynamic_cast<const TBitmap*>(&other);
    const int offset = source != nullptr ? PixelOffsetOf(source->m_block, source->m_blockSize) : -1;
    if (offset < 0)
        return;
    m_blockSize = source->m_blockSize;
    m_block = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(m_blockSize)));
    std::memcpy(m_block, source->m_block, static_cast<size_t>(m_blockSize));
    // The offset is relative to the block's start, so it holds for the copy as well.
    m_pixels = m_block + offset;
    m_width = Read32(m_block, 16);
    m_height = Read32(m_block, 20);
    m_format = FormatForBits(Read16(m_block, 26));
    UpdateStride();
    ++m_changes;
}

void TBitmap::FreeData()
{
    MEM_FREE(m_block);
    m_block = nullptr;
    m_pixels = nullptr;
    m_blockSize = 0;
    ++m_changes;
}

void TBitmap::Attach(uint8_t* block, int size)
{
    MEM_FREE(m_block);
    m_block = block;
    m_blockSize = size;
    // A block with a bad offset is still owned and freed later, but the sizes become 0 and
    // Pixels() answers null.
    const int offset = PixelOffsetOf(block, size);
    m_pixels = offset >= 0 ? block + offset : nullptr;
    m_width = offset >= 0 ? Read32(block, 16) : 0;
    m_height = offset >= 0 ? Read32(block, 20) : 0;
    m_format = BITMAP_FORMAT_32;
    UpdateStride();
}

const uint8_t* TBitmap::Pixels() const
{
    if (m_pixels == nullptr || m_width < 0 || m_height < 0 || m_stride < 0)
        return nullptr;
    // Computed in 64 bits so that a large size cannot wrap and pass the test. For 2 x 2 at 32
    // bits, 8 * 2 = 16 bytes are needed, and a 68-byte block with offset 52 has exactly 16 left.
    const int64_t needed = int64_t{m_stride} * m_height;
    return needed <= m_block + m_blockSize - m_pixels ? m_pixels : nullptr;
}

BitmapLoader::BitmapLoader(const uint8_t* pixels, int width, int height) : m_imageCount(1)
{
    m_block = MakeBlock32(width, height, &m_blockSize);
    // The caller must supply width * height * 4 bytes; they are copied, so its buffer is not
    // needed afterwards.
    std::memcpy(m_block + BITMAP_HEADER_SIZE, pixels, static_cast<size_t>(width) * height * 4);
}

BitmapLoader::~BitmapLoader() { MEM_FREE(m_block); }

TBitmap* BitmapLoader::CreateBitmap(int index) const
{
    if (index < 0 || index >= m_imageCount)
        return nullptr;
    auto* copy = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(m_blockSize)));
    std::memcpy(copy, m_block, static_cast<size_t>(m_blockSize));
    TBitmap* bitmap = TBitmap_Create();
    // Attach takes ownership of the copy and reads the size back from the header that MakeBlock32
    // wrote.
    bitmap->Attach(copy, m_blockSize);
    return bitmap;
}

BitmapLoader* BitmapLoader_Create(const uint8_t* pixels, int width, int height)
{
    return new BitmapLoader(pixels, width, height);
}
