/*
 * Registers whole tables of names to four shared stubs, which ignore their arguments and answer a
 * fixed number.
 */
#include "Files/Platform/Platform_Stubs.h"

#include "Files/Debug/Console.h"
#include "Files/Platform/Platform_StubNames.h"
#include "Files/Value/Value.h"

namespace {

void AnswerMinusOne(RValue& result, CInstance*, CInstance*, int, RValue*) { result = -1.0; }

void AnswerZero(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 0.0; }

void Windows8Stub(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole->Output("Windows8 functionality not supported\n");
    result = 0.0;
}

void UwpStub(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    DebugConsole->Output("Windows UWP functionality not supported\n");
    result = 0.0;
}

// Count is deduced from the array reference, so the loop covers the whole table without a separate
// length; a plain pointer would not compile here.
template <size_t Count>
void RegisterAll(const char* const (&names)[Count], BuiltinFunction stub)
{
    for (const char* name : names)
        Function_Add(name, stub, -1, 0);
}

}  // namespace

void Platform_InitStubFunctions()
{
    RegisterAll(STUB_NAMES_MINUS_ONE, AnswerMinusOne);
    RegisterAll(STUB_NAMES_ZERO, AnswerZero);
}

void Platform_InitWin8Functions()
{
    // Both tables answer 0 and differ only in the line they log.
    RegisterAll(STUB_NAMES_WIN8, Windows8Stub);
    RegisterAll(STUB_NAMES_UWP, UwpStub);
}
