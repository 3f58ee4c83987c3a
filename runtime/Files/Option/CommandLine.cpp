#include "Files/Option/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Option/Option_Main.h"

namespace {

char s_token[COMMAND_LINE_TOKEN_SIZE];
std::vector<std::string> s_parameters;

bool IsBlank(char c) { return c != 0 && static_cast<unsigned char>(c) <= 0x20; }

// ---- Options ----

// Reads the next token as an option's value: empty after the last one.
struct Cursor {
    const std::vector<std::string>& tokens;
    size_t next;
    const std::string& Next()
    {
        static const std::string none;
        return next < tokens.size() ? tokens[next++] : none;
    }
};

void ApplyDebug(RunOptions& options, Cursor&)
{
    // Only before a game is known, so a packaged game never switches itself into debug mode.
    if (!options.gameFile.empty())
        return;
    options.debug = true;
    options.debugFlags = 2;
}

void ApplyFullMinidump(RunOptions& options, Cursor&)
{
    options.minidump = true;
    options.fullMinidump = true;
}

void ApplyAudioDebug(RunOptions& options, Cursor&) { options.debugFlags |= 0x10; }

void ApplyHeadless(RunOptions& options, Cursor&)
{
    options.headless = true;
    options.minidump = true;
    options.noErrorDialog = true;
    GC_SetHeadless(true);
}

void ApplyProfileDump(RunOptions& options, Cursor& cursor)
{
    options.profileDumpFile = cursor.Next();
    options.profileSampleCount = static_cast<int32_t>(std::strtol(cursor.Next().c_str(), nullptr, 10));
}

void ApplySleepMargin(RunOptions& options, Cursor& cursor)
{
    options.sleepMargin = static_cast<int32_t>(std::strtol(cursor.Next().c_str(), nullptr, 10));
    options.sleepMarginFromCommandLine = true;
}

void ApplySeveralVertexBuffers(RunOptions& options, Cursor&)
{
    options.vertexBufferMethod = VertexBufferMethod::Several;
    options.vertexBufferFromCommandLine = true;
}

void ApplyNoVertexBuffer(RunOptions& options, Cursor&)
{
    options.vertexBufferMethod = VertexBufferMethod::None;
    options.vertexBufferFromCommandLine = true;
}

void ApplyManualVSync(RunOptions& options, Cursor&)
{
    options.manualVSync = true;
    options.manualVSyncFromCommandLine = true;
}

// One row per option, in the order the parser tests them: a flag it switches on, a text it reads
// from the next token, and anything else it does.
struct CommandLineOption {
    const char* name;
    bool RunOptions::*flag;
    std::string RunOptions::*text;
    void (*apply)(RunOptions&, Cursor&);
};

constexpr CommandLineOption OPTIONS[] = {
    {"-debug", nullptr, nullptr, ApplyDebug},
    {"-trace", &RunOptions::trace, nullptr, nullptr},
    {"-vmtrace", &RunOptions::vmTrace, nullptr, nullptr},
    {"-ext", &RunOptions::extensionCallsOff, nullptr, nullptr},
    {"-noerrors", &RunOptions::noErrorDialog, nullptr, nullptr},
    {"-oldexec", &RunOptions::oldExecution, nullptr, nullptr},
    {"-noaudio", &RunOptions::noAudio, nullptr, nullptr},
    {"-inawindow", &RunOptions::inAWindow, nullptr, nullptr},
    {"-minidump", &RunOptions::minidump, nullptr, nullptr},
    {"-fullminidump", nullptr, nullptr, ApplyFullMinidump},
    {"-outputdebugstring", &RunOptions::outputDebugString, nullptr, nullptr},
    {"-minidumpdir", nullptr, &RunOptions::minidumpFolder, nullptr},
    {"-game", nullptr, &RunOptions::gameFile, nullptr},
    {"-exit", nullptr, &RunOptions::exitGame, nullptr},
    {"-dir", nullptr, &RunOptions::dirValue, nullptr},
    {"-wzdebugpath", nullptr, &RunOptions::debugPathValue, nullptr},
    {"-record", &RunOptions::recordInput, &RunOptions::inputFile, nullptr},
    {"-steam", &RunOptions::steam, nullptr, nullptr},
    {"-software", &RunOptions::software, nullptr, nullptr},
    {"-intel", &RunOptions::intel, nullptr, nullptr},
    {"-audiodebug", nullptr, nullptr, ApplyAudioDebug},
    {"-networkdebug", &RunOptions::networkDebug, nullptr, nullptr},
    {"-vanillaGFX", &RunOptions::vanillaGraphics, nullptr, nullptr},
    {"-playback", &RunOptions::playbackInput, &RunOptions::inputFile, nullptr},
    {"-output", nullptr, &RunOptions::outputFile, nullptr},
    {"-debugoutput", nullptr, &RunOptions::debugOutputFile, nullptr},
    {"-headless", nullptr, nullptr, ApplyHeadless},
    {"-profiledump", nullptr, nullptr, ApplyProfileDump},
    {"-sleepmargin", nullptr, nullptr, ApplySleepMargin},
    {"-multivb", nullptr, nullptr, ApplySeveralVertexBuffers},
    {"-novb", nullptr, nullptr, ApplyNoVertexBuffer},
    {"-compresstextures", &RunOptions::compressTextures, nullptr, nullptr},
    {"-manualvsync", nullptr, nullptr, ApplyManualVSync},
    {"-nodirectinput", &RunOptions::noDirectInput, nullptr, nullptr},
    {"-runTest", &RunOptions::runTest, nullptr, nullptr},
    {"-nosteamrestart", &RunOptions::noSteamRestart, nullptr, nullptr},
    {"-wallpaper", &RunOptions::wallpaper, nullptr, nullptr},
};

// Every token of a line, the empty ones ("") included.
std::vector<std::string> TokensOf(const char* line)
{
    std::vector<std::string> tokens;
    int position = 0;
    while (line != nullptr && line[position] != 0) {
        while (IsBlank(line[position]))
            ++position;
        if (line[position] == 0)
            break;
        position = CommandLine_NextToken(position, line);
        tokens.emplace_back(s_token);
    }
    return tokens;
}

void ResetForParse(RunOptions& options)
{
    options.interpreterPath = true;
    options.debugFlags = 0;
    options.debug = false;
    options.extensionCallsOff = false;
    options.recordInput = false;
    options.playbackInput = false;
    options.noAudio = false;
    options.inAWindow = false;
}

}  // namespace

int CommandLine_NextToken(int position, const char* line)
{
    s_token[0] = 0;
    if (line == nullptr || line[position] == 0)
        return position;
    while (IsBlank(line[position]))
        ++position;
    if (line[position] == 0)
        return position;
    int length = 0;
    bool quoted = false;
    for (char c = line[position]; c != 0 && (quoted || !IsBlank(c)); c = line[++position]) {
        if (c == '"')
            quoted = !quoted;
        else if (length < COMMAND_LINE_TOKEN_SIZE - 1)
            s_token[length++] = c;
    }
    s_token[length] = 0;
    return position;
}

const char* CommandLine_Token() { return s_token; }

void CommandLine_ParseArguments(const std::vector<std::string>& arguments)
{
    RunOptions& options = Options_State();
    ResetForParse(options);
    const size_t listed = std::min(arguments.size(), size_t{COMMAND_LINE_MAX_PARAMETERS});
    s_parameters.assign(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(listed));
    // Token 0 is the program's own path, never an option.
    Cursor cursor{arguments, 1};
    while (cursor.next < arguments.size()) {
        const std::string& token = cursor.Next();
        for (const CommandLineOption& option : OPTIONS) {
            if (token != option.name)
                continue;
            if (option.flag != nullptr)
                options.*option.flag = true;
            if (option.text != nullptr)
                options.*option.text = cursor.Next();
            if (option.apply != nullptr)
                option.apply(options, cursor);
            break;
        }
    }
}

void CommandLine_Parse(const char* line) { CommandLine_ParseArguments(TokensOf(line)); }

int CommandLine_ParameterCount() { return static_cast<int>(s_parameters.size()); }

const char* CommandLine_Parameter(int index)
{
    if (index < 0 || index >= CommandLine_ParameterCount())
        return nullptr;
    return s_parameters[static_cast<size_t>(index)].c_str();
}
