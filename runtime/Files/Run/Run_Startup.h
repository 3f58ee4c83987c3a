#pragma once
// The stages of one pass of the restart loop: the pre-initialisation list, the ordered start-up
// stages that bring the window and the game data up before the first room starts, and the two halves
// of the shutdown that take everything down again in a fixed order.
//
// Each start-up stage writes its name to the stage console before it runs; the names are the log's
// vocabulary. Stages of services this runtime does not have yet are logged and do nothing.

// False makes the entry return 0 at once.
bool Runner_PreInit();
// False when the game cannot run (no game data, game data that does not load or prepare, no
// window), after one line saying why: the process ends with exit code 1.
bool Runner_StartUp();
void Runner_PreShutdown();
void Runner_Shutdown();
// After each frame: the devices the start left for after the first frame (the look for gamepads)
// come up once, at the end of the first.
void Runner_StartDeferredDevices();

// Every built-in family, in family order; the game-data pre-scan runs it.
void Builtins_RegisterAll();
// The graphics stage; false when the window does not exist.
bool InitGraphics();

// The preparation after the chunks were processed; false when a step failed (no room starts).
bool PrepareGame();
void Game_Prepare();

// ---- Consoles ----
// The log files of "-output" and "-debugoutput", the system debug output of "-outputdebugstring",
// and the loader console, which writes only with "-debugoutput".
struct RunOptions;
void Runner_ConfigureConsoles(const RunOptions& options);
