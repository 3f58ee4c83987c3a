#pragma once
// The editor's and the view's hotkey rules as plain functions: which keys do what, decided from the
// frame's key state, so the scripts only read the keys and carry out the answer.

#include <optional>

#include "shell/kernels/KeyCodes.h"

namespace qor::commands {

struct Arrows {
    bool down = false;
    bool up = false;
    bool left = false;
    bool right = false;

    bool Any() const { return down || up || left || right; }
};

// One step of the sprite moves: the signed steps and whether each axis moves.
struct OamStep {
    int dy = 1;
    int dx = 1;
    bool vertical = false;
    bool horizontal = false;
};

// Shift moves 8 once per press, Ctrl 1 once per press, no modifier 1 every step while held. Down wins
// over Up and Left over Right; both axes can move in one step.
OamStep OamMove(Arrows held, Arrows pressed, bool shift, bool ctrl);

// A sprite coordinate byte moved by step, wrapping as a byte does.
int MovedCoordinate(int value, int step);

// A run of moves ends, with its one save flag, in the first step with no arrow, Ctrl or Shift held.
bool OamMoveRunEnds(bool moved, Arrows held, bool shift, bool ctrl);

// A digit key's choice: the active colour index and the sub-palette (nullopt: it stays).
struct PaletteChoice {
    int index = 0;
    std::optional<int> subpal;
};

// digit is the first of 1-4 pressed this step, 0 for none. Ctrl+digit picks the sub-palette in the
// current half and keeps the colour's place in it; a plain digit picks the colour in the sub-palette.
std::optional<PaletteChoice> PaletteKey(int activecolindex, bool ctrl, int digit);

struct MaximizeInput {
    bool f8 = false;
    bool f4 = false;
    bool ctrl = false;
    bool numMinus = false;
    bool numPlus = false;
};

struct MaximizeActions {
    bool toggleTheme = false;
    bool maximize = false;
    bool resetMonitor = false;
    bool smallerUi = false;
    bool biggerUi = false;
};

// F8 stands alone; F4 shadows both keypad keys, and minus shadows plus.
MaximizeActions MaximizeKeys(const MaximizeInput& keys);

struct ScreenshotActions {
    bool canvas = false;
    bool ui = false;
    bool chr = false;
    bool handled = false;
};

// F12 exports the canvas without answering; F11 the UI, else F10 the CHR page, each answering true.
ScreenshotActions ScreenshotKeys(bool f12, bool f11, bool f10);

enum class Zoom { None, In, Out };

struct WheelInput {
    int context = 0;  // the mouse context: 0 the nametable, 1 the OAM screen, 2 the CHR view
    bool shift = false;
    bool ctrl = false;
    bool dragging = false;  // a stamp is dragged out
    bool placing = false;   // CHR tiles are dragged onto the screen as sprites
    bool up = false;
    bool down = false;
};

struct WheelActions {
    Zoom nametable = Zoom::None;
    Zoom chr = Zoom::None;
    // False when the CHR handler gives no answer at all: a drag, a placing or Ctrl stopped it early.
    bool chrAnswers = true;
};

WheelActions WheelZooms(const WheelInput& wheel);

// Keyboard panning of the nametable view with key repeat.
struct PanState {
    double xsub = 0;
    double ysub = 0;
    double repeatcounter = 0;
};

struct PanInput {
    Arrows held;
    bool shift = false;
    double repeatmax = 10;
    double zoom = 1;
    double xmax = 0;  // the largest scroll at this zoom
    double ymax = 0;
};

// True when an arrow acted; the counter then waits twice the threshold below zero.
bool PanRepeat(PanState& state, const PanInput& input);

}  // namespace qor::commands
