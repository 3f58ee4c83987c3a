#pragma once
// Native libraries and their procedures: where a library may come from, why a library file does not
// load, and the names a procedure is found under.
//
// A library is loaded only from the program's own folder, as a plain file there (no link): a name
// with a folder part, or one that only the save area holds, is never loaded, so neither a script
// nor a file written at run time can make the program run code of its choosing.

#include <string>

// The machine of the running program (ELF e_machine of x86-64).
constexpr int LIBRARY_PROGRAM_MACHINE = 62;

// The folder libraries load from, ending in '/'; empty when the program's path is unknown.
std::string Library_ProgramFolder();
// The full path of a plain file name in the program folder, or empty when the name has a folder
// part or is "." or "..". A full path into the program folder counts as its file name.
std::string Library_PathInProgramFolder(const char* name);
// True when the name is a regular file right in the program folder (a link does not count).
bool Library_ExistsInProgramFolder(const char* name);

// Why the file cannot be a library of this program: "" when nothing is wrong. The first finding
// ends the diagnosis.
std::string DLL_Diagnose(const char* path);
// The name of an ELF machine value; "Unknown" for one not in the table.
const char* DLL_MachineName(int machine);

// Ways a procedure is exported.
enum LibraryNameForm : int {
    NAME_FORM_PLAIN = 0,      // under its name as given
    NAME_FORM_DECORATED = 1,  // "_<name>@<bytes of its arguments>"
    NAME_FORM_BUILTIN = 2,    // a C++ function of the built-in signature, by its mangled name
};
// The procedure of that name in the library, trying the three forms in order; nameForm receives the
// form found. A miss logs one line naming the argument kinds, unless kinds is null.
void* DLL_FindProc(void* library, const char* path, const char* name, int* nameForm, int argc, const int* kinds);
// The mangled name of `void name(RValue&, CInstance*, CInstance*, int, RValue*)`.
std::string Library_BuiltinSymbol(const char* name);
