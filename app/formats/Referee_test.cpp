// ca65, cc65 and ld65 as referees: the source texts, assembled (and compiled) and linked into raw
// bytes, give exactly the bytes of the binary exports. Skipped where the tools are not installed
// (Debian package cc65).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using Referee = AppHarness;

// One memory area written to the output file as it is, holding whatever segment the texts use.
constexpr const char* RAW_CONFIG = R"(MEMORY { OUT: start = $0000, size = $10000, type = rw, file = %O, fill = no; }
SEGMENTS {
    CODE: load = OUT, type = ro, optional = yes;
    RODATA: load = OUT, type = ro, optional = yes;
    DATA: load = OUT, type = rw, optional = yes;
    BSS: load = OUT, type = bss, optional = yes;
    ZEROPAGE: load = OUT, type = zp, optional = yes;
}
)";

// True only when the shell finds all three tools: the && chain stops at the first one missing and
// its exit status is then not 0.
bool HasTools()
{
    return std::system("command -v ca65 > /dev/null && command -v cc65 > /dev/null && command -v ld65 > /dev/null")
        == 0;
}

// Single quotes keep the shell from splitting a name such as "Untitled Project oam.h" at its
// spaces. The path itself must hold no single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Only standard output is dropped, so a tool's error messages still show in the test's output.
bool Run(const std::string& command) { return std::system((command + " > /dev/null").c_str()) == 0; }

// Runs the tools in one folder, which must already exist. The file names in it are fixed, so each
// call overwrites the results of the last and calls must not overlap.
class Tools {
public:
    explicit Tools(std::string folder) : m_folder(std::move(folder))
    {
        // The temporary stream closes at the end of this statement, so the configuration is
        // complete on disk before ld65 reads it. `folder` has been moved from, hence `m_folder`.
        std::ofstream(m_folder + "/raw.cfg") << RAW_CONFIG;
    }

    // The bytes of an assembly text, assembled and linked; empty when a tool refuses it.
    std::string Assembled(const std::string& source) const
    {
        const std::string object = m_folder + "/out.o";
        const std::string binary = m_folder + "/out.bin";
        // Takes away the binary of an earlier call, so that its bytes cannot pass for this one's.
        std::filesystem::remove(binary);
        if (!Run("ca65 -o " + Quoted(object) + " " + Quoted(source))
            || !Run("ld65 -C " + Quoted(m_folder + "/raw.cfg") + " -o " + Quoted(binary) + " " + Quoted(object)))
            return {};
        std::ifstream file(binary, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The bytes of a C header, compiled, assembled and linked.
    std::string Compiled(const std::string& header) const
    {
        const std::string assembly = m_folder + "/out.s";
        // cc65 only turns the header into assembly text, which then goes the same way as the other
        // sources. No runtime library is linked, so the binary holds just the header's data.
        if (!Run("cc65 -o " + Quoted(assembly) + " " + Quoted(header)))
            return {};
        return Assembled(assembly);
    }

private:
    std::string m_folder;
};

// The expected bytes, worked out apart from the exporter. An entry counts as visible when its
// first byte is below 240: 239 keeps all four bytes, 240 drops them. The size must be a multiple
// of 4.
Bytes VisibleEntries(const Bytes& oam)
{
    Bytes visible;
    for (size_t entry = 0; entry < oam.size(); entry += 4) {
        if (oam[entry] < 240)
            visible.insert(visible.end(), oam.begin() + static_cast<std::ptrdiff_t>(entry),
                oam.begin() + static_cast<std::ptrdiff_t>(entry + 4));
    }
    return visible;
}

TEST_F(Referee, AssembledTextsGiveTheBinaryExports)
{
    if (!HasTools())
        GTEST_SKIP() << "ca65, cc65 and ld65 are not installed (Debian package cc65)";
    const Tools tools(root + "/work");
    // The fixed seed gives the same data on every run of the test, while the rounds differ because
    // they share one generator.
    std::mt19937 random(2026);
    const struct {
        int shortest, longest, largest;
    } shapes[] = {{254, 257, 255}, {1, 4, 255}, {1, 40, 7}, {1024, 1024, 0}};
    for (const auto& shape : shapes) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(
                std::to_string(shape.shortest) + "-" + std::to_string(shape.longest) + " #" + std::to_string(round));
            const Bytes nametable = RunsNametable(random, shape.shortest, shape.longest, shape.largest);
            const Bytes oam = RandomOam(random);
            ExpectCleanRun(RunInFrame([&] {
                krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
                krl::BufferBytes sprites = krl::bytes(g.buffer_oam_nes());
                // Nametable 2 starts at 2 x 1024 = 2048; the exports that follow ask for the same
                // number.
                for (int i = 0; i < 1024; ++i)
                    nametables[2048 + i] = nametable[i];
                for (int i = 0; i < 256; ++i)
                    sprites[i] = oam[i];
                krl::CallScript(SaveNamFile, 2, "screen.nam");
                krl::CallScript(SaveNamFile, 2, "screen.rle", true);
                krl::CallScript(SaveNamCa65File, 2, "Untitled Project nametable 2.asm");
                krl::CallScript(SaveNamCc65File, 2, "Untitled Project nametable 2.h");
                // The last argument picks the form of the packed text: 1 for assembly, 2 for a C
                // header.
                krl::CallScript(RLEPackNam, "packed #2.asm", 2, 1);
                krl::CallScript(RLEPackNam, "packed #2.h", 2, 2);
                krl::CallScript(SaveOamCa65File, "Untitled Project oam.asm");
                krl::CallScript(SaveOamCc65File, "Untitled Project oam.h");
            }));
            const std::string save = root + "/save/";
            const std::string raw = SaveFile("screen.nam");
            const std::string stream = SaveFile("screen.rle");
            // The binary exports are the yardstick for the texts, so they are first checked
            // against the input; if either is wrong, the test stops here.
            ASSERT_EQ(AsBytes(raw), nametable);
            ASSERT_EQ(DecodeStream(AsBytes(stream)), nametable);
            EXPECT_EQ(tools.Assembled(save + "Untitled Project nametable 2.asm"), raw);
            EXPECT_EQ(tools.Compiled(save + "Untitled Project nametable 2.h"), raw);
            EXPECT_EQ(tools.Assembled(save + "packed #2.asm"), stream);
            EXPECT_EQ(tools.Compiled(save + "packed #2.h"), stream);
            EXPECT_EQ(tools.Assembled(save + "Untitled Project oam.asm"), AsText(VisibleEntries(oam)));
            EXPECT_EQ(tools.Compiled(save + "Untitled Project oam.h"), AsText(VisibleEntries(oam)));
            // The same length is expected for all shapes and rounds, so the size of the text must
            // not depend on the byte values.
            EXPECT_EQ(SaveFile("Untitled Project nametable 2.asm").size(), 4675u + 28);
            EXPECT_EQ(SaveFile("Untitled Project nametable 2.h").size(), 5279u + 28);
        }
    }
}

}  // namespace
