/*
 * Turns the current context's sources into rows of finished text and boxes. AudioDebugView_Rows
 * walks the sources under the context lock, lets RowColour choose which ones are shown and has
 * RowOf copy their values. The table holds no pointers into the context, so it can be drawn after
 * the lock is released.
 */
#include "Files/Sound/AudioDebugView.h"

#include <cstdint>
#include <cstdio>

#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

constexpr uint32_t PLAYING_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t PAUSED_COLOUR = 0xFF00FFFFu;
constexpr uint32_t STOPPED_COLOUR = 0xFF0000FFu;

std::string Format(const char* format, auto value)
{
    // Longer text is cut to 63 characters, which limits long buffer names.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Returns false and leaves the colour alone for other states, such as a source that was never
// played.
bool RowColour(uint32_t state, uint32_t* colour)
{
    if (state == AL_PLAYING)
        *colour = PLAYING_COLOUR;
    else if (state == AL_PAUSED)
        *colour = PAUSED_COLOUR;
    else if (state == AL_STOPPED)
        *colour = STOPPED_COLOUR;
    else
        return false;
    return true;
}

AudioDebugRow RowOf(const ALsource& source, uint32_t colour)
{
    const ALbuffer* current = source.currentBuffer;
    AudioDebugRow row{colour, {}, {}};
    row.columns[0] = Format("%d", static_cast<int>(source.id));
    row.columns[1] = Format("%d", current != nullptr ? static_cast<int>(current->id) : -1);
    row.columns[2] = Format("%d", static_cast<int>(source.buffersProcessed));
    row.columns[3] = Format("%d", static_cast<int>(source.buffersQueued));
    // A gain of 32768 or more (or NaN) shows as the largest the column holds.
    const float fixed = source.gain * 65536.0f;
    // 2147483520 is the largest float below 2^31, so the upper end of the cast fits an int. A gain
    // of 1.0 shows as 65536.
    row.columns[4] = Format("%d", fixed < 2147483520.0f ? static_cast<int>(fixed) : INT32_MAX);
    row.columns[5] = Format("%-10s", current != nullptr && current->name != nullptr ? current->name : "none");
    row.columns[6] = Format("%08x", source.playPosition);
    for (const ALbuffer* buffer = source.queueHead; buffer != nullptr; buffer = buffer->queueNext) {
        // An empty current buffer gets -1 as well, which avoids a division by zero.
        const bool isCurrent = buffer == current && buffer->frameCount > 0;
        row.boxes.push_back({buffer->id,
            isCurrent ? static_cast<float>(source.playPosition) / static_cast<float>(buffer->frameCount) : -1.0f});
    }
    return row;
}

}  // namespace

AudioDebugTable AudioDebugView_Rows()
{
    AudioDebugTable table;
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return table;
    // Set before the walk, so a context without active sources gives an empty table that still
    // differs from having no context.
    table.hasContext = true;
    ScopedLock<Mutex> hold(context->lock);
    for (const ALsource* source : context->sources) {
        uint32_t colour = 0;
        if (RowColour(source->state, &colour))
            table.rows.push_back(RowOf(*source, colour));
    }
    return table;
}
