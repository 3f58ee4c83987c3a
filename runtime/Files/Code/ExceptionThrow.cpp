// Throws of the interpreter and the built-ins of this family. The interpreter keeps its try records
// in its frames; a thrown value goes to the innermost one, and with none (no interpreter frame has a
// try block) the exception goes on as a native one or is raised as an error.

#include <cstring>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Exception.h"
#include "Files/Code/Function_Registry.h"
#include "Files/VM/VM_Exec.h"
#include "Files/Value/Error.h"
#include "Files/Value/TextBuilder.h"

namespace {

// The exception being thrown inside the interpreter.
struct PendingException {
    RValue value;
    bool pending = false;
};

PendingException& Pending()
{
    static PendingException state;
    return state;
}

// Hands a value that no interpreter try block caught to the native side.
void PassOn(const RValue& value)
{
    if (Exception_IsStruct(&value))
        throw WZKRLException(value);
    TextBuilder text;
    text.AppendValue(value);
    // A value without a text form (a struct that cannot write itself) is dropped without a message.
    if (text.used == 0)
        return;
    WZObjectBase* object = value.Kind() == VALUE_OBJECT ? value.pObj : nullptr;
    RValue* callstack = object != nullptr ? object->FindMember("callstack") : nullptr;
    if (callstack == nullptr) {
        Error_Raise("Unable to find a handler for exception %s\n", text.Text());
        return;
    }
    TextBuilder callstackText;
    callstackText.AppendValue(*callstack);
    Error_Raise("Unable to find a handler for exception %s\n%s\n", text.Text(), callstackText.Text());
}

// ---- Built-ins ----
void F_ExceptionUnhandledHandler(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = Exception_SetUnhandledHandler(argc > 0 ? args[0] : g_UndefinedArgument);
}

// Try records live in interpreter frames; compiled code never calls these.
void F_TryHook(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc >= 2)
        VM_TryHook(args[0].ToInt32(), args[1].ToInt32(), args);
}
void F_TryUnhook(RValue&, CInstance*, CInstance*, int, RValue*) { VM_TryUnhook(); }

void F_Throw(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    Exception_Throw(argc > 0 ? args[0] : g_UndefinedArgument);
}

void F_FinishCatch(RValue&, CInstance*, CInstance*, int, RValue*) { Pending().pending = false; }

void F_FinishFinally(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (!Pending().pending)
        return;
    result = Pending().value;
    Exception_Unwind();
}

}  // namespace

void Exception_Throw(const RValue& value)
{
    Pending().value = value;
    Pending().pending = true;
    Exception_Unwind();
}

void Exception_Unwind()
{
    PendingException& state = Pending();
    // An interpreter try block takes it: this call does not return.
    VM_Unwind(state.value);
    // The exception leaves the interpreter's hands, so a later finally block does not throw it again.
    state.pending = false;
    RValue value(state.value);
    state.value = RValue();
    PassOn(value);
}

void Exception_RegisterBuiltins()
{
    Function_Add("exception_unhandled_handler", F_ExceptionUnhandledHandler, 1, 0);
    Function_Add("@@try_hook@@", F_TryHook, 2, 0);
    Function_Add("@@try_unhook@@", F_TryUnhook, 0, 0);
    Function_Add("@@throw@@", F_Throw, 1, 0);
    Function_Add("@@finish_catch@@", F_FinishCatch, 0, 0);
    Function_Add("@@finish_finally@@", F_FinishFinally, 0, 0);
}
