#pragma once
// printf-style text to standard output, for the runner's own notes.

void Run_Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
