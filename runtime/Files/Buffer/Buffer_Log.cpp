/*
 * Formats each message into a stack buffer and passes it to one replaceable sink, which is never
 * null.
 */
#include "Files/Buffer/Buffer_Log.h"

#include <cstdarg>
#include <cstdio>

namespace {

void WriteToStandardError(const char* text) { std::fputs(text, stderr); }

BufferLogSink s_sink = WriteToStandardError;

}  // namespace

BufferLogSink Buffer_SetLogSink(BufferLogSink sink)
{
    const BufferLogSink previous = s_sink;
    s_sink = sink ? sink : WriteToStandardError;
    return previous;
}

void Buffer_Log(const char* format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // The text lives only for this call, so a sink that keeps it must copy it.
    s_sink(line);
}
