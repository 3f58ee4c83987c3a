#pragma once
// Ogg Vorbis files held in memory, read through libvorbisfile: the decoder's error texts, the stream
// facts of a sound, and the decoding of a whole file into an AL buffer that owns the samples.

#include <cstdint>

class cAudio_Sound;

const char* Ogg_ErrorText(int code);
// Rate, channels, frame count and length of the sound's compressed data; false when it does not open.
bool Ogg_StreamInfo(cAudio_Sound& sound);
// The whole stream as 16-bit PCM in a new AL buffer (the caller marks it as owning the samples);
// 0 when the data does not open as Vorbis.
uint32_t DecompressOgg(const cAudio_Sound& sound);
