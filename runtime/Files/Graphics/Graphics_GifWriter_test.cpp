// The GIF writer on the null device: the fixed palette, the quantiser, frames partly outside their
// surface, refused surfaces, and files read back by PIL (frames, loop count, delays and the block
// order). Surfaces are filled through a buffer, as the editor fills its pages.

#include "Files/Graphics/Graphics_GifWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_GifQuantiser.h"
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/IO/Sandbox.h"

namespace {

constexpr uint32_t RED = 0xFF0000FFu;  // bytes R, G, B, A
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t BLUE = 0xFFFF0000u;

// Gives each test short calls for the builtins, a surface filled with known pixels, and a way to
// have the encoded bytes read by a decoder other than the writer's own library.
class GifWriterTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void TearDown() override
    {
        // The writer table is global, so it is emptied after each test. The next test's first
        // writer then has id 0 again.
        Gif_FreeAll();
        SurfaceFixture::TearDown();
    }

    // Runs a builtin as a script call would, with the argument count taken from the list, so
    // leaving out trailing arguments tests their defaults.
    static RValue Call(BuiltinFunction body, std::vector<RValue> args)
    {
        RValue result;
        body(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    static RValue Text(const char* text)
    {
        RValue value;
        RValue::InitString(&value, text);
        return value;
    }

    // A surface of the pixels, row by row.
    static int Surface(int width, int height, const std::vector<uint32_t>& pixels, int format = 6)
    {
        const int surface = GR_Surface_Create(width, height, -1, format);
        // Four bytes a pixel, whatever format the surface has.
        Buffer_Standard buffer(static_cast<int>(pixels.size() * 4), buffer_fixed, 1);
        buffer.WriteRaw(buffer_u8, pixels.data(), static_cast<int>(pixels.size() * 4));
        Buffer_SetSurface(&buffer, surface, 0);
        return surface;
    }

    // The encoded file of a writer, taken as a buffer.
    static std::string Encoded(int writer)
    {
        // Saving to a buffer ends the writer, so a test can call this once for each writer.
        const int id = Call(F_Gif_Save_Buffer, {RValue(writer)}).ToInt32();
        IBuffer* buffer = Buffer_Get(id);
        // A refused save answers -1, which gives no buffer and so an empty string.
        if (buffer == nullptr)
            return {};
        // Reading starts at the current position, so go back to the first byte.
        buffer->Seek(buffer_seek_start, 0);
        std::string bytes(static_cast<size_t>(buffer->usedSize), '\0');
        buffer->ReadBytes(bytes.data(), 1, buffer->usedSize);
        // The save handed the buffer over, so it is freed here.
        Buffer_Free(id);
        return bytes;
    }

    // Python's answer about a file, with its exit status after a '|'.
    static std::string Pil(const std::string& bytes, const std::string& script)
    {
        // The process id keeps test programs running side by side from sharing a file.
        const std::string path = std::filesystem::temp_directory_path() / ("gif_test_" + std::to_string(getpid()));
        // The stream is a temporary, so the file is written out and closed before Python opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        std::string out;
        // The script stands between double quotes in the shell command, so it may use only single
        // quotes itself. Error output is joined to the answer, which makes a Python traceback show
        // up in the failed comparison.
        if (FILE* pipe = popen(("/usr/bin/python3 -c \"" + script + "\" " + path + " 2>&1").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe) != nullptr)
                out += line;
            // A good run ends in "|0", so the expected strings check the exit status as well as
            // the text.
            out += "|" + std::to_string(WEXITSTATUS(pclose(pipe)));
        }
        std::filesystem::remove(path);
        return out;
    }
};

// The raster of the first frame, through PIL, as "index index ...".
const char* const FIRST_FRAME_INDICES = "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                        "print(' '.join(str(b) for b in im.tobytes()))";

TEST_F(GifWriterTest, TheFixedPaletteMapsColoursByTheirTopBits)
{
    const struct {
        uint32_t colour;
        // Full red is step 7 of 8, 7 x 32 = 224; full green is 7 x 4 = 28; full blue is step 3 of
        // 4, so 3. Each case has red in its low byte.
        int index;
    } cases[] = {{0x0000FF, 224}, {0xFFFFFF, 255}, {0xFF0000, 3}, {0x000000, 0}, {0x00FF00, 28}, {0x808080, 146}};
    for (const auto& c : cases)
        EXPECT_EQ(Gif_FixedIndex(c.colour), c.index) << std::hex << c.colour;

    // In a frame: red and white pixels of a 64 x 64 surface.
    std::vector<uint32_t> pixels(64 * 64, RED);
    pixels[1] = WHITE;
    const int surface = Surface(64, 64, pixels);
    // A 2 x 1 frame takes just the first two pixels of the surface's top row, red and then white.
    const int writer = Call(F_Gif_Open, {RValue(2), RValue(1)}).ToInt32();
    // The arguments after the surface are the delay, x, y and the mode, where 0 chooses the fixed
    // palette.
    EXPECT_EQ(Call(F_Gif_Add_Surface, {RValue(writer), RValue(surface), RValue(5), RValue(0), RValue(0), RValue(0)})
                  .ToInt32(),
        0);
    EXPECT_EQ(Pil(Encoded(writer), FIRST_FRAME_INDICES), "224 255\n|0");
}

TEST_F(GifWriterTest, ABackgroundColourGivesTheScreensBackgroundIndex)
{
    // No frame is added: the header and screen description are written all the same.
    const int writer = Call(F_Gif_Open, {RValue(4), RValue(4), RValue(double(0xFF0000))}).ToInt32();
    const std::string bytes = Encoded(writer);
    // The signature takes 6 bytes and the screen description 7. The background index is byte 11,
    // after the signature, two 2-byte sizes and a byte of flags. Full blue has index 3.
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(static_cast<uint8_t>(bytes[11]), 3);
}

TEST_F(GifWriterTest, PixelsOutsideTheSurfaceKeepTheBackground)
{
    const int surface = Surface(2, 2, {RED, RED, RED, RED});
    // White has index 255 in the fixed palette, so pixels the surface does not cover read as 255.
    const int writer = Call(F_Gif_Open, {RValue(3), RValue(2), RValue(double(0xFFFFFF))}).ToInt32();
    // From (1, 0): only the first column lies on the surface.
    Call(F_Gif_Add_Surface, {RValue(writer), RValue(surface), RValue(0), RValue(1), RValue(0), RValue(0)});
    EXPECT_EQ(Pil(Encoded(writer), FIRST_FRAME_INDICES), "224 255 255 224 255 255\n|0");
}

TEST_F(GifWriterTest, RefusedWritersAndSurfacesAnswerMinusOne)
{
    const int writer = Call(F_Gif_Open, {RValue(4), RValue(4)}).ToInt32();
    const int wide = Surface(4, 4, std::vector<uint32_t>(16 * 2, 0), 9);
    EXPECT_EQ(Call(F_Gif_Add_Surface, {RValue(writer), RValue(wide), RValue(0)}).ToInt32(), -1);
    EXPECT_TRUE(Logged("gif_add_surface - can't add surface with format surface_r16float, must be "
                       "surface_rgba8unorm\n"));
    EXPECT_EQ(Call(F_Gif_Add_Surface, {RValue(writer), RValue(99), RValue(0)}).ToInt32(), -1);
    // The table has one slot at this point, so an id 7 higher lies beyond its end.
    EXPECT_EQ(Call(F_Gif_Add_Surface, {RValue(writer + 7), RValue(wide), RValue(0)}).ToInt32(), -1);
    EXPECT_EQ(Call(F_Gif_Save, {RValue(-1), Text("x.gif")}).ToInt32(), -1);
    EXPECT_EQ(Call(F_Gif_Save_Buffer, {RValue(writer + 7)}).ToInt32(), -1);
    EXPECT_EQ(Call(F_Gif_Open, {RValue(4)}).ToInt32(), -1);
    // Of the refusals above, only the missing dimension raises an error; the wrong format is
    // logged, and the others just answer -1.
    EXPECT_EQ(Errors(), std::vector<std::string>{"gif_open: must specify dimensions for gif"});
    // The writer is still there, and still takes frames.
    const int good = Surface(4, 4, std::vector<uint32_t>(16, RED));
    EXPECT_EQ(
        Call(F_Gif_Add_Surface, {RValue(writer), RValue(good), RValue(0), RValue(0), RValue(0), RValue(0)}).ToInt32(),
        0);
    EXPECT_EQ(
        Pil(Encoded(writer), "import sys; from PIL import Image; print(Image.open(sys.argv[1]).n_frames)"), "1\n|0");
}

TEST_F(GifWriterTest, TwoFramesLoopForEverWithTheirDelays)
{
    const int first = Surface(32, 32, std::vector<uint32_t>(32 * 32, RED));
    const int second = Surface(32, 32, std::vector<uint32_t>(32 * 32, BLUE));
    const int writer = Call(F_Gif_Open, {RValue(32), RValue(32)}).ToInt32();
    // With three arguments the default sampling of 10 is used. Mode 2 below asks for the same
    // factor by number.
    Call(F_Gif_Add_Surface, {RValue(writer), RValue(first), RValue(20)});
    Call(F_Gif_Add_Surface, {RValue(writer), RValue(second), RValue(35), RValue(0), RValue(0), RValue(2)});
    const std::string bytes = Encoded(writer);
    const std::string read = Pil(bytes,
        "import sys; from PIL import Image; im = Image.open(sys.argv[1]); out = [str(im.n_frames), "
        "str(im.info.get('loop'))]\nfor i in range(im.n_frames):\n im.seek(i); out.append(str(im.info['duration'])); "
        "out.append(str(im.convert('RGB').getpixel((5, 5))))\nprint(' '.join(out))");
    // Delays go in as hundredths and PIL reports milliseconds, so 20 and 35 become 200 and 350. A
    // loop count of 0 means for ever. The colours are exact because the first sampled pixel of a
    // plain picture goes into the palette unchanged.
    EXPECT_EQ(read, "2 0 200 (255, 0, 0) 350 (0, 0, 255)\n|0");
    // Each frame: the loop block, then its delay block, then the image.
    static const char NETSCAPE[] = "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00";
    // The length is given because the block contains zero bytes, which would otherwise end the
    // string early. The 1 taken off is the literal's own terminator.
    const std::string netscape(NETSCAPE, sizeof NETSCAPE - 1);
    size_t at = 0;
    for (int frame = 0; frame < 2; ++frame) {
        // The search goes on from the last match, so the second round finds the second frame's own
        // loop block.
        at = bytes.find(netscape, at);
        ASSERT_NE(at, std::string::npos) << frame;
        at += netscape.size();
        EXPECT_EQ(bytes.substr(at, 3), std::string("\x21\xF9\x04", 3)) << frame;
        // The delay block is 8 bytes long: 3 of introducer, label and size, 4 of data and a
        // terminator. The image separator 0x2C comes right after it.
        EXPECT_EQ(static_cast<uint8_t>(bytes[at + 8]), 0x2C) << frame;
    }
}

TEST_F(GifWriterTest, TheQuantiserFindsTheColoursOfSmallPictures)
{
    // 600 pixels sample 60 at the default factor: fewer than 100, yet learning steps down.
    std::vector<uint32_t> pixels(600);
    // A third of the pixels are red 200, the others green 100 with blue 200. Pixel 0 is red and
    // becomes the reserved background, so the other colour is the one that has to be learned.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 3 == 0 ? 0x0000C8u : 0x00C86400u;
    uint8_t map[768];
    std::vector<uint8_t> indices(pixels.size());
    Gif_Quantise(pixels.data(), static_cast<int>(pixels.size()), 10, map, indices.data());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* entry = &map[indices[i] * 3];
        const int red = pixels[i] & 0xFF, green = (pixels[i] >> 8) & 0xFF, blue = (pixels[i] >> 16) & 0xFF;
        // 12 is the sum allowed over the three components, since a learned colour comes close
        // without having to be exact.
        EXPECT_LE(std::abs(entry[0] - red) + std::abs(entry[1] - green) + std::abs(entry[2] - blue), 12) << i;
    }
    EXPECT_TRUE(Errors().empty());

    // 400 pixels are too few: said, and the frame is still made.
    const int writer = Call(F_Gif_Open, {RValue(20), RValue(20)}).ToInt32();
    const int surface = Surface(20, 20, std::vector<uint32_t>(400, RED));
    EXPECT_EQ(Call(F_Gif_Add_Surface, {RValue(writer), RValue(surface), RValue(0)}).ToInt32(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Gif too small"});
}

TEST_F(GifWriterTest, AFailedSaveKeepsTheWriterAndASavedOneEndsIt)
{
    const int surface = Surface(2, 2, {RED, RED, RED, RED});
    const int writer = Call(F_Gif_Open, {RValue(2), RValue(2)}).ToInt32();
    // The fixed palette is used, so these four pixels raise no "Gif too small".
    Call(F_Gif_Add_Surface, {RValue(writer), RValue(surface), RValue(0), RValue(0), RValue(0), RValue(0)});
    SandboxState& sandbox = Sandbox_State();
    // A copy of the whole state, put back below so that later tests see the sandbox as it was.
    const SandboxState kept = sandbox;
    sandbox.sandboxOff = false;
    // A save area where nothing can be written.
    sandbox.saveFolder = "/proc/";
    EXPECT_EQ(Call(F_Gif_Save, {RValue(writer), Text("x.gif")}).ToInt32(), -1);

    char folder[] = "/tmp/vornalt_gif_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    sandbox.saveFolder = std::string(folder) + "/";
    // The same writer is saved again, which works only if the failed save kept its frame.
    EXPECT_EQ(Call(F_Gif_Save, {RValue(writer), Text("x.gif")}).ToInt32(), 0);
    sandbox = kept;
    std::ifstream file(std::string(folder) + "/x.gif", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Pil(bytes, FIRST_FRAME_INDICES), "224 224 224 224\n|0");
    // The good save ended the writer, so its id is now refused.
    EXPECT_EQ(Call(F_Gif_Save_Buffer, {RValue(writer)}).ToInt32(), -1);
}

}  // namespace
