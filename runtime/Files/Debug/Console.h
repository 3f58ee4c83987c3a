#pragma once
// Consoles: printf-style text sinks. The error output console writes to standard error.

#include <cstdarg>

class tagIConsole {
public:
    virtual ~tagIConsole() = default;

    // Answers the appended text where the console keeps one, else null.
    const char* Output(const char* format, ...) __attribute__((format(printf, 2, 3)));

protected:
    virtual const char* OutputList(const char* format, va_list arguments) = 0;
};

// The console that shown errors are written to.
tagIConsole& Console_ErrorOutput();
