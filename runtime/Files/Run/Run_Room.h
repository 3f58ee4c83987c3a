#pragma once
// The game's rooms while it runs: the start of the game and of each room, the end of a room with
// the carrying of persistent instances to the next one, the end of the game and the restart.
//
// Scripts never change rooms directly; they store a room-change code (Room_Current.h) and the frame
// applies it after the step, once the frame was presented (Run_ApplyRoomChange).
//
// Live rooms: one table indexed by room index, an entry made when the room is first entered from the
// stored room of the game data. A room that is not persistent is destroyed when it ends; a persistent
// one keeps its instances (taken out of every global table) and resumes them when entered again.
// Carried instances: persistent instances of the room that ended, out of every room and table until
// the next room starts and takes them in.

#include <cstdint>
#include <memory>
#include <vector>

class CRoom;

// Flag of an instance that the starting room took over from the previous one: its record creates
// nothing and its Create event does not run again.
constexpr uint32_t INSTANCE_FLAG_CARRIED = 0x100;

// Start-up's last stage: starts the game when it is not running, then readies the frame timing.
void Run_Start();
// The start sequence (also the second half of a restart).
void Run_StartGame();
void Run_StartRoom(int32_t roomIndex, bool first);
void Run_SwitchRoom(int32_t roomIndex);
void Run_EndRoom(bool gameEnd);
void Run_EndGame();
// Applies the room-change code after the frame; true when the game ends now.
bool Run_ApplyRoomChange();
// Destroys every live room (shutdown).
void Run_FreeRooms();
// Destroys the instances still carried (shutdown).
void Run_FreeCarriedInstances();
// After a pass: an "-exit" game makes the next pass run it ("-game" and the path in quotes).
void Runner_BuildRestartCommandLine();

// The live room of an index, or null when it was never entered (or ended and was not persistent).
CRoom* Run_LiveRoom(int32_t roomIndex);
int32_t Run_CurrentRoomIndex();
int32_t Run_LiveRoomCount();
// A loaded game: every live room is freed (its view cameras forgotten first) and the table becomes
// the given rooms; the room of the index is current (none when out of range).
void Run_ReplaceLiveRooms(std::vector<std::unique_ptr<CRoom>> rooms, int32_t currentIndex);
// Whether a room has started since the game started.
bool Run_RoomStarted();
