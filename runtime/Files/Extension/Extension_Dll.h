#pragma once
// The table of defined library procedures (external_define and the extension packages share it):
// defining one by library and name, calling it with script values, releasing its library. A
// library loads only from the program's folder (Extension_Library.h). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Files/Value/Value.h"

class CInstance;

constexpr int DLL_KIND_NUMBER = 0;
constexpr int DLL_KIND_TEXT = 1;

struct DLL_RFunction {
    std::string path;        // the library's resolved path
    void* module = nullptr;  // null once DLL_Free released the library
    std::string name;
    void* procedure = nullptr;
    int nameForm = 0;  // LibraryNameForm
    int argumentCount = 0;
    int argumentKinds[16] = {};  // DLL_KIND_*
    int resultKind = DLL_KIND_NUMBER;
};

// The procedure's index in the table, or -1 after a logged refusal (more than 16 arguments, texts
// beyond 4 arguments, a library that does not load, a procedure not found). The same library and
// name find their record again, whose kinds are then replaced. A name holding "RegisterCallbacks"
// is called at once with the four map-event functions. The call type is not used.
int DLL_Define(const char* path, const char* name, int callType, int argc, const int* kinds, bool textResult);
// Calls the procedure; result is the number 0 for an index outside the table, a released library,
// a wrong argument count of a C procedure, and any C procedure while "-ext" holds. A text result is
// copied ("" for null).
void DLL_Call(CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result);
// Releases the library of that path, resolved as a definition resolves it (so the name given to
// external_define releases what it loaded); its records stay and yield 0 from then on.
void DLL_Free(const char* path);
// The library, loaded from the program's folder (also as "lib<name>.so" or "<name>.so" of the name
// cut at its first '.'); with the cache, a library already in the table is reused. resolved
// receives the path tried. A failure logs one line with the diagnosis; the diagnosis is worked out
// only when the path differs from the last one diagnosed.
void* DLL_LoadModule(const char* path, const char* functionName, bool useCache, std::string* resolved);
const DLL_RFunction* DLL_GetFunction(int index);
int DLL_Count();
// Loads the library (not entered in the table; it stays loaded) and calls its procedure of that
// name with the one text argument: 0 when it was called, -1 when the library or procedure is missing.
int DLL_CallStringFunction(const char* path, const char* name, const char* argument);
// Forgets every record and the diagnosis (program end, tests); libraries stay loaded.
void DLL_FreeAll();
// How many times a diagnosis was worked out (a diagnosis is costly; tests check it is reused).
int DLL_DiagnosisCount();
