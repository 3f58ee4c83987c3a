#include "Files/GameData/GameDataFile.h"

#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Ini.h"
#include "Files/Option/Option_Main.h"

void GameData_ApplyOptionsIni(const std::string& gamePath)
{
    LoaderConsole->Output("WZG Game launching. Game file: %s\n", gamePath.c_str());
    size_t separator = gamePath.rfind('/');
    if (separator == std::string::npos)
        separator = gamePath.rfind('\\');
    if (separator == std::string::npos)
        return;
    std::string& iniPath = GameData_State().iniPath;
    iniPath = gamePath.substr(0, separator) + "/options.ini";
    LoaderConsole->Output("Checking if INIFile exists at %s\n", iniPath.c_str());
    const std::optional<IniFile> ini = IniFile::LoadOptions(iniPath.c_str());
    if (!ini)
        return;
    LoaderConsole->Output("INIFile %s Exists, loading....\n", iniPath.c_str());
    Options_LoadDefaultSection(*ini);
}
