#pragma once
// The running script's context: every function defined with the macros of AppLayer/Define.h runs
// inside a Frame, which makes its self, its other and its stack-trace frame reachable from any code
// it calls, so built-in wrappers need neither passed to them.
//
// A Frame is the compiled function's entry and exit (ScriptFrame: stack-trace frame, array owner,
// result) plus the context: on construction it becomes the current context, on destruction, on
// every exit including a C++ exception, the previous one comes back. Main thread only, like the
// stack-trace head.

#include <algorithm>
#include <climits>

#include "Compiled/ScriptFrame.h"

namespace krl {

class Frame {
public:
    // Event code. `line` is the definition's own line, shown until the first SetLine.
    Frame(const char* name, unsigned line, CInstance* self, CInstance* other);
    // A script: the result is made undefined.
    Frame(const char* name, unsigned line, CInstance* self, CInstance* other, RValue& result);
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    CInstance* Self() const { return m_self; }
    CInstance* Other() const { return m_other; }
    void Line(unsigned line) { m_frame.Line(static_cast<int>(std::min<unsigned>(line, INT_MAX))); }

    // The innermost running definition's frame, or null.
    static Frame* Current() { return s_current; }

private:
    void Enter(unsigned line);

    static inline Frame* s_current = nullptr;

    ScriptFrame m_frame;
    CInstance* m_self;
    CInstance* m_other;
    Frame* m_previous = nullptr;
};

// Self and other of the innermost running definition; null outside of any.
inline CInstance* CurrentSelf() { return Frame::Current() != nullptr ? Frame::Current()->Self() : nullptr; }
inline CInstance* CurrentOther() { return Frame::Current() != nullptr ? Frame::Current()->Other() : nullptr; }

// Sets the line the innermost running definition shows in stack traces; nothing outside of any.
// Built-in wrappers call it with the line of their call site.
inline void SetLine(unsigned line)
{
    if (Frame::Current() != nullptr)
        Frame::Current()->Line(line);
}

}  // namespace krl
