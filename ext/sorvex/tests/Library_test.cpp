// The library without a display, and its shape as a file: what the editor's binding relies on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "LoadedLibrary.h"
#include "TestImages.h"

namespace sorvex::test {
namespace {

TEST(SorvexLibrary, ExportsExactlyTheThreeFunctions)
{
    const std::string symbols = CommandOutput("nm -D --defined-only " SORVEX_LIBRARY);
    // Picks the name from nm lines whose type letter marks code (T or t), a weak symbol (W) or an
    // indirect function (i). A line ending in " T clipboard_has_imgdata" gives that name; data
    // symbols are passed over.
    std::regex text(R"( [TtWi] (\S+))");
    std::vector<std::string> exported;
    for (std::sregex_iterator at(symbols.begin(), symbols.end(), text), end; at != end; ++at)
        exported.push_back((*at)[1]);
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported,
        (std::vector<std::string>{"clipboard_dump_pngfile", "clipboard_has_imgdata", "clipboard_load_pngfile"}))
        << symbols;
}

// CommandOutput gives an empty string when the command cannot run, in which the editor's name
// would be missing too. Finding libX11 first proves that there is a real listing to search.
TEST(SorvexLibrary, LinksNothingOfTheEditor)
{
    const std::string dynamic = CommandOutput("readelf -d " SORVEX_LIBRARY);
    ASSERT_NE(dynamic.find("libX11"), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find("vornalt"), std::string::npos) << dynamic;
}

// XOpenDisplay(nullptr) takes the display's name from DISPLAY, so removing the variable makes the
// connection fail. The folder must end with in.png alone.
TEST(SorvexLibrary, WithoutADisplayEveryCallIsZeroAndTouchesNoFile)
{
    unsetenv("DISPLAY");
    LoadedLibrary library;
    ScratchFolder folder;
    const std::string png = folder.File("in.png");
    WriteFile(png, Png(Noise(4, 4, 3)));
    const std::string out = folder.File("out.png");
    EXPECT_EQ(library.has(), 0.0);
    EXPECT_EQ(library.dump(out.c_str()), 0.0);
    EXPECT_EQ(library.load(png.c_str()), 0.0);
    EXPECT_EQ(library.has(), 0.0);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SorvexLibrary, BadPathsAreZero)
{
    unsetenv("DISPLAY");
    LoadedLibrary library;
    ScratchFolder folder;
    WriteFile(folder.File("empty.png"), {});
    WriteFile(folder.File("text.png"), {'h', 'e', 'l', 'l', 'o'});
    const std::vector<uint8_t> good = Png(Noise(16, 16, 4));
    // A PNG opens with 8 bytes of signature and 25 of header chunk, 33 in all. Cutting at 40 keeps
    // a whole header but stops 7 bytes into the next chunk, before its data.
    WriteFile(folder.File("cut.png"), std::vector<uint8_t>(good.begin(), good.begin() + 40));
    for (const char* name : {"missing.png", "", "empty.png", "text.png", "cut.png"}) {
        // The empty name stands for the folder itself, so a path that exists but is no regular
        // file is tried too.
        const std::string path = *name ? folder.File(name) : folder.path();
        EXPECT_EQ(library.load(path.c_str()), 0.0) << path;
    }
    EXPECT_EQ(library.load(nullptr), 0.0);
    EXPECT_EQ(library.dump(nullptr), 0.0);
    EXPECT_EQ(library.dump(""), 0.0);
}

}  // namespace
}  // namespace sorvex::test
