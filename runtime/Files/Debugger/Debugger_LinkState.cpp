/*
 * Gathers what the IDE collects later: log messages, output text and frame timings build up in one
 * global state. The Debug_Write functions copy them into a reply and empty them, so each item is
 * reported once. Log and output are bounded, so with nobody collecting them new entries are
 * dropped.
 */
#include "Files/Debugger/Debugger_LinkState.h"

#include <cstdarg>
#include <cstdio>

#include "Files/Debugger/Debugger_Wire.h"
#include "Files/GameData/GameData.h"

DebugLinkState g_DebugLink;

namespace {

void AddFormatted(int kind, const char* format, va_list arguments)
{
    // A full log keeps its oldest entries, and the flag records the loss until Debug_WriteLog
    // empties the log.
    if (static_cast<int>(g_DebugLink.log.size()) >= DEBUG_LOG_LIMIT) {
        g_DebugLink.logOverflow = true;
        return;
    }
    char text[DEBUG_LOG_TEXT];
    vsnprintf(text, sizeof text, format, arguments);
    g_DebugLink.log.push_back({kind, text});
}

}  // namespace

void Debug_AddLogMessage(int kind, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AddFormatted(kind, format, arguments);
    va_end(arguments);
}

void Debug_AddGameNote(int kind, const char* format, ...)
{
    const GameDataState& data = GameData_State();
    if (!data.currentGeneration || data.quiet != 0)
        return;
    va_list arguments;
    va_start(arguments, format);
    AddFormatted(kind, format, arguments);
    va_end(arguments);
}

void Debug_AppendOutput(const char* text)
{
    std::string& output = g_DebugLink.output;
    const size_t length = text != nullptr ? std::char_traits<char>::length(text) : 0;
    // A text goes in whole or not at all: with 32000 characters held, 800 more would pass 32766
    // and are dropped.
    if (output.size() + length > DEBUG_OUTPUT_SIZE - 2)
        return;
    output += text != nullptr ? text : "";
}

void Debug_WriteLog(DebugReply& out)
{
    // The limit of 4096 entries keeps the count within 16 bits.
    out.U16(static_cast<uint16_t>(g_DebugLink.log.size()));
    for (const DebugLogEntry& entry : g_DebugLink.log) {
        out.U16(static_cast<uint16_t>(entry.kind));
        out.Text(entry.text.c_str());
    }
    g_DebugLink.log.clear();
    g_DebugLink.logOverflow = false;
}

void Debug_WriteOutput(DebugReply& out)
{
    out.Text(g_DebugLink.output.c_str());
    g_DebugLink.output.clear();
}

void Debug_WriteFrameSamples(DebugReply& out, bool version2)
{
    if (!version2) {
        // The average is cut to a whole number: a sum of 50 over 4 samples gives 12.
        out.S32(g_DebugLink.sampleCount > 0 ? static_cast<int32_t>(g_DebugLink.sampleSum / g_DebugLink.sampleCount) : 0);
        g_DebugLink.sampleSum = 0.0f;
        g_DebugLink.sampleCount = 0;
        return;
    }
    out.U32(static_cast<uint32_t>(g_DebugLink.frameSamples.size()));
    for (const float sample : g_DebugLink.frameSamples)
        out.F32(sample);
    g_DebugLink.frameSamples.clear();
}
