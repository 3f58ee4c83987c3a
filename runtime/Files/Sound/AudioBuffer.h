#pragma once
// An interleaved float block of channels x frames (element of channel c in frame t at t x channels + c),
// used by the buses and the delay line. Its storage grows to the largest request and is reused after.

#include <cstddef>
#include <memory>

class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;
    // Sizes the block (at least 1 x 1) and zeroes it.
    virtual void Resize(size_t channels, size_t frames);
    float Get(size_t channel, size_t frame) const;
    void Set(size_t channel, size_t frame, float value);

    float* Data() { return m_data.get(); }
    size_t Channels() const { return m_channels; }
    size_t Frames() const { return m_frames; }

private:
    std::unique_ptr<float[]> m_data;
    size_t m_capacityChannels = 0;
    size_t m_capacityFrames = 0;
    size_t m_channels = 0;
    size_t m_frames = 0;
};
