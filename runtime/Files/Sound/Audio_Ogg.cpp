/*
 * Reads Ogg Vorbis sounds through libvorbisfile, from a file or from a block of memory. OggDecoder
 * holds one open stream at a time, and Ogg_OpenSound picks its source by whether the sound is
 * streamed. Ogg_StreamInfo fills in a sound's rate, channels and length without decoding it, and
 * resolves the path of a streamed sound first. DecompressOgg decodes a whole compressed sound to
 * 16-bit samples and returns an AL buffer, or 0 on failure.
 */
#include "Files/Sound/Audio_Ogg.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Files/Debug/Console.h"
#include "Files/IO/SandboxOpen.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

struct ErrorRow {
    int code;
    const char* text;
};

constexpr ErrorRow ERROR_TEXTS[] = {
    {-1, "The call returned a 'false' status."},
    {-3, "There was an interruption in the data (one of: garbage between pages, loss of sync followed by recapture, "
         "or a corrupt page)"},
    {-128, "A read from media returned an error."},
    {-129, "Internal logic fault; indicates a bug or heap/stack corruption."},
    {-130, "The bitstream makes use of a feature not implemented in this library version."},
    {-131, "Invalid argument value."},
    {-132, "Bitstream/page/packet is not Vorbis data."},
    {-133, "Invalid Vorbis bitstream header."},
    {-134, "Vorbis version mismatch."},
    {-135, "Packet data submitted to vorbis_synthesis is not audio data."},
    {-136, "Invalid packet submitted to vorbis_synthesis."},
    {-137, "Invalid stream section supplied to libvorbis/libvorbisfile, or the requested link is corrupt."},
    {-138, "Bitstream is not seekable."},
};

// Follows the contract of fread and returns whole items. With 10 bytes left, size 4 and count 3,
// it copies 10 bytes, moves the cursor by 10 and returns 2.
size_t MemoryRead(void* out, size_t size, size_t count, void* source)
{
    OggMemoryStream& stream = *static_cast<OggMemoryStream*>(source);
    if (size == 0)
        return 0;
    const size_t wanted = size * count;
    // The division detects a product that overflowed, in which case everything left is read. The
    // cursor never passes the size, so the subtraction cannot wrap.
    const size_t bytes = wanted / size == count ? std::min(wanted, stream.size - stream.cursor) : stream.size - stream.cursor;
    std::memcpy(out, stream.data + stream.cursor, bytes);
    stream.cursor += bytes;
    return bytes / size;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    OggMemoryStream& stream = *static_cast<OggMemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(stream.size);
    ogg_int64_t target = 0;
    if (whence == SEEK_SET)
        target = offset;
    else if (whence == SEEK_CUR)
        target = static_cast<ogg_int64_t>(stream.cursor) + offset;
    else if (whence == SEEK_END)
        target = size - offset;
    else
        return -1;
    // A target equal to the size is valid and means the end. Any other target outside the data
    // parks the cursor at the end, so the next read returns 0.
    if (target < 0 || target > size) {
        stream.cursor = stream.size;
        return -1;
    }
    stream.cursor = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<OggMemoryStream*>(source)->cursor); }


// Passing a null pointer to %s is undefined, so a sound without a name prints as empty text.
const char* NameOf(const cAudio_Sound& sound) { return sound.fileName != nullptr ? sound.fileName : ""; }

}  // namespace

// The close callback is null because the memory belongs to the caller; ov_clear then leaves it
// alone.
const ov_callbacks OGG_MEMORY_CALLBACKS = {MemoryRead, MemorySeek, nullptr, MemoryTell};

const char* Ogg_ErrorText(int code)
{
    for (const ErrorRow& row : ERROR_TEXTS) {
        if (row.code == code)
            return row.text;
    }
    // Also the answer for codes without a row, such as -2, the library's end-of-file code.
    return "Unknown return/error code.";
}

int OggDecoder::OpenFile(const char* path)
{
    Close();
    // O_NONBLOCK keeps the open from waiting when the path names a pipe; reads of regular files
    // are unaffected.
    const int descriptor = path != nullptr ? Sandbox_OpenPath(path, O_RDONLY | O_NONBLOCK) : -1;
    FILE* file = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        // When fdopen fails it does not take over the descriptor, so it has to be closed here.
        if (descriptor >= 0)
            close(descriptor);
        return OGG_FILE_NOT_OPENED;
    }
    const int result = ov_open(file, &m_file, nullptr, 0);
    if (result != 0) {
        // A failed ov_open leaves the file to the caller. After a successful one the decoder owns
        // it, and ov_clear closes it.
        std::fclose(file);
        return result;
    }
    m_open = true;
    return 0;
}

int OggDecoder::OpenMemory(const uint8_t* data, size_t size)
{
    Close();
    if (data == nullptr || size == 0)
        return OV_EFAULT;
    // The data is not copied, so it must outlive the open stream. The library keeps the address of
    // m_memory, so the decoder must not move while it is open.
    m_memory = {data, size, 0};
    const int result = ov_open_callbacks(&m_memory, &m_file, nullptr, 0, OGG_MEMORY_CALLBACKS);
    m_open = result == 0;
    return result;
}

void OggDecoder::Close()
{
    // ov_clear runs just for a stream that opened, which makes Close harmless when repeated or
    // called first by either open method.
    if (m_open)
        ov_clear(&m_file);
    m_open = false;
}

int Ogg_OpenSound(OggDecoder& decoder, const cAudio_Sound& sound)
{
    // A streamed sound must have its resolvedPath set before this call.
    if (sound.streamed != 0)
        return decoder.OpenFile(sound.resolvedPath);
    return decoder.OpenMemory(sound.compressedData, sound.compressedLength);
}

bool Ogg_StreamInfo(cAudio_Sound& sound)
{
    if (sound.streamed != 0 && !sound.ResolvePath()) {
        DebugConsole->Output("can't find file for %s at %s\n", NameOf(sound), NameOf(sound));
        return false;
    }
    OggDecoder reader;
    // On a failed open the sound's fields keep their former values.
    if (Ogg_OpenSound(reader, sound) != 0)
        return false;
    const vorbis_info* info = ov_info(reader.File(), -1);
    const ogg_int64_t frames = ov_pcm_total(reader.File(), -1);
    sound.sampleRate = static_cast<int32_t>(info->rate);
    sound.channels = info->channels;
    sound.sampleCount = frames;
    // 96000 frames at 48000 give 2 seconds. The length is 0 when the library cannot tell the total
    // or the rate is not positive, which also avoids a division by zero.
    sound.length = frames == OV_EINVAL || info->rate <= 0 ? 0.0f
                                                         : static_cast<float>(frames) / static_cast<float>(info->rate);
    return true;
}

uint32_t DecompressOgg(const cAudio_Sound& sound)
{
    if (sound.compressedData == nullptr || sound.compressedLength == 0)
        return 0;
    DebugConsole->Output("Decoding ogg %s ...\n", NameOf(sound));
    OggDecoder reader;
    const int opened = reader.OpenMemory(sound.compressedData, sound.compressedLength);
    if (opened != 0) {
        DebugConsole->Output("Error %d opening ogg stream for %s\n", opened, NameOf(sound));
        return 0;
    }
    const vorbis_info* info = ov_info(reader.File(), -1);
    const ogg_int64_t frames = ov_pcm_total(reader.File(), -1);
    // The block holds 16-bit samples of one or two channels: more channels are refused, not mixed down.
    const int frameBytes = info->channels == 1 ? 2 : 4;
    // The frame limit keeps the byte size within int32_t: 1073741823 frames for mono at 2 bytes,
    // 536870911 for stereo at 4.
    if (info->channels < 1 || info->channels > 2 || frames <= 0 || frames > INT32_MAX / frameBytes) {
        DebugConsole->Output("Error %d opening ogg stream for %s\n", OV_ENOTVORBIS, NameOf(sound));
        return 0;
    }
    const auto size = static_cast<int32_t>(frames * frameBytes);
    // The nothrow form returns null when memory runs out, so a huge sound fails with a console
    // line instead of an exception.
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[static_cast<size_t>(size)]());
    if (block == nullptr) {
        DebugConsole->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n", size, NameOf(sound));
        return 0;
    }
    int32_t read = 0;
    int section = 0;
    while (read < size) {
        // ov_read may return far less than asked for, so it is called until the block is full. The
        // arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
        const long result = ov_read(reader.File(), reinterpret_cast<char*>(block.get() + read), size - read, 0, 2, 1,
            &section);
        // Zero is the end of the stream and a negative result an error. Both end the loop, and
        // what was decoded so far is still used.
        if (result < 1) {
            if (result < 0)
                DebugConsole->Output("ov_read error: %d\n", static_cast<int>(result));
            break;
        }
        read += static_cast<int32_t>(result);
    }
    if (read != size)
        DebugConsole->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", read, size);
    // Cuts a partial frame off the end: 4098 bytes of stereo become 4096, so the channels stay
    // aligned.
    read -= read % frameBytes;
    if (read <= 0)
        return 0;
    uint32_t buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, block.get(), read,
        static_cast<int32_t>(info->rate));
    // On an AL error the buffer name is deleted, and the block is freed by its unique_ptr, which
    // lets go of it just after a successful upload.
    if (Audio_CheckALError("DecompressOgg: alBufferData")) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    block.release();
    return buffer;
}
