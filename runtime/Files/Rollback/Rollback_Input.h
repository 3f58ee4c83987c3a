#pragma once
// Rollback inputs: every player's input of a frame travels as a short packed bit field, so a frame can
// be simulated again with the same inputs after a rollback.
//
// The definition is a list of {label, device code}, kept sorted by code; each code takes the bits of
// its class (Rollback_InputCodes.h) and the fields follow one another without gaps. Bit position p is
// bit p mod 8 of byte p / 8; a field holds its value most significant bit first. The input size is
// (bits + 7) / 8 bytes per player.
//
// Per frame: the local devices are packed, the back end delivers every player's bytes into the
// current frame block (player i at i x size), which is split into each player's current and
// previous input; the previous frame block is part of every saved state, so "_pressed" and
// "_released" stay right after a rollback.

#include <cstdint>
#include <string>
#include <vector>

class WZObjectBase;

struct RollbackInputEntry {
    std::string label;
    int32_t code;
};

// The body of rollback_define_input and rollback_define_mock_input.
void RollbackInput_Define(WZObjectBase* definition);
void RollbackInput_DefineMock(int32_t playerId, WZObjectBase* definition);
// The default twelve keys when nothing was defined.
void RollbackInput_SetDefaults();
int32_t RollbackInput_Size();
const std::vector<RollbackInputEntry>& RollbackInput_Definition();
// Sizes the per-player state for n players (when the game starts running).
void RollbackInput_SetPlayerCount(int32_t players);
// The local devices packed into the local input.
const std::vector<uint8_t>& RollbackInput_PackLocal();
std::vector<uint8_t>& RollbackInput_CurrentBlock();
std::vector<uint8_t>& RollbackInput_PreviousBlock();
// After the back end filled the current frame block.
void RollbackInput_SplitFrame();
// Forgets the per-player state and the mock definitions (session reset); the definition stays.
void RollbackInput_Clear();
// Forgets the definition as well: the state of a run that defined nothing.
void RollbackInput_Forget();
// A new struct with the player's input (rollback_get_input); in the sync test a player's mock
// definition reads the local devices directly.
WZObjectBase* RollbackInput_GetStruct(int32_t playerId, bool syncTest);
// The field of the code's width at the bit position; the position moves past it.
uint32_t RollbackInput_ReadField(const uint8_t* bytes, int32_t code, int32_t* bitPosition);
