#pragma once
// The audio debug views. The source view: one row per playing, paused or stopped source of the current
// context, with its buffers as boxes and a marker at the play position. The rows are read under the context lock;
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

// The sync-group debug text: the group the overlay shows (audio_sync_group_debug), its queued buffers
// as boxes with a marker at the play position, and one line per member. Positions in overlay pixels.
struct AudioDebugText {
    float x, y;
    uint32_t colour;
    std::string text;
};
struct AudioDebugRect {
    float x, y, width, height;
    uint32_t colour;
};
struct AudioSyncDebugView {
    std::vector<AudioDebugText> texts;
    std::vector<AudioDebugRect> rects;
};

AudioSyncDebugView AudioSyncDebugView_Build(float lineHeight);
// Draws it through the debug overlay (nothing while no group is shown).
void Audio_DrawSyncDebug();
