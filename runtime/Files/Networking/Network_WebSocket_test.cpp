// WebSocket connections: the runtime's client against its own server, and, for interoperability,
// against a server of Python's websockets package (ws, and wss with certificates this test makes
// with openssl), and a Python client against the runtime's server.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Files/Networking/Network_Fixture_test.h"

// Drives WebSocket sockets through the runtime's network calls and checks the events, return
// values and debug output they leave. Suite setup makes two certificates and then starts one
// Python process with three echo servers, whose ports arrive over a pipe and are shared by the
// tests through static fields. Client tests connect raw to those ports, while server tests create
// a runtime server on a free port and reach it with a runtime socket, a spawned Python client or
// hand-written HTTP over TCP. Certificates must exist before the servers start, and the servers
// end when their standard input is closed.
extern char** environ;

namespace {

using namespace builtin_calls;
namespace fs = std::filesystem;

// A full path, because posix_spawn does not search PATH.
constexpr const char* PYTHON = "/usr/bin/python3";

// The first argument picks the role: "servers" takes the certificate folder, anything else takes a
// URL to connect to. Text arrives as str and binary as bytes, and each is echoed in its own kind,
// so a "close" sent as binary would be echoed instead of closing. Standard input is read on an
// executor thread so that the event loop keeps serving while the read blocks.
constexpr const char* PEERS = R"PY(
import asyncio, ssl, sys, websockets

async def echo(ws, path=None):
    async for message in ws:
        if message == "close":
            await ws.close(code=4000, reason="asked")
            return
        await ws.send(message)

def tls(folder, name):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(folder + "/" + name + ".pem", folder + "/" + name + ".key")
    return context

async def servers(folder):
    plain = await websockets.serve(echo, "127.0.0.1", 0)
    trusted = await websockets.serve(echo, "127.0.0.1", 0, ssl=tls(folder, "trusted"))
    untrusted = await websockets.serve(echo, "127.0.0.1", 0, ssl=tls(folder, "untrusted"))
    ports = [s.sockets[0].getsockname()[1] for s in (plain, trusted, untrusted)]
    print(*ports, flush=True)
    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)

async def client(url):
    async with websockets.connect(url) as ws:
        await ws.send("hi there")
        await ws.send(b"\x00\x01bin")
        print("got", await ws.recv(), flush=True)
        await ws.close(code=4001, reason="done")

if sys.argv[1] == "servers":
    asyncio.run(asyncio.wait_for(servers(sys.argv[2]), 120))
else:
    asyncio.run(asyncio.wait_for(client(sys.argv[2]), 60))
)PY";

// Runs python3 with the script and arguments; its standard output comes through `output`, its
// standard input is `input` (closing it ends the servers).
pid_t StartPython(const std::vector<std::string>& arguments, int* output, int* input)
{
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads its standard input from `in` and writes its standard output to `out`; the
    // parent keeps the opposite ends.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // If the child kept this write end, its own copy would hold the pipe open and it would never
    // see the end of its standard input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {PYTHON, "-c", PEERS};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers borrow the strings in `all`, which must therefore be complete before this
    // loop and outlive the spawn. The list ends with a null pointer, as argv requires.
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, PYTHON, &actions, nullptr, argv.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so reading `output` reaches its end once the child has
    // exited.
    close(in[0]);
    close(out[1]);
    *output = out[0];
    *input = in[1];
    return child;
}

// The certificates, made once per process: the client's TLS settings, read once, name their file.
struct Certificates {
    Certificates()
    {
        // A writable array, since mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vornalt-websocket-XXXXXX";
        // An early return leaves `folder` empty and `made` true, which is why the suite setup
        // tests both.
        if (mkdtemp(pattern) == nullptr)
            return;
        folder = pattern;
        for (const char* name : {"trusted", "untrusted"}) {
            const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
                                        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "
                + (folder / (std::string(name) + ".key")).string() + " -out "
                + (folder / (std::string(name) + ".pem")).string() + " 2> /dev/null";
            // Once one command fails, the && skips the remaining ones and `made` stays false.
            made = made && std::system(command.c_str()) == 0;
        }
        // The client trusts the one certificate alone, as it would trust the system's store.
        setenv("SSL_CERT_FILE", (folder / "trusted.pem").c_str(), 1);
    }
    ~Certificates() { fs::remove_all(folder); }

    fs::path folder;
    bool made = true;
};

class NetworkWebSocketTest : public NetworkTest {
protected:
    static void SetUpTestSuite()
    {
        // Built at the first setup and kept until the process exits, so the folder outlasts the
        // servers that load from it.
        static Certificates certificates;
        ASSERT_TRUE(certificates.made && !certificates.folder.empty());
        int output = -1;
        s_servers = StartPython({"servers", certificates.folder.string()}, &output, &s_serversInput);
        ASSERT_GT(s_servers, 0);
        FILE* line = fdopen(output, "r");
        // Blocks until the script prints its ports, which it does after all three servers are
        // listening, so this also serves as the ready signal. The order matches the script's:
        // plain, trusted, untrusted.
        ASSERT_EQ(std::fscanf(line, "%d %d %d", &s_plainPort, &s_trustedPort, &s_untrustedPort), 3);
        std::fclose(line);
    }

    static void TearDownTestSuite()
    {
        // Closing the pipe must come before the wait: it ends the script's read of standard input,
        // and with it the process being waited for.
        close(s_serversInput);
        waitpid(s_servers, nullptr, 0);
    }

    // In these tests, options 2 sends a text message and 1 a binary one, the same numbers that
    // events report as "message_type"; plain TCP sockets pass 0.
    static int SendRaw(int socket, const std::string& bytes, int options)
    {
        return Number(Call(F_NetworkSendRaw,
            {RValue(double(socket)), RValue(double(BufferOf(bytes))), RValue(double(bytes.size())), RValue(double(options))}));
    }

    // A client of the Python servers: raw (they speak no runtime handshake).
    int PythonClient(int kind, const std::string& url)
    {
        // The port argument is 0 because the URL carries the port.
        const int socket = CreateSocket(kind);
        EXPECT_EQ(Connect(F_NetworkConnectRaw, socket, url, 0), 0) << url;
        return socket;
    }

    // The expected event counts are running totals for the socket, so it must be freshly
    // connected. A failed ASSERT leaves this method only, and the calling test goes on.
    void ExchangesTextAndBinary(int socket)
    {
        EXPECT_EQ(SendRaw(socket, "hello", 2), 5);
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, socket));
        // The explicit length keeps the leading zero byte, which would otherwise end the string at
        // once.
        EXPECT_EQ(SendRaw(socket, std::string("\x00\xff", 2), 1), 2);
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, socket));
        // A packet send counts and delivers the payload alone: "framed" gives 6 and comes back
        // unchanged, as a binary message.
        EXPECT_EQ(Send(F_NetworkSendPacket, socket, "framed"), 6);
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 3, socket));
        const std::vector<NetworkTestEvent> echoed = EventsOf(NETWORK_EVENT_DATA, socket);
        EXPECT_EQ(echoed[0].bytes, "hello");
        EXPECT_EQ(echoed[0]["message_type"], "2");
        EXPECT_EQ(echoed[1].bytes, std::string("\x00\xff", 2));
        EXPECT_EQ(echoed[1]["message_type"], "1");
        EXPECT_EQ(echoed[2].bytes, "framed");
        EXPECT_EQ(echoed[2]["message_type"], "1");
    }

    static inline pid_t s_servers = -1;
    static inline int s_serversInput = -1;
    static inline int s_plainPort = 0;
    static inline int s_trustedPort = 0;
    static inline int s_untrustedPort = 0;
};

TEST_F(NetworkWebSocketTest, TheClientExchangesTextAndBinaryWithAPythonServer)
{
    const int socket = PythonClient(SOCKET_WEBSOCKET, "ws://127.0.0.1:" + std::to_string(s_plainPort) + "/echo");
    ExchangesTextAndBinary(socket);
    // The server closes with its code: the connection is lost and sends fail from then on.
    SendRaw(socket, "close", 2);
    // The late send has to wait for this line, since until the close is noticed the socket still
    // counts as open.
    ASSERT_TRUE(PumpUntil([&] { return DebugHas("Socket(" + std::to_string(socket) + ") - Lost connection to 127.0.0.1\n"); }));
    EXPECT_EQ(SendRaw(socket, "late", 2), -1);
    EXPECT_TRUE(DebugHas("Attempted to send packet on closed WebSocket\n"));
}

TEST_F(NetworkWebSocketTest, SecureConnectionsVerifyTheServersCertificate)
{
    // With no scheme in the address, the socket's kind decides that the connection is secure.
    const int socket = PythonClient(SOCKET_SECURE_WEBSOCKET, "localhost:" + std::to_string(s_trustedPort));
    ExchangesTextAndBinary(socket);

    // The wss scheme brings in TLS even on a socket of the plain kind. The certificate's names fit
    // the address, so the refusal comes from its missing trust.
    const int refused = CreateSocket(SOCKET_WEBSOCKET);
    EXPECT_EQ(Connect(F_NetworkConnectRaw, refused, "wss://127.0.0.1:" + std::to_string(s_untrustedPort), 0), -1);
    EXPECT_TRUE(DebugHas("certificate"));
    // A wss socket given a ws address is made secure.
    const int upgraded = CreateSocket(SOCKET_SECURE_WEBSOCKET);
    // The port speaks TLS only, so a result of 0 shows that the connection really was upgraded.
    EXPECT_EQ(Connect(F_NetworkConnectRaw, upgraded, "ws://127.0.0.1:" + std::to_string(s_trustedPort), 0), 0);
    EXPECT_TRUE(DebugHas("is insecure - upgrading to wss://"));
}

TEST_F(NetworkWebSocketTest, FailedConnectsReportAsTheirKindSays)
{
    const int socket = CreateSocket(SOCKET_WEBSOCKET);
    EXPECT_EQ(Connect(F_NetworkConnectRaw, socket, "http://127.0.0.1/", 0), -1);
    EXPECT_TRUE(DebugHas("Unable to parse WebSocket URL 'http://127.0.0.1/'\n"));
    const SilentPort silent;
    // The asynchronous call returns the socket's number at once, and the failure comes later as an
    // event, unlike the blocking call above, which returns -1 itself.
    EXPECT_EQ(
        Connect(F_NetworkConnectRawAsync, socket, "ws://127.0.0.1:" + std::to_string(silent.Number()), 0), socket);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT_RESULT, 1, socket));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_CONNECT_RESULT, socket)[0]["succeeded"], "0");
}

TEST_F(NetworkWebSocketTest, TheRuntimesClientAndServerConnectWithTheHandshake)
{
    // Port 0 lets the system choose a free port, which ServerPort reads back.
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 4);
    const int client = CreateSocket(SOCKET_WEBSOCKET);
    ASSERT_EQ(Connect(F_NetworkConnect, client, "ws://127.0.0.1:" + std::to_string(ServerPort(server)) + "/", 0), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    // Connect and disconnect events are filed under the server's socket, but data events under the
    // accepted connection's own number, taken from here.
    const int connection = EventsOf(NETWORK_EVENT_CONNECT, server)[0].Number("socket");
    EXPECT_EQ(Send(F_NetworkSendPacket, client, "up"), 2);
    EXPECT_EQ(SendRaw(client, "text", 2), 4);
    // 70000 bytes exceed 65535, the most a 16-bit WebSocket length can hold, so the frame needs
    // the 64-bit form; the client must still report the message as one event.
    EXPECT_EQ(Send(F_NetworkSendPacket, connection, std::string(70000, 'd')), 70000);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, connection));
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, client));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[0].bytes, "up");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[0]["message_type"], "1");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[1].bytes, "text");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[1]["message_type"], "2");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, client)[0].bytes, std::string(70000, 'd'));
    // Destroying the client closes its connection: the server sees it go.
    Call(F_NetworkDestroy, {RValue(double(client))});
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
}

TEST_F(NetworkWebSocketTest, APythonClientTalksToTheRuntimesServer)
{
    // With the last argument true, the connect event follows the HTTP upgrade alone, which is all
    // the Python client offers.
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 4, true);
    int output = -1;
    int input = -1;
    const pid_t python = StartPython({"client", "ws://127.0.0.1:" + std::to_string(ServerPort(server)) + "/"}, &output, &input);
    ASSERT_GT(python, 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    const int connection = EventsOf(NETWORK_EVENT_CONNECT, server)[0].Number("socket");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, connection));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[0].bytes, "hi there");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[0]["message_type"], "2");
    // The literal is split because "\x01b" would be read as one longer hex escape. The length 5
    // counts the two leading bytes and "bin".
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[1].bytes, std::string("\x00\x01" "bin", 5));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connection)[1]["message_type"], "1");
    EXPECT_EQ(SendRaw(connection, "reply", 2), 5);
    // The client closes with its code; the server answers the close and sees the connection end.
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_TRUE(DebugHas("Connection closed, error code 4001.\n"));
    close(input);
    int status = 0;
    // Waiting before reading cannot stall, because the one short line fits in the pipe's buffer
    // and stays readable after the child exits.
    waitpid(python, &status, 0);
    FILE* said = fdopen(output, "r");
    char line[64] = "";
    ASSERT_NE(std::fgets(line, sizeof line, said), nullptr);
    std::fclose(said);
    EXPECT_STREQ(line, "got reply\n");
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(NetworkWebSocketTest, AnUpgradeRequestInTwoPiecesIsAnsweredOnceWhole)
{
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 4, true);
    // A plain TCP socket lets the test write the HTTP request byte for byte and see the raw
    // answer.
    const int client = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, client, "127.0.0.1", ServerPort(server)), 0);
    SendRaw(client, "GET / HTTP/1.1\r\nUpgrade: websocket\r\n", 0);
    // These updates let the server take in the first piece by itself; sent back to back, the two
    // could be read as one. Without the blank line that ends the headers, no connect event may
    // appear yet.
    for (int i = 0; i < 10; ++i)
        Network_Update();
    Async_ProcessRequests([](int) {});
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_CONNECT).empty());
    SendRaw(client, "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n", 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, client));
    // The accept value is derived from the request's key by the rule in RFC 6455, so it is
    // constant for this key. The search allows for the other headers in the answer.
    EXPECT_NE(EventsOf(NETWORK_EVENT_DATA, client)[0].bytes.find("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo="),
        std::string::npos);
}

TEST_F(NetworkWebSocketTest, ABadUpgradeRequestDropsTheConnectionWithoutAnEvent)
{
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 4);
    const int client = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, client, "127.0.0.1", ServerPort(server)), 0);
    // The Upgrade value is compared with its letter case: "WebSocket" is refused here, while
    // "websocket" passes in the test above.
    SendRaw(client, "GET / HTTP/1.1\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: x\r\n\r\n", 0);
    ASSERT_TRUE(PumpUntil([&] { return DebugHas("WS handshake failed ('Upgrade' is not 'websocket')"); }));
    // The refused connection must not keep a client place on the server.
    EXPECT_EQ(SocketTable_Slot(server)->server->clientCount, 0);
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_CONNECT).empty());
}

}  // namespace
