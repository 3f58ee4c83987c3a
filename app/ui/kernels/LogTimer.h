#pragma once
// The on-screen log's clock: the alpha of the message on screen and whether this frame removes it.
// Times are microseconds, the display time seconds.

namespace qor::ui {

// The newest lines the on-screen list keeps: nothing shows them, so older ones would only pile up.
inline constexpr int kLogKeptLines = 256;

struct LogFrame {
    double alpha = 1;     // opaque for five sixths of the time, then fading out
    double timer = 0;     // after this frame
    bool remove = false;  // the message has been shown longer than its time
};

LogFrame AdvanceLog(double timer, double frameTime, double displaySeconds);

}  // namespace qor::ui
