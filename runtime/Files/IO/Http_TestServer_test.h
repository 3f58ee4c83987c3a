#pragma once
// Test fixture for HTTP requests: a python3 http.server of the test's own on 127.0.0.1 (never any
// other address), the asynchronous pass run until the events a test waits for have come, and each
// event-62 map copied while it exists.
//
// The server stops when the fixture closes its standard input, and after 120 seconds whatever
// happens. Given a certificate and its key (StartServer) it speaks https. Its paths:
//   GET  /text        "hello" with the header X-Test: yes
//   GET  /empty       200 with no body
//   GET  /slow?ms=N   "slow" after N milliseconds
//   GET  /bytes?n=N   N bytes of 'x'
//   GET  /cut         announces 2000000000 bytes, sends 1000 and closes
//   GET  /trickle     announces 1000 bytes and sends one every half second
//   GET  /steady      announces 100000 bytes and sends 100 every tenth of a second
//   GET  /cookie      sets the cookie "flavour=oat"
//   POST /echo        the body as received (Content-Length bytes); X-Body-Length its length,
//                     X-Seen-Cookie the Cookie header it got

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Value/Value.h"

extern char** environ;

constexpr const char* HTTP_TEST_SERVER = R"PY(
import http.server, ssl, sys, threading, time, urllib.parse

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, body, headers=()):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        for key, value in headers:
            self.send_header(key, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/text":
            self.reply(b"hello", [("X-Test", "yes")])
        elif url.path == "/empty":
            self.reply(b"")
        elif url.path == "/slow":
            time.sleep(int(query["ms"][0]) / 1000.0)
            self.reply(b"slow")
        elif url.path == "/bytes":
            self.reply(b"x" * int(query["n"][0]))
        elif url.path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "2000000000")
            self.end_headers()
            self.wfile.write(b"c" * 1000)
            self.close_connection = True
        elif url.path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(1000):
                self.wfile.write(b"t")
                self.wfile.flush()
                time.sleep(0.5)
        elif url.path == "/steady":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            for _ in range(1000):
                self.wfile.write(b"s" * 100)
                self.wfile.flush()
                time.sleep(0.1)
        elif url.path == "/cookie":
            self.reply(b"set", [("Set-Cookie", "flavour=oat; Path=/")])
        else:
            self.send_error(404)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.reply(body, [("X-Body-Length", str(length)), ("X-Seen-Cookie", self.headers.get("Cookie", ""))])

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) == 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)

def stop_when_asked():
    sys.stdin.read()
    server.shutdown()

threading.Thread(target=stop_when_asked, daemon=True).start()
deadline = threading.Timer(120, server.shutdown)
deadline.daemon = True
deadline.start()
server.serve_forever()
)PY";

// One asynchronous event as the scripts saw it: the map's entries and those of its headers map,
// numbers written as "%g".
struct HttpTestEvent {
    int subtype;
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> headers;
    int headersMap = -1;

    const std::string& operator[](const char* key) const
    {
        static const std::string missing = "<missing>";
        const auto found = fields.find(key);
        return found == fields.end() ? missing : found->second;
    }
};

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartServer({}); }

    // Starts the server; given a certificate file and its key file, it speaks https.
    static void StartServer(const std::vector<std::string>& arguments)
    {
        s_scheme = arguments.empty() ? "http" : "https";
        int input[2];
        int output[2];
        ASSERT_EQ(pipe(input), 0);
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> all = {"python3", "-c", HTTP_TEST_SERVER};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&s_server, "python3", &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        s_serverInput = input[1];
        FILE* portLine = fdopen(output[0], "r");
        ASSERT_NE(portLine, nullptr);
        ASSERT_EQ(std::fscanf(portLine, "%d", &s_port), 1);
        std::fclose(portLine);
    }

    static void TearDownTestSuite()
    {
        close(s_serverInput);
        waitpid(s_server, nullptr, 0);
    }

    void SetUp() override
    {
        DS_InitLock();
        Events().clear();
    }

    static std::string Url(const std::string& path)
    {
        return s_scheme + "://127.0.0.1:" + std::to_string(s_port) + path;
    }

    static std::vector<HttpTestEvent>& Events()
    {
        static std::vector<HttpTestEvent> events;
        return events;
    }

    static void Record(int subtype)
    {
        HttpTestEvent event{subtype, Copy(Async_CurrentMapIds.asyncLoad), {}};
        const auto headers = event.fields.find("response_headers");
        if (headers != event.fields.end()) {
            event.headersMap = std::stoi(headers->second);
            event.headers = Copy(event.headersMap);
        }
        Events().push_back(event);
    }

    // Runs the asynchronous pass until the request of the id has completed (its event with a status
    // other than the progress events' 1), for 30 seconds at most.
    static HttpTestEvent RunUntilDone(int id)
    {
        const HttpTestEvent* done = nullptr;
        RunUntil([&] {
            for (const HttpTestEvent& event : Events()) {
                if (event["id"] == std::to_string(id) && event["status"] != "1")
                    done = &event;
            }
            return done != nullptr;
        });
        return done ? *done : HttpTestEvent{-1, {}, {}};
    }

    static void RunUntil(const std::function<bool()>& reached)
    {
        // Ends a wait that would never end; a loaded machine meets it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!reached() && std::chrono::steady_clock::now() < deadline) {
            Async_ProcessRequests(Record);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    static std::map<std::string, std::string> Copy(int map)
    {
        std::map<std::string, std::string> entries;
        const CDS_Map* container = DsMap_Get(map);
        if (!container)
            return entries;
        for (const DsMapNode* node = container->FindFirst(); node; node = container->Next(node)) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", node->value.val);
            entries[RValue::GetText(&node->key)]
                = node->value.Kind() == VALUE_STRING ? RValue::GetText(&node->value) : number;
        }
        return entries;
    }

    static inline pid_t s_server = -1;
    static inline int s_serverInput = -1;
    static inline int s_port = 0;
    static inline std::string s_scheme = "http";
};
