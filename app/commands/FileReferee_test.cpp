// ca65 and cc65 as referees of what the source-text commands write, through their dialogs, for a
// seeded document and file names with spaces: every .asm assembles, every .h compiles for the NES.
// Skipped where the tools are not installed (Debian package cc65).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "base/Commands.h"
#include "formats/FormatFiles.h"
#include "formats/FormatFixtures.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using FileReferee = AppHarness;

// Single quotes keep a path with spaces, such as my level oam.h, one word for the shell; the path
// must hold no single quote of its own.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }
// Only an exit status of 0 counts. A tool that cannot be found also gives a nonzero status, so the
// test looks for both tools before it relies on this.
bool Succeeds(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

TEST_F(FileReferee, EverySourceTextTheCommandsWriteAssemblesOrCompiles)
{
    if (!Succeeds("command -v ca65 && command -v cc65"))
        GTEST_SKIP() << "ca65 and cc65 are not installed (Debian package cc65)";
    // The extension in the second column chooses the check further down: .asm goes straight to
    // ca65, anything else through cc65 first.
    const struct {
        const char* command;
        const char* file;
    } exports[] = {
        {"BtScrNamCa65Export", "my level nametable.asm"},
        {"BtScrNamCa65ExportRLE", "my level packed.asm"},
        {"BtScrNamCc65Export", "my level nametable.h"},
        {"BtScrNamCc65ExportRLE", "my level packed.h"},
        {"BtScrSprCa65Export", "my level oam.asm"},
        {"BtScrSprCc65Export", "my level oam.h"},
    };
    // One answer per export, queued before the frame runs. The commands are called in the same
    // table order, so each one's dialog gets the file name of its own row.
    for (const auto& e : exports)
        dialogs.QueueAnswer({.confirmed = true, .text = root + "/" + e.file});
    ExpectCleanRun(RunInFrame([&] {
        // The fixed seed gives the same document on each run, so a failure can be repeated. Both
        // fixtures draw from this one generator: changing their order changes the data.
        std::mt19937 random(76);
        const auto nametable = qor::formats::fixtures::RunsNametable(random, 1, 6, 40);
        const auto oam = qor::formats::fixtures::RandomOam(random);
        // The span is a view into the document's buffer, so the copy fills nametable 0 in place,
        // the one made active below.
        const std::span<uint8_t> first = qor::formats::BufferRun(g.buffer_nam_nes(), 0, 1024);
        std::copy(nametable.begin(), nametable.end(), first.begin());
        const std::span<uint8_t> sprites = qor::formats::BufferRun(g.buffer_oam_nes(), 0, 256);
        std::copy(oam.begin(), oam.end(), sprites.begin());
        g.set_active_nam(0);
        for (const auto& e : exports)
            krl::script_execute(krl::asset_get_index(e.command));
    }));
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        const std::string path = root + "/" + e.file;
        const std::string object = root + "/out.o";
        if (std::string(e.file).ends_with(".asm")) {
            EXPECT_TRUE(Succeeds("ca65 -o " + Quoted(object) + " " + Quoted(path)));
        } else {
            // cc65 only translates C to assembly, so its output goes through ca65 as well. Both
            // scratch files are written anew for each row.
            const std::string assembly = root + "/out.s";
            EXPECT_TRUE(Succeeds("cc65 -t nes -o " + Quoted(assembly) + " " + Quoted(path)));
            EXPECT_TRUE(Succeeds("ca65 -o " + Quoted(object) + " " + Quoted(assembly)));
        }
    }
}

}  // namespace
