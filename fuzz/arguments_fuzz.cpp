// The program's arguments over any bytes: the input split at its NUL bytes into arguments, as the
// program receives them, then parsed. Each argument must come back as one whole parameter, and an
// "-exit" game must reach the next pass as one whole game path, whatever quotes and blanks it holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Option/CommandLine.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"

namespace {

std::vector<std::string> Arguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Options_Reset();
    g_Runner = RunnerState{};
    g_Runner.arguments = Arguments(data, size);
    CommandLine_ParseArguments(g_Runner.arguments);
    const size_t listed = std::min(g_Runner.arguments.size(), size_t{COMMAND_LINE_MAX_PARAMETERS});
    Require(CommandLine_ParameterCount() == static_cast<int>(listed));
    for (size_t i = 0; i < listed; ++i)
        Require(g_Runner.arguments[i] == CommandLine_Parameter(static_cast<int>(i)));

    const std::string exitGame = Options_State().exitGame;
    const std::string program = g_Runner.arguments.front();
    Runner_BuildRestartCommandLine();
    Require(g_Runner.restart == !exitGame.empty());
    Require(g_Runner.arguments.front() == program);
    if (g_Runner.restart) {
        CommandLine_ParseArguments(g_Runner.arguments);
        Require(Options_State().gameFile == exitGame);
    }
    return 0;
}
