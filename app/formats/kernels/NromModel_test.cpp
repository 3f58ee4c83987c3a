// The template check, the patched image and the start scroll of the NROM export.

#include "formats/kernels/NromModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace qor::formats;
using Bytes = std::vector<uint8_t>;

// A template of `size` bytes, each byte outside the header its offset's low 8 bits, so a byte written
// where it should not be shows.
Bytes Template(size_t size = NROM_IMAGE_BYTES)
{
    // Sizes under 16 cannot be used here, because the header is copied over the first 16 bytes
    // whatever the size.
    Bytes bytes(size);
    // The value is (offset * 7 + 3) mod 256. As 7 is odd, 256 neighbouring bytes all differ, so a
    // block that lands a few bytes off cannot match by chance.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    // The iNES mark, then one 16 KiB program bank, one 8 KiB CHR bank, and flag byte 6 with only
    // its mirroring bit set. The mapper number is 0, and the eight bytes not listed are zero.
    const uint8_t header[16] = {'N', 'E', 'S', 0x1A, 1, 1, 1, 0};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    return bytes;
}

Bytes Counting(size_t size, int start)
{
    // Values wrap after 255, so blocks longer than 256 bytes repeat their pattern.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(start + static_cast<int>(i));
    return bytes;
}

// Owns the bytes that Parts() hands out. The two CHR halves go out as spans into `chr`, so a
// Project has to outlive the parts taken from it.
struct Project {
    Bytes palette = Counting(32, 0x40);
    Bytes nametables = Counting(4096, 0);
    Bytes chr = Counting(8192, 0x11);
    Bytes oam = Counting(256, 0x80);
    // The default X scroll of 300 does not fit a byte on purpose: the image can hold only 300 &
    // 0xFF = 44.
    NromParts Parts(int ctrl = 0x90, int mask = 0x1E, int scrollx = 300, int scrolly = 17, int bgcolor = 0x2A) const
    {
        return {ctrl, mask, scrollx, scrolly, bgcolor, palette, nametables, std::span(chr).first(4096),
            std::span(chr).subspan(4096), oam};
    }
};

TEST(TemplateProblem, OnlyALongEnoughMapperZeroINesImagePasses)
{
    auto shortImage = Template(NROM_IMAGE_BYTES - 1);
    auto notInes = Template();
    // The fourth byte of the mark should be 0x1A; one wrong byte is enough to fail.
    notInes[3] = 0x1B;
    auto mapperLow = Template();
    // The high four bits of byte 6 are the low half of the mapper number, so 0x11 is mapper 1 with
    // the mirroring bit unchanged.
    mapperLow[6] = 0x11;
    auto mapperHigh = Template();
    // The high four bits of byte 7 are the high half of the mapper number: 0x10 gives 1 * 16 =
    // mapper 16.
    mapperHigh[7] = 0x10;
    auto mirroringOnly = Template();
    // Clears the mirroring bit and leaves the mapper at 0, so the template must still pass.
    mirroringOnly[6] = 0x00;
    const struct {
        const char* name;
        Bytes bytes;
        bool fit;
    } cases[] = {
        {"the expected template", Template(), true},
        {"a longer one", Template(NROM_IMAGE_BYTES + 100), true},
        {"horizontal mirroring", mirroringOnly, true},
        {"empty", {}, false},
        {"one byte short", shortImage, false},
        {"no iNES mark", notInes, false},
        {"mapper 1", mapperLow, false},
        {"mapper 16", mapperHigh, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateProblem(c.bytes).empty(), c.fit) << c.name;
}

TEST(BuildNrom, PatchesThePlacesAndKeepsTheRest)
{
    const Project project;
    const auto templ = Template();
    const auto image = BuildNrom(templ, project.Parts());
    ASSERT_EQ(image.size(), static_cast<size_t>(NROM_IMAGE_BYTES));

    // Starts from the template and applies the known patches, so the comparison at the end also
    // catches a changed byte between them.
    Bytes expected = templ;
    expected[463] = 0x90;
    expected[587] = 0x1E;
    expected[491] = 300 & 0xFF;
    expected[495] = 17;
    // Entries 0, 4, ... 28 take the background colour instead of their own byte; the other 24 are
    // copied.
    for (int i = 0; i < 32; ++i)
        expected[static_cast<size_t>(688 + i)] = i % 4 == 0 ? 0x2A : project.palette[static_cast<size_t>(i)];
    // Two nametables of 1024 bytes fill offsets 736 to 2783.
    std::copy_n(project.nametables.begin(), 2048, expected.begin() + 736);
    // CHR data follows the 16-byte header and the 16384-byte program bank: 16 + 16384 = 16400. The
    // second page starts 4096 bytes later, at 20496.
    std::copy_n(project.chr.begin(), 4096, expected.begin() + 16400);
    std::copy_n(project.chr.begin() + 4096, 4096, expected.begin() + 20496);
    std::copy_n(project.oam.begin(), 256, expected.begin() + 4832);
    // The 6502 vectors in the last six bytes of the program bank, low byte first: NMI 0xC090,
    // reset 0xC010, IRQ 0xC090.
    const uint8_t vectors[] = {144, 192, 16, 192, 144, 192};
    std::copy(std::begin(vectors), std::end(vectors), expected.begin() + 16394);
    const std::string label = "Sprites area.   Each sprite is 4 bytes: Y, ID, At, X. 64 sprites";
    // The label fills 4768 to 4831, right up to the OAM at 4832; a longer text would overwrite the
    // sprites expected there.
    ASSERT_EQ(label.size(), 64u);
    std::copy(label.begin(), label.end(), expected.begin() + 4768);

    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(image[i], expected[i]) << "offset " << i;
}

TEST(BuildNrom, KeepsTheHeaderTheLengthAndTheNametablesPastTheSecond)
{
    const Project project;
    const auto longer = Template(NROM_IMAGE_BYTES + 40);
    const auto image = BuildNrom(longer, project.Parts());
    ASSERT_EQ(image.size(), longer.size());
    EXPECT_TRUE(std::equal(longer.begin(), longer.begin() + 16, image.begin()));
    EXPECT_EQ(image[2783], project.nametables[2047]);
    // The template holds 35 at this offset and nametable byte 2048 is 0, so a copy that ran one
    // byte too far would show.
    EXPECT_EQ(image[2784], longer[2784]) << "nametables 2 and 3 are not exported";
    EXPECT_TRUE(std::equal(longer.begin() + NROM_IMAGE_BYTES, longer.end(), image.begin() + NROM_IMAGE_BYTES));
}

TEST(BuildNrom, WritesEveryValueAsItsLow8Bits)
{
    const Project project;
    // These arguments lie outside 0-255 in both directions: 0x1B0 leaves 0xB0, -1 leaves 0xFF, 256
    // leaves 0, 511 leaves 0xFF and 0x10F leaves 0x0F.
    const auto image = BuildNrom(Template(), project.Parts(0x1B0, -1, 256, 511, 0x10F));
    EXPECT_EQ(image[463], 0xB0);
    EXPECT_EQ(image[587], 0xFF);
    EXPECT_EQ(image[491], 0);
    EXPECT_EQ(image[495], 0xFF);
    for (int entry = 0; entry < 32; entry += 4)
        EXPECT_EQ(image[static_cast<size_t>(688 + entry)], 0x0F) << entry;
}

TEST(BuildNrom, ShortPartsPatchWhatTheyHold)
{
    Project project;
    // Shortened before Parts() is called, so that the parts are made from the 8-byte OAM.
    project.oam.resize(8);
    const auto templ = Template();
    NromParts parts = project.Parts();
    parts.chr1 = {};
    const auto image = BuildNrom(templ, parts);
    // The last byte of the first CHR page is still patched, while the emptied second page leaves
    // the template's byte right after it.
    EXPECT_EQ(image[16400 + 4095], project.chr[4095]);
    EXPECT_EQ(image[20496], templ[20496]);
    EXPECT_EQ(image[4832 + 7], project.oam[7]);
    EXPECT_EQ(image[4832 + 8], templ[4832 + 8]);
}

TEST(NromScroll, TheNesPixelAtTheCanvasCorner)
{
    // The position is divided by the zoom and cut to whole pixels; X then splits at 256 and Y at
    // 240. For "both", 516 / 2 = 258 is pixel 2 of the right half, and 722 / 2 = 361 is pixel 121
    // of the lower half, giving nametable bits 1 + 2 = 3. Each axis flips its own bit: base 1 with
    // X 300 gives 0, with no carry into the Y bit. 1e300 is beyond every integer type, yet as a
    // double it is a multiple of 512, so 0 remains.
    const struct {
        const char* name;
        double viewx, viewy, viewz;
        bool planeUnits;
        int ctrl;
        NromScrollValues expected;
    } cases[] = {
        {"home", 0, 0, 1, false, 0x90, {0, 0, 0x90}},
        {"zoom 1", 17, 9, 1, false, 0x80, {17, 9, 0x80}},
        {"zoom 2 divides", 64, 30, 2, false, 0x80, {32, 15, 0x80}},
        {"zoom 3 keeps whole pixels", 65, 7, 3, false, 0, {21, 2, 0}},
        {"plane pixels are not divided", 64, 30, 2, true, 0, {64, 30, 0}},
        {"X from 256 is nametable 1", 300, 0, 1, false, 0x80, {44, 0, 0x81}},
        {"Y from 240 is nametable 2", 0, 250, 1, false, 0x80, {0, 10, 0x82}},
        {"both", 516, 722, 2, false, 0, {2, 121, 0x03}},
        {"past both nametables wraps", 512 + 4, 480 + 2, 1, false, 0, {4, 2, 0}},
        {"added to the base nametable", 300, 0, 1, false, 0x01, {44, 0, 0x00}},
        {"base nametable 3 kept", 5, 6, 1, false, 0x03, {5, 6, 0x03}},
        {"a negative position wraps", -8, -1, 1, false, 0, {248, 239, 0x03}},
        {"no zoom counts as 1", 10, 10, 0, false, 0, {10, 10, 0}},
        {"a huge position", 1e300, 0, 1, false, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto got = NromScroll(c.viewx, c.viewy, c.viewz, c.planeUnits, c.ctrl);
        EXPECT_EQ(got.scrollx, c.expected.scrollx) << c.name;
        EXPECT_EQ(got.scrolly, c.expected.scrolly) << c.name;
        EXPECT_EQ(got.ppuctrl, c.expected.ppuctrl) << c.name;
    }
}

}  // namespace
