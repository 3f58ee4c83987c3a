// A rollback game run through the engine's step: the sync test over hundreds of frames, a planted
// nondeterminism found where it happens, and the rollback built-ins and variables.

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Function/Function_Random.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Rollback/Rollback_Builtins.h"
#include "Files/Rollback/Rollback_World_test.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/NetworkServices.h"
#include "Files/Services/Services.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {
using namespace rollback_test;

// The plant fires while this frame is stepped, so its effect is first in the state saved for frame
// 301, the number the mismatch message names.
constexpr int32_t PLANTED_FRAME = 300;

// Fixture that plays a whole game: StartGame sets up the units and the session, RunFrames drives
// the engine's step, and the step event lands in Walk.
class RollbackGameTest : public RollbackTest {
protected:
    // Units that walk by their player's input and by the game's random numbers; with a plant, the first
    // unit once reads a counter that no state holds.
    void StartGame(int players)
    {
        // The step event is bound to handler 0, which the next line points at Walk.
        ASSERT_TRUE(LoadListed({Managed("unit", {{STEP, 0, 0}})}));
        HandlerAt(0) = [this](CInstance* self, CInstance*) { Walk(self); };
        // Each unit carries its player number in a variable, so Walk knows whose input to ask for.
        for (int player = 0; player < players; ++player)
            Create(0, 10.0f * player, 0)->AddReal("player", player, 0);
        RValue count(static_cast<double>(players));
        RValue result;
        F_RollbackCreateGame(result, nullptr, nullptr, 1, &count);
    }

    // Apart from the plant, x depends only on the player's input and the game's random numbers.
    // Both are restored for a repeated frame, so the second run must arrive at the same x.
    void Walk(CInstance* self)
    {
        // Step events can also come while no game runs, and then there is no player input to read.
        if (!Rollback_State().running)
            return;
        const RValue* id = self->FindMember("player");
        ASSERT_NE(id, nullptr);
        RValue player = *id;
        RValue input;
        F_RollbackGetInput(input, self, nullptr, 1, &player);
        ASSERT_EQ(input.Kind(), VALUE_OBJECT);
        ASSERT_NE(input.pObj, nullptr) << (Reports().empty() ? "" : Reports().back());
        const RValue* right = input.pObj->FindMember("right");
        ASSERT_NE(right, nullptr);
        self->x += static_cast<float>(right->val) + static_cast<float>(Math_Random(2));
        // A newly created member is not a real yet, so the count starts at 1 and goes up by one
        // from the next step on.
        RValue* steps = self->GetOrCreateMember("steps");
        *steps = steps->Kind() == VALUE_REAL ? steps->val + 1 : 1.0;
        // The counter is a member of the fixture and is not restored with the state: the first run
        // of the frame stores 1 and the repeated run stores 2.
        if (plant && player.val == 0 && Rollback_State().currentFrame == PLANTED_FRAME)
            self->AddReal("noise", ++outside, 0);
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            DoAStep();
    }

    // Has to be set before the frames run; otherwise the game stays deterministic.
    bool plant = false;
    int outside = 0;
};

TEST_F(RollbackGameTest, ASyncTestOfADeterministicGameRuns600FramesWithoutAMismatch)
{
    StartGame(2);
    // Checksum mismatches are written to stderr, so an empty capture means that every compared
    // frame agreed.
    testing::internal::CaptureStderr();
    RunFrames(600);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Each frame is simulated twice, yet the frame number moves on once per step: 600 steps end at
    // 600.
    EXPECT_EQ(Rollback_State().currentFrame, 600);
    EXPECT_TRUE(Rollback_State().running);
    const std::string text = DebugText();
    EXPECT_NE(text.find("Starting in local synctest mode, all events will fire twice."), std::string::npos);
    EXPECT_EQ(text.find("Diff"), std::string::npos);
}

TEST_F(RollbackGameTest, APlantedNondeterminismIsFoundOnItsFrameAndNamed)
{
    plant = true;
    StartGame(2);
    testing::internal::CaptureStderr();
    // The extra 20 frames leave room for the repeat of the planted frame and show that later
    // frames agree again.
    RunFrames(PLANTED_FRAME + 20);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The first and the last find being equal means at most one message; the next check excludes
    // the case where both found nothing.
    EXPECT_EQ(errors.find("Checksum for frame"), errors.rfind("Checksum for frame")) << "one frame: " << errors;
    EXPECT_NE(errors.find("Checksum for frame 301 does not match saved ("), std::string::npos) << errors;
    const std::string text = DebugText();
    EXPECT_NE(text.find("============= Diff ============="), std::string::npos);
    // The unit of player 0 was created first, so it is instance 0. The base value 1 comes from the
    // first run and the 2 from the repeat.
    EXPECT_NE(text.find("Instance 0 (unit) diff in varMap.noise: 1.000000 2.000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("=========== End Diff ==========="), std::string::npos);
}

TEST_F(RollbackGameTest, TheGameRandomNumbersStayApartFromDrawing)
{
    StartGame(1);
    RunFrames(3);
    EXPECT_FALSE(Random_SeedLock) << "outside the stepper the outside state is current";
    const RandomState game = Rollback_State().gameRandom;
    // Draws from the outside generator; the comparison of the raw bytes then shows that the game's
    // own state did not move.
    Random_Next();
    EXPECT_EQ(std::memcmp(&Rollback_State().gameRandom, &game, sizeof game), 0);
}

TEST_F(RollbackGameTest, LeavingResetsOnTheNextFrameAndTheNormalStepReturns)
{
    StartGame(1);
    RunFrames(2);
    RValue result;
    F_RollbackLeaveGame(result, nullptr, nullptr, 0, nullptr);
    // The game stops running at once, while the reset message and the dropped session and mode are
    // checked after one more step.
    EXPECT_FALSE(Rollback_State().running);
    consoles.Clear();
    RunFrames(1);
    EXPECT_EQ(DebugText(), "Resetting the game state\n");
    EXPECT_FALSE(Rollback_State().session);
    EXPECT_EQ(Rollback_State().mode, ROLLBACK_MODE_NONE);
}

TEST_F(RollbackGameTest, PlayerObjectsAreMadeForEachPlayerInOrderWithTheirInformation)
{
    // Both hero events, 14 and CREATE, go to handler 1, so that the list of runs shows their
    // order.
    ASSERT_TRUE(LoadListed({Managed("unit"), Managed("hero", {{14, 0, 1}, {CREATE, 0, 1}})}));
    LogWith(1);
    Layer_Create(&m_room->layers, 0, "Instances");
    // Object index 1 is "hero", the second in the loaded list.
    RValue hero(1.0);
    RValue result;
    F_RollbackDefinePlayer(result, nullptr, nullptr, 1, &hero);
    RValue players(2.0);
    F_RollbackCreateGame(result, nullptr, nullptr, 1, &players);
    RunFrames(1);

    const auto& made = Rollback_State().playerInstances;
    ASSERT_EQ(made.size(), 2u);
    CInstance* first = Instance_FindById(made.at(0));
    CInstance* second = Instance_FindById(made.at(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(first->id, second->id);
    // Event 14 runs before the create event (0) for one player, and both are done before the next
    // player's instance gets its first event.
    EXPECT_EQ(ran, (std::vector<Ran>{{first->id, 14, 0}, {first->id, 0, 0}, {second->id, 14, 0}, {second->id, 0, 0}}));
    EXPECT_STREQ(RValue::GetText(first->FindMember("player_name")), "player 0");
    EXPECT_STREQ(RValue::GetText(second->FindMember("player_type")), "Guest");
    // Only player 0 counts as local here; player 1 is the guest.
    EXPECT_EQ(first->FindMember("player_local")->val, 1.0);
    EXPECT_EQ(second->FindMember("player_local")->val, 0.0);
    EXPECT_EQ(second->FindMember("player_prefs")->Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(RollbackGameTest, CreationRefusesWhatTheBackEndsCannotRun)
{
    ASSERT_TRUE(LoadListed({Managed("unit")}));
    // The nearest counts on either side of the permitted range 1 to 4.
    const double counts[] = {0, 5};
    for (double count : counts) {
        // Each attempt starts from a fresh state, so neither a session nor a report can carry
        // over.
        RollbackTest::Restart();
        Reports().clear();
        RValue argument(count);
        RValue result;
        F_RollbackCreateGame(result, nullptr, nullptr, 1, &argument);
        EXPECT_FALSE(Rollback_State().session) << count;
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_NE(Reports()[0].find("must be in the range 1 to 4."), std::string::npos);
    }
    RollbackTest::Restart();
    // The second argument, false, asks for real multiplayer in place of the local sync test. The
    // mode is set even though no session comes about.
    RValue arguments[2] = {RValue(2.0), RValue(false)};
    RValue result;
    F_RollbackCreateGame(result, nullptr, nullptr, 2, arguments);
    EXPECT_FALSE(Rollback_State().session) << "multiplayer needs a back end this system has not";
    EXPECT_EQ(Rollback_State().mode, ROLLBACK_MODE_MULTIPLAYER);

    RollbackTest::Restart();
    WZObjectBase* definition = Struct();
    // At one bit per key, 241 bits round up to (241 + 7) / 8 = 31 bytes, while 240 keys would fill
    // exactly 30 and still fit.
    for (int key = 0; key < 241; ++key)
        definition->AddReal(("key" + std::to_string(key)).c_str(), 0x100 + key, 0);
    RValue definitionValue;
    RValue::SetObject(&definitionValue, definition);
    F_RollbackDefineInput(result, nullptr, nullptr, 1, &definitionValue);
    Reports().clear();
    RValue one(1.0);
    F_RollbackCreateGame(result, nullptr, nullptr, 1, &one);
    EXPECT_FALSE(Rollback_State().session) << "31 bytes of input do not fit the back end";
    EXPECT_EQ(Reports(),
        std::vector<std::string>{"rollback_create_game, the input definition takes 31 bytes but must take 1 to 30."});
}

TEST_F(RollbackGameTest, EveryBuiltinAndVariableIsRegisteredAndReachable)
{
    // Empties the registry first, so a name found below can only come from the rollback
    // registration.
    Function_FreeAll();
    Rollback_RegisterFunctions();
    // The list macro expands to its name column, so a built-in added there is looked up here as
    // well; the count below must then change too.
    const char* const names[] = {
#define ROLLBACK_NAME(name, argumentCount, function) name,
        ROLLBACK_BUILTINS(ROLLBACK_NAME)
#undef ROLLBACK_NAME
    };
    EXPECT_EQ(std::size(names), 20u);
    for (const char* name : names)
        EXPECT_GE(Function_FindBuiltin(name), 0) << name;
    const BuiltinFunction syncOnFrame = Function_Registered("rollback_sync_on_frame").function;
    ASSERT_NE(syncOnFrame, nullptr);
    RValue answer;
    // Called through the registered pointer, which shows that the entry leads to a working
    // function and not only to a name.
    syncOnFrame(answer, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(answer.Kind(), VALUE_BOOL);
    EXPECT_EQ(answer.val, 0.0) << "no session";
    Function_FreeAll();

    // Fills the service tables; the variables are registered through the network service, the way
    // the engine reaches them.
    Services_Install();
    Variable_BuiltIn_ClearTable();
    g_NetworkServices.registerRollbackVariables();
    const char* const variables[] = {
#define ROLLBACK_NAME(name) #name,
        ROLLBACK_VARIABLES(ROLLBACK_NAME)
#undef ROLLBACK_NAME
    };
    EXPECT_EQ(std::size(variables), 6u);
    for (const char* name : variables) {
        const int index = Variable_BuiltIn_Find(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(Variable_BuiltIn_Entry(index)->setter, nullptr) << name << " is read-only";
    }
    RValue server;
    Variable_BuiltIn_Get(nullptr, Variable_BuiltIn_Find("rollback_api_server"), ARRAY_INDEX_NONE, &server);
    EXPECT_EQ(std::string(RValue::GetText(&server)), "https://" + Rollback_State().apiHost);
    RValue confirmed;
    Variable_BuiltIn_Get(nullptr, Variable_BuiltIn_Find("rollback_confirmed_frame"), ARRAY_INDEX_NONE, &confirmed);
    EXPECT_EQ(confirmed.Kind(), VALUE_INT64);
    // Without a session there is no confirmed frame, and the answer is -1 as a 64-bit integer.
    EXPECT_EQ(confirmed.v64, -1);
    Variable_BuiltIn_ClearTable();
}

}  // namespace
