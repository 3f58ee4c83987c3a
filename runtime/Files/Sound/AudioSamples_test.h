/*
 * The tones are interleaved 16-bit samples, and the other helpers start from them: BytesOf and
 * MakeWav wrap them in a RIFF image built chunk by chunk, while EncodeOgg runs them through the
 * Vorbis encoder and an Ogg stream into memory. DecodeWhole16 and DecodeWhole turn such a file
 * back into samples, the reference that WorstDifference holds an output against. Integer samples
 * become floats by a division by 32768 both in the encoder's input and in AsFloat, so levels agree
 * along both paths. The helpers share no state and return their results by value.
 */
#pragma once
// Sample sounds of the tests, made here: PCM tones, RIFF WAVE images of them, and Ogg Vorbis files
// encoded from them through libvorbisenc; and the comparisons against what libvorbisfile decodes.

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

// A 16-bit tone: frames x channels samples, channel c of frame f at a frequency of its own.
inline std::vector<int16_t> MakeTone16(int frames, int channels, int rate, float amplitude = 0.5f)
{
    // The frame count is widened before the multiplication, so a long tone does not overflow an
    // int. Channel 0 sounds at 440 Hz and channel 1 at 660 Hz, which makes swapped channels
    // visible. At amplitude 0.5 the peak is 16383; an amplitude above 1 would leave the 16-bit
    // range of the cast.
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            samples[static_cast<size_t>(frame) * channels + channel] = static_cast<int16_t>(
                32767.0f * amplitude * std::sin(6.2831853f * (440.0f + 220.0f * channel) * frame / rate));
    return samples;
}

// Describes the PCM handed to MakeWav, which converts nothing: the fields must match the bytes
// given. Tag 1 is plain integer PCM.
struct WavLayout {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

inline void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first, as RIFF stores its numbers, whatever the byte order of the host: 22050
    // (0x5622) becomes 22 56 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}
inline void PutU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body)
{
    out.insert(out.end(), id, id + 4);
    // The stored length leaves out the padding byte that keeps the next chunk at an even offset. A
    // body of 3 bytes has length 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        out.push_back(0);
}

inline std::vector<uint8_t> FormatBody(const WavLayout& layout)
{
    std::vector<uint8_t> fmt;
    // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 22050 Hz a
    // byte rate of 88200. The finished body is 16 bytes long.
    const uint16_t blockAlign = static_cast<uint16_t>(layout.channels * layout.bits / 8);
    PutU16(fmt, layout.formatTag);
    PutU16(fmt, layout.channels);
    PutU32(fmt, layout.rate);
    PutU32(fmt, layout.rate * blockAlign);
    PutU16(fmt, blockAlign);
    PutU16(fmt, layout.bits);
    return fmt;
}

// A RIFF WAVE image: "fmt ", then the chunks given before the data, then "data".
inline std::vector<uint8_t> MakeWav(const WavLayout& layout, const std::vector<uint8_t>& pcm,
    const std::vector<uint8_t>& extraChunk = {})
{
    std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
    PutChunk(body, "fmt ", FormatBody(layout));
    // With this chunk in place "data" no longer sits at offset 36, so a reader has to walk the
    // chunks to find it.
    if (!extraChunk.empty())
        PutChunk(body, "LIST", extraChunk);
    PutChunk(body, "data", pcm);
    std::vector<uint8_t> image{'R', 'I', 'F', 'F'};
    // The size counts "WAVE" and the chunks with their padding, but not the 8 bytes of "RIFF" and
    // the size itself. With 4 bytes of PCM and no extra chunk it is 4 + 24 + 12 = 40, and the
    // image is 48 bytes.
    PutU32(image, static_cast<uint32_t>(body.size()));
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

inline std::vector<uint8_t> BytesOf(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * 2);
    // Keeps the host's byte order, which matches the WAV format on a little-endian machine only.
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// An Ogg Vorbis file of the 16-bit samples, encoded at a fixed quality with a fixed stream serial.
inline std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    std::vector<uint8_t> out;
    ogg_page page;
    auto putPage = [&] {
        // The page points into memory of the Ogg stream, so it is copied out before the next call
        // on that stream.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // A flush forces the three headers out at once, because Vorbis requires the audio to begin on
    // a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();
    const int frames = static_cast<int>(samples.size()) / channels;
    constexpr int STEP = 1024;
    // The last pass writes no frames: the end of the stream.
    for (int start = 0;; start += STEP) {
        // 2500 frames are written as 1024, 1024, 452 and then 0; the fourth pass has start 3072,
        // and the negative remainder is raised to 0. An empty input goes straight to that last
        // pass.
        const int count = std::max(0, std::min(STEP, frames - start));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int frame = 0; frame < count; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    buffer[channel][frame] = samples[static_cast<size_t>(start + frame) * channels + channel] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, count);
        // One write may complete no block or several, so blocks, packets and pages are each
        // drained until the library has none left.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    putPage();
            }
        }
        if (count == 0)
            break;
    }
    // Pageout holds data back until a page is worth sending; the flush takes whatever is left.
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();
    // The block is cleared before the dsp state it belongs to, and the info last, since the others
    // were set up from it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

inline std::vector<float> AsFloat(const std::vector<int16_t>& samples)
{
    std::vector<float> out(samples.size());
    // -32768 becomes exactly -1 and 32767 stays just below 1.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = samples[i] / 32768.0f;
    return out;
}

// The largest difference between the output and factor x the reference from the given frame on.
inline float WorstDifference(const std::vector<float>& out, const std::vector<float>& reference, float factor,
    size_t referenceStart = 0, double step = 1.0)
{
    float worst = 0.0f;
    for (size_t frame = 0; frame < out.size(); ++frame) {
        // The position is cut down to a whole sample, without interpolation: from start 100 with
        // step 0.5 the outputs compare with samples 100, 100, 101, 101. Beyond the reference's end
        // silence is expected. Both vectors are walked sample by sample, so interleaved data are
        // not taken apart.
        const size_t index = referenceStart + static_cast<size_t>(frame * step);
        const float expected = index < reference.size() ? factor * reference[index] : 0.0f;
        worst = std::max(worst, std::fabs(out[frame] - expected));
    }
    return worst;
}

// The whole Ogg file decoded by libvorbisfile alone: its 16-bit samples (none when it does not open),
// and as floats.
inline std::vector<int16_t> DecodeWhole16(const std::vector<uint8_t>& file)
{
    // The stream reads the vector's own memory, opened for reading only, so the cast removes const
    // without a write following.
    FILE* stream = fmemopen(const_cast<uint8_t*>(file.data()), file.size(), "rb");
    OggVorbis_File decoder;
    // When ov_open fails the FILE still belongs to the caller and is closed here; after a success
    // ov_clear closes it.
    if (stream == nullptr || ov_open(stream, &decoder, nullptr, 0) != 0) {
        if (stream != nullptr)
            std::fclose(stream);
        return {};
    }
    std::vector<int16_t> samples;
    char chunk[4096];
    int section = 0;
    long read = 0;
    // The arguments ask for little-endian, 2-byte, signed samples, and the result counts bytes.
    // Zero is the end and a negative value an error; either ends the loop, and the samples read so
    // far are returned.
    while ((read = ov_read(&decoder, chunk, sizeof chunk, 0, 2, 1, &section)) > 0)
        samples.insert(samples.end(), reinterpret_cast<int16_t*>(chunk), reinterpret_cast<int16_t*>(chunk + read));
    ov_clear(&decoder);
    return samples;
}
inline std::vector<float> DecodeWhole(const std::vector<uint8_t>& file) { return AsFloat(DecodeWhole16(file)); }
