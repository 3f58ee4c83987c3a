#pragma once
// The program entry: one process runs one or more passes of the restart loop. A pass is
// pre-initialisation, start-up, frames, game end, shutdown and the freeing of the run's statics;
// everything a pass creates its shutdown frees, so the next pass starts from the same state with the
// command line that the previous one rebuilt ("-exit").
//
// The process-wide state below belongs to the entry point. The window's message pump clears the run
// flag and sets the quit flag when the quit message arrives; the room change sets and clears the run
// flag; the game-end built-in and the unhandled-exception path write the exit code.

#include <cstdint>
#include <string>
#include <vector>

struct RunnerState {
    // The game is running: set when the first room starts, cleared when the game ends or on quit.
    bool running = false;
    // The quit message was seen.
    bool quit = false;
    // Cleared at the top of every pass; set only when the command line was rebuilt for another pass.
    bool restart = false;
    int32_t exitCode = 0;
    // The command line of the current pass: the program's path and then its arguments, each one token
    // as given (never joined into a text and split again), or the ones rebuilt for the next pass.
    std::vector<std::string> arguments;
};

extern RunnerState g_Runner;

// Grants read access to each file the arguments after the program's path name (existing regular
// files only): a file the user names on the command line is the user's choice, as a dialog's answer is.
void Runner_GrantCommandLineFiles(const std::vector<std::string>& arguments);

// The process entry, called by the program's main with its arguments; returns the exit code.
int WinMain(int argc, char** argv);

// Makes programFolder + "game.dat" the game file when it is a regular file, checked as the sandbox
// reads bundle files (no link below the folder, an open that cannot block), so a FIFO or a device
// of that name neither stalls start-up nor is taken for the game; otherwise the game file stays.
void Runner_FindGameBesideProgram(const std::string& programFolder);

// Moves each plain file of folder whose name holds '@' into sub-folders: every '@' becomes a folder
// separator and the folders are created as needed. Hidden files (a leading '.'), links, folders and
// names that would leave folder are left alone.
void Runner_SortAtFiles(const std::string& folder);

// The run state of a pass. Init (pre-initialisation): the run and quit flags cleared; score, lives,
// health, their display switches and captions ("Score: ", "Lives: ", "Health: ") and the cursor as a
// game starts. Clear (after the shutdown): the flags and the game file path cleared, the captions
// freed, the window's state reset, a full collection and the object pools freed.
void Run_InitState();
void Run_ClearState();

// The timer resolution of a pass: raising it lowers the sleep margin to the period, and undoing it
// restores the margin. A period of 0 or less only undoes the one in force.
void Timer_SetResolution(int periodMilliseconds);
// The period in force, or -1.
int Timer_GetResolution();
// Puts the run options' sleep margin ("-sleepmargin", else the options INI's "SleepMargin" or the
// options chunk's "@@SleepMargin") in force for the pumping sleep; start-up calls it once the game
// data's options are read, after the timer resolution was raised.
void Runner_ApplySleepMargin();
