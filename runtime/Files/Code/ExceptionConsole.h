#pragma once
// TErrStreamConsole: a console that collects its output in one growing text, used to build error
// texts piece by piece.

#include <cstdint>

#include "Files/Debug/Console.h"

class TErrStreamConsole : public tagIConsole {
public:
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    const char* Text() const { return m_text; }

protected:
    int OutputList(const char* format, va_list arguments) override;

private:
    int32_t m_capacity;
    int32_t m_length = 0;
    char* m_text;
};
