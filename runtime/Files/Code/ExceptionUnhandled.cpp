// The last stop of a script exception: the user's handler, or the error display and exit code 1.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Exception.h"
#include "Files/Code/ExceptionConsole.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Value/Error.h"
#include "Files/Value/TextBuilder.h"

namespace {

constexpr int UNHANDLED_EXIT_CODE = 1;
constexpr const char* ROW
    = "############################################################################################";
static_assert(std::char_traits<char>::length(ROW) == 92);

RValue& Handler()
{
    static RValue handler = [] {
        RValue undefined;
        undefined.kind = VALUE_UNDEFINED;
        return undefined;
    }();
    return handler;
}

bool HoldsMethod(const RValue& value)
{
    return value.Kind() == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind == OBJECT_KIND_METHOD;
}

WZObjectBase* ObjectOf(const RValue& value) { return value.Kind() == VALUE_OBJECT ? value.pObj : nullptr; }

// Appends the value's text (nothing for a missing value) and answers whether it ended a line.
bool AppendTextOf(TErrStreamConsole& console, const RValue* value)
{
    TextBuilder text;
    if (value != nullptr)
        text.AppendValue(*value);
    console.Output("%s", text.Text());
    return text.used > 0 && text.data[text.used - 1] == '\n';
}

// The exception between two rows of '#', then its stack lines; any other value as its text.
void DescribeException(TErrStreamConsole& console, const RValue& exception)
{
    if (!Exception_IsStruct(&exception)) {
        AppendTextOf(console, &exception);
        console.Output("\n");
        return;
    }
    WZObjectBase* object = exception.pObj;
    console.Output("%s\n", ROW);
    // The closing row goes on a line of its own even when the long message has no line end.
    if (!AppendTextOf(console, object->FindMember("longMessage")))
        console.Output("\n");
    console.Output("%s\n", ROW);
    RValue* stacktrace = object->FindMember("stacktrace");
    if (stacktrace == nullptr || stacktrace->Kind() != VALUE_ARRAY || stacktrace->pRefArray == nullptr)
        return;
    for (int i = 0; i < Array_Length(stacktrace->pRefArray); ++i) {
        AppendTextOf(console, Array_ElementPtr(stacktrace->pRefArray, i));
        console.Output("\n");
    }
}

int ShowUnhandled(const RValue& exception)
{
    TErrStreamConsole console;
    DescribeException(console, exception);
    Error_ReportUnhandled(console.Text());
    return UNHANDLED_EXIT_CODE;
}

int CallHandler(const RValue& exception)
{
    CInstance* global = Object_AsInstance(GC_GetGlobalObject());
    RValue result(1.0);
    RValue argument(exception);
    RValue* arguments[] = {&argument};
    try {
        Method_CallFromScript(global, global, result, 1, &Handler(), arguments);
    } catch (const WZKRLException& failure) {
        // The handler failed in turn: its own error is what the user gets to see.
        return ShowUnhandled(failure.value);
    }
    g_ErrorsSuppressed = true;
    return result.ToInt32();
}

}  // namespace

void Exception_HandleUnhandled(const RValue& exception)
{
    const int exitCode = HoldsMethod(Handler()) ? CallHandler(exception) : ShowUnhandled(exception);
    // The process ends here, without the static destructors: after a fatal error they would tear the
    // runtime's tables down in no safe order. What must outlive the error (the report, the note,
    // the rescue save) is written by now; the C streams are flushed.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

RValue Exception_SetUnhandledHandler(const RValue& handler)
{
    RValue candidate(handler);
    switch (candidate.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL: {
        const int index = candidate.ToInt32();
        if (!RValue_IsMethodOrFunction(&candidate)) {
            Error_Raise("attempting to call invalid function with script index %d", index);
            return Handler();
        }
        Method_FromFunctionIndex(nullptr, nullptr, &candidate, index);
        break;
    }
    default:
        if (candidate.Kind() != VALUE_UNDEFINED && !HoldsMethod(candidate)) {
            Error_Raise("argument needs to be callable");
            return Handler();
        }
        break;
    }

    RValue previous(Handler());
    if (WZObjectBase* old = ObjectOf(previous))
        GC_RemoveRoot(old);
    if (WZObjectBase* installed = ObjectOf(candidate))
        GC_AddRoot(installed);
    Handler() = candidate;
    return previous;
}
