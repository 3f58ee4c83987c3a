#include "Files/IO/Run_Print.h"

#include <cstdarg>
#include <cstdio>

void Run_Print(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}
