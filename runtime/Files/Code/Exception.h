#pragma once
// Script exceptions.
//
// A raised runtime error, once the game data is loaded, becomes a struct of class "WZKRLException"
// with the members message, longMessage, script, line and stacktrace (all flags 0). Each such struct
// has a prototype of its own, class "[[WZKRLException]]", whose one member is "toString". The struct
// travels as the native exception WZKRLException; compiled try blocks catch it natively.

#include "Files/Code/StackTrace.h"
#include "Files/Value/Value.h"

class WZKRLException {
public:
    explicit WZKRLException(const RValue& thrown) : value(thrown) { }

    // An object value of the exception struct, or any value a script threw.
    RValue value;
};

// Builds the exception struct into `out`. Takes the stack lines (memory-manager texts, innermost
// first) and frees them and their array.
void Exception_CreateStruct(RValue* out, const char* message, const char* longMessage, const char* script, int line,
    char** stackLines, int lineCount);

// Whether the value is an object value of an exception struct.
bool Exception_IsStruct(const RValue* value);

// Runs `body`; a script exception thrown inside it is handed to `handler` as the caught value, as a
// compiled try block does. The stack-trace head is the catching function's frame again by then, even
// when a frame inside did not pop itself.
template <typename Body, typename Handler>
void Exception_TryCatch(Body&& body, Handler&& handler)
{
    StackTraceFrame* const catchingFrame = g_StackTraceHead;
    try {
        body();
    } catch (const WZKRLException& exception) {
        g_StackTraceHead = catchingFrame;
        handler(exception.value);
    }
}

// ---- Unhandled exceptions ----
// Ends the process: the installed handler's int32 result is the exit code (errors stay suppressed
// afterwards); without a handler the error is shown between two rows of 92 '#' with its stack lines
// and the exit code is 1.
[[noreturn]] void Exception_HandleUnhandled(const RValue& exception);

// Installs the unhandled-exception handler (undefined removes it) and answers the previous one. A
// function index becomes a method value; anything else that cannot be called is refused with an error
// and the previous handler stays.
RValue Exception_SetUnhandledHandler(const RValue& handler);

// ---- Interpreter throws ----
// Makes the value the pending exception and looks for an interpreter handler. Without one, an
// exception struct is thrown on as WZKRLException and any other value is raised as
// "Unable to find a handler for exception ...".
void Exception_Throw(const RValue& value);
void Exception_Unwind();

// Registers "exception_unhandled_handler" and the interpreter's try hooks.
void Exception_RegisterBuiltins();
