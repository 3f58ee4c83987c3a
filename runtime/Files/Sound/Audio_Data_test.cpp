// Sound data into buffers: the WAVE reader over good and hostile images, and Ogg files decoded at
// load, refused when they are damaged or have more channels than the buffers hold.

#include <gtest/gtest.h>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Sound/AudioEngine_test.h"
#include "Files/Sound/AudioSamples_test.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_WAV.h"

namespace {

// The step of 7 makes all 96 bytes used below differ, wrapping at 256 (byte 37 is 259 - 256 = 3),
// so a buffer that starts at the wrong sample cannot compare equal.
std::vector<uint8_t> Pcm(size_t bytes)
{
    std::vector<uint8_t> pcm(bytes);
    for (size_t i = 0; i < bytes; ++i)
        pcm[i] = static_cast<uint8_t>(i * 7);
    return pcm;
}

// Writes the least significant byte first, as RIFF sizes are stored: 1000 becomes E8 03 00 00.
void SetU32(std::vector<uint8_t>& image, size_t offset, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        image[offset + shift / 8] = static_cast<uint8_t>(value >> shift);
}

// Offsets in an image made by MakeWav without an extra chunk.
constexpr size_t FMT_SIZE = 16;
// The RIFF header takes 12 bytes, so the format chunk's size is at 12 + 4 = 16. Its 8-byte header
// and 16-byte body end at 36, and the data size follows the next chunk id at 40.
constexpr size_t DATA_SIZE = 40;

struct WavCase {
    const char* name;
    std::vector<uint8_t> image;
    int32_t format;  // 0: refused
    int32_t frames;
};

TEST(WavReader, GoodImagesBecomeBuffersOverTheirSamplesAndHostileOnesNothing)
{
    AudioEngineFixture audio;
    const std::vector<uint8_t> pcm = Pcm(96);
    std::vector<uint8_t> lyingData = MakeWav({1, 1, 22050, 16}, pcm);
    // Claims 1000 bytes where only 96 follow.
    SetU32(lyingData, DATA_SIZE, 1000);
    std::vector<uint8_t> lyingFormat = MakeWav({1, 1, 22050, 16}, pcm);
    // Added in 32 bits to the chunk body's offset, 20, this size would wrap round to 4 and seem to
    // lie inside the image.
    SetU32(lyingFormat, FMT_SIZE, 0xFFFFFFF0u);
    std::vector<uint8_t> shortFormat = MakeWav({1, 1, 22050, 16}, pcm);
    SetU32(shortFormat, FMT_SIZE, 12);
    std::vector<uint8_t> noFormat = MakeWav({1, 1, 22050, 16}, pcm);
    // Renames the format chunk, so the reader reaches the samples without knowing their layout.
    std::memcpy(noFormat.data() + 12, "junk", 4);
    std::vector<uint8_t> truncated = MakeWav({1, 1, 22050, 16}, pcm);
    // The data chunk still claims 96 bytes, but 86 are left.
    truncated.resize(truncated.size() - 10);
    const std::vector<uint8_t> garbage(64, 0x5A);

    // Frames are the 96 bytes divided by channels times bytes per sample: 48 for mono 16-bit, 24
    // for stereo 16-bit. The three-byte chunk is followed by a pad byte in RIFF, and a reader that
    // ignored it would miss the next chunk.
    const WavCase cases[] = {
        {"mono 16-bit", MakeWav({1, 1, 22050, 16}, pcm), AL_FORMAT_MONO16, 48},
        {"stereo 16-bit", MakeWav({1, 2, 44100, 16}, pcm), AL_FORMAT_STEREO16, 24},
        {"mono 8-bit", MakeWav({1, 1, 8000, 8}, pcm), AL_FORMAT_MONO8, 96},
        {"stereo 8-bit after an odd-sized chunk", MakeWav({1, 2, 8000, 8}, pcm, {1, 2, 3}), AL_FORMAT_STEREO8, 48},
        {"24-bit", MakeWav({1, 1, 22050, 24}, pcm), 0, 0},
        {"32-bit", MakeWav({1, 1, 22050, 32}, pcm), 0, 0},
        {"float", MakeWav({3, 1, 22050, 32}, pcm), 0, 0},
        {"three channels", MakeWav({1, 3, 22050, 16}, pcm), 0, 0},
        {"0 Hz", MakeWav({1, 1, 0, 16}, pcm), 0, 0},
        {"4 GHz", MakeWav({1, 1, 0xFFFFFFFFu, 16}, pcm), 0, 0},
        {"a data size past the end", lyingData, 0, 0},
        {"a format size past the end", lyingFormat, 0, 0},
        {"a format chunk under 16 bytes", shortFormat, 0, 0},
        {"data before any format", noFormat, 0, 0},
        {"truncated", truncated, 0, 0},
        {"not RIFF", garbage, 0, 0},
        {"three bytes", {'R', 'I', 'F'}, 0, 0},
    };
    for (const WavCase& wav : cases) {
        SCOPED_TRACE(wav.name);
        const uint32_t buffer = WAV_CreateBuffer(wav.image.data(), static_cast<uint32_t>(wav.image.size()));
        // Checked for refused images as well: a bad file must give buffer 0 without leaving an AL
        // error for a later call to find.
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        if (wav.format == 0) {
            EXPECT_EQ(buffer, 0u);
            continue;
        }
        ASSERT_NE(buffer, 0u);
        const ALbuffer* record = audio.context->FindBuffer(buffer);
        EXPECT_EQ(record->format, wav.format);
        EXPECT_EQ(static_cast<int32_t>(record->frameCount), wav.frames);
        EXPECT_EQ(std::memcmp(record->data, pcm.data(), pcm.size()), 0) << "the buffer points at the image's samples";
        // Together with the comparison above, this shows that the samples are used in place, so an
        // image has to outlive its buffer.
        EXPECT_GE(static_cast<const uint8_t*>(record->data), wav.image.data());
    }
}

TEST(WavReader, SamplesAtAnOddAddressArePlayedFromACopy)
{
    AudioEngineFixture audio;
    const std::vector<uint8_t> pcm = Pcm(96);
    const std::vector<uint8_t> image = MakeWav({1, 1, 22050, 16}, pcm);
    // One spare byte in front moves the samples from offset 44 to 45, an odd address for 16-bit
    // data.
    std::vector<uint8_t> shifted(image.size() + 1);
    std::memcpy(shifted.data() + 1, image.data(), image.size());
    const uint32_t buffer = WAV_CreateBuffer(shifted.data() + 1, static_cast<uint32_t>(image.size()));
    ASSERT_NE(buffer, 0u);
    const ALbuffer* record = audio.context->FindBuffer(buffer);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(record->data) % 2, 0u);
    // The copy belongs to the buffer, unlike samples used in place, which stay with the image.
    EXPECT_NE(record->flags & ALBUFFER_OWNS_DATA, 0u);
    EXPECT_EQ(std::memcmp(record->data, pcm.data(), pcm.size()), 0);
}

struct OggCase {
    const char* name;
    std::vector<uint8_t> file;
    int32_t format;  // 0: refused
    const char* message;
};

TEST(OggAtLoad, WholeFilesDecodeIntoBuffersAndDamagedOnesAreRefusedWithALine)
{
    AudioEngineFixture audio;
    ConsoleRecorder consoles;
    const std::vector<uint8_t> stereo = EncodeOgg(MakeTone16(3000, 2, 44100), 2, 44100);
    std::vector<uint8_t> cut(stereo.begin(), stereo.begin() + 60);
    std::vector<uint8_t> flipped = stereo;
    // Inverts 20 bytes near the start and keeps the file's length, so the damage is in the content
    // alone.
    for (size_t i = 40; i < 60; ++i)
        flipped[i] ^= 0xFF;
    // The three-channel file is proper Vorbis, yet it is refused with the same line as garbage.
    // The row with damaged headers has no message because only its refusal is checked.
    const OggCase cases[] = {
        {"stereo", stereo, AL_FORMAT_STEREO16, "Decoding ogg snd ...\n"},
        {"three channels", EncodeOgg(MakeTone16(1000, 3, 22050), 3, 22050), 0,
            "Decoding ogg snd ...\nError -132 opening ogg stream for snd\n"},
        {"cut inside its headers", cut, 0, "Decoding ogg snd ...\nError -132 opening ogg stream for snd\n"},
        {"damaged headers", flipped, 0, nullptr},
        {"garbage", std::vector<uint8_t>(500, 0x33), 0, "Decoding ogg snd ...\nError -132 opening ogg stream for snd\n"},
    };
    for (const OggCase& ogg : cases) {
        SCOPED_TRACE(ogg.name);
        consoles.Clear();
        cAudio_Sound sound;
        sound.LoadFromRecord("snd", 103, 1.0f, 0, 0);
        // The sound points into the table's bytes without copying them, so the table has to
        // outlive it.
        sound.compressedData = ogg.file.data();
        sound.compressedLength = static_cast<uint32_t>(ogg.file.size());
        const uint32_t buffer = DecompressOgg(sound);
        if (ogg.message != nullptr) {
            EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), ogg.message);
        }
        if (ogg.format == 0) {
            EXPECT_EQ(buffer, 0u);
            continue;
        }
        ASSERT_NE(buffer, 0u);
        // Hands the decoded samples to the buffer, which then frees them along with itself.
        alBufferSetOwnsData(buffer);
        EXPECT_EQ(audio.context->FindBuffer(buffer)->format, ogg.format);
        EXPECT_EQ(audio.context->FindBuffer(buffer)->frameCount, 3000u);
        EXPECT_TRUE(Ogg_StreamInfo(sound));
        // The length counts frames, not single values: the stereo file gives 3000, not 6000.
        EXPECT_EQ(sound.sampleCount, 3000);
        EXPECT_EQ(sound.sampleRate, 44100);
    }
    EXPECT_STREQ(Ogg_ErrorText(-132), "Bitstream/page/packet is not Vorbis data.");
    // A code outside the known ones gives a fixed text instead of null.
    EXPECT_STREQ(Ogg_ErrorText(7), "Unknown return/error code.");
}

}  // namespace
