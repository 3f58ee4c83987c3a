#include "Files/Debug/Console.h"

#include <cstdio>

namespace {

class StandardErrorConsole : public tagIConsole {
protected:
    const char* OutputList(const char* format, va_list arguments) override
    {
        vfprintf(stderr, format, arguments);
        return nullptr;
    }
};

}  // namespace

const char* tagIConsole::Output(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const char* appended = OutputList(format, arguments);
    va_end(arguments);
    return appended;
}

tagIConsole& Console_ErrorOutput()
{
    static StandardErrorConsole console;
    return console;
}
