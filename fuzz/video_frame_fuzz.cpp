// The video player's frame conversion on any sample: the first three bytes give the frame's width and
// height (1 to 64 each) and the padding after each row; the rest is the sample. Into a heap block of
// exactly the frame's size, so a write past it is caught, and a read past the sample too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Files/Video/Video_Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint32_t width = data[0] % 64 + 1;
    const uint32_t height = data[1] % 64 + 1;
    const uint32_t stride = width / 2 * 4 + data[2] % 16;
    const size_t length = size - 3;
    const std::unique_ptr<uint8_t[]> sample(new uint8_t[length]);
    std::copy(data + 3, data + size, sample.get());
    const std::unique_ptr<uint8_t[]> frame(new uint8_t[size_t{width} * height * 4]);
    Video_ConvertYuy2(sample.get(), length, width, height, stride, frame.get());
    return 0;
}
