// The rollback core against a tiny game of its own: a state of a few counters whose frame can be made
// to depend on something outside its state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Files/Rollback/Core/Backend.h"
#include "Files/Rollback/Core/GameInput.h"
#include "Files/Rollback/Core/Rollback_Checksum.h"
#include "Files/Rollback/Core/Rollback_Log.h"
#include "Files/Rollback/Core/SyncTestBackend.h"

namespace {

// The game: a frame adds each player's first input byte to its counter; with a leak, frame 5 also
// reads a value that is not part of the state, so its re-run comes out otherwise.
class CounterGame : public SessionListener {
public:
    // The state is the three counters only. The value called outside is left out on purpose, so
    // loading a state cannot take it back.
    bool SaveState(uint8_t** state, int32_t* length, uint8_t** ids, int32_t* idsLength) override
    {
        *length = sizeof counters;
        *state = AllocBuffer(*length);
        std::memcpy(*state, counters, sizeof counters);
        *ids = nullptr;
        *idsLength = 0;
        return true;
    }
    bool LoadState(const uint8_t* state, int32_t length, const uint8_t*, int32_t) override
    {
        std::memcpy(counters, state, static_cast<size_t>(length));
        ++loads;
        return true;
    }
    bool CompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool DecompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool LogState(const char* fileName, const uint8_t*, int32_t) override
    {
        // Only the name is kept, so a test can tell which logs were asked for without any file
        // being written.
        logged.push_back(fileName);
        return false;
    }
    bool CompareStates(const uint8_t*, int32_t, const uint8_t*, int32_t) override
    {
        ++compared;
        return true;
    }
    // A re-run takes the same path as a first run, including the calls into the back end, so any
    // difference between the two comes from the game.
    bool AdvanceFrame() override { return RunFrame(); }
    bool OnEvent(const SessionEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    bool PlayersReady() override { return true; }

    // One frame as the frame stepper runs it: inputs, the update, the advance.
    bool RunFrame()
    {
        // Room for two players at the largest input size, zeroed so that bytes the back end does
        // not fill add nothing.
        uint8_t inputs[2 * GAMEINPUT_MAX_BYTES] = {};
        backend->ReadInputs(inputs, sizeof inputs, nullptr);
        counters[0] += inputs[0];
        // Player 1's bytes follow player 0's, so with an input size of 1 this is the byte at index
        // 1.
        counters[1] += inputs[inputSize];
        // The frame number is part of the state. Loading takes it back, so a re-run of the fifth
        // frame reaches 5 again and meets the leak a second time.
        ++counters[2];
        // The first run adds 1 and the re-run adds 2, because outside keeps its value across the
        // load. The counters then differ by 1, and so does the checksum.
        if (leak && counters[2] == 5)
            counters[0] += ++outside;
        // The advance comes last, since the single player back end clears the inputs when the
        // frame ends.
        backend->AdvanceFrame();
        return true;
    }

    // Not owned, and set after construction, because a back end needs its listener first.
    Backend* backend = nullptr;
    int32_t inputSize = 1;
    int32_t counters[3] = {};
    bool leak = false;
    int32_t outside = 0;
    int loads = 0;
    int compared = 0;
    std::vector<std::string> logged;
    std::vector<SessionEvent> events;
};

TEST(RollbackChecksumTest, FoldsTheWordsAsFletcher32)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t checksum;
    };
    // The single byte 0x01 makes a 0x10000 and b 0x1FFFF. Folding b gives 0x10000, whose set bit
    // leaves the 32-bit result when shifted, so only the folded a, 1, remains. For "abc" the word
    // 0x6261 folds both sums to 0x6261, then the odd byte 0x63 makes a 0x62C4 and b 0xC525.
    const Case cases[] = {
        {{}, 0xFFFFFFFFu},
        {{0x01}, 0x00000001u},
        {{0x00, 0x00}, 0xFFFFFFFFu},
        {{'a', 'b', 'c'}, 0xC52562C4u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rollback_Checksum(c.bytes.data(), c.bytes.size()), c.checksum) << c.bytes.size() << " bytes";
}

// Word by word, folding after every 360 words: what the blocked sums must equal.
uint32_t WordByWordFletcher32(const std::vector<uint8_t>& bytes)
{
    // The signed shift matters once a sum is negative: 0xFFFFFFFF folds to 0xFFFE, where an
    // unsigned shift would give 0x1FFFE.
    const auto fold = [](uint32_t sum) { return static_cast<uint32_t>(static_cast<int32_t>(sum) >> 16) + (sum & 0xFFFFu); };
    uint32_t a = 0xFFFF;
    uint32_t b = 0xFFFF;
    const size_t words = bytes.size() / 2;
    for (size_t i = 0; i < words; ++i) {
        // The low byte comes first, and the cast keeps the sign: two bytes of 0x80 make -32640,
        // not 32896.
        const auto word = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        a += static_cast<uint32_t>(static_cast<int32_t>(word));
        b += a;
        // The sums are folded after each full block and after the last word, but just once when
        // the last word also ends a block. Folding elsewhere could change the result.
        if ((i + 1) % 360 == 0 || i + 1 == words) {
            a = fold(a);
            b = fold(b);
        }
    }
    // The odd byte is added unsigned, so 0xFF counts as 255 and not as -1.
    if ((bytes.size() & 1) != 0) {
        a += bytes.back();
        b += a;
    }
    return (fold(b) << 16) | fold(a);
}

TEST(RollbackChecksumTest, BlocksOfAnyLengthSumAsWordByWord)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::minstd_rand random(7);
    // A block is 360 words or 720 bytes. The lengths therefore cover a partial block with an odd
    // byte (719), one exact block (720), a block with an odd byte (721), a block with one more
    // word (722), two blocks (1440), and two blocks with a word and an odd byte (1443).
    for (const size_t length : {719u, 720u, 721u, 722u, 1440u, 1443u, 100000u, 514089u}) {
        // The fill -1 stands for random bytes. The other two make every whole word negative, which
        // drives the sums below zero.
        for (const int fill : {-1, 0xFF, 0x80}) {
            std::vector<uint8_t> bytes(length);
            for (uint8_t& byte : bytes)
                byte = static_cast<uint8_t>(fill < 0 ? random() : static_cast<unsigned>(fill));
            EXPECT_EQ(Rollback_Checksum(bytes.data(), bytes.size()), WordByWordFletcher32(bytes))
                << length << " bytes of " << fill;
        }
    }
}

TEST(RollbackChecksumTest, LongDataFoldsInBlocksAndStaysSensitive)
{
    std::vector<uint8_t> bytes(100000, 0xFF);
    const uint32_t sum = Rollback_Checksum(bytes.data(), bytes.size());
    // This is the high byte of word 38888, which goes from -1 to -257, far beyond the first block.
    bytes[77777] ^= 1;
    EXPECT_NE(Rollback_Checksum(bytes.data(), bytes.size()), sum);
}

TEST(RollbackEnvFlagTest, TrueForNonzeroNumbersAndTrueInAnyCase)
{
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"TRUE", true}, {"True", true}, {"12", true},
        {"0", false}, {"yes", false}, {"", false}};
    for (const auto& [text, expected] : cases) {
        // The last argument lets each value replace the one before; with 0 the first value would
        // stay for all cases.
        setenv("vornalt_rollback_flag_test", text, 1);
        EXPECT_EQ(Rollback_EnvFlag("vornalt_rollback_flag_test"), expected) << text;
    }
    unsetenv("vornalt_rollback_flag_test");
    EXPECT_FALSE(Rollback_EnvFlag("vornalt_rollback_flag_test"));
}

TEST(GameInputDeathTest, SizesOutsideOneToThirtyEndTheProcess)
{
    GameInput input;
    // The exit happens in a child process, so the test itself goes on. The " @" in the pattern
    // makes sure the first assertion fired, since the second one's text also begins with new_size.
    EXPECT_EXIT(input.Init(nullptr, 0), ::testing::ExitedWithCode(EXIT_FAILURE), "Assertion: new_size @");
    // The pattern is a regular expression, hence the escaped asterisk.
    EXPECT_EXIT(input.Init(nullptr, 31), ::testing::ExitedWithCode(EXIT_FAILURE),
        "new_size <= GAMEINPUT_MAX_BYTES \\* GAMEINPUT_MAX_PLAYERS");
    // The largest size that is accepted; the 29 bytes not listed are zero.
    const uint8_t bytes[GAMEINPUT_MAX_BYTES] = {7};
    input.Init(bytes, GAMEINPUT_MAX_BYTES);
    EXPECT_EQ(input.size, GAMEINPUT_MAX_BYTES);
    EXPECT_EQ(input.bits[0], 7);
    EXPECT_EQ(input.frame, -1);
}

// ---- Single player ----

TEST(SinglePlayerBackendTest, RunsFromTheFirstPollAndCombinesSubmissions)
{
    CounterGame game;
    SinglePlayerBackend backend(&game, false, false);
    int32_t handle = -1;
    EXPECT_EQ(backend.AddPlayer({0, 2}, &handle), ROLLBACK_INVALID_PLAYER);
    EXPECT_EQ(backend.AddPlayer({0, 1}, &handle), ROLLBACK_OK);
    EXPECT_EQ(handle, 0);
    const uint8_t one = 0x01;
    const uint8_t two = 0x02;
    // Nothing has polled yet, so the back end is not running and refuses the input.
    EXPECT_EQ(backend.SubmitLocalInput(0, &one, 1), ROLLBACK_NOT_RUNNING);

    backend.Poll();
    // The second poll must add no event, as the game already runs.
    backend.Poll();
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].code, EVENT_RUNNING);
    EXPECT_EQ(backend.GetCurrentFrame(), -1);
    EXPECT_EQ(backend.SubmitLocalInput(0, &one, 1), ROLLBACK_OK);
    EXPECT_EQ(backend.SubmitLocalInput(0, &two, 1), ROLLBACK_OK);
    uint8_t read = 0;
    backend.ReadInputs(&read, 1, nullptr);
    // If the later submission replaced the earlier one, this would be 0x02.
    EXPECT_EQ(read, 0x03);
    backend.AdvanceFrame();
    EXPECT_EQ(backend.GetCurrentFrame(), 0);
    backend.ReadInputs(&read, 1, nullptr);
    EXPECT_EQ(read, 0);
    // The local back ends do not override this, so the base class answers.
    EXPECT_EQ(backend.SetInputFrameDelay(2), ROLLBACK_UNSUPPORTED);
}

TEST(SinglePlayerBackendTest, ManualStartAndPreferencesHoldTheStart)
{
    CounterGame game;
    SinglePlayerBackend manual(&game, true, false);
    manual.Poll();
    EXPECT_TRUE(game.events.empty());
    // StartGame only notes the request; the event comes with the next poll.
    EXPECT_EQ(manual.StartGame(), ROLLBACK_OK);
    manual.Poll();
    ASSERT_EQ(game.events.size(), 1u);

    game.events.clear();
    SinglePlayerBackend prefs(&game, false, true);
    // No preferences have been sent yet, so the start is refused.
    EXPECT_EQ(prefs.StartGame(), ROLLBACK_INVALID_REQUEST);
    // One byte over the limit: refused before any event is built.
    const std::vector<uint8_t> tooLarge(ROLLBACK_CUSTOM_DATA_LIMIT + 1, 9);
    EXPECT_EQ(prefs.SendCustomData(tooLarge.data(), static_cast<uint32_t>(tooLarge.size())), ROLLBACK_TOO_LARGE);
    EXPECT_TRUE(game.events.empty());
    const std::vector<uint8_t> largest(ROLLBACK_CUSTOM_DATA_LIMIT, 9);
    EXPECT_EQ(prefs.SendCustomData(largest.data(), static_cast<uint32_t>(largest.size())), ROLLBACK_OK);
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].code, EVENT_CUSTOM_DATA);
    EXPECT_EQ(game.events[0].Int(1), static_cast<int32_t>(ROLLBACK_CUSTOM_DATA_LIMIT));
    // Byte 807, the last one of the fields, so the largest data fills them to the end.
    EXPECT_EQ(game.events[0].fields[8 + ROLLBACK_CUSTOM_DATA_LIMIT - 1], 9);
    EXPECT_EQ(prefs.StartGame(), ROLLBACK_OK);
    prefs.Poll();
    // One byte would fit, so the refusal comes from the game already running.
    EXPECT_EQ(prefs.SendCustomData(largest.data(), 1), ROLLBACK_INVALID_REQUEST);
}

TEST(SinglePlayerBackendTest, ChatKeepsTheFirst128Characters)
{
    CounterGame game;
    SinglePlayerBackend backend(&game, false, false);
    backend.SendChat(std::string(200, 'x').c_str(), -1);
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].code, EVENT_CHAT);
    EXPECT_EQ(game.events[0].Int(1), -1);
    // Reading it as a C string also shows that the cut text is still terminated.
    EXPECT_EQ(std::string(game.events[0].Text(8)), std::string(128, 'x'));
}

// ---- Sync test ----

class SyncTestBackendTest : public ::testing::Test {
protected:
    void Start(int32_t players, bool randomInput)
    {
        backend = std::make_unique<SyncTestBackend>(&game, players, game.inputSize, false, false);
        // RunFrame reads its inputs through this pointer, so it must be set before the first
        // frame.
        game.backend = backend.get();
        backend->SetRandomInput(randomInput);
        backend->Poll();
    }

    // Frames with player 0 submitting its frame number.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The bytes restart at 1 with every call, so calling RunFrames(1) repeatedly submits 1
            // each time.
            const auto byte = static_cast<uint8_t>(i + 1);
            backend->SubmitLocalInput(0, &byte, 1);
            game.RunFrame();
        }
    }

    // Members are destroyed in reverse order, so the back end goes while its listener still
    // exists.
    CounterGame game;
    std::unique_ptr<SyncTestBackend> backend;
};

TEST_F(SyncTestBackendTest, OtherPlayersGetRandomBytesOnlyWhenAsked)
{
    Start(2, true);
    int32_t handle = -1;
    // Player numbers count from 1 and handles from 0.
    EXPECT_EQ(backend->AddPlayer({1, 2}, &handle), ROLLBACK_OK);
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(backend->AddPlayer({1, 3}, &handle), ROLLBACK_INVALID_PLAYER);
    // Each frame adds player 0's submitted byte and player 1's byte to their counters.
    std::vector<int32_t> seen;
    for (int frame = 0; frame < 8; ++frame) {
        const int32_t before[2] = {game.counters[0], game.counters[1]};
        RunFrames(1);
        EXPECT_EQ(game.counters[0] - before[0], 1);
        seen.push_back(game.counters[1] - before[1]);
    }
    // Random bytes may repeat, so the test asks only for more than one value among eight.
    EXPECT_GT(std::set<int32_t>(seen.begin(), seen.end()).size(), 1u);

    backend->SetRandomInput(false);
    const uint8_t theirs = 0x21;
    backend->SubmitLocalInput(1, &theirs, 1);
    uint8_t inputs[2] = {};
    backend->ReadInputs(inputs, 2, nullptr);
    EXPECT_EQ(inputs[1], 0x21);
}

TEST_F(SyncTestBackendTest, AFrameDecidedByItsStateAndInputsIsNeverReported)
{
    Start(2, true);
    testing::internal::CaptureStderr();
    RunFrames(40);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(game.compared, 0);
    // Every frame after the first was loaded back and run again.
    EXPECT_EQ(game.loads, 39);
    // The re-runs leave no trace in the count, because each load takes it back first.
    EXPECT_EQ(game.counters[2], 40);
    EXPECT_EQ(backend->GetCurrentFrame(), 39);
}

TEST_F(SyncTestBackendTest, AFrameThatReadsOutsideItsStateIsReportedWhereItHappens)
{
    Start(1, false);
    game.leak = true;
    testing::internal::CaptureStderr();
    RunFrames(8);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The mismatch is reported once; the frames after it run on without another report.
    EXPECT_EQ(game.compared, 1);
    EXPECT_EQ(game.logged, (std::vector<std::string>{"state-original.log", "state-rollback.log"}));
    EXPECT_NE(errors.find("Checksum for frame 5 does not match saved ("), std::string::npos) << errors;
}

TEST_F(SyncTestBackendTest, SyncOnFrameSkipsTheVerificationOfThatFrameAndTheNext)
{
    Start(1, false);
    RunFrames(3);
    // The loads of the first three frames are the baseline for the checks below.
    const int loadsBefore = game.loads;
    EXPECT_EQ(backend->SyncOnFrame(1), ROLLBACK_OK);
    RunFrames(2);
    EXPECT_EQ(game.loads, loadsBefore);
    // The third frame after the call is loaded back again, so the skipping ends by itself.
    RunFrames(1);
    EXPECT_EQ(game.loads, loadsBefore + 1);
}

}  // namespace
