// The script front of the extension binding: external_define/call/free and the package options.

#include <cstring>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/Function/Function_Debug.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

namespace {

// The fixed arguments are two texts, an integer, the result type and the argument count; one type
// per declared argument follows them.
constexpr int DEFINE_FIXED_ARGUMENTS = 5;
constexpr int MOST_EXTERNAL_ARGUMENTS = 16;
constexpr int MOST_STRING_ARGUMENTS = 4;
constexpr int TYPE_STRING = 1;

// A negative count stands for an unknown package, while 0 is a known package without options. The
// functions below rely on that difference.
int OptionCount(const char* package) { return g_PlatformServices.extensionOptionCount(package); }

// Sets out to undefined before asking the binding, so an option for which the binding writes
// nothing reads as undefined and not as a leftover value.
void OptionValue(const char* package, const char* option, RValue* out)
{
    out->FreeOwned();
    out->kind = VALUE_UNDEFINED;
    g_PlatformServices.extensionOptionValue(package, option, out);
}

// Raises the error but cannot end the caller, so each caller has to return when this answers
// false.
bool OneArgument(int argc, const char* message)
{
    if (argc == 1)
        return true;
    Error_Raise("%s", message);
    return false;
}

}  // namespace

void F_External_Define(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before the checks, so each path that raises an error leaves -1 as the result.
    result = -1;
    // The count is read only when argument 4 is present.
    const int argumentCount = argc >= DEFINE_FIXED_ARGUMENTS ? WZGI32(args, 4) : -1;
    // The declared count must account for the arguments passed: a function with 3 arguments needs
    // 5 + 3 = 8 values here. This check also guarantees that the type loop below stays inside
    // args.
    if (argc < DEFINE_FIXED_ARGUMENTS || argumentCount < 0 || argc != argumentCount + DEFINE_FIXED_ARGUMENTS) {
        Error_Raise("Wrong number of arguments to external_define()");
        return;
    }
    if (argumentCount > MOST_EXTERNAL_ARGUMENTS) {
        Error_Raise("DLL functions can have at most 16 arguments");
        return;
    }
    // A vector of char, because std::vector<bool> packs its elements into bits and has no plain
    // array to pass on. Each element is 0 or 1, as it is filled from a comparison.
    std::vector<char> stringArguments(static_cast<size_t>(argumentCount));
    for (int i = 0; i < argumentCount; ++i) {
        const int type = WZGI32(args, DEFINE_FIXED_ARGUMENTS + i);
        // Above 4 arguments each type must be 0, so a fifth argument makes a single string type an
        // error. With up to 4, type 1 means string and other values count as not a string.
        if (argumentCount > MOST_STRING_ARGUMENTS && type != 0) {
            Error_Raise("DLL functions with more than 4 arguments cannot have string arguments");
            return;
        }
        stringArguments[static_cast<size_t>(i)] = type == TYPE_STRING;
    }
    const bool stringResult = WZGI32(args, 3) == TYPE_STRING;
    const int id = g_PlatformServices.defineExternal(WZGS(args, 0), WZGS(args, 1), WZGI32(args, 2), argumentCount,
        reinterpret_cast<const bool*>(stringArguments.data()), stringResult);
    if (id == -1) {
        Error_Raise("Error defining an external function.");
        return;
    }
    result = id;
}

void F_External_Call(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    const int id = argc > 0 ? WZGI32(args, 0) : -1;
    // A missing or negative id answers -1 without reaching the binding, so the -1 of a failed
    // external_define can be passed in here without a call being made.
    if (id < 0) {
        result = -1;
        return;
    }
    // The id is dropped from the list: argc - 1 values starting at args + 1. The count cannot be
    // negative, because a usable id implies at least one argument.
    g_PlatformServices.callExternal(self, other, id, argc - 1, args + 1, &result);
}

void F_External_Free(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Takes a text, unlike external_call, which takes the number that external_define returned.
    g_PlatformServices.freeExternalLibrary(WZGS(args, 0));
}

void F_Extension_Exists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = OptionCount(WZGS(args, 0)) >= 0 ? 1 : 0;
}

void F_Extension_GetOptionCount(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!OneArgument(argc, "extension_get_option_count() - requires one argument to be passed in"))
        return;
    const int count = OptionCount(WZGS(args, 0));
    // For an unknown package the result is left as the caller set it, and no error is raised.
    if (count >= 0)
        result = static_cast<int64_t>(count);
}

void F_Extension_GetOptionNames(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!OneArgument(argc, "extension_get_option_names() - requires one argument to be passed in"))
        return;
    const char* package = WZGS(args, 0);
    const int count = OptionCount(package);
    if (count < 0)
        return;
    // Created only once the package is known, so a package with no options gives an empty array
    // while an unknown one leaves the result untouched.
    Array_CreateResult(result);
    for (int i = 0; i < count; ++i) {
        const char* name = g_PlatformServices.extensionOptionName(package, i);
        Array_AppendText(result, name, name + strlen(name));
    }
}

void F_Extension_GetOptions(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!OneArgument(argc, "extension_get_options() - requires one argument to be passed in"))
        return;
    const char* package = WZGS(args, 0);
    const int count = OptionCount(package);
    if (count < 0)
        return;
    Struct_Create(&result);
    for (int i = 0; i < count; ++i) {
        const char* name = g_PlatformServices.extensionOptionName(package, i);
        // Declared inside the loop so that each option starts from a fresh value.
        RValue value;
        OptionValue(package, name, &value);
        result.pObj->AddValue(name, &value, 7);
    }
}

void F_Extension_GetOptionValue(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // OneArgument does not fit here, as this function needs a package and an option name. There is
    // no package check either: the answer for an unknown package is what OptionValue leaves in
    // result.
    if (argc != 2) {
        Error_Raise("extension_get_option_value() - requires two arguments to be passed in");
        return;
    }
    OptionValue(WZGS(args, 0), WZGS(args, 1), &result);
}
