/*
 * Copies settings from a parsed options INI into the shared run options.
 * Options_LoadDefaultSection first runs Options_ApplyIni, which calls the pre-graphics libraries
 * and reads the "Windows" keys, and then reads the "DEFAULT" section. A missing key leaves its
 * field as it was. The command line has to be parsed beforehand, because its FromCommandLine flags
 * decide which "Windows" keys count.
 */
#include <cstdlib>
#include <string>

#include "Files/Extension/Extension_Bind.h"
#include "Files/IO/Ini.h"
#include "Files/Option/Option_Main.h"

namespace {

// None means only that the key is missing. Text without leading digits gives 0, and "3ms" gives 3.
std::optional<int32_t> IniInt(const IniFile& ini, const char* section, const char* key)
{
    const std::optional<std::string_view> value = ini.Find(section, key);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(std::strtol(std::string(*value).c_str(), nullptr, 10));
}

// "True" and "False" as words, anything else as a number.
std::optional<bool> IniBool(const IniFile& ini, const char* key)
{
    const std::optional<std::string_view> value = ini.Find("DEFAULT", key);
    if (!value)
        return std::nullopt;
    // The words match in this exact case only: "true" goes on to strtol, which finds no digits,
    // and so comes out false.
    if (*value == "True")
        return true;
    if (*value == "False")
        return false;
    return std::strtol(std::string(*value).c_str(), nullptr, 10) != 0;
}

void RunPreGraphicsLibraries(const IniFile& ini)
{
    // Each section that names a library gets its call, in section order; the result is not looked
    // at, so one failure does not hold up the rest.
    for (const IniSection& section : ini.Sections()) {
        const std::optional<std::string_view> file = ini.Find(section.name, "PreGraphicsInitFile");
        if (!file)
            continue;
        const std::string argument(ini.Find(section.name, "PreGraphicsInitArg").value_or(""));
        Extension_PreGraphicsInit(std::string(*file).c_str(), "PreGraphicsInitialisation", argument.c_str());
    }
}

}  // namespace

void Options_ApplyIni(const IniFile& ini)
{
    RunOptions& options = Options_State();
    RunPreGraphicsLibraries(ini);
    if (!options.vertexBufferFromCommandLine) {
        const std::optional<int32_t> method = IniInt(ini, "Windows", "VertexBufferMethod");
        // The range is checked before the cast so that the field always holds one of the three
        // enumerators; a 9 leaves the earlier method in place.
        if (method && *method >= 0 && *method <= 2)
            options.vertexBufferMethod = static_cast<VertexBufferMethod>(*method);
    }
    if (!options.manualVSyncFromCommandLine) {
        if (const std::optional<int32_t> sync = IniInt(ini, "Windows", "AlternateSyncMethod"))
            options.manualVSync = *sync != 0;
    }
    if (!options.sleepMarginFromCommandLine) {
        if (const std::optional<int32_t> margin = IniInt(ini, "Windows", "SleepMargin"))
            options.sleepMargin = *margin < 0 ? 0 : *margin;
    }
}

void Options_LoadDefaultSection(const IniFile& ini)
{
    RunOptions& options = Options_State();
    Options_ApplyIni(ini);
    struct Orientation {
        const char* key;
        bool RunOptions::*flag;
    };
    // Pointers to members let one loop serve all four keys.
    static constexpr Orientation ORIENTATIONS[] = {
        {"OrientLandscape", &RunOptions::orientLandscape},
        {"OrientLandscapeFlipped", &RunOptions::orientLandscapeFlipped},
        {"OrientPortrait", &RunOptions::orientPortrait},
        {"OrientPortraitFlipped", &RunOptions::orientPortraitFlipped},
    };
    for (const Orientation& orientation : ORIENTATIONS) {
        if (const std::optional<bool> value = IniBool(ini, orientation.key))
            options.*orientation.flag = *value;
    }
    // These keys have no command-line flag guarding them, so a value present here replaces the
    // parsed one.
    if (const std::optional<int32_t> debug = IniInt(ini, "DEFAULT", "Debug")) {
        options.debug = *debug != 0;
        if (options.debug)
            options.debugFlags = 2;
    }
    if (const std::optional<int32_t> trace = IniInt(ini, "DEFAULT", "Trace"))
        options.trace = *trace != 0;
}
