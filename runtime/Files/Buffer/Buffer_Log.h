#pragma once
// The runtime log lines of the buffer operations (zlib failures, failed loads, asynchronous file
// groups). Not runtime errors: scripts go on after them.

using BufferLogSink = void (*)(const char* text);

// Installs the routine that receives each line; returns the previous one. The default writes to
// standard error.
BufferLogSink Buffer_SetLogSink(BufferLogSink sink);

// printf-style; the line is cut at 1023 characters.
void Buffer_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
