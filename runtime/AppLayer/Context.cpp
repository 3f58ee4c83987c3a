#include "AppLayer/Context.h"

namespace krl {

Frame::Frame(const char* name, unsigned line, CInstance* self, CInstance* other)
    : m_frame(name, self), m_self(self), m_other(other)
{
    Enter(line);
}

Frame::Frame(const char* name, unsigned line, CInstance* self, CInstance* other, RValue& result)
    : m_frame(name, self, result), m_self(self), m_other(other)
{
    Enter(line);
}

void Frame::Enter(unsigned line)
{
    Line(line);
    m_previous = s_current;
    s_current = this;
}

Frame::~Frame() { s_current = m_previous; }

}  // namespace krl
