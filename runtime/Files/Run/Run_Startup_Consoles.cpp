// The consoles of a pass, as the command line sets them.

#include "Files/Debug/Console.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Startup.h"

void Runner_ConfigureConsoles(const RunOptions& options)
{
    ConsoleSettings& settings = Console_Settings();
    settings.outputLogPath = options.outputFile;
    settings.debugLogPath = options.debugOutputFile;
    settings.systemDebugMirror = options.outputDebugString;
    Console_SetLoaderWrites(!options.debugOutputFile.empty());
}
