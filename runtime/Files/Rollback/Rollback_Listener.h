#pragma once
// The game's side of the rollback core: the one session listener, which saves the whole rollback
// state into bytes and back, runs one frame on request, dumps and compares states, and turns session
// events into log lines and script events; and the frame stepper that replaces the engine's step
// while a rollback game exists.
//
// A state is, in buffer fields: u64 frame counter, s32 room index, the instance section
// (Rollback_Instances.h), the previous frame's input block as raw bytes, then the 72 bytes of the
// game's random state.
//
// Every line of the rollback session goes to the debug console.

#include <cstdint>

#include "Files/Rollback/Core/SessionListener.h"


// Other events raised on every instance of the room.
constexpr int ROLLBACK_START_EVENT = 77;
constexpr int ROLLBACK_SESSION_EVENT = 78;

class RollbackSessionListener : public SessionListener {
public:
    bool SaveState(uint8_t** state, int32_t* length, uint8_t** ids, int32_t* idsLength) override;
    bool CompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength) override;
    bool LoadState(const uint8_t* state, int32_t length, const uint8_t* ids, int32_t idsLength) override;
    bool DecompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength) override;
    bool LogState(const char* fileName, const uint8_t* data, int32_t length) override;
    bool CompareStates(const uint8_t* first, int32_t firstLength, const uint8_t* second, int32_t secondLength) override;
    bool AdvanceFrame() override;
    bool OnEvent(const SessionEvent& event) override;
    bool PlayersReady() override;
};

SessionListener* Rollback_GetSessionListener();

// Installed as the engine's step callback by the game creation.
void Rollback_FrameStepper(void* context);
// Reads every player's input and runs one game update; false when the frame did not run.
bool Rollback_RunFrame();
void Rollback_CreatePlayerObjects();
// The reset that the frame stepper performs at the start of the next frame.
void Rollback_LeaveGame();
void Rollback_SetPlayerStatus(int32_t playerId, const char* status);
void Rollback_DumpStateSummary(const uint8_t* data, int32_t length);
