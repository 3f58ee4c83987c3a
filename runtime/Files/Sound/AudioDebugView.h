#pragma once
// The audio debug view: one row per playing, paused or stopped source of the current context, with
// its buffers as boxes and a marker at the play position. The rows are read under the context lock;
// the debug overlay draws them while its flag word has DEBUG_OVERLAY_AUDIO set. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

struct AudioDebugBox {
    uint32_t id;
    // Fraction of the buffer played (the marker), or -1 for a buffer that is not the current one.
    float marker;
};

struct AudioDebugRow {
    uint32_t colour;
    // Source id, current buffer id, processed, queued, gain x 65536, buffer name, sample offset.
    std::string columns[7];
    std::vector<AudioDebugBox> boxes;
};

struct AudioDebugTable {
    bool hasContext = false;
    std::vector<AudioDebugRow> rows;
};

AudioDebugTable AudioDebugView_Rows();
// Draws the view through the debug overlay (nothing without a context).
void AudioDebugView_Draw();
