// Python's imaging library (PIL) as the referee of the tile sheets: it opens every exported sheet as a
// 24-bit picture 128 wide with the expected pixels, and a sheet it writes imports to its values.
// Skipped where no python3 with PIL is installed (Debian package python3-pil).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>

#include "formats/FormatFixtures.h"
#include "formats/kernels/NesmakerSheet.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

// The four levels differ, so comparing a page byte with GREYS[v] tells the four values apart.
constexpr SheetGreys GREYS{0, 50, 100, 180};

// The first interpreter that has PIL, or "".
std::string PythonWithPil()
{
    // The name on the PATH comes first. The fixed path is a second chance for when that python3 is
    // another interpreter, without PIL.
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        // The import is the whole probe: a shell that finds no interpreter and a Python that finds
        // no PIL both end in a non-zero status.
        if (std::system((std::string(python) + " -c 'import PIL' > /dev/null 2>&1").c_str()) == 0)
            return python;
    }
    return {};
}

class SheetReferee : public ::testing::Test {
protected:
    void SetUp() override
    {
        python = PythonWithPil();
        // GTEST_SKIP returns from SetUp, so the test body does not run and `folder` stays empty.
        if (python.empty())
            GTEST_SKIP() << "no python3 with PIL";
        // The process id keeps two runs at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("vornalt-sheet-referee-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // TearDown runs after a skip as well, when there is no folder to remove.
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    static void Write(const std::filesystem::path& path, const Bytes& bytes)
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a script opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened gives an empty result here, not an error; the caller checks
        // the size.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    bool RunPython(const std::string& script, const std::string& arguments) const
    {
        const std::filesystem::path file = folder / "referee.py";
        std::ofstream(file) << script;
        // A failed assert or any other uncaught exception in the script makes Python exit with a
        // non-zero status, which gives false here.
        return std::system((python + " " + file.string() + " " + arguments).c_str()) == 0;
    }

    std::string python;
    std::filesystem::path folder;
};

// Checks argv[1] against the pixel values in argv[2] (one byte a pixel, top row first).
constexpr const char* OPEN_SHEET = R"PY(
import sys
from PIL import Image
colours = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (255, 255, 255)]
image = Image.open(sys.argv[1])
values = open(sys.argv[2], 'rb').read()
height = len(values) // 128
assert image.format == 'BMP' and image.mode == 'RGB', (image.format, image.mode)
assert image.size == (128, height), image.size
for y in range(height):
    for x in range(128):
        assert image.getpixel((x, y)) == colours[values[y * 128 + x]], (x, y)
)PY";

// Writes a seeded four-colour picture to argv[1] and its values to argv[2].
constexpr const char* WRITE_SHEET = R"PY(
import random, sys
from PIL import Image
colours = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (255, 255, 255)]
rng = random.Random(int(sys.argv[3]))
values = bytes(rng.randrange(4) for _ in range(128 * 128))
if sys.argv[4] == 'P':
    image = Image.new('P', (128, 128))
    image.putpalette([c for colour in colours for c in colour])
    image.putdata(values)
else:
    image = Image.new('RGB', (128, 128))
    image.putdata([colours[v] for v in values])
image.save(sys.argv[1], 'BMP')
open(sys.argv[2], 'wb').write(values)
)PY";

TEST_F(SheetReferee, OpensEveryExportedSheet)
{
    // The fixed seed draws the same picture on each run, so a failure can be repeated.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> value(0, 3);
    Bytes values(128 * 128);
    Bytes page(65536);
    for (size_t pixel = 0; pixel < values.size(); ++pixel) {
        values[pixel] = static_cast<uint8_t>(value(random));
        // WriteSheet goes by byte 0 of a pixel; the other two colour bytes get the same grey, as
        // in a real grey pixel.
        page[pixel * 4] = page[pixel * 4 + 1] = page[pixel * 4 + 2] = static_cast<uint8_t>(GREYS[values[pixel]]);
        page[pixel * 4 + 3] = 255;
    }
    // The whole page, one strip that starts off the 16-row grid, and a band that ends on the last
    // page row (96 + 32 = 128).
    for (const SheetBandRows band : {SheetBandRows{0, 128}, SheetBandRows{8, 16}, SheetBandRows{96, 32}}) {
        SCOPED_TRACE(band.first);
        Write(folder / "sheet.bmp", WriteSheet(page, GREYS, band));
        // The script takes the picture's height from the length of this file: band {8, 16} gives
        // bytes 1024 to 3071, 2048 values, so 16 rows.
        Write(folder / "values",
            Bytes(values.begin() + band.first * 128, values.begin() + (band.first + band.height) * 128));
        EXPECT_TRUE(RunPython(OPEN_SHEET, (folder / "sheet.bmp").string() + " " + (folder / "values").string()));
    }
}

TEST_F(SheetReferee, ItsSheetsImportToTheirValues)
{
    // 24-bit sheets and 8-bit indexed ones, as PIL writes them.
    for (const auto& [seed, mode] : {std::pair{1, "RGB"}, {2, "RGB"}, {3, "P"}}) {
        SCOPED_TRACE(mode);
        // ASSERT, not EXPECT: after a failed script the files of the round before would still be
        // there and be read as this round's.
        ASSERT_TRUE(RunPython(WRITE_SHEET,
            (folder / "pil.bmp").string() + " " + (folder / "values").string() + " " + std::to_string(seed) + " "
                + mode));
        const Bytes sheet = Read(folder / "pil.bmp");
        const Bytes values = Read(folder / "values");
        // Guards the read of byte 28 below.
        ASSERT_GE(sheet.size(), 54u);
        // Makes sure PIL really wrote the kind of file this round is for, so that the "P" round
        // goes through the colour table.
        EXPECT_EQ(sheet[28], std::string(mode) == "P" ? 8 : 24) << "bits a pixel";
        Bytes page(65536, 0);
        const std::optional<Bytes> rows = SheetPixelRows(sheet);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 128u * 384);
        ReadSheet(*rows, GREYS, page);
        // The values run top row first and ReadSheet turns the file's bottom-up rows upright, so
        // one index serves both, times 4 for the RGBA page.
        for (size_t pixel = 0; pixel < values.size(); ++pixel)
            ASSERT_EQ(page[pixel * 4], GREYS[values[pixel]]) << pixel;
    }
}

}  // namespace
