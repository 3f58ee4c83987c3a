#pragma once
// Whole frames of the drawn editor (the frame's step, draw and presentation) while a user's gestures
// are played into it: the clicks and keys that pick a module, a tool and a colour, one event a frame,
// then drags, each the pointer resting at its start, a press, one move a frame and a release. The
// frames of the moves are timed, from each one's step to the next one's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "EditorRun.h"
#include "base/Controller.h"
#include "Files/Window/Run_Window.h"
#include "platform/events.h"

namespace bench {

// Both pages' working copies and the nametables with their attributes: what a stroke that paints,
// or a shape's release, changes.
inline std::vector<uint8_t> EditedDocument()
{
    std::vector<uint8_t> bytes;
    for (const int buffer : {g.buffer_chr0_rgba(), g.buffer_chr1_rgba(), g.buffer_nam_nes()}) {
        const std::span<const uint8_t> part = krl::bytes(buffer).Span(0, krl::buffer_get_size(buffer).Int());
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// What a user does before the drags: a click on a window pixel, a key typed, or a setting changed
// (the pen size, say) as its option would change it.
struct Prepare {
    enum Kind { Click, Key, Set } kind;
    int x = 0, y = 0;
    std::function<void()> set = {};
};

// From (x0, y0) to (x1, y1) in `moves` moves, window pixels.
struct Drag {
    double x0, y0, x1, y1;
    int moves;
};

struct Gestures {
    std::vector<Prepare> preparation;
    std::vector<Drag> drags;
    // What the gestures must change (the document's bytes, say), read before the first drag and after
    // the last one's release has been handled.
    std::function<std::vector<uint8_t>()> painted;
    // Called after each timed frame's step; false ends the benchmark with `failure`.
    std::function<bool()> frameCheck = {};
    const char* failure = "the gestures changed nothing";
};

namespace gestures {

inline void Deliver(platform::EventKind kind, int x, int y)
{
    platform::Event event;
    event.kind = kind;
    event.button = platform::MouseButton::Left;
    event.position = {x, y};
    WindowProc(event);
}

inline void DeliverKey(platform::EventKind kind, int key)
{
    platform::Event event;
    event.kind = kind;
    event.key = key;
    WindowProc(event);
}

// One frame's events: a press, moves, a release or one half of a preparation.
struct FrameEvents {
    std::function<void()> deliver;
    bool timed = false;
};

// The frames of the whole play, from the first frame given to the step on.
inline std::vector<FrameEvents> Frames(const Gestures& play)
{
    using platform::EventKind;
    std::vector<FrameEvents> frames;
    for (const Prepare& step : play.preparation) {
        if (step.kind == Prepare::Set) {
            frames.push_back({step.set});
        } else if (step.kind == Prepare::Key) {
            frames.push_back({[key = step.x] { DeliverKey(EventKind::KeyDown, key); }});
            frames.push_back({[key = step.x] { DeliverKey(EventKind::KeyUp, key); }});
        } else {
            frames.push_back({[x = step.x, y = step.y] {
                Deliver(EventKind::MouseMove, x, y);
                Deliver(EventKind::MouseDown, x, y);
            }});
            frames.push_back({[x = step.x, y = step.y] { Deliver(EventKind::MouseUp, x, y); }});
        }
    }
    for (const Drag& drag : play.drags) {
        const auto at = [drag](int move, double from, double to) {
            return static_cast<int>(std::lround(from + (to - from) * move / drag.moves));
        };
        frames.push_back({[=] { Deliver(EventKind::MouseMove, at(0, drag.x0, drag.x1), at(0, drag.y0, drag.y1)); }});
        frames.push_back({[=] { Deliver(EventKind::MouseDown, at(0, drag.x0, drag.x1), at(0, drag.y0, drag.y1)); }});
        for (int move = 1; move <= drag.moves; ++move)
            frames.push_back(
                {[=] { Deliver(EventKind::MouseMove, at(move, drag.x0, drag.x1), at(move, drag.y0, drag.y1)); }, true});
        frames.push_back({[=] { Deliver(EventKind::MouseUp, at(drag.moves, drag.x0, drag.x1), at(drag.moves, drag.y0, drag.y1)); }});
    }
    return frames;
}

}  // namespace gestures

// The save area emptied: the editor starts as shipped, not at the window or zoom another benchmark's
// run left in its settings.
inline void EmptySaveArea()
{
    UseBenchFolders();
    for (const auto& entry : std::filesystem::directory_iterator(Sandbox_State().saveFolder))
        std::filesystem::remove_all(entry.path());
}

// On a 1600 x 900 display the editor takes zoom 2, a window of 1280 x 720. Each iteration starts the
// editor in an empty save area and plays the gestures; its time is the mean of its timed frames. An
// iteration whose gestures changed nothing, or whose frame check failed, ends the benchmark.
inline void WholeGestureFrames(benchmark::State& state, const Gestures& play)
{
    const std::vector<gestures::FrameEvents> frames = gestures::Frames(play);
    constexpr int FIRST_FRAME = 3, SETTLE_FRAMES = 3;
    const int firstDrag = static_cast<int>(frames.size()) - [&] {
        int dragFrames = 0;
        for (const Drag& drag : play.drags)
            dragFrames += drag.moves + 3;
        return dragFrames;
    }();
    for (auto _ : state) {
        std::chrono::steady_clock::time_point started;
        std::chrono::duration<double> elapsed{};
        int timedFrames = 0;
        bool timing = false, checked = true;
        std::vector<uint8_t> before;
        bool changed = false;
        EmptySaveArea();
        const bool ran = RunDrawnEditor(
            [&](int frame) {
                const auto now = std::chrono::steady_clock::now();
                if (timing)
                    elapsed += now - started;
                const int at = frame - FIRST_FRAME;
                if (at == firstDrag)
                    before = play.painted();
                if (at >= static_cast<int>(frames.size()) + SETTLE_FRAMES) {
                    changed = play.painted() != before;
                    return false;
                }
                timing = at < static_cast<int>(frames.size()) && frames[static_cast<size_t>(at)].timed;
                if (at < static_cast<int>(frames.size()))
                    frames[static_cast<size_t>(at)].deliver();
                if (timing) {
                    ++timedFrames;
                    if (play.frameCheck && !play.frameCheck())
                        checked = false;
                    started = std::chrono::steady_clock::now();
                }
                return checked;
            },
            1600, 900);
        if (!ran) {
            state.SkipWithError("the editor did not start");
            break;
        }
        if (!checked || !changed) {
            state.SkipWithError(play.failure);
            break;
        }
        state.SetIterationTime(elapsed.count() / timedFrames);
    }
}

}  // namespace bench
