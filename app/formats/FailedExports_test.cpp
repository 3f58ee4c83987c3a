// An export that cannot write its file says so, and what stood at its path stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "document/Tools.h"

namespace {

using FailedExports = AppHarness;

// One export with its other arguments fixed, so that the test varies only the path; the name marks
// the failing format in the trace.
struct Export {
    const char* name;
    std::function<void(const std::string& path)> run;
};

// A format is covered by the test only if it has a row here.
const Export EXPORTS[] = {
    {"CHR page", [](const std::string& path) { krl::CallScript(SaveChrFile, 0, path); }},
    {"palette .dat", [](const std::string& path) { krl::CallScript(SaveColorDatFile, 2, path); }},
    {"nametable", [](const std::string& path) { krl::CallScript(SaveNamFile, 0, path); }},
    {"nametable RLE", [](const std::string& path) { krl::CallScript(SaveNamFile, 0, path, true); }},
    {"nametable ca65", [](const std::string& path) { krl::CallScript(SaveNamCa65File, 0, path); }},
    {"nametable cc65", [](const std::string& path) { krl::CallScript(SaveNamCc65File, 0, path); }},
    {"OAM", [](const std::string& path) { krl::CallScript(SaveOamFile, path); }},
    {"OAM ca65", [](const std::string& path) { krl::CallScript(SaveOamCa65File, path); }},
    {"OAM cc65", [](const std::string& path) { krl::CallScript(SaveOamCc65File, path); }},
    {"TBL", [](const std::string& path) { krl::CallScript(SaveTblFile, path); }},
};

TEST_F(FailedExports, EachExportWarnsWhenItsFileCannotBeWritten)
{
    // A folder where the file should be: the rename over it fails, as on a read-only or full disk.
    const std::string unwritable = root + "/save/taken";
    // The inner folder makes the target non-empty, and its survival shows that the failed export
    // neither removed nor replaced what stood there.
    std::filesystem::create_directories(unwritable + "/kept");
    for (const Export& format : EXPORTS) {
        SCOPED_TRACE(format.name);
        ExpectCleanRun(RunInFrame([&] {
            // Every format gives the same text for this path, so without the reset the warning of
            // one export would pass for that of the next.
            g.set_warning_txt("");
            format.run(unwritable);
            EXPECT_EQ(g.warning_txt(), "Error: Could not write the file " + unwritable);
        }));
        // Checked after each export, so the trace names the one that did the damage.
        EXPECT_TRUE(std::filesystem::is_directory(unwritable + "/kept"));
    }
}

}  // namespace
