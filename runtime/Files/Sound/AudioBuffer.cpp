/*
 * Sizes and zeroes a reusable float block and gives checked access to single elements, where a
 * read outside the current size gives silence and a write there is dropped.
 */
#include "Files/Sound/AudioBuffer.h"

#include <algorithm>

void AudioBuffer::Resize(size_t channels, size_t frames)
{
    channels = std::max<size_t>(channels, 1);
    frames = std::max<size_t>(frames, 1);
    // Each capacity only grows: 2 x 100 followed by 1 x 400 leaves room for 2 x 400.
    if (m_capacityChannels < channels || m_capacityFrames < frames) {
        m_capacityChannels = std::max(m_capacityChannels, channels);
        m_capacityFrames = std::max(m_capacityFrames, frames);
        m_data = std::make_unique<float[]>(m_capacityChannels * m_capacityFrames);
    }
    m_channels = channels;
    m_frames = frames;
    std::fill(m_data.get(), m_data.get() + channels * frames, 0.0f);
}

float AudioBuffer::Get(size_t channel, size_t frame) const
{
    return channel < m_channels && frame < m_frames ? m_data[frame * m_channels + channel] : 0.0f;
}

void AudioBuffer::Set(size_t channel, size_t frame, float value)
{
    if (channel < m_channels && frame < m_frames)
        m_data[frame * m_channels + channel] = value;
}
