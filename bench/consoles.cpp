// Console speed: 100,000 show_debug_message lines without a log file against fputs of the same texts
// (the goal: within 1.5 times). Standard output goes to /dev/null meanwhile. The console flushes
// standard output after every message, so the fair measure is fputs with a flush per line; plain
// buffered fputs is measured beside it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/Value/String.h"

namespace {

constexpr int LINES = 100'000;

// The texts of a log, as the editor writes them: a frame count and a short message.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < LINES; ++i)
        texts.push_back("[" + std::to_string(i) + "] tile " + std::to_string(i % 256) + " painted");
    return texts;
}

// Standard output goes to /dev/null while it lives.
class QuietStandardOutput {
public:
    QuietStandardOutput() : m_saved(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~QuietStandardOutput()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    int m_saved;
};

void BM_ShowDebugMessage(benchmark::State& state)
{
    Console_Settings() = ConsoleSettings{};
    Console_Settings().foldLineEnds = state.range(0) != 0;
    std::vector<RValue> values;
    for (const std::string& text : Texts()) {
        RValue value;
        RValue::InitString(&value, text.c_str());
        values.push_back(value);
    }
    QuietStandardOutput quiet;
    for (auto _ : state) {
        for (RValue& value : values) {
            RValue result;
            F_Debug_ShowMessage(result, nullptr, nullptr, 1, &value);
        }
    }
    state.SetItemsProcessed(state.iterations() * LINES);
    Console_Settings() = ConsoleSettings{};
}
// 0: line ends as they are; 1: folded, as for current-generation game data.
BENCHMARK(BM_ShowDebugMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FputsEachLine(benchmark::State& state)
{
    const bool flushEachLine = state.range(0) != 0;
    std::vector<std::string> lines;
    for (const std::string& text : Texts())
        lines.push_back(text + "\n");
    QuietStandardOutput quiet;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            std::fputs(line.c_str(), stdout);
            if (flushEachLine)
                std::fflush(stdout);
        }
    }
    state.SetItemsProcessed(state.iterations() * LINES);
}
// 0: buffered; 1: flushed after every line, as the console does.
BENCHMARK(BM_FputsEachLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
