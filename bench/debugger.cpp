// Bytecode under the debugger link and the profiler: a loop of 1,000,000 built-in calls without the
// link, with an IDE connected and no breakpoint set (goal: within 1.05x), and with profiling on
// (goal: within 2.2x: every call is timed, and its three clock readings take about as long as the
// empty built-in itself; measured 1.97x). Profiling that is off is the first figure: one flag test
// per call.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Code/Function_Registry.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Profiler/Profiler.h"
#include "Files/VM/VM_Exec.h"

namespace {

constexpr double CALLS = 1'000'000;

void Nothing(RValue&, CInstance*, CInstance*, int, RValue*) { }

// i = 0; while (i < n) { bench_nothing(); i = i + 1 } return i
std::vector<uint32_t> CallLoop(int function)
{
    std::vector<uint32_t> words;
    const auto pushD = [&](double value) {
        uint32_t halves[2];
        std::memcpy(halves, &value, 8);
        words.insert(words.end(), {0xC0000000u, halves[0], halves[1]});
    };
    const auto local = [](int id) { return static_cast<uint32_t>(id) | 0xA0000000u; };
    pushD(0);
    words.insert(words.end(), {0x07500000u, 0xC555FFF9u, local(0)});
    const auto test = static_cast<int32_t>(words.size());
    words.insert(words.end(), {0xC1050000u | 0xFFF9, local(0)});
    pushD(CALLS);
    words.push_back(0x15500100u);
    const size_t exit = words.size();
    words.push_back(0);
    words.insert(words.end(), {0xD9020000u, static_cast<uint32_t>(function), 0x9E050000u});
    words.insert(words.end(), {0xC1050000u | 0xFFF9, local(0)});
    pushD(1);
    words.insert(words.end(), {0x0C500000u, 0xC555FFF9u, local(0)});
    const auto back = static_cast<int32_t>(words.size());
    words.push_back(0xB6000000u | (static_cast<uint32_t>(test - back) & 0x7FFFFF));
    words[exit] = 0xB8000000u | (static_cast<uint32_t>(static_cast<int32_t>(words.size()) - static_cast<int32_t>(exit)) & 0x7FFFFF);
    words.insert(words.end(), {0xC1050000u | 0xFFF9, local(0), 0x9C050000u});
    return words;
}

void RunLoop(benchmark::State& state)
{
    if (Function_FindBuiltin("bench_nothing") < 0)
        Function_Add("bench_nothing", Nothing, 0, 0);
    const std::vector<uint32_t> words = CallLoop(Function_FindBuiltin("bench_nothing"));
    VMBuffer buffer(reinterpret_cast<const uint8_t*>(words.data()), static_cast<int32_t>(words.size() * 4), 4, 0, false);
    for (auto _ : state) {
        RValue result;
        VM_ExecBuffer(&buffer, "bench", nullptr, nullptr, &result, 0, nullptr);
        benchmark::DoNotOptimize(result.val);
    }
}

void BM_CallsWithoutTheLink(benchmark::State& state) { RunLoop(state); }
BENCHMARK(BM_CallsWithoutTheLink)->Unit(benchmark::kMillisecond);

// An IDE logged in on loopback, as the link's tests do it.
int ConnectIde(int port)
{
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return handle;
    uint8_t greeting[HANDSHAKE_GREETING_SIZE];
    size_t got = 0;
    while (got < sizeof greeting) {
        Debug_Poll();
        const ssize_t read = recv(handle, greeting + got, sizeof greeting - got, MSG_DONTWAIT);
        got += read > 0 ? static_cast<size_t>(read) : 0;
    }
    const uint32_t login[4] = {HANDSHAKE_CLIENT_WORD_1, HANDSHAKE_CLIENT_WORD_2, 16, 0};
    send(handle, login, sizeof login, MSG_NOSIGNAL);
    while (!Debug_IsConnected())
        Debug_Poll();
    return handle;
}

void BM_CallsWithTheLinkConnected(benchmark::State& state)
{
    DS_InitLock();
    const int ide = ConnectIde(Debug_StartServer(0));
    RunLoop(state);
    Debug_Reset();
    close(ide);
}
BENCHMARK(BM_CallsWithTheLinkConnected)->Unit(benchmark::kMillisecond);

void BM_CallsProfiled(benchmark::State& state)
{
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    RunLoop(state);
    Profiler_EndFrame();
    Profiler_Free();
}
BENCHMARK(BM_CallsProfiled)->Unit(benchmark::kMillisecond);

}  // namespace
