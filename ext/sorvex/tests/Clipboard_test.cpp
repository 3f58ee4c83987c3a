// The library against real peers on a private X server (run under xvfb-run).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "LoadedLibrary.h"
#include "Peer.h"
#include "TestImages.h"

namespace sorvex::test {
namespace {

using Clock = std::chrono::steady_clock;

// Loads the library afresh for each test and unloads it afterwards. The members are built before
// SetUp runs, so the library is loaded even for a test that is then skipped.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display: run under xvfb-run";
        if (!OnPath("xclip"))
            GTEST_SKIP() << "xclip is not installed";
    }

    // xclip leaves a child behind that owns the selection; wait until it answers.
    void PutImage(const std::vector<uint8_t>& png)
    {
        // No owner first, so the wait below cannot see the last image.
        SilentOwner().Vanish();
        PutWithPeer({"xclip", "-selection", "clipboard", "-t", "image/png", "-i"}, png);
        EXPECT_TRUE(WaitFor([&] { return library.has() == 1.0; })) << "xclip did not serve the image";
    }

    // Compares the text itself, so a different text from an earlier owner does not end the wait
    // too soon.
    void PutText(const std::string& text)
    {
        PutWithPeer({"xclip", "-selection", "clipboard", "-i"}, {text.begin(), text.end()});
        EXPECT_TRUE(WaitFor([&] { return ClipboardText() == text; })) << "xclip did not serve the text";
    }

    // Empty when the owner offers no text, as xclip then prints nothing to its standard output.
    static std::string ClipboardText()
    {
        const auto out = RunPeer({"xclip", "-selection", "clipboard", "-o"});
        return {out.begin(), out.end()};
    }

    static Image ClipboardImage()
    {
        return Decoded(RunPeer({"xclip", "-selection", "clipboard", "-t", "image/png", "-o"}));
    }

    static std::string Targets()
    {
        const auto out = RunPeer({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"});
        return {out.begin(), out.end()};
    }

    // Polls until the peer is ready, for up to a minute (a loaded machine starts it late); whether
    // it came.
    template <class Ready>
    static bool WaitFor(Ready ready)
    {
        const auto deadline = Clock::now() + std::chrono::minutes(1);
        while (!ready()) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // An extra check by an independent reader; where pngcheck is not installed it passes without
    // looking.
    static void ExpectPngcheckPasses(const std::string& path)
    {
        if (!OnPath("pngcheck"))
            return;
        EXPECT_EQ(std::system(("pngcheck -q " + path + " > /dev/null").c_str()), 0) << path;
    }

    LoadedLibrary library;
    ScratchFolder folder;
};

// An image whose alpha is 0 in every pixel must come out opaque, while a single other alpha value
// keeps all of them as they were. The colours must survive in both cases, also under alpha 0.
TEST_F(Clipboard, DumpWritesTheOwnersPixelsWithTheAlphaRule)
{
    struct Case {
        const char* name;
        Image image;
        bool opaqueAfter;
    };
    Image oneAlpha = Noise(5, 3, 8);
    // Alpha is the last of a pixel's four bytes, so the loop visits 3, 7, 11 and so on; the 5x3
    // image has 60 bytes and its last alpha is at 59.
    for (size_t i = 3; i < oneAlpha.rgba.size(); i += 4)
        oneAlpha.rgba[i] = 0;
    // Byte 7 is the alpha of the second pixel (1 * 4 + 3). This one value of 9 must be enough to
    // keep the other 14 pixels transparent.
    oneAlpha.rgba[7] = 9;
    Image transparent = Noise(6, 4, 9);
    for (size_t i = 3; i < transparent.rgba.size(); i += 4)
        transparent.rgba[i] = 0;
    const Case cases[] = {
        {"all alpha 0", transparent, true},
        {"one alpha not 0", oneAlpha, false},
        {"1024x1024 noise, in pieces", Noise(1024, 1024, 10), false},
    };
    // The cases share one path, so from the second on the dump also has to replace an existing
    // file.
    for (const Case& c : cases) {
        PutImage(Png(c.image));
        const std::string path = folder.File("dump.png");
        ASSERT_EQ(library.dump(path.c_str()), 1.0) << c.name;
        Image expected = c.image;
        if (c.opaqueAfter)
            for (size_t i = 3; i < expected.rgba.size(); i += 4)
                expected.rgba[i] = 255;
        const Image written = Decoded(ReadFile(path));
        EXPECT_EQ(written.width, c.image.width) << c.name;
        EXPECT_TRUE(written.rgba == expected.rgba) << c.name;
        ExpectPngcheckPasses(path);
    }
    // Three dumps to one path leave one entry; a temporary file left behind would make it more.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// The way back: a file is loaded and xclip, as a separate program, asks the library for the image.
// The rule for images with alpha 0 throughout holds here too, so the transparent case is expected
// with alpha 255.
TEST_F(Clipboard, LoadServesThePixelsToOtherPrograms)
{
    Image transparent = Filled(3, 2, 200, 10, 30, 0);
    const Image opaque = Filled(3, 2, 200, 10, 30, 255);
    struct Case {
        const char* name;
        Image image, expected;
    };
    const Case cases[] = {
        {"1x1", Filled(1, 1, 255, 0, 7, 255), Filled(1, 1, 255, 0, 7, 255)},
        {"fully transparent", transparent, opaque},
        {"1024x1024 noise, in pieces", Noise(1024, 1024, 11), Noise(1024, 1024, 11)},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("load.png");
        WriteFile(path, Png(c.image));
        // The return value is 0 for a good file as well as a bad one, so only has() and the served
        // pixels tell whether the load worked.
        EXPECT_EQ(library.load(path.c_str()), 0.0);
        EXPECT_EQ(library.has(), 1.0) << c.name;
        const Image served = ClipboardImage();
        EXPECT_EQ(served.width, c.expected.width) << c.name;
        EXPECT_TRUE(served.rgba == c.expected.rgba) << c.name;
    }
}

// Taking the clipboard must end the old owner's offer entirely: the target list names image/png
// and TIMESTAMP but no text type, and a request for text yields nothing.
TEST_F(Clipboard, LoadReplacesTextAndListsItsTargets)
{
    PutText("words");
    EXPECT_EQ(library.has(), 0.0);
    const std::string path = folder.File("load.png");
    WriteFile(path, Png(Noise(2, 2, 12)));
    library.load(path.c_str());
    const std::string targets = Targets();
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_NE(targets.find("TIMESTAMP"), std::string::npos) << targets;
    EXPECT_EQ(targets.find("UTF8_STRING"), std::string::npos) << targets;
    EXPECT_TRUE(ClipboardText().empty());
}

// Between the two dumps the owner changes from xclip to the library, so the second dump reads back
// what the library itself serves. Each step must give the starting pixels byte for byte.
TEST_F(Clipboard, DumpThenLoadGivesTheSamePixels)
{
    const Image image = Noise(40, 30, 13);
    PutImage(Png(image));
    const std::string path = folder.File("dump.png");
    ASSERT_EQ(library.dump(path.c_str()), 1.0);
    library.load(path.c_str());
    EXPECT_TRUE(ClipboardImage().rgba == image.rgba);
    // The library's own image, asked for through the server.
    const std::string again = folder.File("again.png");
    ASSERT_EQ(library.dump(again.c_str()), 1.0);
    EXPECT_TRUE(Decoded(ReadFile(again)).rgba == image.rgba);
}

// Three clipboards without a usable image: text only, no owner at all, and an image over the size
// limit. In each case dump returns 0 and leaves the folder empty, with no partial file either.
TEST_F(Clipboard, NoImageMeansNoFile)
{
    const std::string path = folder.File("dump.png");
    PutText("only text");
    EXPECT_EQ(library.has(), 0.0);
    EXPECT_EQ(library.dump(path.c_str()), 0.0);
    {
        SilentOwner nobody;
        nobody.Vanish();
        EXPECT_EQ(library.has(), 0.0);
        EXPECT_EQ(library.dump(path.c_str()), 0.0);
    }
    // One pixel wider than kMaxSide but only one high, so it is the side that breaks the limit and
    // not the area. PutImage waits for has() to be 1, so the image counts as present and it is
    // dump that refuses it.
    PutImage(EncodeAs(Filled(kMaxSide + 1, 1, 1, 2, 3, 255), PNG_FORMAT_GRAY));
    EXPECT_EQ(library.dump(path.c_str()), 0.0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Each call gives up after its second's wait for an answer; the bound, many times that, only tells
// a wait that ends from one that never does, however late a loaded machine runs the calls.
TEST_F(Clipboard, AnOwnerThatNeverAnswersIsNoImageWithinTheBound)
{
    // With an owner in place the server passes the requests on to it and nothing comes back.
    // Without one, as after Vanish, the server itself answers at once that there is no selection.
    SilentOwner silent;
    const std::string path = folder.File("dump.png");
    const auto start = Clock::now();
    EXPECT_EQ(library.has(), 0.0);
    EXPECT_EQ(library.dump(path.c_str()), 0.0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Tries a file that is no PNG, a missing file and a folder. Since load returns 0 whatever happens,
// the proof is that the text put there first can still be read.
TEST_F(Clipboard, ABadFileLeavesTheClipboardAsItWas)
{
    PutText("kept");
    WriteFile(folder.File("text.png"), {'n', 'o'});
    for (const char* name : {"text.png", "missing.png"})
        EXPECT_EQ(library.load(folder.File(name).c_str()), 0.0);
    EXPECT_EQ(library.load(folder.path().c_str()), 0.0);
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(Clipboard, AFailedWriteLeavesNoFileAndTheOldOneIntact)
{
    PutImage(Png(Noise(4, 4, 14)));
    // A folder where the file should be: the rename fails, as any write failure does.
    const std::string inTheWay = folder.File("taken.png");
    std::filesystem::create_directory(inTheWay);
    // The file inside shows that the folder was neither emptied nor replaced.
    WriteFile(inTheWay + "/old", {1, 2, 3});
    EXPECT_EQ(library.dump(inTheWay.c_str()), 0.0);
    EXPECT_EQ(ReadFile(inTheWay + "/old"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(library.dump(folder.File("no folder/x.png").c_str()), 0.0);
    // Only taken.png may be left, so both failed dumps must have cleared away whatever they wrote
    // beside their target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    if (geteuid() == 0)
        return;  // root writes into read-only folders
    const std::string locked = folder.File("locked");
    std::filesystem::create_directory(locked);
    WriteFile(locked + "/old.png", {4, 5});
    // Mode 0555 takes away the right to create or rename entries in the folder, while old.png
    // itself stays writable. The dump must therefore fail without falling back on overwriting the
    // old file in place.
    chmod(locked.c_str(), 0555);
    EXPECT_EQ(library.dump((locked + "/old.png").c_str()), 0.0);
    EXPECT_EQ(ReadFile(locked + "/old.png"), (std::vector<uint8_t>{4, 5}));
}

// Repeats the main steps with a second program, in both directions: xsel's text replaced by the
// library's image, then the image replaced by xsel's text.
TEST_F(Clipboard, XselAsThePeer)
{
    if (!OnPath("xsel"))
        GTEST_SKIP() << "xsel is not installed";
    PutWithPeer({"xsel", "--clipboard", "--input"}, {'t', 'x', 't'});
    ASSERT_TRUE(WaitFor([] { return ClipboardText() == "txt"; })) << "xsel did not serve the text";
    EXPECT_EQ(library.has(), 0.0);
    EXPECT_EQ(library.dump(folder.File("dump.png").c_str()), 0.0);
    const std::string path = folder.File("load.png");
    WriteFile(path, Png(Noise(3, 3, 15)));
    library.load(path.c_str());
    // xsel asks for text, which the library refuses: it prints nothing.
    EXPECT_TRUE(RunPeer({"xsel", "--clipboard", "--output"}).empty());
    EXPECT_EQ(library.has(), 1.0);
    PutWithPeer({"xsel", "--clipboard", "--input"}, {'n', 'e', 'w'});
    // The new owner is another process, so the library's loss of the clipboard is polled for
    // instead of expected at once.
    EXPECT_TRUE(WaitFor([&] { return library.has() == 0.0; })) << "xsel did not take the clipboard";
}

// The requestor leaves without reading any of the image. The library must drop that transfer
// alone, keep the clipboard and serve the next requestor in full.
TEST_F(Clipboard, ARequestorGoneMidTransferEndsOnlyItsTransfer)
{
    const Image image = Noise(1024, 1024, 17);
    const std::string path = folder.File("load.png");
    WriteFile(path, Png(image));
    library.load(path.c_str());
    {
        // Asks for the image, sees the transfer start in pieces, and goes.
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "image/png", False),
            XInternAtom(display, "PIECES", False), window, CurrentTime);
        XEvent event;
        XIfEvent(
            display, &event, [](Display*, XEvent* e, XPointer) -> Bool { return e->type == SelectionNotify; }, nullptr);
        // A property of None would mean the request was refused; another value shows that the
        // library accepted it and began the transfer.
        EXPECT_NE(event.xselection.property, static_cast<Atom>(None));
        // From here the window is gone, and a property change the library still tries on it draws
        // an error from the server, which must not end the process.
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    EXPECT_TRUE(ClipboardImage().rgba == image.rgba);
    EXPECT_EQ(library.has(), 1.0);
}

// Does not use the fixture, because the library has to be unloaded before the result is checked,
// and no xclip is needed. The manager is built first so that CLIPBOARD_MANAGER already has an
// owner when the library looks for one.
TEST(ClipboardAtUnload, ARunningClipboardManagerKeepsTheImage)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display: run under xvfb-run";
    ClipboardManager manager;
    ScratchFolder folder;
    const Image image = Noise(6, 5, 16);
    const std::string path = folder.File("load.png");
    WriteFile(path, Png(image));
    {
        // Leaving this scope unloads the library, and the image must reach the manager by then:
        // afterwards nobody is left to serve it.
        LoadedLibrary library;
        library.load(path.c_str());
        ASSERT_EQ(library.has(), 1.0);
    }
    EXPECT_TRUE(Decoded(manager.Kept()).rgba == image.rgba);
}

}  // namespace
}  // namespace sorvex::test
