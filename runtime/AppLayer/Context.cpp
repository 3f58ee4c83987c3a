/*
 * Each constructor saves the context it replaces before installing its own, and the destructor
 * puts that one back, so nested frames must end in the reverse order of their construction.
 */
#include "AppLayer/Context.h"

namespace krl {

Frame::Frame(const char* name, unsigned line, CInstance* self, CInstance* other)
    : m_frame(name, self), m_previous(s_running)
{
    Enter(line, self, other);
}

Frame::Frame(const char* name, unsigned line, CInstance* self, CInstance* other, RValue& result)
    : m_frame(name, self, result), m_previous(s_running)
{
    Enter(line, self, other);
}

void Frame::Enter(unsigned line, CInstance* self, CInstance* other)
{
    s_running = {&m_frame.LineSlot(), self, other};
    SetLine(line);
}

Frame::~Frame() { s_running = m_previous; }

}  // namespace krl
