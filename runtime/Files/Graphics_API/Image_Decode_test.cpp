// The image decoders: "fioq"/"2zoq" streams, PNG of every kind (python3-pil referees the 8-bit
// kinds), JPEG, GIF, halving and the size limit.

#include "Files/Graphics_API/Image_Decode.h"

#include <bzlib.h>
#include <zlib.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics_API/Image_TestImages_test.h"
#include "Files/Value/Error.h"

namespace {

using Pixel = std::array<int, 4>;

// Null pixels give an empty list, which is how the tests below recognise a refused picture.
std::vector<Pixel> PixelsOf(const uint8_t* pixels, int width, int height)
{
    std::vector<Pixel> out;
    for (int i = 0; pixels != nullptr && i < width * height; ++i)
        out.push_back({pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]});
    return out;
}

// Builds a page by hand: four magic bytes, width and height as 16-bit values, one 32-bit word,
// then the stream. The numbers go lowest byte first, so 2 x 2 is stored as 2, 0, 2, 0.
Bytes FioqPage(const char* magic, int width, int height, const Bytes& stream, uint32_t word = 0)
{
    Bytes page(magic, magic + 4);
    for (const uint32_t value : {uint32_t(width) | uint32_t(height) << 16, word})
        for (int shift = 0; shift < 32; shift += 8)
            page.push_back(static_cast<uint8_t>(value >> shift));
    page.insert(page.end(), stream.begin(), stream.end());
    return page;
}

Bytes Packed(const Bytes& inner)
{
    // bzip2 asks for room for the input plus 1% and 600 bytes; the inner pages here are so small
    // that the 600 covers both.
    Bytes packed(inner.size() + 600);
    unsigned int length = static_cast<unsigned int>(packed.size());
    BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data()), &length,
        const_cast<char*>(reinterpret_cast<const char*>(inner.data())), static_cast<unsigned int>(inner.size()), 9, 0,
        0);
    packed.resize(length);
    // The outer sizes are read back from bytes 4 to 7 of the inner page, so the two headers agree
    // until a test changes one. The word holds the unpacked length.
    const Bytes header
        = FioqPage("2zoq", inner[4] | inner[5] << 8, inner[6] | inner[7] << 8, {}, static_cast<uint32_t>(inner.size()));
    packed.insert(packed.begin(), header.begin(), header.end());
    return packed;
}

std::vector<Pixel> DecodeFioq(const Bytes& page)
{
    int width = 0, height = 0;
    uint8_t* pixels = Fioq_Decode(page.data(), static_cast<int>(page.size()), &width, &height);
    std::vector<Pixel> out = PixelsOf(pixels, width, height);
    MEM_FREE(pixels);
    return out;
}

// Runs short hand-made streams through the decoder. The expected pixels show that decoding starts
// from opaque black: 0x43 alone fills four pixels with it, and 0x80 repeats it once.
TEST(FioqDecode, OperationsAsTheFormatSays)
{
    struct Case {
        const char* what;
        int width, height;
        Bytes stream;
        std::vector<Pixel> expected;
    };
    // 0xF8 0x10 sets red to 16 and keeps the other channels, and the 0x2F after it fetches that
    // pixel again from slot 47, while slot 0 is still all zeros. 0xA0 takes red from 0 to 254, so
    // differences wrap at 256. Where the stream stops early, the pixels not reached stay 0, alpha
    // included.
    const Case cases[] = {
        {"a run of four", 2, 2, {0x43}, std::vector<Pixel>(4, Pixel{0, 0, 0, 255})},
        {"set red, then an empty slot", 2, 1, {0xF8, 0x10, 0x00}, {{16, 0, 0, 255}, {0, 0, 0, 0}}},
        {"slot 47 holds the set pixel", 2, 1, {0xF8, 0x10, 0x2F}, {{16, 0, 0, 255}, {16, 0, 0, 255}}},
        {"small difference wraps red", 1, 1, {0xA0}, {{254, 0, 0, 255}}},
        {"0x80 changes nothing", 1, 1, {0x80}, {{0, 0, 0, 255}}},
        {"medium difference", 1, 1, {0xC1, 0xF7}, {{1, 255, 7, 255}}},
        {"large difference", 1, 1, {0xE0, 0x80, 0x3F}, {{1, 0, 1, 254}}},
        {"long run is cut at the end", 2, 1, {0x60, 0x00}, std::vector<Pixel>(2, Pixel{0, 0, 0, 255})},
        {"an early end leaves zeros", 2, 1, {0xFF, 1, 2, 3}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"a stream that ends early", 3, 1, {0x80}, {{0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeFioq(FioqPage("fioq", c.width, c.height, c.stream)), c.expected) << c.what;
}

TEST(FioqDecode, PackedPagesAndRefusals)
{
    const Bytes inner = FioqPage("fioq", 2, 2, {0x43});
    EXPECT_EQ(DecodeFioq(Packed(inner)), std::vector<Pixel>(4, Pixel{0, 0, 0, 255}));
    Bytes damaged = Packed(inner);
    // One byte is flipped in the middle and one in the checksum that closes a bzip2 stream.
    damaged[damaged.size() / 2] ^= 0x5A;
    damaged[damaged.size() - 3] ^= 0xFF;
    EXPECT_TRUE(DecodeFioq(damaged).empty()) << "damaged bzip2 stream";
    Bytes otherSize = Packed(inner);
    // Byte 4 is the low byte of the outer width: the outer header now says 3 x 2 and the inner
    // page 2 x 2.
    otherSize[4] = 3;
    EXPECT_TRUE(DecodeFioq(otherSize).empty()) << "inner size differs";
    EXPECT_TRUE(DecodeFioq(FioqPage("fioq", 0, 2, {0x43})).empty()) << "width 0";
    EXPECT_TRUE(DecodeFioq(Bytes{'f', 'i', 'o', 'q', 1, 0}).empty()) << "short header";
    EXPECT_TRUE(DecodeFioq(FioqPage("fiox", 2, 2, {0x43})).empty()) << "other magic";
    const int saved = Image_MaxSide();
    // A low limit lets a tiny page exceed it. The setting is shared by the whole process, so it is
    // put back before the test ends.
    Image_SetMaxSide(64);
    EXPECT_TRUE(DecodeFioq(FioqPage("fioq", 65, 1, {0x43})).empty()) << "over the largest side";
    EXPECT_TRUE(DecodeFioq(FioqPage("2zoq", 65, 1, {0x43}, 100)).empty()) << "packed, over the largest side";
    Image_SetMaxSide(saved);
}

// ---- PNG ----

struct PngDecoded {
    int width = -1, height = -1;
    std::vector<Pixel> pixels;
};

// Decodes and copies the pixels out, so that the block can be freed here. A failed decode shows as
// width -1 and no pixels.
PngDecoded DecodePng(const Bytes& png, int halveFactor = 1)
{
    PngDecoded out;
    uint8_t* pixels = PNG_DecodePixels(png.data(), static_cast<int>(png.size()), &out.width, &out.height, halveFactor);
    out.pixels = PixelsOf(pixels, out.width, out.height);
    MEM_FREE(pixels);
    return out;
}

// RGBA as PIL reads the file (the system interpreter: python3-pil is a Debian package), or empty
// when PIL is not there.
std::vector<Pixel> PilRGBA(const Bytes& png)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("krl_image_referee_" + std::to_string(getpid()) + ".png");  // one per process: runs overlap
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Python opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    const std::string command
        = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
          "sys.stdout.write(' '.join(str(b) for b in Image.open(sys.argv[1]).convert('RGBA').tobytes()))\" "
        + path.string() + " 2>/dev/null";
    std::vector<Pixel> out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        Pixel pixel{};
        int channel = 0;
        int value = 0;
        // Stops at the first thing that is not a number or at the end; when Python or PIL fails
        // there is nothing to read and the list stays empty.
        while (std::fscanf(pipe, "%d", &value) == 1) {
            pixel[channel++] = value;
            if (channel == 4) {
                out.push_back(pixel);
                channel = 0;
            }
        }
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return out;
}

// Encodes one tiny picture of each listed kind and compares it with values worked out by hand,
// then with PIL where the case allows it.
TEST(PngDecode, EveryKindComesOutAsEightBitRGBA)
{
    struct Case {
        const char* what;
        PngLayout layout;
        std::vector<Pixel> expected;
        // False for the 16-bit and 1-bit cases, which rest on the hand-written values alone.
        bool referee;  // PIL reads it to the same bytes
    };
    // The palette has one transparency entry, 0x80, so its second colour comes out opaque. The
    // 16-bit samples keep their high bytes: 0x1234 becomes 0x12. The 1-bit row 0xA0 starts with
    // the bits 1, 0, 1, so it reads white, black, white.
    const Case cases[] = {
        {"palette with transparency", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{10, 20, 30}, {40, 50, 60}}, {0x80}},
            {{10, 20, 30, 128}, {40, 50, 60, 255}}, true},
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}, {}, {}}, {{7, 7, 7, 255}, {200, 200, 200, 255}}, true},
        {"grey with alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 99}, {}, {}}, {{9, 9, 9, 99}}, true},
        {"RGB", {1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}, {}, {}}, {{1, 2, 3, 255}}, true},
        {"16-bit RGBA", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}, {}, {}},
            {{0x12, 0x56, 0x9A, 0xDE}}, false},
        {"1-bit grey", {3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}},
            {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, false},
    };
    for (const Case& c : cases) {
        const Bytes png = EncodePng(c.layout);
        ASSERT_FALSE(png.empty()) << c.what;
        const PngDecoded decoded = DecodePng(png);
        EXPECT_EQ(decoded.width, c.layout.width) << c.what;
        EXPECT_EQ(decoded.pixels, c.expected) << c.what;
        if (!c.referee)
            continue;
        const std::vector<Pixel> referee = PilRGBA(png);
        if (referee.empty())
            GTEST_SKIP() << "python3 with PIL is not installed";
        EXPECT_EQ(decoded.pixels, referee) << c.what;
    }
}

TEST(PngDecode, HalvingBadDataAndTheSharedDecoder)
{
    // Pixel i is (i, i + 1, i + 2, 255) in a 5 x 3 picture, which makes the averages below easy to
    // follow.
    Bytes rows;
    for (int i = 0; i < 5 * 3; ++i)
        rows.insert(rows.end(), {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2), 255});
    const Bytes png = EncodePng({5, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows, {}, {}});
    const PngDecoded halved = DecodePng(png, 2);
    EXPECT_EQ(halved.width, 2);
    EXPECT_EQ(halved.height, 1);
    // The first red is (0 + 1 + 5 + 6) / 4 = 3 and the second (2 + 3 + 7 + 8) / 4 = 5. The fifth
    // column and the third row are dropped.
    EXPECT_EQ(halved.pixels, (std::vector<Pixel>{{3, 4, 5, 255}, {5, 6, 7, 255}}));

    Image_SetTextureScale(2);
    int width = 0, height = 0;
    const uint8_t* first = PNG_Decode(png.data(), int(png.size()), &width, &height, true);
    const Bytes other = EncodePng({1, 1, PNG_COLOR_TYPE_GRAY, 8, {1}, {}, {}});
    // A different picture goes in, yet the same block and the width 2 of the first one come back.
    EXPECT_EQ(PNG_Decode(other.data(), int(other.size()), &width, &height, true), first);
    EXPECT_EQ(width, 2);
    // The block belongs to the shared decoder, so it is released this way and not with MEM_FREE;
    // it also lets a later PNG_Decode start afresh.
    PNG_FreeDecoder();
    Image_SetTextureScale(1);

    EXPECT_TRUE(PNG_GetSize(png.data(), int(png.size()), &width, &height));
    // Both sides in one number: 5 x 3 gives 53, the unhalved size.
    EXPECT_EQ(width * 10 + height, 53);
    // Forty bytes hold the signature (8), the whole header chunk (25) and 7 bytes of what follows,
    // so the sizes can be read but no picture.
    const Bytes cut(png.begin(), png.begin() + 40);
    EXPECT_EQ(DecodePng(cut).width, -1) << "data ends inside the image";
    // The bare pixel bytes carry no PNG signature.
    EXPECT_FALSE(PNG_GetSize(rows.data(), int(rows.size()), &width, &height));
    EXPECT_EQ(width, -1);
    const int saved = Image_MaxSide();
    Image_SetMaxSide(4);
    EXPECT_EQ(DecodePng(png).width, -1) << "over the largest side";
    Image_SetMaxSide(saved);
}

// ---- JPEG and GIF ----

TEST(JpegDecode, GreyGivesEqualChannelsAndBadDataRaisesOnce)
{
    const Bytes jpeg = EncodeGreyJpeg(4, 2, 120);
    int width = 0, height = 0;
    uint8_t* pixels = ReadJPEG(jpeg.data(), int(jpeg.size()), &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width * 10 + height, 42);
    for (const Pixel& p : PixelsOf(pixels, width, height)) {
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        // JPEG is lossy, so the grey may move a little; the three colour channels still have to be
        // equal.
        EXPECT_NEAR(p[0], 120, 2);
        EXPECT_EQ(p[3], 255);
    }
    MEM_FREE(pixels);

    const bool suppressed = g_ErrorsSuppressed;
    g_ErrorsSuppressed = true;
    // Cleared first, so that a true afterwards comes from this call. Suppression is on because the
    // decoder raises a runtime error for bad data.
    g_ErrorHappened = false;
    // A JPEG starts with FF D8, so 64 bytes of 0x42 fail at the very beginning.
    const Bytes notJpeg(64, 0x42);
    EXPECT_EQ(ReadJPEG(notJpeg.data(), int(notJpeg.size()), &width, &height), nullptr);
    EXPECT_TRUE(g_ErrorHappened);
    g_ErrorsSuppressed = suppressed;
}

TEST(GifDecode, TransparencyOnlyFromTheGraphicControlExtension)
{
    struct Case {
        int transparent;
        std::vector<Pixel> expected;
    };
    // With -1 both pixels are expected opaque; with 1 the second pixel gets alpha 0 but keeps its
    // white.
    for (const Case& c :
        {Case{-1, {{0, 0, 0, 255}, {255, 255, 255, 255}}}, Case{1, {{0, 0, 0, 255}, {255, 255, 255, 0}}}}) {
        const Bytes gif = EncodeGif(c.transparent);
        int width = 0, height = 0;
        uint8_t* pixels = ReadGIF(gif.data(), int(gif.size()), &width, &height);
        EXPECT_EQ(PixelsOf(pixels, width, height), c.expected) << c.transparent;
        MEM_FREE(pixels);
    }
    const Bytes gif = EncodeGif(-1);
    // Six bytes are more than the trailer and the block terminator, so part of the image data is
    // gone; the decoder gives null and no half-filled picture.
    const Bytes cut(gif.begin(), gif.end() - 6);
    int width = 0, height = 0;
    EXPECT_EQ(ReadGIF(cut.data(), int(cut.size()), &width, &height), nullptr);
}

// ---- BMP ----

void PutLe(Bytes& bytes, uint64_t value, int count)
{
    // Lowest byte first: 54 in four bytes is 0x36, 0, 0, 0.
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP of the 40-byte header: `extra` (masks or colour table) after it, then the rows as given.
Bytes Bmp(int32_t width, int32_t height, int bits, uint32_t compression, const Bytes& extra, const Bytes& rows)
{
    Bytes bmp = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte information header; the pixels follow the
    // extra bytes.
    const uint32_t offset = 54 + static_cast<uint32_t>(extra.size());
    PutLe(bmp, offset + static_cast<uint32_t>(rows.size()), 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, offset, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<uint32_t>(width), 4);
    // The cast keeps the bit pattern of a negative height: -1 is stored as four 0xFF bytes, and
    // ReadBMP takes that as top row first.
    PutLe(bmp, static_cast<uint32_t>(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, static_cast<uint32_t>(bits), 2);
    PutLe(bmp, compression, 4);
    PutLe(bmp, static_cast<uint32_t>(rows.size()), 4);
    PutLe(bmp, 0, 8);
    // The count of colours used: 16 bytes of table are 4 entries. Above 8 bits the extra bytes are
    // masks, so the count is 0.
    PutLe(bmp, bits <= 8 ? static_cast<uint32_t>(extra.size() / 4) : 0, 4);
    PutLe(bmp, 0, 4);
    bmp.insert(bmp.end(), extra.begin(), extra.end());
    bmp.insert(bmp.end(), rows.begin(), rows.end());
    return bmp;
}

// Colour-table entries blue, green, red, 0: black, red, green, white.
const Bytes FOUR_COLOURS = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0};
// What the table's entries look like after decoding: its second entry, 0, 0, 255, 0, has blue
// first and so becomes RED.
constexpr Pixel BLACK{0, 0, 0, 255}, RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, WHITE{255, 255, 255, 255};

// Masks go in the order red, green, blue and then alpha, the order in which ReadMasks takes them.
Bytes Masks(std::initializer_list<uint32_t> masks)
{
    Bytes bytes;
    for (uint32_t mask : masks)
        PutLe(bytes, mask, 4);
    return bytes;
}

// Covers each depth ReadBMP accepts, with rows small enough to check by hand, and compares sizes
// as well as pixels.
TEST(BmpDecode, EveryUncompressedKindComesOutAsRGBATopRowFirst)
{
    struct Case {
        const char* name;
        Bytes bmp;
        int width, height;
        std::vector<Pixel> expected;
    };
    // In the 4-bit case 0x12, 0x30 holds the indices 1, 2, 3, high half first. In the 1-bit case
    // 0xA0 gives 1, 0, 1 and five zeros, and the ninth pixel is the top bit of 0x80. Index 9 lies
    // past the four entries and shows opaque black. The alpha-mask case names the lowest byte as
    // red, so 9 lands in red and 0x80 in alpha. The 5-6-5 file is exactly 70 bytes long, the least
    // ReadMasks takes for bit fields.
    const Case cases[] = {
        // Rows bottom first, each padded to 4 bytes.
        {"24 bits", Bmp(2, 2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}), 2, 2,
            {WHITE, BLACK, RED, GREEN}},
        {"8 bits indexed, top row first", Bmp(3, -1, 8, 0, FOUR_COLOURS, {0, 3, 1, 0}), 3, 1, {BLACK, WHITE, RED}},
        {"4 bits indexed", Bmp(3, 1, 4, 0, FOUR_COLOURS, {0x12, 0x30, 0, 0}), 3, 1, {RED, GREEN, WHITE}},
        {"1 bit indexed", Bmp(9, 1, 1, 0, Bytes(FOUR_COLOURS.begin(), FOUR_COLOURS.begin() + 8), {0xA0, 0x80, 0, 0}), 9,
            1, {RED, BLACK, RED, BLACK, BLACK, BLACK, BLACK, BLACK, RED}},
        {"an index past the table", Bmp(1, 1, 8, 0, FOUR_COLOURS, {9, 0, 0, 0}), 1, 1, {BLACK}},
        {"16 bits 5-5-5", Bmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03}), 2, 1, {RED, GREEN}},
        {"32 bits plain: no alpha", Bmp(1, 1, 32, 0, {}, {0, 0, 255, 7}), 1, 1, {RED}},
        {"32 bits with an alpha mask", Bmp(1, 1, 32, 6, Masks({0xFF, 0xFF00, 0xFF0000, 0xFF000000}), {9, 0, 0, 0x80}),
            1, 1, {Pixel{9, 0, 0, 128}}},
        {"16 bits 5-6-5 fields", Bmp(1, 1, 16, 3, Masks({0xF800, 0x07E0, 0x001F}), {0xE0, 0x07, 0, 0}), 1, 1, {GREEN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        uint8_t* pixels = ReadBMP(c.bmp.data(), int(c.bmp.size()), &width, &height);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(PixelsOf(pixels, width, height), c.expected);
        MEM_FREE(pixels);
    }
}

// The first count bytes, for files that stop inside a header or a table.
Bytes Head(Bytes bytes, size_t count)
{
    bytes.resize(count);
    return bytes;
}

TEST(BmpDecode, RefusesWhatItCannotReadWhole)
{
    Bytes cut = Bmp(2, 2, 24, 0, {}, Bytes(16, 0));
    // Two rows of 6 bytes padded to 8 need 16 bytes; one is taken away, so the last row no longer
    // fits.
    cut.resize(cut.size() - 1);
    Bytes unsigned_ = Bmp(1, 1, 24, 0, {}, Bytes(4, 0));
    unsigned_[0] = 'X';
    // The 20000-pixel row is complete at 1 bit a pixel (2500 bytes), so its width alone gets it
    // refused. The table of four colours would end at byte 70, but that file stops at 60. The last
    // file stops at 30, short of the 54 bytes of the two headers.
    const struct {
        const char* name;
        Bytes bmp;
    } cases[] = {
        {"rows past the end", cut},
        {"no signature", unsigned_},
        {"run-length data", Bmp(1, 1, 8, 1, FOUR_COLOURS, {0, 0, 0, 0})},
        {"no width", Bmp(0, 1, 24, 0, {}, Bytes(4, 0))},
        {"wider than any texture", Bmp(20000, 1, 1, 0, Bytes(8, 0), Bytes(2500, 0))},
        {"two bits a pixel", Bmp(1, 1, 2, 0, FOUR_COLOURS, Bytes(4, 0))},
        {"a colour table past the end", Head(Bmp(1, 1, 8, 0, FOUR_COLOURS, {}), 60)},
        {"a header only", Head(Bmp(1, 1, 24, 0, {}, {}), 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that ReadBMP itself sets the width to 0 when it refuses.
        int width = -1, height = -1;
        EXPECT_EQ(ReadBMP(c.bmp.data(), int(c.bmp.size()), &width, &height), nullptr);
        EXPECT_EQ(width, 0);
    }
}

// ---- The pixel bound ----

void PutBigEndian(Bytes& bytes, size_t at, uint32_t value, int length)
{
    // Overwrites bytes already there, highest first: 16384 in four bytes is 0, 0, 0x40, 0.
    for (int i = 0; i < length; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * (length - 1 - i)));
}

// A small picture of each format whose header claims 16384 x 16384 pixels, as the bombs do: each
// decoder refuses it from the header and says why.
TEST(PictureBound, EveryDecoderRefusesAPictureOverTheBoundFromItsHeader)
{
    // Equal to the default largest side, so the side check passes and the pixel count decides:
    // 268435456 pixels against a bound of 67108864.
    constexpr uint32_t SIDE = 16384;
    Bytes png = EncodePng({2, 2, PNG_COLOR_TYPE_GRAY, 8, Bytes(4, 7), {}, {}});
    // In a PNG the width is at byte 16 and the height at 20, after the signature and the chunk's
    // length and type. The checksum at 29 covers the 17 bytes from 12 on; without a new one libpng
    // would object to the checksum and the size check would not be reached.
    PutBigEndian(png, 16, SIDE, 4);
    PutBigEndian(png, 20, SIDE, 4);
    PutBigEndian(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);
    Bytes jpeg = EncodeGreyJpeg(8, 8, 90);
    // Looks for the baseline frame header, FF C0. Two length bytes and one precision byte follow
    // the marker, so the height is at +5 and the width at +7. The loop bound keeps both writes
    // inside the data.
    for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            PutBigEndian(jpeg, at + 5, SIDE, 2);
            PutBigEndian(jpeg, at + 7, SIDE, 2);
            break;
        }
    }
    Bytes gif = EncodeGif(-1);
    // The logical screen's width and height, stored low byte first as 0, 0x40.
    for (const size_t at : {6, 8}) {
        gif[at] = SIDE & 0xFF;
        gif[at + 1] = SIDE >> 8;
    }
    // Sixteen bytes of rows are far too few, but the size check in ReadHeader comes before ReadBMP
    // compares lengths.
    const Bytes bmp = Bmp(SIDE, SIDE, 24, 0, {}, Bytes(16, 0));
    using Decoder = uint8_t* (*)(const void*, int, int*, int*);
    const struct {
        const char* format;
        const Bytes& bytes;
        Decoder decode;
    } cases[] = {
        {"PNG", png, [](const void* data, int size, int* width, int* height) {
             // Wrapped because PNG_DecodePixels takes a halving factor that the other decoders do
             // not have; 1 leaves the size alone.
             return PNG_DecodePixels(data, size, width, height, 1);
         }},
        {"JPEG", jpeg, ReadJPEG},
        {"GIF", gif, ReadGIF},
        {"BMP", bmp, ReadBMP},
    };
    const bool suppressed = g_ErrorsSuppressed;
    g_ErrorsSuppressed = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // A new recorder for each format, so that a message from an earlier decoder cannot satisfy
        // this one.
        ConsoleRecorder console;
        int width = -1, height = -1;
        EXPECT_EQ(c.decode(c.bytes.data(), int(c.bytes.size()), &width, &height), nullptr);
        EXPECT_NE(ConsoleRecorder::Joined(console.Debug()).find("Picture refused: 16384 x 16384 pixels is more than the "
                                                                "67108864 a picture may hold\n"),
            std::string::npos)
            << ConsoleRecorder::Joined(console.Debug());
    }
    g_ErrorsSuppressed = suppressed;

    // A progressive picture whose last scan comes again and again: refused past the scans any
    // encoder writes, the whole picture taken before that.
    const Bytes progressive = EncodeGreyJpeg(8, 8, 90, true);
    int width = -1, height = -1;
    // Shows that the untouched progressive picture decodes, so the refusal further down comes from
    // the repeated scans.
    uint8_t* whole = ReadJPEG(progressive.data(), int(progressive.size()), &width, &height);
    EXPECT_NE(whole, nullptr);
    MEM_FREE(whole);
    size_t lastScan = 0;
    // FF DA starts a scan. Inside packed data an FF is followed by a zero or a restart marker, so
    // the pair is not mistaken for pixels.
    for (size_t at = 0; at + 1 < progressive.size(); ++at)
        if (progressive[at] == 0xFF && progressive[at + 1] == 0xDA)
            lastScan = at;
    Bytes endless(progressive.begin(), progressive.begin() + static_cast<std::ptrdiff_t>(lastScan));
    // Each copy runs from the last scan's marker to just before the two-byte end marker, which is
    // added once after the loop.
    for (int repeat = 0; repeat < 300; ++repeat)
        endless.insert(endless.end(), progressive.begin() + static_cast<std::ptrdiff_t>(lastScan), progressive.end() - 2);
    endless.insert(endless.end(), progressive.end() - 2, progressive.end());
    g_ErrorsSuppressed = true;
    g_ErrorHappened = false;
    EXPECT_EQ(ReadJPEG(endless.data(), int(endless.size()), &width, &height), nullptr);
    EXPECT_TRUE(g_ErrorHappened);
    g_ErrorsSuppressed = suppressed;

    ConsoleRecorder console;
    // 8192 x 8192 and 16384 x 4096 are both exactly 67108864 pixels, which is allowed; one more
    // column or row goes over while the sides stay within the limit.
    EXPECT_TRUE(Image_SizeAllowed(8192, 8192));
    EXPECT_TRUE(Image_SizeAllowed(16384, 4096));
    EXPECT_FALSE(Image_SizeAllowed(8193, 8192));
    EXPECT_FALSE(Image_SizeAllowed(16384, 4097));
}

// A few hundred bytes that claim a picture within the bound are refused before they decode: they
// cannot hold its blocks. A whole picture of one grey, which packs its blocks as tightly as a coding
// allows, still decodes in both codings.
TEST(PictureBound, AJpegIsRefusedWhenItsDataCannotHoldItsPicture)
{
    Bytes claim = EncodeGreyJpeg(4, 2, 90);
    // 8192 x 8192 is exactly the pixel bound, so the size check lets it pass and the refusal has
    // to come from the data: a small file cannot hold the 1048576 blocks of 8 x 8 pixels claimed
    // here.
    for (size_t at = 2; at + 9 < claim.size(); ++at) {
        if (claim[at] == 0xFF && claim[at + 1] == 0xC0) {
            PutBigEndian(claim, at + 5, 8192, 2);
            PutBigEndian(claim, at + 7, 8192, 2);
            break;
        }
    }
    const bool suppressed = g_ErrorsSuppressed;
    g_ErrorsSuppressed = true;
    g_ErrorHappened = false;
    int width = -1, height = -1;
    EXPECT_EQ(ReadJPEG(claim.data(), int(claim.size()), &width, &height), nullptr);
    EXPECT_TRUE(g_ErrorHappened);
    g_ErrorsSuppressed = suppressed;

    // The opposite side of that rule: 1024 x 1024 of one grey is 16384 blocks in very few bytes,
    // and it must not be refused for being short.
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const Bytes flat = EncodeGreyJpeg(1024, 1024, 90, progressive);
        uint8_t* pixels = ReadJPEG(flat.data(), int(flat.size()), &width, &height);
        // The message gives the file size, which is what matters if the refusal is ever made too
        // strict.
        EXPECT_NE(pixels, nullptr) << flat.size() << " bytes";
        EXPECT_EQ(width, 1024);
        MEM_FREE(pixels);
    }
}

}  // namespace
