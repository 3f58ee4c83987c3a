#pragma once
// Image decoders: PNG, the runtime's own page format ("fioq", and "2zoq", the same bzip2-packed),
// JPEG, GIF and BMP. Each turns image data held in memory into width x height 32-bit pixels whose bytes
// are red, green, blue, alpha, rows top to bottom, in a new memory-manager block (MEM_FREE) unless
// said otherwise. Every decoder refuses a size over the largest texture side or over the most pixels
// a picture holds from its header, before it decodes or allocates anything, and never reads past its
// input or writes past its block.
//
// The synchronous PNG path (PNG_Decode) and the settings belong to the main thread; the other
// decoders keep no shared state and also run on job workers.

#include <cstdint>

// The largest image side any decoder accepts (the device's largest texture side).
int Image_MaxSide();
void Image_SetMaxSide(int side);
// The most pixels a decoded picture holds, as many as the clipboard takes (8192 x 8192, 256 MB of
// RGBA): a few bytes of a packed format could otherwise ask for gigabytes and many seconds.
constexpr int64_t IMAGE_MAX_PIXELS = int64_t{8192} * 8192;
// True when both sides are 1 or more and at most the largest side, and the picture holds at most
// IMAGE_MAX_PIXELS; a picture refused for its pixels is named on the debug console.
bool Image_SizeAllowed(int64_t width, int64_t height);

// The global texture scale (texture_global_scale): pages decoded "scaled" are halved while it is 2
// or more.
int Image_TextureScale();
void Image_SetTextureScale(int scale);
// Halves the pixels in place while factor >= 2 and both sides >= 2, halving the factor each time:
// each new pixel is the per-channel average (rounded down) of its 2 x 2 source pixels; an odd last
// row or column is dropped.
void Image_Halve(uint8_t* pixels, int* width, int* height, int factor);

// ---- "fioq" / "2zoq" pages ----
bool Fioq_IsPage(const void* data, int size);
// Sizes from the 12-byte header (false when there is none).
bool Fioq_GetSize(const void* data, int size, int* width, int* height);
// Null when the magic is neither, the header is short, unpacking fails, the inner image is no
// "fioq" page or its sizes differ from the outer header's, or a side is 0 or too large.
uint8_t* Fioq_Decode(const void* data, int size, int* width, int* height);

// ---- PNG ----
bool PNG_IsImage(const void* data, int size);
// Header only; false with -1, -1 when it cannot be read.
bool PNG_GetSize(const void* data, int size, int* width, int* height);
// Any PNG kind comes out as 8-bit RGBA: palette and transparency chunks give alpha, 16-bit samples
// are stripped to 8, grey and low depths expanded. Null with sizes -1 on failure. halveFactor as
// Image_Halve.
uint8_t* PNG_DecodePixels(const void* data, int size, int* width, int* height, int halveFactor);
// The main thread's shared decoder: the first call decodes (halved by the texture scale when
// scaled), and until PNG_FreeDecoder every later call returns that same image without reading its
// data. The block belongs to the decoder.
uint8_t* PNG_Decode(const void* data, int size, int* width, int* height, bool scaled);
void PNG_FreeDecoder();

// ---- JPEG, GIF and BMP (images loaded at run time) ----
// A fatal library error is raised as a runtime error once the decompressor is destroyed; null then.
uint8_t* ReadJPEG(const void* data, int size, int* width, int* height);
// The first image over its logical screen; the transparent index of its graphic control extension
// gives alpha 0, every other pixel alpha 255.
uint8_t* ReadGIF(const void* data, int size, int* width, int* height);
// Uncompressed BMP of 1, 4, 8 (indexed), 16, 24 or 32 bits a pixel, bit-field masks included; the
// alpha channel only from a mask that names one, else 255.
uint8_t* ReadBMP(const void* data, int size, int* width, int* height);

// ---- On job workers ----
// Receives the pixels (owned by the callee; null with sizes -1 on failure) on the worker thread.
using ImageDecodedCallback = void (*)(uint8_t* pixels, int width, int height, void* user);
// Queue a decode of data that the caller keeps alive until the callback ran; false when the data,
// size or callback is missing or no worker takes the job.
bool PNG_DecodeAsync(const void* data, int size, ImageDecodedCallback callback, void* user, bool scaled);
bool Fioq_DecodeAsync(const void* data, int size, ImageDecodedCallback callback, void* user);
