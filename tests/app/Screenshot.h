#pragma once
// The screen as xwd dumps it: a header of big-endian 32-bit fields, the colour map, then the rows.
// A pixel takes the header's bits per pixel, 24 on Xvfb's 24-bit screen, its rows padded further.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class Screenshot {
public:
    explicit Screenshot(std::string bytes) : m_bytes(std::move(bytes))
    {
        if (m_bytes.size() < 100)
            return;
        m_width = Field(4);
        m_height = Field(5);
        m_leastFirst = Field(7) == 0;
        m_rowBytes = Field(12);
        m_pixelBytes = Field(11) / 8;
        m_data = Field(0) + 12 * static_cast<size_t>(Field(19));
    }
    bool Holds(int x, int y) const
    {
        return (m_pixelBytes == 3 || m_pixelBytes == 4) && x >= 0 && y >= 0 && x < m_width && y < m_height
            && m_data + static_cast<size_t>(y) * m_rowBytes + static_cast<size_t>((x + 1) * m_pixelBytes)
            <= m_bytes.size();
    }
    // 0xRRGGBB of the pixel; call only where Holds.
    uint32_t At(int x, int y) const
    {
        const size_t at = m_data + static_cast<size_t>(y) * m_rowBytes + static_cast<size_t>(x * m_pixelBytes);
        uint32_t pixel = 0;
        for (int k = 0; k < m_pixelBytes; ++k) {
            const auto byte = static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[at + static_cast<size_t>(k)]));
            pixel |= m_leastFirst ? byte << (8 * k) : byte << (8 * (m_pixelBytes - 1 - k));
        }
        return pixel & 0xFFFFFF;
    }

private:
    int Field(int index) const
    {
        uint32_t value = 0;
        for (int k = 0; k < 4; ++k)
            value = value << 8 | static_cast<uint8_t>(m_bytes[static_cast<size_t>(index * 4 + k)]);
        return static_cast<int>(value);
    }
    std::string m_bytes;
    int m_width = 0, m_height = 0, m_rowBytes = 0, m_pixelBytes = 0;
    bool m_leastFirst = true;
    size_t m_data = 0;
};
