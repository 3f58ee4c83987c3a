#pragma once
// The cameras through the game's course, for game data of the current generation (the others have no
// cameras): the internal camera and one template camera per view of each stored room at load, fresh
// copies for a room's views when the room is made, and at a room's end the copies of a room that is
// not persistent go.

class CRoom;

void Run_Cameras_Load();
// A room just made from its stored room: its views name copies of their templates.
void Run_Cameras_RoomMade(CRoom* room);
void Run_Cameras_RoomStart();
void Run_Cameras_RoomEnd(CRoom* room);
void Run_Cameras_GameEnd();
