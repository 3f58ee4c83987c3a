// The script exception struct and its own prototype.

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Code/Exception.h"
#include "Files/Value/Array.h"
#include "Files/Value/Property.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"

namespace {
constexpr uint32_t MEMBER_FLAGS = 0;
constexpr uint32_t METHOD_FLAGS = 6;
constexpr const char* EXCEPTION_CLASS = "WZKRLException";

// Exception_CreateStruct calls this for each struct it makes, so no two exceptions share a
// prototype object. Its toString is a script ref that runs the native Struct_ToStringNative.
WZObjectBase* NewPrototype()
{
    WZObjectBase* prototype
        = WZObjectBase_Alloc(CompiledLink_InstanceSlotCount(), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    prototype->classText = "[[WZKRLException]]";
    prototype->objectFlags |= OBJECT_FLAG_EXTENSIBLE;
    prototype->getOwnProperty = Struct_GetOwnProperty;
    auto* toString = new CScriptRef(0, VALUE_UNSET);
    toString->native = Struct_ToStringNative;
    prototype->AddObject("toString", toString, METHOD_FLAGS);
    return prototype;
}

// An array value of new strings, one per stack line; each line is freed once copied.
void TakeStackLines(RValue* holder, char** stackLines, int lineCount)
{
    holder->pRefArray = Array_Create();
    holder->flags = 0;
    holder->kind = VALUE_ARRAY;
    // With no lines the array stays as created and the loop below does not run, but the pointer
    // block is still freed.
    if (lineCount > 0)
        Array_Grow(holder->pRefArray, lineCount);
    for (int i = lineCount - 1; i >= 0; --i) {
        RValue::InitString(Array_ElementPtr(holder->pRefArray, i), stackLines[i]);
        Mem_Free(stackLines[i]);
    }
    Mem_Free(stackLines);
}
}  // namespace

// Takes over stackLines: the block and its lineCount strings must come from the Mem_ allocator and
// are gone on return, because TakeStackLines frees them. The three texts are not freed here. A
// null text becomes an empty string, so readers find all five members whatever the caller had.
void Exception_CreateStruct(RValue* out, const char* message, const char* longMessage, const char* script, int line,
    char** stackLines, int lineCount)
{
    RValue exception;
    exception.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    exception.kind = VALUE_OBJECT;
    Struct_Init(&exception);
    WZObjectBase* object = exception.pObj;
    object->classText = EXCEPTION_CLASS;
    object->prototype = NewPrototype();
    // The prototype was stored by plain assignment, so the collector has to be told of the new
    // reference.
    GC_WriteBarrier(object, object->prototype);

    object->AddString("message", message != nullptr ? message : "", MEMBER_FLAGS);
    object->AddString("longMessage", longMessage != nullptr ? longMessage : "", MEMBER_FLAGS);
    object->AddString("script", script != nullptr ? script : "", MEMBER_FLAGS);
    object->AddReal("line", line, MEMBER_FLAGS);
    RValue stacktrace;
    TakeStackLines(&stacktrace, stackLines, lineCount);
    object->AddValue("stacktrace", &stacktrace, MEMBER_FLAGS);

    *out = exception;
}

bool Exception_IsStruct(const RValue* value)
{
    // Compares the text, not the pointer, after the null checks strcmp relies on. The prototype
    // does not pass as an exception: its own text has brackets around the name.
    return value->Kind() == VALUE_OBJECT && value->pObj != nullptr && value->pObj->classText != nullptr
        && strcmp(value->pObj->classText, EXCEPTION_CLASS) == 0;
}
