#pragma once
// The entry and exit every compiled function keeps, as one guard on the function's stack:
//
//     RValue& SaveQor(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)
//     {
//         ScriptFrame frame("krl_Script_SaveQor", self, result);
//         ScriptArguments args(argc, argv);
//         frame.Line(3);
//         ...
//     }
//
// Construction saves the current array owner, pushes the stack-trace frame, makes self the array owner
// and (for scripts) sets the result to undefined. Destruction, on every exit including a C++
// exception, pops the frame and restores the saved owner. Locals declared after the guard are
// destroyed before it.
//
// Application code does not write this by hand: the definitions of AppLayer/Define.h install it.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/StackTrace.h"

// Inline but for the trace of script calls, as every compiled call makes one.
class ScriptFrame {
public:
    // A script function or method body.
    ScriptFrame(const char* name, CInstance* self, RValue& result) : ScriptFrame(name, self)
    {
        TraceCall(name);
        result.FreeOwned();
        result.v64 = 0;
        result.flags = 0;
        result.kind = VALUE_UNDEFINED;
    }
    // An object event, room creation code or other code without a result.
    ScriptFrame(const char* name, CInstance* self) : m_savedOwner(ArrayOwner_Save())
    {
        StackTrace_Push(&m_frame, name, 0);
        Array_SetCurrentOwner(reinterpret_cast<ArrayOwnerToken>(self));
    }
    ~ScriptFrame()
    {
        StackTrace_Pop(&m_frame);
        ArrayOwner_Restore(m_savedOwner);
    }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

    // The line shown for this function in stack traces; set before each statement.
    void Line(int line) { m_frame.line = line; }
    // The word the line is kept in, for a context that sets it from outside the function.
    int32_t& LineSlot() { return m_frame.line; }
    // Makes a constant token the array owner for the array writes that follow (a small number chosen
    // for that place, never an object address).
    void SetArrayOwner(ArrayOwnerToken token) { Array_SetCurrentOwner(token); }

private:
    // "-trace" follows every script call on the debug console.
    static void TraceCall(const char* name);

    ArrayOwnerToken m_savedOwner;
    StackTraceFrame m_frame;
};
