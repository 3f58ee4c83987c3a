#pragma once
// The frame rate for the coming frames, from the first condition that holds: no focus, an input box
// open, a running sprite flicker or nametable animation, a button or key held, a resting mouse.

namespace qor::shell {

struct ThrottleState {
    bool focused;
    bool inputBoxOpen;
    bool flicker;
    bool animation;
    bool buttonOrKeyHeld;
    bool mouseIdle;
};

struct FrameRates {
    double normal;
    double turbo;
    double idle;
    double outOfFocus;
};

double ThrottleRate(const ThrottleState& state, const FrameRates& rates);

}  // namespace qor::shell
