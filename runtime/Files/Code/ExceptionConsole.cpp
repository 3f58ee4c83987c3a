#include "Files/Code/ExceptionConsole.h"

#include <cstdio>
#include <cstring>

#include "Files/Value/String.h"

namespace {
constexpr int32_t INITIAL_CAPACITY = 102400;
constexpr int32_t SCRATCH_SIZE = 16384;
constexpr int32_t GROWTH_MARGIN = 1024;

// One piece is formatted here before it is appended; longer pieces are cut. Main thread only.
char s_scratch[SCRATCH_SIZE];
}  // namespace

TErrStreamConsole::TErrStreamConsole()
    : m_capacity(INITIAL_CAPACITY), m_text(static_cast<char*>(Mem_Alloc(INITIAL_CAPACITY)))
{
    m_text[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() { Mem_Free(m_text); }

int TErrStreamConsole::OutputList(const char* format, va_list arguments)
{
    vsnprintf(s_scratch, sizeof s_scratch, format, arguments);
    const int32_t added = static_cast<int32_t>(strlen(s_scratch));
    if (m_length + added + 2 >= m_capacity) {
        m_capacity += added + GROWTH_MARGIN;
        m_text = static_cast<char*>(Mem_Realloc(m_text, m_capacity));
    }
    memcpy(m_text + m_length, s_scratch, added + 1);
    m_length += added;
    return added;
}
