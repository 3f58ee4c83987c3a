// The three log consoles of a pass and the runtime's log sink over them.

#include <cstdio>

#include "Files/GameData/GameDataLog.h"
#include "Files/Run/Run_Startup.h"

namespace {

struct Consoles {
    FILE* outputFile = nullptr;
    FILE* debugFile = nullptr;
    bool stageWrites = false;
};

Consoles s_consoles;

void Write(FILE* file, const char* line)
{
    if (file == nullptr)
        return;
    fputs(line, file);
    fflush(file);
}

void WriteToConsoles(Console console, const char* line)
{
    if (console == Console::Stage && !s_consoles.stageWrites)
        return;
    Write(stdout, line);
    Write(console == Console::Output ? s_consoles.outputFile : s_consoles.debugFile, line);
}

FILE* OpenForAppending(const std::string& path) { return path.empty() ? nullptr : std::fopen(path.c_str(), "a+"); }

}  // namespace

void Runner_OpenConsoles(const std::string& outputFile, const std::string& debugOutputFile)
{
    Runner_CloseConsoles();
    s_consoles.outputFile = OpenForAppending(outputFile);
    s_consoles.debugFile = OpenForAppending(debugOutputFile);
    s_consoles.stageWrites = !debugOutputFile.empty();
    GameData_SetLogSink(WriteToConsoles);
}

void Runner_CloseConsoles()
{
    for (FILE** file : {&s_consoles.outputFile, &s_consoles.debugFile}) {
        if (*file != nullptr)
            std::fclose(*file);
        *file = nullptr;
    }
    s_consoles.stageWrites = false;
    GameData_SetLogSink(nullptr);
}
