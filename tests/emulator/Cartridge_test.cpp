// A cartridge built from our template shows, in the Nestopia core, the picture the CPU reference
// draws from the same registers, scroll, palette, nametables, CHR pages and sprites.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "NesEmulator.h"
#include "ScreenReference.h"
#include "formats/kernels/NromModel.h"

namespace {

using Bytes = std::vector<uint8_t>;
using qor::formats::BuildNrom;
using qor::formats::NromParts;
using qor::formats::TemplateProblem;

Bytes ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Bytes of a fixed pseudo-random sequence, so the fixture is the same every run.
Bytes Noise(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (auto& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// A project with every tile, attribute and palette entry in use. Eight sprites a line at most, none
// overlapping another, some behind the background, some flipped.
struct Project {
    Bytes palette = Noise(32, 7);
    Bytes nametables = Noise(2048, 11);
    Bytes chr = Noise(8192, 13);
    Bytes oam = Bytes(256, 0xFF);
    int bgcolor = 0x21;
    Project()
    {
        for (auto& entry : palette)
            entry &= 0x3F;
        for (int s = 0; s < 12; ++s) {
            oam[static_cast<size_t>(s * 4)] = static_cast<uint8_t>(20 + 18 * s);
            oam[static_cast<size_t>(s * 4 + 1)] = static_cast<uint8_t>(s * 21 + 3);
            oam[static_cast<size_t>(s * 4 + 2)] = static_cast<uint8_t>(
                (s & 3) | (s % 3 == 0 ? 0x20 : 0) | (s % 4 == 1 ? 0x40 : 0) | (s % 5 == 2 ? 0x80 : 0));
            oam[static_cast<size_t>(s * 4 + 3)] = static_cast<uint8_t>(4 + 20 * s);
        }
    }
    NromParts Parts(int ctrl, int mask, int scrollx, int scrolly) const
    {
        return {ctrl, mask, scrollx, scrolly, bgcolor, palette, nametables, std::span(chr).first(4096),
            std::span(chr).subspan(4096), oam};
    }
};

struct Case {
    const char* name;
    int ctrl;
    int mask;
    int scrollx;
    int scrolly;
};

// The assembled template is the image the exporter expects, its header and its entry points where
// the vectors name them, whether or not a core is there to run it.
TEST(Template, HasTheLayoutTheExportPatches)
{
    const Bytes image = ReadFile(VORNALT_SAMPLEROM);
    ASSERT_EQ(image.size(), 24592u);
    EXPECT_EQ(TemplateProblem(image), "");
    const Bytes header = {0x4E, 0x45, 0x53, 0x1A, 0x01, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), image.begin()));
    const Bytes vectors = {0x90, 0xC0, 0x10, 0xC0, 0x90, 0xC0};
    EXPECT_TRUE(std::equal(vectors.begin(), vectors.end(), image.begin() + 16394));
    EXPECT_EQ(image[32], 0x78) << "RESET starts with SEI at $C010";
    EXPECT_EQ(image[160], 0x48) << "NMI starts by saving A at $C090";
}

TEST(Cartridge, ShowsTheReferencePicture)
{
    const std::string core = emulator::CorePath();
    if (core.empty())
        GTEST_SKIP() << "the libretro Nestopia core (Debian package libretro-nestopia) is not installed";
    const Bytes templateImage = ReadFile(VORNALT_SAMPLEROM);
    ASSERT_TRUE(TemplateProblem(templateImage).empty()) << TemplateProblem(templateImage);

    const Case cases[] = {
        {"baseline: background bank 0, sprite bank 1, left columns shown", 0x88, 0x1E, 0, 0},
        {"banks swapped", 0x90, 0x1E, 0, 0},
        {"8x16 sprites", 0xA0, 0x1E, 0, 0},
        {"nametable 1", 0x89, 0x1E, 0, 0},
        {"NMI off", 0x08, 0x1E, 0, 0},
        {"scrolled", 0x88, 0x1E, 32, 17},
        {"left columns hidden", 0x88, 0x18, 0, 0},
        {"background hidden", 0x88, 0x16, 0, 0},
        {"sprites hidden", 0x88, 0x0E, 0, 0},
    };
    const Project project;
    for (const auto& c : cases) {
        const Bytes image = BuildNrom(templateImage, project.Parts(c.ctrl, c.mask, c.scrollx, c.scrolly));
        const emulator::Frame frame = emulator::RunCartridge(core, image);
        ASSERT_EQ(frame.problem, "") << c.name;
        Bytes palette = project.palette;
        for (int entry = 0; entry < 32; entry += 4)
            palette[static_cast<size_t>(entry)] = static_cast<uint8_t>(project.bgcolor);
        const std::vector<int> expected = emulator::ScreenIndices(
            {c.ctrl, c.mask, c.scrollx, c.scrolly, palette, project.nametables, project.chr, project.oam});
        EXPECT_EQ(emulator::FirstDifference(frame.indices, expected), "") << c.name;
    }
}

}  // namespace
