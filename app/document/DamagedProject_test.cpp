// The three readers over damaged files: every truncation of a whole file of each format, and tables
// whose count, offsets or sizes reach past the end. None may fail or read outside the file (the
// sanitizer build catches the reads), and each block keeps what the file did not supply.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/Document.h"
#include "document/ProjectFixtures.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using namespace qor::fixtures;

constexpr uint8_t UNTOUCHED = 0xA5;

const int* DocumentBuffers()
{
    static int buffers[5];
    const int ids[]
        = {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_dat_nes(), g.buffer_oam_nes(), g.buffer_reg_nes()};
    std::copy(std::begin(ids), std::end(ids), buffers);
    return buffers;
}

void FillDocument(uint8_t value)
{
    const int* buffers = DocumentBuffers();
    for (int index = 0; index < 5; ++index) {
        krl::BufferBytes bytes = krl::bytes(buffers[index]);
        const std::span<uint8_t> all = bytes.Span(0, bytes.Size());
        std::fill(all.begin(), all.end(), value);
    }
}

std::vector<std::vector<uint8_t>> DocumentBytes()
{
    std::vector<std::vector<uint8_t>> all;
    const int* buffers = DocumentBuffers();
    for (int index = 0; index < 5; ++index)
        all.push_back(AppHarness::BufferBytes(buffers[index]));
    return all;
}

// Runs the reader on the first `length` bytes of the file (at least one), in a buffer of exactly
// that size.
void Read(ScriptFunction reader, const std::string& file, size_t length)
{
    const krl::Value buffer = krl::buffer_create(static_cast<double>(length), buffer_fast, 1);
    krl::BufferBytes bytes = krl::bytes(buffer);
    const std::span<uint8_t> all = bytes.Span(0, static_cast<int>(length));
    std::copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length), all.begin());
    krl::CallScript(reader, buffer);
    krl::buffer_delete(buffer);
}

// Each byte of the document is what the whole file gave it or what it held before the read.
void ExpectOnlyFileBytesOrUntouched(const std::vector<std::vector<uint8_t>>& whole, size_t length)
{
    const auto now = DocumentBytes();
    for (size_t index = 0; index < now.size(); ++index) {
        for (size_t at = 0; at < now[index].size(); ++at) {
            if (now[index][at] != whole[index][at] && now[index][at] != UNTOUCHED) {
                ADD_FAILURE() << "length " << length << ", buffer " << index << ", byte " << at;
                return;
            }
        }
    }
}

class DamagedProjectTest : public AppHarness {
protected:
    // Reads every truncation of the file: each must leave only bytes of the whole file's read.
    static void ReadEveryTruncation(ScriptFunction reader, const std::string& file)
    {
        FillDocument(UNTOUCHED);
        Read(reader, file, file.size());
        const auto whole = DocumentBytes();
        for (size_t length = 1; length < file.size(); ++length) {
            FillDocument(UNTOUCHED);
            Read(reader, file, length);
            ExpectOnlyFileBytesOrUntouched(whole, length);
        }
    }
};

TEST_F(DamagedProjectTest, EveryTruncationOfAFormat1FileReadsOnlyWhatItHolds)
{
    ExpectCleanRun(RunInFrame([] { ReadEveryTruncation(LoadQorRaw, RawFile("Truncated!", 9)); }));
}

TEST_F(DamagedProjectTest, EveryTruncationOfAFormat2FileReadsOnlyWhatItHolds)
{
    ExpectCleanRun(RunInFrame([] { ReadEveryTruncation(LoadQorVer2, ChunkFile(FullChunks("Truncated", 10))); }));
}

TEST_F(DamagedProjectTest, EveryTruncationOfAFormat3FileReadsOnlyWhatItHolds)
{
    ExpectCleanRun(RunInFrame([this] {
        FillDocument(0x3C);
        g.set_projname("Truncated");
        krl::CallScript(SaveQor, "whole.qor", false);
        ReadEveryTruncation(LoadQor, SaveFile("whole.qor"));
    }));
}

// A chunk table, then 300 bytes of chunks: "name" at 0 and "tail" ending the file, 0xFF between
// (types no reader knows, should the table run on into them). With no chunks, the table ends inside
// an entry instead.
struct BadTable {
    const char* what;
    char digit;
    uint32_t count;
    std::vector<std::array<uint32_t, 3>> entries;
    bool chunks;
    bool opened;       // the file gives the document something
    const char* name;  // what the name reads as; a name chunk past the end gives an empty name
};

std::string BadTableFile(const BadTable& bad)
{
    constexpr size_t CHUNK_BYTES = 300;
    std::string file = Header(bad.digit) + U32(bad.count);
    for (const auto& entry : bad.entries)
        file += U32(entry[0]) + U32(entry[1]) + U32(entry[2]);
    if (!bad.chunks)
        return file + std::string(5, '\xFF');
    // Format 3's offsets count from the end of its table; format 2's from byte 108.
    const size_t base = bad.digit == '2' ? CHUNK_BASE : file.size();
    file.resize(base + CHUNK_BYTES, '\xFF');
    Put(file, base, "name");
    Put(file, base + CHUNK_BYTES - 4, "tail");
    return file;
}

TEST_F(DamagedProjectTest, CountsOffsetsAndSizesPastTheEndStopAtTheEnd)
{
    // Format 3's types are one more than format 2's.
    const std::vector<BadTable> cases = {
        {"count of 0xFFFFFFFF, format 2", '2', 0xFFFFFFFF, {{0, 0, 4}, {2, 4, 256}}, true, true, "name"},
        {"count of 0xFFFFFFFF, format 3", '3', 0xFFFFFFFF, {{1, 0, 4}}, true, false, "before"},
        {"name size past the end, format 2", '2', 1, {{0, 296, 0xFFFFFFFF}}, true, true, "tail"},
        {"name size past the end, format 3", '3', 1, {{1, 296, 0xFFFFFFFF}}, true, true, "tail"},
        {"offsets past the end, format 2", '2', 5,
            {{0, 0xFFFFFFFF, 16}, {1, 0xFFFFFF00, 16384}, {2, 299, 256}, {3, 290, 32}, {5, 0x7FFFFFFF, 256}}, true,
            true, ""},
        {"offsets past the end, format 3", '3', 6,
            {{1, 0xFFFFFFFF, 16}, {2, 0xFFFFFF00, 16384}, {3, 299, 256}, {4, 290, 32}, {5, 200, 4096},
                {6, 0x7FFFFFFF, 256}},
            true, true, ""},
        {"a table that ends inside an entry, format 2", '2', 3, {{2, 0, 256}}, false, false, "before"},
        {"a table that ends inside an entry, format 3", '3', 3, {{3, 0, 256}}, false, false, "before"},
    };
    ExpectCleanRun(RunInFrame([&] {
        for (const BadTable& bad : cases) {
            g.set_projname("before");
            WriteFile(root + "/save/bad.qor", BadTableFile(bad));
            g.set_zerotracksize(0);
            EXPECT_EQ(krl::CallScript(LoadQorFile, "bad.qor").Truthy(), bad.opened) << bad.what;
            EXPECT_EQ(g.projname(), bad.name) << bad.what;
            EXPECT_EQ(g.zerotracksize(), bad.opened ? static_cast<double>(bad.count) : 0.0) << bad.what;
        }
    }));
}

}  // namespace

namespace {

// A damaged file still loads what it holds, but says so and leaves the project unsaved; the file
// stays as it was. A whole file loads without a word. One that gives nothing is not opened: the
// document, its name and its saved state stay as they were.
TEST_F(DamagedProjectTest, ADamagedFileIsReportedAndLeftUnsaved)
{
    ExpectCleanRun(RunInFrame([this] {
        FillDocument(0x3C);
        g.set_projname("Whole");
        krl::CallScript(SaveQor, "whole.qor", false);
        const std::string whole = SaveFile("whole.qor");
        const std::string cut = whole.substr(0, whole.size() - 1);
        WriteFile(root + "/save/cut.qor", cut);

        g.set_warning_txt("");
        EXPECT_TRUE(krl::CallScript(LoadQorFile, "whole.qor").Truthy());
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_EQ(g.warning_txt(), "");

        EXPECT_TRUE(krl::CallScript(LoadQorFile, "cut.qor").Truthy());
        EXPECT_TRUE(g.qorunsaved());
        EXPECT_EQ(g.warning_txt(),
            "The project file cut.qor is damaged: the editor loaded what it could read of it and kept what it held "
            "before for the rest.");
        EXPECT_EQ(SaveFile("cut.qor"), cut);

        // The name shown is the user's, where the file read is a copy of it.
        EXPECT_TRUE(krl::CallScript(LoadQorFile, "cut.qor", "/home/user/Level 2.qor").Truthy());
        EXPECT_NE(g.warning_txt().find("/home/user/Level 2.qor is damaged"), std::string::npos) << g.warning_txt();
    }));
}

// Files whose table a reader can see is wrong, though every block lies inside the file: each is
// reported. Without a name block the project takes the file's name; a file that gives nothing is
// not opened and leaves the project before it as it was.
TEST_F(DamagedProjectTest, AnInconsistentTableIsReportedAndAnEmptyOneOpensNothing)
{
    ExpectCleanRun(RunInFrame([this] {
        g.set_projname("Whole");
        krl::CallScript(SaveQor, "whole.qor", false);
        const std::string whole = SaveFile("whole.qor");
        constexpr size_t FIRST_TYPE = 36, FIRST_SIZE = 44, SECOND_OFFSET = 52;
        const auto with = [&](size_t at, uint32_t value) {
            std::string file = whole;
            Put(file, at, U32(value));
            return file;
        };
        const struct {
            const char* what;
            std::string file;
            bool opened;
            const char* name;
        } cases[] = {
            {"the name's type changed", with(FIRST_TYPE, 9), true, "Odd"},
            {"the name of size 0", with(FIRST_SIZE, 0), true, ""},
            {"the PPU image over the name", with(SECOND_OFFSET, 0), true, "Whole"},
            {"version 2 on a format-3 body", [&] {
                 std::string file = whole;
                 file[31] = '2';
                 return file;
             }(),
                true, "Odd"},
            {"a count of 0", with(32, 0), false, "Before"},
        };
        for (const auto& c : cases) {
            g.set_projname("Before");
            g.set_qorunsaved(false);
            g.set_warning_txt("");
            WriteFile(root + "/save/Odd.qor", c.file);
            EXPECT_EQ(krl::CallScript(LoadQorFile, "Odd.qor").Truthy(), c.opened) << c.what;
            EXPECT_EQ(g.projname(), c.name) << c.what;
            EXPECT_EQ(g.qorunsaved(), c.opened) << c.what;
            EXPECT_NE(g.warning_txt().find("The project file Odd.qor is damaged"), std::string::npos) << c.what;
        }
    }));
}

}  // namespace
