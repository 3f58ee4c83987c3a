#pragma once
// Requests to end the program that came by signal (SIGINT, SIGTERM, SIGHUP), for what must notice
// them while the main thread waits (a modal dialog). A process's signal may be delivered to any of
// its threads, so a wait learns of one through a pipe it polls, not by being interrupted.

namespace platform {

// Counts a request and makes QuitRequestFd() readable. Signal-safe.
void NoteQuitRequest();
// The requests counted so far.
unsigned QuitRequestsSoFar();
// Readable after a request; a waiter empties it with TakeQuitWakeups() before it waits again. -1
// when no pipe could be made. Main thread; requests before its first call make it readable only from
// its next one.
int QuitRequestFd();
void TakeQuitWakeups();

}  // namespace platform
