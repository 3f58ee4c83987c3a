#pragma once
// Sound data into AL buffers: RIFF WAVE images and raw PCM (the buffer points at the caller's bytes,
// which must outlive it), and whole in-memory Ogg Vorbis files decoded once into sample memory the
// buffer owns.

#include <cstdint>

// An AL buffer over the PCM samples of a RIFF WAVE image, 0 when the image is not 8- or 16-bit PCM
// with one or two channels or its chunks leave the data.
uint32_t WAV_CreateBuffer(const uint8_t* data, uint32_t size);
// An AL buffer over raw PCM, 0 for a format the layer cannot play.
uint32_t PCM_CreateBuffer(const uint8_t* data, uint32_t size, int channels, int bits, float sampleRate);
