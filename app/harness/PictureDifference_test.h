#pragma once
// A picture read back from the GPU held against the CPU reference's: "" when they match, else how
// many pixels differ and the first of them, with both pictures written into the build folder as
// <name>-shown.png and <name>-expected.png for a person to look at.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Files/Graphics_API/Image_TestImages_test.h"

namespace reference {

inline void WritePng(const std::string& name, const std::vector<uint8_t>& rgba, int width)
{
    const int height = static_cast<int>(rgba.size() / 4) / width;
    const Bytes png = EncodePng({width, height, PNG_COLOR_TYPE_RGBA, 8, rgba, {}, {}});
    std::ofstream(std::filesystem::current_path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// `shown` and `expected` are RGBA rows of `width` pixels.
inline std::string PictureDifference(
    const std::string& name, const std::vector<uint8_t>& shown, const std::vector<uint8_t>& expected, int width)
{
    if (shown.size() != expected.size())
        return "sizes " + std::to_string(shown.size()) + " and " + std::to_string(expected.size());
    int differing = 0;
    std::string first;
    for (size_t at = 0; at < shown.size(); at += 4) {
        if (std::equal(&shown[at], &shown[at] + 4, &expected[at]))
            continue;
        if (differing++ == 0) {
            const int pixel = static_cast<int>(at / 4);
            first = " first at " + std::to_string(pixel % width) + "," + std::to_string(pixel / width) + ": red "
                + std::to_string(shown[at]) + " for " + std::to_string(expected[at]);
        }
    }
    if (differing == 0)
        return "";
    WritePng(name + "-shown.png", shown, width);
    WritePng(name + "-expected.png", expected, width);
    return std::to_string(differing) + " pixels differ," + first + " (pictures written as " + name + "-*.png)";
}

}  // namespace reference
