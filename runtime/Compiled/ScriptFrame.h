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

class ScriptFrame {
public:
    // A script function or method body.
    ScriptFrame(const char* name, CInstance* self, RValue& result);
    // An object event, room creation code or other code without a result.
    ScriptFrame(const char* name, CInstance* self);
    ~ScriptFrame();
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
    ArrayOwnerToken m_savedOwner;
    StackTraceFrame m_frame;
};
