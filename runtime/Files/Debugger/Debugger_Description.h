#pragma once
// The game description (command 2) that lets the IDE map code addresses to names, and the debug
// information file (command 21). Sections, each behind its tag word: VER_, CODE (code units), OBJ_
// (objects and their events), SCRT (scripts), FUNC (built-in functions and user variables), CCOD
// (room and instance creation code) and TMLN (time lines and their moments). A code address is the
// address of a unit's bytecode, 0 for a unit without.

class wzSocket;
class DebugReply;

void Debug_WriteGameDescription(DebugReply& out);
void Debug_SendGameDescription(wzSocket* connection);
void Debug_SendDebugInformation(wzSocket* connection);
