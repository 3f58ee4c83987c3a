// write_png_file: a valid 8-bit RGBA PNG of the pixels as they are (pngcheck and PIL referee),
// folders made in the save area, and a failed write that keeps the old file.

#include "Files/Graphics_API/Graphics_WritePNG.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Files/IO/Sandbox_TestAreas.h"

namespace {

// Writes into the save area of the fixture and reads the results back from disk, partly through
// outside programs.
class WritePngTest : public SandboxTestAreas {
protected:
    // The output of a command, with its exit status appended after a '|'.
    static std::string Run(const std::string& command)
    {
        // Stays empty, without a '|', when the pipe cannot be opened. Error output is folded in,
        // so the shell's message about a missing program is part of the result.
        std::string out;
        if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
                out += buffer;
            // pclose waits for the command, so its status is taken after the output has been read
            // to the end.
            out += "|" + std::to_string(WEXITSTATUS(pclose(pipe)));
        }
        return out;
    }

    std::string SavePath(const std::string& name) const { return root + "/save/" + name; }
};

TEST_F(WritePngTest, WritesThePixelsAsTheyAreIntoAValidPng)
{
    struct Case {
        const char* name;
        int width, height;
    };
    // The smallest picture, then one whose sides differ, so that swapped sides would show, in two
    // nested folders.
    for (const Case& c : {Case{"one.png", 1, 1}, Case{"shots/new/three.png", 3, 2}}) {
        std::vector<uint8_t> pixels;
        // The cast wraps at 256: the first pixel is 5, 42, 79, 116, and byte 7 is 264, stored as
        // 8.
        for (int i = 0; i < c.width * c.height * 4; ++i)
            pixels.push_back(static_cast<uint8_t>(i * 37 + 5));  // no channel order or premultiplying hides here
        ASSERT_TRUE(write_png_file(c.name, pixels.data(), c.width, c.height)) << c.name;
        const std::string path = SavePath(c.name);
        const std::string check = Run("pngcheck -v " + path);
        if (check.find("not found") != std::string::npos)
            GTEST_SKIP() << "pngcheck is not installed";
        EXPECT_NE(check.find("32-bit RGB+alpha, non-interlaced"), std::string::npos) << check;
        EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
        // Spelled the way the Python line below prints it: one.png gives "RGBA 5 42 79 116 |0",
        // where the 0 is the exit status.
        std::string expected;
        for (const uint8_t byte : pixels)
            expected += std::to_string(byte) + " ";
        const std::string pil
            = Run("/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                  "sys.stdout.write(im.mode + ' ' + ' '.join(str(b) for b in im.tobytes()) + ' ')\" "
                + path);
        EXPECT_EQ(pil, "RGBA " + expected + "|0") << c.name;
    }
}

TEST_F(WritePngTest, AFailedWriteKeepsTheOldFileAndAnswersFalse)
{
    const uint8_t pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(write_png_file("keep.png", pixel, 1, 1));
    std::ifstream before(SavePath("keep.png"), std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    // The name is good and the pixels are there, so the failure comes inside the libpng steps,
    // after the writer was opened.
    EXPECT_FALSE(write_png_file("keep.png", pixel, 0, 1)) << "libpng refuses a width of 0";
    std::ifstream after(SavePath("keep.png"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), old);
    // The one entry is keep.png itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/save"), {}), 1) << "no temporary is left";
    // An absolute path that leads beside the save folder, not into it.
    EXPECT_FALSE(write_png_file((root + "/outside/x.png").c_str(), pixel, 1, 1)) << "outside the sandbox";
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/x.png"));
    EXPECT_FALSE(write_png_file(nullptr, pixel, 1, 1));
}

}  // namespace
