#pragma once
// A click test as data: a list of steps the harness runs frame by frame. Steps run in order within
// one frame until a wait, which lets that many frames pass; the run ends after the frame of the last
// step. State a test keeps between its steps lives in the test's own locals, captured by reference.
//
//     std::vector<uint8_t> before;
//     ExpectCleanRun(RunSteps({
//         Do([] { tools_test::AimAtChrPixel(PENCIL, 2, 2); }), Wait(2),
//         Do([&] { before = Page(); }), Press(), Wait(2),
//         Release(), Wait(3),
//         Check([&] { EXPECT_NE(Page(), before); }),
//     }));

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/events.h"

namespace harness {

struct Step {
    int wait = 0;                // frames to let pass before the next step; 0 for an action
    std::function<void()> act;   // the action, run inside the frame
    std::function<bool()> done;  // for a step that holds: asked in each frame until it answers true
};
using Steps = std::vector<Step>;

// The frame in which a test's first step runs: the editor's start-up has settled by then.
inline constexpr int READY = 3;

inline Step Wait(int frames) { return {frames, {}, {}}; }
// Holds the list, asking `done` in this frame and each one after, until it answers true; the steps
// after it run in that frame. The harness's frame limit ends a run whose condition never comes.
inline Step Until(std::function<bool()> done) { return {0, {}, std::move(done)}; }
inline Step Do(std::function<void()> act) { return {0, std::move(act), {}}; }
// A step that only checks: the same as Do, named for what it is there for.
inline Step Check(std::function<void()> check) { return {0, std::move(check), {}}; }
Step Press(int button = platform::MouseButton::Left);
Step Release(int button = platform::MouseButton::Left);
// The pointer to a room position; the second form reads it when the step runs (from the views the
// editor laid out by then).
Step Move(int roomX, int roomY);
Step Move(std::function<std::pair<int, int>()> where);
Step KeyDown(int key);
Step KeyUp(int key);

// Steps one after the other: a list built from parts (a shared aim, a tool's own stroke).
Steps Then(std::initializer_list<Steps> parts);

}  // namespace harness
