// Closing a file of the text or binary table.

#include "Files/Code/Arguments.h"
#include "Files/IO/File_Builtins.h"
#include "Files/IO/Sandbox.h"

void File_CloseTableFile(LoadSaveFile* file, const char* name, bool save)
{
    if (!save)
        file->writable = false;
    // The close built-ins give no result, so the console is the only place a lost save can show.
    if (!LoadSave_FClose(file))
        Runner_DebugOutput("ERROR!!! :: Failed to save file: %s\n", name);
}
