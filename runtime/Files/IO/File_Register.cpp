// The "File.." family list: the file, INI, JSON, CSV, zip and HTTP built-ins in family order. It registers
// the parameter built-ins, which read the command line, so it sits with them.

#include "Files/Code/Function_Registry.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Ini_Builtins.h"
#include "Files/IO/JSON_Builtins.h"

#define FILE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 1);

void File_InitFunctions()
{
    FileText_CloseAll(false);
    FileBinary_CloseAll(false);
    FILE_TEXT_BUILTINS(FILE_REGISTER_BUILTIN)
    FILE_BINARY_BUILTINS(FILE_REGISTER_BUILTIN)
    FILE_SYSTEM_BUILTINS(FILE_REGISTER_BUILTIN)
    FILE_PARAMETER_BUILTINS(FILE_REGISTER_BUILTIN)
    INI_BUILTINS(FILE_REGISTER_BUILTIN)
    JSON_BUILTINS(FILE_REGISTER_BUILTIN)
    HTTP_BUILTINS(FILE_REGISTER_BUILTIN)
}

void File_FreeAll()
{
    // What a script wrote and did not close is kept, as a closed file would be.
    FileText_CloseAll(true);
    FileBinary_CloseAll(true);
    Ini_CloseCurrent();
}
