// The interpreter's error routines, reference errors and the objects of frames (locals).

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Exception.h"
#include "Files/Services/CodeServices.h"
#include "Files/VM/VM_CodeEntry.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Value/Error.h"

void VM_RaiseError(VMExec* run, const char* format, ...)
{
    g_ErrorHappened = true;
    if (!g_ErrorsSuppressed) {
        char text[1024];
        va_list arguments;
        va_start(arguments, format);
        vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        Error_Raise("%s", text);
    }
    // Suppressed, or the report came back (it has ended the game): this run goes no further.
    if (run != nullptr) {
        run->ordinal = run->instructionCount;
        run->depth = 0;
    }
}

void Error_Create(const char* name, RValue* out, const char* message)
{
    WZObjectBase* error = RValue_MakeStruct(out);
    error->prototype = nullptr;
    error->classText = "Error";
    error->AddString("message", message != nullptr ? message : "", 0);
    error->AddString("name", name, 0);
    error->AddString("callstack", "", 0);
}

void ReferenceError_Throw(const char* message)
{
    RValue error;
    Error_Create("ReferenceError", &error, message);
    if (VM_Unwind(error))
        return;
    // No interpreter try block takes it: an error like any other, with its message.
    Error_Raise("%s", message);
}

WZObjectBase* Locals_Create(int count)
{
    WZObjectBase* locals
        = WZObjectBase_Alloc(static_cast<uint32_t>(count > 0 ? count : 0), VALUE_UNSET, OBJECT_KIND_STRUCT, true);
    locals->classText = "Locals";
    locals->prototype = nullptr;
    GC_AddRoot(locals);
    return locals;
}

void Locals_Release(WZObjectBase* locals)
{
    if (locals == nullptr)
        return;
    GC_RemoveRoot(locals);
    // Closures made in the call may still read its arguments object: the collector frees both.
    const RValue* arguments
        = locals->denseSlots != nullptr && locals->denseCapacity > 0 ? &locals->denseSlots[0] : locals->FindVariable(0);
    if (arguments != nullptr && arguments->Kind() == VALUE_OBJECT && arguments->pObj != nullptr
        && arguments->pObj->classText != nullptr && std::strcmp(arguments->pObj->classText, "Arguments") == 0)
        return;
    GC_ReleaseNow(locals);
}

void VM_SetVariableFrame(VMExec* run)
{
    g_VMVariableStatics = VM_CodeStatics(run->code);
    g_CodeServices.setInterpreterFrame(run->self, g_VMVariableStatics);
}

void VM_ClearVariableFrame()
{
    g_VMVariableStatics = nullptr;
    g_CodeServices.setInterpreterFrame(nullptr, nullptr);
}
