/*
 * Turns sound bytes into OpenAL buffers. The RIFF walk checks the container, remembers the latest
 * format chunk and, at the first data chunk, hands the samples to the raw PCM path, which picks
 * the AL format, creates the buffer and attaches the bytes. Failures come back as 0, with no
 * buffer left behind.
 */
#include "Files/Sound/Audio_WAV.h"

#include <cstring>
#include <memory>

#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// The top byte is widened to unsigned first, because a value of 128 or more shifted by 24 would
// not fit a signed int.
uint32_t ReadU32(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24; }
uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint32_t FMT_MINIMUM = 16;

struct WaveFormat {
    bool seen = false;
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

}  // namespace

uint32_t WAV_CreateBuffer(const uint8_t* data, uint32_t size)
{
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return 0;
    WaveFormat format;
    // 64 bits wide, so adding a chunk size near 4 GiB cannot wrap round and send the walk
    // backwards.
    uint64_t cursor = 12;
    while (cursor + 8 <= size) {
        const uint8_t* header = data + cursor;
        const uint32_t chunkSize = ReadU32(header + 4);
        const uint64_t body = cursor + 8;
        // The loop condition keeps body at or below size, so this subtraction cannot underflow.
        if (chunkSize > size - body)
            return 0;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (chunkSize < FMT_MINIMUM)
                return 0;
            const uint8_t* fields = data + body;
            format = {true, ReadU16(fields), ReadU16(fields + 2), ReadU32(fields + 4), ReadU16(fields + 14)};
            if (format.tag != WAVE_FORMAT_PCM)
                return 0;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format.seen)
                return 0;
            return PCM_CreateBuffer(data + body, chunkSize, format.channels, format.bits, static_cast<float>(format.rate));
        }
        // Chunks start on even offsets: a 5-byte chunk with its body at 20 is followed by a pad
        // byte, so the next header is at 26.
        cursor = body + chunkSize + (chunkSize & 1u);
    }
    return 0;
}

uint32_t PCM_CreateBuffer(const uint8_t* data, uint32_t size, int channels, int bits, float sampleRate)
{
    int32_t format = 0;
    if (channels == 1 && bits == 8)
        format = AL_FORMAT_MONO8;
    else if (channels == 1 && bits == 16)
        format = AL_FORMAT_MONO16;
    else if (channels == 2 && bits == 8)
        format = AL_FORMAT_STEREO8;
    else if (channels == 2 && bits == 16)
        format = AL_FORMAT_STEREO16;
    // A rate past what an int holds cannot be handed on; the layer refuses 0 itself.
    if (format == 0 || !(sampleRate < 2147483520.0f) || size > INT32_MAX)
        return 0;
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // The mixer reads 16-bit samples in place: samples at an odd address (a file that packs its
    // entries unaligned) are played from an aligned copy the buffer owns.
    const bool misaligned = bits == 16 && reinterpret_cast<uintptr_t>(data) % 2 != 0;
    std::unique_ptr<uint8_t[]> copy;
    if (misaligned && size > 0) {
        copy.reset(new uint8_t[size]);
        std::memcpy(copy.get(), data, size);
    }
    alBufferData(buffer, format, copy ? copy.get() : data, static_cast<int32_t>(size), static_cast<int32_t>(sampleRate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Ownership passes once the buffer has accepted the pointer; on the failure path above, the
    // unique_ptr still frees the copy.
    if (copy) {
        copy.release();
        alBufferSetOwnsData(buffer);
    }
    return buffer;
}
