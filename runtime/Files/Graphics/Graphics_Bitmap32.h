#pragma once
// CBitmap32: one image as 32-bit words in CPU memory (alpha in the top byte), rows top to bottom.
// Sprites made or changed at run time keep one per frame. Built from a TBitmap, optionally with the
// background colour made transparent and the edges smoothed; an invalid bitmap holds no image and
// every operation on it does nothing.

#include <cstddef>
#include <cstdint>

class TBitmap;

// Red, green, blue, alpha bytes (decoders, the PNG writer) to the words' blue, green, red, alpha
// order in memory, and back: the first and third byte of each pixel change places.
void Pixels_SwapRedAndBlue(uint8_t* bytes, size_t pixels);

class CBitmap32 {
public:
    CBitmap32() = default;
    virtual ~CBitmap32();
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    // Sizes below 1 become 1; every word 0xFF000000 + (red << 16) + (green << 8) + blue of the script
    // colour (red in its low byte).
    static CBitmap32* CreateFilled(int width, int height, int colour);
    // 24- and 32-bit sources (others through a copy whose header decides), every pixel opaque; null
    // source: invalid.
    static CBitmap32* CreateFromBitmap(const TBitmap* source, bool removeBack, bool smooth);
    // Only a 32-bit source is valid; its alpha is kept.
    static CBitmap32* CreateFromBitmap32(const TBitmap* source, bool removeBack, bool smooth);
    static CBitmap32* CreateFromBitmapEither(const TBitmap* source, bool removeBack, bool smooth, bool from32Bit);
    static CBitmap32* CreateCopy(const CBitmap32& source);
    // Invalid unless the rectangle lies inside a valid source.
    static CBitmap32* CreateFromRect(const CBitmap32& source, int x, int y, int width, int height);

    void AssignFrom(const CBitmap32& source);
    // {left, top, right, bottom} of the opaque pixels, a new block the caller frees (MEM_FREE);
    // starts at {width - 1, height - 1, 0, 0} and widens; all 0 for an invalid or empty bitmap.
    float* GetOpaqueBounds() const;
    // A new 32-bit TBitmap of the words, or null when invalid.
    TBitmap* CreateTBitmap() const;
    int GetByteSize() const { return m_byteSize; }
    const uint32_t* GetPixels() const { return m_pixels; }
    uint32_t* GetPixels() { return m_pixels; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsValid() const { return m_valid; }
    // Over the common area each alpha becomes the smaller of its own and the mask's grey
    // ((red + green + blue) / 3).
    void ClampAlphaToMask(const CBitmap32* mask);
    // Nearest neighbour: target (column j, row i) takes source ((j x old width) / new width,
    // (i x old height) / new height).
    void Resize(int width, int height);

private:
    void Allocate(int width, int height);
    // Remove background (the first pixel of the last row is the key), fill from opaque neighbours,
    // then, when smooth, take 32 of alpha from every opaque neighbour of each transparent pixel.
    void RunPasses(bool removeBack, bool smooth);

    bool m_valid = false;
    int m_width = 0, m_height = 0;
    int m_byteSize = 0;
    uint32_t* m_pixels = nullptr;
};
