#pragma once
// Ogg Vorbis through libvorbisfile: the decoder's error texts, a decoder over a file or over bytes in
// memory, the stream facts of a sound, and the decoding of a whole file into an AL buffer that owns the
// samples.

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

class cAudio_Sound;

// The decoder's view of a block of memory: a read cursor over the bytes.
struct OggMemoryStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t cursor = 0;
};
extern const ov_callbacks OGG_MEMORY_CALLBACKS;

// The result of OggDecoder::OpenFile when the file itself cannot be opened.
constexpr int OGG_FILE_NOT_OPENED = 1;

// One open Vorbis stream, cleared when closed or destroyed.
class OggDecoder {
public:
    OggDecoder() = default;
    ~OggDecoder() { Close(); }
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // 0 when open, else the decoder's code (OGG_FILE_NOT_OPENED: no such readable file). The file is
    // opened through the sandbox, so no link below an area is followed and only regular files are read.
    int OpenFile(const char* path);
    int OpenMemory(const uint8_t* data, size_t size);
    void Close();
    bool IsOpen() const { return m_open; }
    OggVorbis_File* File() { return &m_file; }

private:
    OggVorbis_File m_file{};
    OggMemoryStream m_memory;
    bool m_open = false;
};

const char* Ogg_ErrorText(int code);
// Opens the sound's stream: its resolved file for a streamed sound, else its compressed bytes.
int Ogg_OpenSound(OggDecoder& decoder, const cAudio_Sound& sound);
// Rate, channels, frame count and length of the sound's stream; false when it does not open. A
// streamed sound is looked for first ("can't find file for %s at %s\n" when it is not there).
bool Ogg_StreamInfo(cAudio_Sound& sound);
// The whole stream as 16-bit PCM in a new AL buffer (the caller marks it as owning the samples);
// 0 when the data does not open as Vorbis.
uint32_t DecompressOgg(const cAudio_Sound& sound);
