// Game files that cannot run, given to the real test program: each run ends with exit code 1 and one
// line saying why, and none grows its memory beyond what a run of the sound game needs.
//
// The files are the test game's own game.dat, damaged word by word, and a few that are no game data
// at all. The program reads a named game file from its save area, so they are written there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CodeChunks.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "HeaderChunk.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using gamedata_test::ChunkBody;
using gamedata_test::ReadWord;
using gamedata_test::WriteWord;

// In a format-15 header the room order is a count at 128 and the indexes after it.
constexpr size_t ROOM_ORDER_COUNT = 128;
constexpr size_t ROOM_ORDER_FIRST = 132;
// Memory a refused run may use beyond a run of the sound game: allocator and stack noise, and two
// copies of the file (as read, and as the loader keeps it).
constexpr long MEMORY_NOISE_KILOBYTES = 16 * 1024;
long MemoryAllowanceKilobytes(size_t fileSize) { return MEMORY_NOISE_KILOBYTES + 2 * long(fileSize / 1024 + 1); }

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The lines of the output that hold text.
std::vector<std::string> LinesWith(const std::string& output, const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class MalformedGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("vornalt-malformed-" + std::to_string(getpid()));
        m_games = m_folder / "games";
        fs::create_directories(m_games);
    }

    void TearDown() override { fs::remove_all(m_folder); }

    ProgramRun Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> settings = environment;
        settings.insert(settings.end(),
            {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + m_folder.string()});
        return RunProgram(VORNALT_TEST_GAME, arguments, m_folder / "output.txt", settings);
    }

    // Writes the bytes into a folder of their own and runs the program on them: their folder is the
    // bundle then.
    ProgramRun RunGame(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = m_games / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return Run({"-headless", "-game", path.string()});
    }

    fs::path m_folder;
    fs::path m_games;
};

// A game whose one code entry is a branch out of its bytecode.
std::vector<uint8_t> GameWithMalformedBytecode()
{
    return gamedata_test::Build([](gamedata::GameDataWriter& writer) {
        gamedata::AddGeneralHeaderChunk(writer, gamedata::GeneralHeader{});
        const gamedata::CodeEntry entries[] = {{"krl_GlobalCode_jumps_out", {0x10, 0x00, 0x00, 0xB6}, 0, 0}};
        gamedata::AddCodeChunk(writer, entries, 15);
    });
}

struct MalformedFile {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the one failure line
};

std::vector<MalformedFile> MalformedFiles()
{
    const std::vector<uint8_t> sound = ReadFile(VORNALT_TEST_GAME_DATA);
    const size_t header = ChunkBody(sound, "GEN8");
    const size_t rooms = ChunkBody(sound, "ROOM");
    const size_t objects = ChunkBody(sound, "OBJT");
    EXPECT_NE(header, 0u);
    EXPECT_NE(rooms, 0u);
    EXPECT_NE(objects, 0u);
    const size_t particleSystems = ChunkBody(sound, "PSYS");
    EXPECT_NE(particleSystems, 0u);
    EXPECT_EQ(ReadWord(sound, header + ROOM_ORDER_COUNT), 8u) << "the test game has eight rooms in its order";

    auto changed = [&sound](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = sound;
        WriteWord(bytes, at, value);
        return bytes;
    };
    std::vector<uint8_t> unknownChunk = sound;
    std::copy_n("ZZZZ", 4, unknownChunk.begin() + long(objects - 8));

    return {
        {"empty.dat", {}, "no \"FORM\" header"},
        {"truncated.dat", std::vector<uint8_t>(sound.begin(), sound.begin() + long(sound.size() / 2)),
            "header promises"},
        {"program.dat", ReadFile(VORNALT_TEST_GAME), "no \"FORM\" header"},
        {"form-one-short.dat", changed(4, static_cast<uint32_t>(sound.size() - 9)), "header promises"},
        {"room-order-past-the-rooms.dat", changed(header + ROOM_ORDER_FIRST + 4, 5000), "is room 5000"},
        {"room-order-in-the-billions.dat", changed(header + ROOM_ORDER_FIRST, 1900671690), "is room 1900671690"},
        {"negative-first-room.dat", changed(header + ROOM_ORDER_FIRST, 0xFFFFFFF9u), "is room -7"},
        {"room-order-count-past-the-end.dat", changed(header + ROOM_ORDER_COUNT, 0x20000000u), "room order"},
        {"room-count-in-the-billions.dat", changed(rooms, 0x7FFFFFFFu), "ROOM offsets"},
        {"object-count-in-the-billions.dat", changed(objects, 0x7FFFFFFFu), "OBJT offsets"},
        {"chunk-past-the-end.dat", changed(rooms - 4, 0x7FFFFFF0u), "chunk body"},
        {"unknown-chunk.dat", unknownChunk, "unknown chunk \"ZZZZ\""},
        {"project-name-past-the-end.dat", changed(header + 40, 0xFFFFFF00u), "project name"},
        {"particle-system-of-a-missing-emitter.dat", changed(ReadWord(sound, particleSystems + 8) + 20, 7),
            "PSYS: emitter 0 of particle system 0 names no emitter record (7)"},
        {"particle-system-count-in-the-billions.dat", changed(particleSystems + 4, 0x7FFFFFFFu), "PSYS offsets"},
        {"malformed-bytecode.dat", GameWithMalformedBytecode(), "the bytecode of code entry 0 is malformed at byte 0"},
    };
}

TEST_F(MalformedGameTest, EachEndsWithCodeOneAndOneLineWithoutGrowingItsMemory)
{
    const ProgramRun sound = Run({"-headless", "end-in-create"});
    ASSERT_EQ(sound.exitCode, 3) << sound.output;
    for (const MalformedFile& file : MalformedFiles()) {
        SCOPED_TRACE(file.name);
        const ProgramRun run = RunGame(file.name, file.bytes);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::vector<std::string> failures = LinesWith(run.output, "Failed to load the game");
        EXPECT_EQ(failures.size(), 1u) << run.output;
        if (!failures.empty()) {
            EXPECT_EQ(failures[0].rfind("Failed to load the game: ", 0), 0u) << run.output;
            EXPECT_NE(failures[0].find(file.reason), std::string::npos) << run.output;
        }
        EXPECT_TRUE(LinesWith(run.output, "ERROR").empty()) << run.output;
        const long baseline = std::max(sound.peakKilobytes, run.parentPeakKilobytes);
        EXPECT_LE(run.peakKilobytes, baseline + MemoryAllowanceKilobytes(file.bytes.size()));
    }
}

TEST_F(MalformedGameTest, AMissingWindowEndsWithCodeOneAndSaysSo)
{
    const ProgramRun run = Run({"-headless", "end-in-create"}, {"SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(LinesWith(run.output, "Failed to create mainwindow").size(), 1u) << run.output;
    EXPECT_TRUE(LinesWith(run.output, "create ctrl").empty()) << run.output;
}

TEST_F(MalformedGameTest, AGameFileNameHoldingQuotesAndBlanksIsOnePathAndNamesNoOtherFile)
{
    const fs::path debugFile = m_folder / "x.txt";
    const std::string name = (m_games / "my game").string() + "\" -debugoutput \"" + debugFile.string();
    const ProgramRun run = Run({"-headless", "-game", name});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(LinesWith(run.output, "Unable to find game!!: " + name).size(), 1u) << run.output;
    EXPECT_FALSE(fs::exists(debugFile));
}

}  // namespace
