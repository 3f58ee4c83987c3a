// The rollback session's room change, apart from the other rollback hooks: only the session reaches
// the room code through here.

#include "Files/Run/Run_Room.h"
#include "Files/Run/Step.h"

bool Run_RollbackApplyRoomChange() { return Run_ApplyRoomChange(); }
