#pragma once
// The running script's context: every function defined with the macros of AppLayer/Define.h runs
// inside a Frame, which makes its self, its other and its stack-trace line reachable from any code
// it calls, so built-in wrappers need neither passed to them.
//
// A Frame is the compiled function's entry and exit (ScriptFrame: stack-trace frame, array owner,
// result) plus the context: on construction it becomes the current context, on destruction, on
// every exit including a C++ exception, the previous one comes back. Main thread only, like the
// stack-trace head.

#include <cstdint>

#include "Compiled/ScriptFrame.h"

namespace krl {

// What a built-in call reads of the innermost running definition, kept whole so that a call reads it
// with no test: outside of any definition self and other are null and the line goes to a word that
// nothing shows.
struct RunningContext {
    int32_t* line;
    CInstance* self;
    CInstance* other;
};

// Inline, as every call of a definition makes one.
class Frame {
public:
    // Event code. `line` is the definition's own line, shown until the first SetLine.
    Frame(const char* name, unsigned line, CInstance* self, CInstance* other)
        : m_frame(name, self), m_previous(s_running)
    {
        Enter(line, self, other);
    }
    // A script: the result is made undefined.
    Frame(const char* name, unsigned line, CInstance* self, CInstance* other, RValue& result)
        : m_frame(name, self, result), m_previous(s_running)
    {
        Enter(line, self, other);
    }
    ~Frame() { s_running = m_previous; }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    static const RunningContext& Running() { return s_running; }

private:
    // A line number never exceeds INT32_MAX (the largest a #line directive may give).
    void Enter(unsigned line, CInstance* self, CInstance* other)
    {
        s_running = {&m_frame.LineSlot(), self, other};
        m_frame.Line(static_cast<int32_t>(line));
    }

    static inline int32_t s_lineOutside = 0;
    static inline RunningContext s_running = {&s_lineOutside, nullptr, nullptr};

    ScriptFrame m_frame;
    RunningContext m_previous;
};

// Self and other of the innermost running definition; null outside of any.
inline CInstance* CurrentSelf() { return Frame::Running().self; }
inline CInstance* CurrentOther() { return Frame::Running().other; }

// Sets the line the innermost running definition shows in stack traces; nothing outside of any.
// Built-in wrappers call it with the line of their call site. A line number never exceeds INT32_MAX
// (the largest a #line directive may give), so it converts unchanged.
inline void SetLine(unsigned line) { *Frame::Running().line = static_cast<int32_t>(line); }

}  // namespace krl
