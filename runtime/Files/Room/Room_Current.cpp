#include "Files/Room/Room_Current.h"

CRoom* g_RunRoom = nullptr;
int32_t g_RoomChangeCode = ROOM_CHANGE_NONE;
CarriedInstanceTest g_RoomIsCarriedInstance = nullptr;
RunFrames g_RunFrames;

void Run_SetCurrentRoom(CRoom* room) { g_RunRoom = room; }
