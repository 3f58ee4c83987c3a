/*
 * Gives each test a freshly filled function registry and the helpers to go from plain C++ values
 * to script values and back. A test builds arguments with RealArray, TextArray or MethodValue,
 * hands them to Call, and turns the answer into vectors or text that gtest can compare and print.
 * Error recording comes from the base class, which is set up before the registry and torn down
 * after it.
 */
#pragma once
// Test fixture for the string, array and method built-ins: registers their lists and calls them by
// name through the registry, as compiled scripts reach them, with raised errors recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_Array.h"
#include "Files/Function/Function_CallByName_test.h"
#include "Files/Function/Function_String.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Struct.h"
#include "Files/Value/ValueTestArrays_test.h"

class BuiltinCallTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        // Starts from an empty registry, so functions added by earlier tests cannot mix with these
        // lists.
        Function_FreeAll();
// The lists give the argument count before the function, while Function_Add takes the function
// first, so the macro swaps the two.
#define REGISTER_BUILTIN(name, argumentCount, function, flag) Function_Add(name, function, argumentCount, flag);
        ARRAY_BUILTINS(REGISTER_BUILTIN)
        STRING_CONVERSION_BUILTINS(REGISTER_BUILTIN)
        STRING_BUILTINS(REGISTER_BUILTIN)
#undef REGISTER_BUILTIN
    }

    void TearDown() override
    {
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    static RValue Call(const char* name, std::vector<RValue> arguments, WZObjectBase* self = nullptr)
    {
        return CallBuiltinByName(name, std::move(arguments), self);
    }

    // A value that is not a string yields a marker with its kind, so a failed comparison shows
    // what came back instead.
    static std::string TextOf(const RValue& value)
    {
        if (value.Kind() != VALUE_STRING)
            return "<kind " + std::to_string(value.Kind()) + ">";
        const char* text = RValue::GetText(&value);
        return text != nullptr ? text : "<null>";
    }

    static RValue MethodValue(ScriptRefNative native, int argumentCount = -1)
    {
        RValue value;
        // The object and the kind are set by hand and belong together; the kind tells readers of
        // the value that pObj is in use.
        value.pObj = Method_CreateNative(native, argumentCount, false);
        value.kind = VALUE_OBJECT;
        return value;
    }

    static RValue UndefinedValue()
    {
        RValue value;
        value.kind = VALUE_UNDEFINED;
        return value;
    }

    // The elements of an array value as reals (strings by their text in `texts` when asked).
    static std::vector<double> Reals(const RValue& array)
    {
        std::vector<double> out;
        if (array.Kind() != VALUE_ARRAY || array.pRefArray == nullptr)
            return out;
        for (int i = 0; i < Array_Length(array.pRefArray); ++i)
            out.push_back(array.pRefArray->items[i].val);
        return out;
    }

    static std::vector<std::string> Texts(const RValue& array)
    {
        std::vector<std::string> out;
        if (array.Kind() != VALUE_ARRAY || array.pRefArray == nullptr)
            return out;
        for (int i = 0; i < Array_Length(array.pRefArray); ++i)
            out.push_back(TextOf(array.pRefArray->items[i]));
        return out;
    }

    static RValue RealArray(std::initializer_list<double> numbers)
    {
        RValue array = MakeArray({});
        int index = 0;
        for (double number : numbers) {
            RValue element(number);
            // Storing at the index equal to the current length makes the array one longer, so the
            // elements are appended in order.
            Array_SetElement(&array, &element, index++);
        }
        return array;
    }

    static RValue TextArray(std::initializer_list<const char*> texts)
    {
        RValue array = MakeArray({});
        int index = 0;
        for (const char* text : texts) {
            // The text needs a named value because Array_SetElement takes a pointer to it.
            RValue element = MakeString(text);
            Array_SetElement(&array, &element, index++);
        }
        return array;
    }
};
