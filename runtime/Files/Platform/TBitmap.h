#pragma once
// TBitmap: a plain bitmap held as one BMP-style block (8 unused bytes, the pixel offset, a 40-byte
// info header, then the rows packed without gaps) behind the IBitmap interface; and BitmapLoader,
// which wraps one decoded 32-bit image and hands out TBitmap copies of it for the sprite loader.
// Every block the runtime makes is 32 bits a pixel; the smaller formats exist in the interface.

#include <cstdint>

constexpr int BITMAP_HEADER_SIZE = 52;

// Formats: 1 (1 bit), 2 (4), 3 (8), 4 (15), 5 (16), 6 (24), 7 (32 bits a pixel).
constexpr int BITMAP_FORMAT_24 = 6;
constexpr int BITMAP_FORMAT_32 = 7;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetFormat(int format) = 0;
    virtual int GetFormat() const = 0;
    // Makes a zero-filled block when there is none; the pixel base, with row's address and the stride
    // in the out-parameters that are given.
    virtual uint8_t* Lock(int row, uint8_t** rowPointer, int* stride) = 0;
    virtual void Unlock(uint8_t* base) = 0;
    virtual void Assign(const IBitmap& other) = 0;
    virtual void FreeData() = 0;
    virtual void* GetAux() const = 0;
    // Adopts a block (the bitmap then owns it): sizes from its info header, format 7.
    virtual void Attach(uint8_t* block, int size) = 0;
};

class TBitmap final : public IBitmap {
public:
    ~TBitmap() override;
    void SetWidth(int width) override;
    int GetWidth() const override { return m_width; }
    void SetHeight(int height) override;
    int GetHeight() const override { return m_height; }
    void SetFormat(int format) override;
    int GetFormat() const override { return m_format; }
    uint8_t* Lock(int row, uint8_t** rowPointer, int* stride) override;
    void Unlock(uint8_t*) override { }
    // Copies the other's whole block; sizes from the copy's info header, the format from its bit count.
    void Assign(const IBitmap& other) override;
    void FreeData() override;
    void* GetAux() const override { return nullptr; }
    void Attach(uint8_t* block, int size) override;

    const uint8_t* Block() const { return m_block; }
    int BlockSize() const { return m_blockSize; }
    int Stride() const { return m_stride; }
    int ChangeCount() const { return m_changes; }
    // The pixels, or null when the block does not hold stride x height bytes of them.
    const uint8_t* Pixels() const;

private:
    void UpdateStride();

    uint8_t* m_block = nullptr;
    uint8_t* m_pixels = nullptr;
    int m_blockSize = 0;
    int m_format = BITMAP_FORMAT_32;
    int m_width = 0, m_height = 0, m_stride = 0;
    int m_changes = -1;
};

TBitmap* TBitmap_Create();
// The stride of a format: width / 8, / 2, x 1, x 2, x 2, x 3, or x 4 for every other number.
int TBitmap_StrideFor(int format, int width);

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool HasFrames() const = 0;
    virtual int GetImageCount() const = 0;
    // A new TBitmap holding a copy of the image, or null past the last image.
    virtual TBitmap* CreateBitmap(int index) const = 0;
};

class BitmapLoader final : public IBitmapLoader {
public:
    BitmapLoader(const uint8_t* pixels, int width, int height);
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;
    // The sprite loader then cuts the single image into a strip of frames.
    bool HasFrames() const override { return false; }
    int GetImageCount() const override { return m_imageCount; }
    TBitmap* CreateBitmap(int index) const override;

private:
    uint8_t* m_block = nullptr;
    int m_blockSize = 0;
    int m_imageCount = 0;
};

BitmapLoader* BitmapLoader_Create(const uint8_t* pixels, int width, int height);
