/*
 * Publishes counts through a report and reads the file back through an ordinary stream, as an
 * outside reader could. A path that cannot be opened must leave the report off.
 */
#include "Files/Run/Run_FrameReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

int64_t WordOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    int64_t word = -1;
    // Any other size keeps -1, so a file not cut to eight bytes fails the checks.
    if (bytes.size() == sizeof word)
        std::memcpy(&word, bytes.data(), sizeof word);
    return word;
}

TEST(FrameReportTest, TheFileHoldsTheLastCountPublishedInItsEightBytes)
{
    const fs::path path = fs::temp_directory_path() / ("vornalt-frames-" + std::to_string(getpid()));
    // Whatever the file held before is cut away: a reader takes its first 8 bytes as the count.
    std::ofstream(path) << "a longer file left by an earlier run";
    {
        FrameReport report(path.string());
        ASSERT_TRUE(report.On());
        EXPECT_EQ(WordOf(path), 0);
        report.Publish(1);
        // 4351 needs two bytes, so a store of the lowest byte alone would show.
        report.Publish(4096 + 255);
        EXPECT_EQ(WordOf(path), 4096 + 255);
    }
    EXPECT_EQ(WordOf(path), 4096 + 255) << "kept after the program ends";
    fs::remove(path);
}

TEST(FrameReportTest, APathThatDoesNotOpenLeavesTheReportOff)
{
    FrameReport report("/nonexistent-folder/frames");
    EXPECT_FALSE(report.On());
    // Has to return without storing, since there is no mapping.
    report.Publish(3);
}

}  // namespace
