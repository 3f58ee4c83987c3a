// The game's course as the IDE hears of it: notes that their callers write into the message log
// (a room switch, a restart, an error shown), under the game data's conditions; and game_end while
// a restart that the IDE asked for is pending.

#include <cstring>

#include "Files/Debugger/DebuggerLinkOver_test.h"
#include "Files/Debugger/Debugger_Wire.h"
#include "Files/GameData/GameData.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/IO/Dialog_Builtins.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Step_World_test.h"

namespace {

using namespace debugger_test;

constexpr uint32_t FRAME_STATUS = 1, RESTART = 14;

class DebuggerGameNotes : public LinkOver<step_test::StepTest> {
protected:
    void SetUp() override
    {
        LinkOver::SetUp();
        // The built-ins below the link reach it through the record that start-up fills.
        NetworkServices_Install();
        ASSERT_TRUE(LoadListed({world_test::Object("o")}));
        Room_Add();
        Room_Add();
        GameData_State().currentGeneration = true;
        Run_StartRoom(0, true);
    }

    void TearDown() override
    {
        Run_FreeRooms();
        Room_FreeAll();
        GameData_State().currentGeneration = false;
        GameData_State().quiet = 0;
        LinkOver::TearDown();
    }

    static std::vector<std::string> Notes()
    {
        std::vector<std::string> notes;
        for (const DebugLogEntry& entry : g_DebugLink.log)
            notes.push_back(std::to_string(entry.kind) + " " + entry.text);
        return notes;
    }
};

TEST_F(DebuggerGameNotes, TheFrameStatusCarriesARoomSwitchAndTheOutputOnce)
{
    Run_SwitchRoom(1);
    Debug_AppendOutput("hello\n");
    DebugReply ask;
    ask.U32(0x5EED);
    ask.S32(2);
    for (const bool first : {true, false}) {
        const Reply reply = Ask(FRAME_STATUS, ask);
        DebugRequest in = reply.Reader();
        EXPECT_EQ(in.U32(), 0u);
        EXPECT_EQ(in.U32(), 0x5EEDu);
        for (uint32_t samples = in.U32(); samples > 0; --samples)
            in.U32();
        in.S32();
        in.U32();
        in.U64();
        uint16_t entries = 0;
        std::memcpy(&entries, in.Bytes(2), 2);
        ASSERT_EQ(entries, first ? 1 : 0);
        if (first) {
            uint16_t kind = 0;
            std::memcpy(&kind, in.Bytes(2), 2);
            EXPECT_EQ(kind, 2);
            EXPECT_EQ(ReadText(in), "Room switch from __newroom0 to __newroom1");
        }
        EXPECT_EQ(ReadText(in), first ? "hello\n" : "");
        // No profiled frame yet: the profile block is its zero count.
        EXPECT_EQ(in.S32(), 0);
        EXPECT_EQ(in.Remaining(), 0u);
    }
    // Flags bit 1 turned the frame sync off.
    EXPECT_FALSE(g_DebugLink.frameSync);
}

// Game data of an older generation, or one that turns debugging aids off, notes nothing.
TEST_F(DebuggerGameNotes, NotesNeedCurrentGameDataThatAllowsDebugging)
{
    const struct {
        bool currentGeneration;
        uint8_t quiet;
        bool noted;
    } cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currentGeneration << " " << int{c.quiet});
        GameData_State().currentGeneration = c.currentGeneration;
        GameData_State().quiet = c.quiet;
        g_DebugLink.log.clear();
        Run_SwitchRoom(1);
        RValue restarted;
        F_Game_Restart(restarted, nullptr, nullptr, 0, nullptr);
        g_RoomChangeCode = ROOM_CHANGE_NONE;
        RValue arguments[2] = {RValue(), RValue(0.0)};
        RValue::SetString(&arguments[0], "boom");
        RValue result;
        F_ShowError(result, nullptr, nullptr, 2, arguments);
        arguments[0].FreeOwned();
        EXPECT_EQ(Notes(),
            c.noted ? (std::vector<std::string>{
                "2 Room switch from __newroom0 to __newroom1", "2 Game restarted", "1 Show error"})
                    : std::vector<std::string>{});
        Run_SwitchRoom(0);
    }
}

TEST_F(DebuggerGameNotes, GameEndWaitsForTheRestartTheIdeAskedFor)
{
    client.Send(RESTART);
    ASSERT_TRUE(client.Silent(pump));
    ASSERT_EQ(g_RoomChangeCode, ROOM_CHANGE_RESTART);
    Game_EndGame(0, nullptr);
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_RESTART) << "the IDE's restart stands";
    // The restart ends the old game and starts the new one, which may end itself.
    EXPECT_FALSE(Run_ApplyRoomChange());
    Game_EndGame(0, nullptr);
    EXPECT_EQ(g_RoomChangeCode, ROOM_CHANGE_END);
}

}  // namespace
