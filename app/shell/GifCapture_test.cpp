// The developer's GIF capture: one frame of the workspace per drawn frame, then one save dialog; a
// cancelled dialog writes nothing and lets the capture go.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Drives the capture by frame number and judges it by its traces: the controller's fields, the
// count of dialogs shown and the file on disk. ReadGif fills this struct without decoding pixels,
// and all three numbers stay 0 when the signature is not a GIF's.
struct GifFile {
    int width = 0;
    int height = 0;
    int frames = 0;
};

// The picture size and the number of images of a GIF file, walking its blocks.
GifFile ReadGif(const std::string& bytes)
{
    GifFile gif;
    // Reads past the end give 0, so a truncated file ends the walk instead of overrunning the
    // buffer.
    const auto byte = [&](size_t at) { return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0; };
    if (bytes.rfind("GIF89a", 0) != 0 && bytes.rfind("GIF87a", 0) != 0)
        return gif;
    // Sizes are stored low byte first: bytes 0 and 1 make 0 | 1 << 8 = 256.
    gif.width = byte(6) | byte(7) << 8;
    gif.height = byte(8) | byte(9) << 8;
    // The top bit tells whether a table follows, the low three bits its size: flags 0x87 give 3 *
    // (1 << 8) = 768 bytes.
    const auto colourTable = [&](uint8_t flags) { return flags & 0x80 ? 3u * (1u << ((flags & 7) + 1)) : 0u; };
    size_t at = 13 + colourTable(byte(10));
    const auto skipSubBlocks = [&] {
        // Each sub-block is a length byte and that many data bytes; a length of 0 ends the chain
        // and is stepped over below.
        while (at < bytes.size() && byte(at) != 0)
            at += 1 + byte(at);
        ++at;
    };
    while (at < bytes.size()) {
        const uint8_t block = byte(at);
        if (block == 0x21) {
            at += 2;
            skipSubBlocks();
        } else if (block == 0x2C) {
            ++gif.frames;
            // Skips the 10-byte image descriptor, whose last byte holds the flags, then any local
            // colour table and the code size byte before the data.
            at += 10 + colourTable(byte(at + 9)) + 1;
            skipSubBlocks();
        } else {
            break;
        }
    }
    return gif;
}

using GifCapture = AppHarness;

TEST_F(GifCapture, FourFramesThenOneDialogAndTheFile)
{
    const std::string file = root + "/capture.gif";
    dialogs.QueueAnswer({.confirmed = true, .text = file});
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            g.set_gifimgrecord(true);
        if (frame == 6) {
            EXPECT_FALSE(g.gifimgrecord());
            EXPECT_EQ(g.gifimgcounter(), 0);
            // A path equals its own filename_path only when it ends at the folder, so this shows
            // that the file name was cut off.
            EXPECT_EQ(g.lastnamfolder().Text(), krl::filename_path(g.lastnamfolder()).Text());
        }
        return frame < 6;
    }));
    EXPECT_EQ(dialogs.FilesShown().size(), 1u);
    const GifFile gif = ReadGif(ReadFile(file));
    EXPECT_EQ(gif.width, 256);
    EXPECT_EQ(gif.height, 240);
    EXPECT_EQ(gif.frames, 4);
}

TEST_F(GifCapture, ACancelledDialogWritesNothingAndEndsTheCapture)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            g.set_gifimgrecord(true);
            // A known value that a confirmed save would replace, so finding -1 again shows that
            // the cancel left it alone.
            g.set_lastnamfolder(-1);
        }
        if (frame == 6) {
            EXPECT_FALSE(g.gifimgrecord());
            EXPECT_TRUE(g.lastnamfolder() == -1);
            // The capture let go: saving it now finds no GIF to save.
            const krl::Value saved = krl::detail::CallBuiltin<"gif_save">(
                std::source_location::current(), krl::Value(g.gifimgpath()), krl::Value("late.gif"));
            EXPECT_EQ(saved.Real(), -1);
        }
        return frame < 6;
    }));
    EXPECT_EQ(dialogs.FilesShown().size(), 1u);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().extension(), ".gif") << entry.path();
}

}  // namespace
