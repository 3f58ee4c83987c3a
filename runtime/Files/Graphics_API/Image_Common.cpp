// Settings shared by the decoders, halving, and the hand-over of decodes to the job workers.

#include <atomic>

#include "Files/Base/JobWorker.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

// Read on job workers while the main thread may change it.
std::atomic<int> s_maxSide{16384};
// A plain int is enough: PNG_DecodeAsync reads it on the calling thread and puts the factor in the
// job, so RunDecodeJob does not touch it.
int s_textureScale = 1;

// One queued decode. The data is borrowed from the caller; the job itself belongs to RunDecodeJob
// once the pool has taken it.
struct DecodeJob {
    const void* data;
    int size;
    ImageDecodedCallback callback;
    void* user;
    int halveFactor;
    bool png;
};

void RunDecodeJob(void* data)
{
    auto* job = static_cast<DecodeJob*>(data);
    int width = -1, height = -1;
    uint8_t* pixels = job->png ? PNG_DecodePixels(job->data, job->size, &width, &height, job->halveFactor)
                               : Fioq_Decode(job->data, job->size, &width, &height);
    // Whatever sizes a decoder leaves on failure, the callback sees -1, -1.
    if (pixels == nullptr)
        width = height = -1;
    job->callback(pixels, width, height, job->user);
    delete job;
}

bool Submit(const void* data, int size, ImageDecodedCallback callback, void* user, int halveFactor, bool png)
{
    if (data == nullptr || size <= 0 || callback == nullptr)
        return false;
    auto* job = new DecodeJob{data, size, callback, user, halveFactor, png};
    // After a successful submit the worker may already have run and deleted the job, so it is not
    // touched again here. A negative answer leaves it with this function.
    if (g_JobWorkerPool.Submit(RunDecodeJob, 0, job) >= 0)
        return true;
    delete job;
    return false;
}

}  // namespace

int Image_MaxSide() { return s_maxSide.load(std::memory_order_relaxed); }
void Image_SetMaxSide(int side) { s_maxSide.store(side, std::memory_order_relaxed); }

bool Image_SizeAllowed(int64_t width, int64_t height)
{
    // The sides are checked first, without a message. Both then fit an int, so the product below
    // cannot overflow 64 bits.
    const int64_t largest = Image_MaxSide();
    if (width < 1 || height < 1 || width > largest || height > largest)
        return false;
    if (width * height <= IMAGE_MAX_PIXELS)
        return true;
    DebugConsole->Output("Picture refused: %lld x %lld pixels is more than the %lld a picture may hold\n",
        static_cast<long long>(width), static_cast<long long>(height), static_cast<long long>(IMAGE_MAX_PIXELS));
    return false;
}

int Image_TextureScale() { return s_textureScale; }
void Image_SetTextureScale(int scale) { s_textureScale = scale; }

void Image_Halve(uint8_t* pixels, int* width, int* height, int factor)
{
    // Factor 4 turns 8 x 8 into 4 x 4 and then 2 x 2; factor 3 halves once, because 3 / 2 is 1.
    while (factor >= 2 && *width >= 2 && *height >= 2) {
        const int w = *width / 2;
        const int h = *height / 2;
        // Taken from the full old width, so an odd last column is stepped over.
        const int sourceStride = *width * 4;
        for (int y = 0; y < h; ++y) {
            const uint8_t* top = pixels + static_cast<size_t>(2 * y) * sourceStride;
            const uint8_t* bottom = top + sourceStride;
            // Working in place is possible because the output position never runs ahead of the
            // pixels still to be read.
            uint8_t* out = pixels + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const int i = 8 * x + c;
                    out[4 * x + c] = static_cast<uint8_t>((top[i] + top[i + 4] + bottom[i] + bottom[i + 4]) / 4);
                }
            }
        }
        *width = w;
        *height = h;
        factor /= 2;
    }
}

bool PNG_DecodeAsync(const void* data, int size, ImageDecodedCallback callback, void* user, bool scaled)
{
    // The scale is read now, so a later change does not affect a decode already queued.
    return Submit(data, size, callback, user, scaled ? Image_TextureScale() : 1, true);
}

bool Fioq_DecodeAsync(const void* data, int size, ImageDecodedCallback callback, void* user)
{
    return Submit(data, size, callback, user, 1, false);
}
