#pragma once
// The error display: how an error that is not thrown reaches the user (the "Code Error" dialog and
// the error output console), and the last-error state that scripts read.

// Set by every shown or reported error; scripts read and clear it.
extern bool g_ErrorOccurred;

struct ErrorDisplaySettings {
    // The "Code Error" dialog is wanted (the game's option, unless switched off from the command line).
    bool dialogEnabled = false;
    // Every error is shown as fatal.
    bool everyErrorFatal = false;
    // Marks the game as ending (room-change code -400) and posts the quit message.
    void (*endGame)() = nullptr;
};

ErrorDisplaySettings& ErrorDisplay_Settings();

// Forgets that the game is ending because of an error (the game restarts).
void ErrorDisplay_Reset();

// Keeps a copy of the text as the last error text and sets g_ErrorOccurred.
void Error_RecordLast(const char* text);
const char* Error_LastText();

// Shows an error: nothing while the game is already ending because of an error; a fatal error (or one
// the user aborts in the dialog) ends the game.
void Error_Show(const char* text, bool fatal);
