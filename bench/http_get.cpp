// 100 sequential 1 MB GETs from a local server through the request list, against the same 100 by
// the curl program (one process for all of them). The goal: within 1.5x of curl.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Files/DS/DS_Tables.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"

extern char** environ;

namespace {

constexpr int GET_COUNT = 100;

// A python3 http.server on 127.0.0.1 answering every GET with 1 MB; it stops when its input closes.
constexpr const char* SERVER = R"PY(
import http.server, sys, threading
BODY = b"x" * (1 << 20)
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(BODY)))
        self.end_headers()
        self.wfile.write(BODY)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
t = threading.Timer(600, server.shutdown)
t.daemon = True
t.start()
server.serve_forever()
)PY";

struct Server {
    pid_t pid = -1;
    int input = -1;
    int port = 0;

    Server()
    {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>("-c"), const_cast<char*>(SERVER), nullptr};
        posix_spawnp(&pid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input = in[1];
        FILE* line = fdopen(out[0], "r");
        if (line && std::fscanf(line, "%d", &port) != 1)
            port = 0;
        if (line)
            std::fclose(line);
    }
    ~Server()
    {
        close(input);
        waitpid(pid, nullptr, 0);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};

Server& TheServer()
{
    static Server server;
    return server;
}

void BM_HttpGetSequential(benchmark::State& state)
{
    DS_InitLock();
    const std::string url = TheServer().Url();
    for (auto _ : state) {
        for (int i = 0; i < GET_COUNT; ++i) {
            static bool done;
            done = false;
            LoadSave_HttpGet(
                url.c_str(),
                [](HTTP_REQ_CONTEXT* context, void* user, int* map) {
                    done = true;
                    return Http_CompleteText(context, user, map);
                },
                nullptr, nullptr);
            while (!done) {
                Async_ProcessRequests([](int) {});
                // Passes 100 us apart, far closer than frames: a hot spin's passes (each raising a
                // progress event with its map under the containers' lock) would compete with the
                // transfer thread for the lock it needs for the response headers.
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }
}
BENCHMARK(BM_HttpGetSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlProgramSequential(benchmark::State& state)
{
    const std::string url = TheServer().Url();
    std::string command = "curl -s";
    for (int i = 0; i < GET_COUNT; ++i)
        command += " " + url;
    command += " >/dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_CurlProgramSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
