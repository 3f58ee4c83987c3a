// The network built-ins' registration, their argument errors and their results without a peer.

#include <gtest/gtest.h>

#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Networking/Network_Fixture_test.h"

namespace {

using namespace builtin_calls;

class NetworkBuiltinsTest : public NetworkTest { };

TEST_F(NetworkBuiltinsTest, EveryBuiltinIsRegisteredWithItsCount)
{
    Function_FreeAll();
    Network_RegisterBuiltins();
    struct Expected {
        const char* name;
        int count;
        BuiltinFunction function;
    };
#define NETWORK_EXPECTED(name, count, function) {name, count, function},
    const Expected expected[] = {NETWORK_BUILTINS(NETWORK_EXPECTED)};
#undef NETWORK_EXPECTED
    EXPECT_EQ(std::size(expected), 17u);
    EXPECT_EQ(Function_Count(), 17);
    for (const Expected& entry : expected) {
        const RegisteredBuiltin registered = Function_Registered(entry.name);
        ASSERT_GE(registered.index, 0) << entry.name;
        EXPECT_EQ(registered.argumentCount, entry.count) << entry.name;
        EXPECT_EQ(registered.function, entry.function) << entry.name;
    }
    Function_FreeAll();
}

TEST_F(NetworkBuiltinsTest, ScriptMistakesRaiseTheirErrors)
{
    const int server = CreateServer(SOCKET_TCP, 0, 2);
    const int tcp = CreateSocket(SOCKET_TCP);
    struct Case {
        BuiltinFunction function;
        std::vector<RValue> arguments;
        const char* error;
        double result;
    };
    const Case cases[] = {
        {F_NetworkCreateServer, {RValue(0.0), RValue(0.0), RValue(1015.0)},
            "Maximum number of clients for server must be less than 1014 on this platform", -1},
        {F_NetworkCreateServer, {RValue(0.0), RValue(0.0), RValue(0.0)},
            "Maximum number of clients for server cannot be less than 1", -1},
        {F_NetworkCreateServer, {RValue(2.0), RValue(0.0), RValue(4.0)}, "Error: Bluetooth not yet implemented", -1},
        {F_NetworkCreateServer, {RValue(7.0), RValue(0.0), RValue(4.0)}, "Error: WSS not yet implemented", -1},
        {F_NetworkCreateSocket, {RValue(2.0)}, "Error: Bluetooth not yet implemented", -1},
        {F_NetworkSetConfig, {RValue(9.0), RValue(0.0)}, "network_set_config : unknown parameter", -1},
        {F_NetworkSetConfig, {RValue(2.0), RValue(double(server))},
            "unable to enable reliable UDP on a server it must be a socket", 0},
        {F_NetworkSetConfig, {RValue(5.0), RValue(double(server)), Text("chat")},
            "unable to set WS Protocol on a server it must be a socket", 0},
        {F_NetworkConnect, {RValue(-1.0), Text("127.0.0.1"), RValue(80.0)}, "Illegal socket index", 0},
        {F_NetworkConnect, {RValue(double(server)), Text("127.0.0.1"), RValue(80.0)}, "Illegal socket index", 0},
        {F_NetworkConnect, {RValue(double(tcp)), Text("127.0.0.1")}, "Illegal argument count", 0},
        {F_NetworkSendBroadcast, {RValue(double(tcp)), RValue(9.0), RValue(99999.0), RValue(1.0)}, "Illegal Buffer ID", -1},
    };
    for (const Case& entry : cases) {
        Reports().clear();
        const RValue result = Call(entry.function, entry.arguments);
        ASSERT_EQ(Reports().size(), 1u) << entry.error;
        EXPECT_EQ(Reports()[0], entry.error);
        EXPECT_EQ(RealOf(result), entry.result) << entry.error;
    }
    EXPECT_TRUE(Call(F_NetworkCreateServer, {RValue(0.0), RValue(0.0), RValue(1014.0)}).val >= 0);
}

TEST_F(NetworkBuiltinsTest, SendRawWithBothOptionsRaisesBothErrorsAndStillSends)
{
    const int server = CreateServer(SOCKET_TCP, 0, 2, true);
    const int tcp = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, tcp, "127.0.0.1", ServerPort(server)), 0);
    const RValue sent = Call(F_NetworkSendRaw, {RValue(double(tcp)), RValue(double(BufferOf("abc"))), RValue(3.0), RValue(3.0)});
    EXPECT_EQ(RealOf(sent), 3.0);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[0], "network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
    EXPECT_EQ(Reports()[1], "network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
}

TEST_F(NetworkBuiltinsTest, ResultsWithoutAPeer)
{
    EXPECT_EQ(TextOf(Call(F_NetworkResolve, {Text("localhost")})), "127.0.0.1");
    EXPECT_EQ(TextOf(Call(F_NetworkResolve, {Text("10.1.2.3")})), "10.1.2.3");
    EXPECT_EQ(TextOf(Call(F_NetworkResolve, {Text("no-such-host.invalid")})), "");
    Call(F_NetworkDestroy, {RValue(2000.0)});
    EXPECT_EQ(consoles.Debug().back(), "FreeSocket: Specified socket 2000 invalid\n");
    const int udp = CreateSocket(SOCKET_UDP);
    const SilentPort nobody(SOCK_DGRAM);
    const auto sendUdp = [&](BuiltinFunction send, const char* host) {
        return Number(Call(send,
            {RValue(double(udp)), Text(host), RValue(double(nobody.Number())),
                RValue(double(BufferOf(std::string(100, 'u')))), RValue(100.0)}));
    };
    EXPECT_EQ(sendUdp(F_NetworkSendUdp, "127.0.0.1"), 112);
    EXPECT_EQ(sendUdp(F_NetworkSendUdpRaw, "127.0.0.1"), 100);
    EXPECT_EQ(sendUdp(F_NetworkSendUdp, "no-such-host.invalid"), -1);
    EXPECT_EQ(Send(F_NetworkSendPacket, 1023, "x"), -1);
    // A size past the buffer's end sends only the buffer.
    EXPECT_EQ(Number(Call(F_NetworkSendUdpRaw, {RValue(double(udp)), Text("127.0.0.1"), RValue(9.0),
                  RValue(double(BufferOf("four"))), RValue(1000000.0)})),
        4);
}

TEST_F(NetworkBuiltinsTest, DestroyingAServerEmptiesItsConnectionsEntries)
{
    const int server = CreateServer(SOCKET_TCP, 0, 4, true);
    const int client = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, client, "127.0.0.1", ServerPort(server)), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    const int connection = EventsOf(NETWORK_EVENT_CONNECT, server)[0].Number("socket");
    ASSERT_TRUE(SocketTable_Slot(connection)->used);
    Call(F_NetworkDestroy, {RValue(double(server))});
    EXPECT_FALSE(SocketTable_Slot(connection)->used);
    EXPECT_FALSE(SocketTable_Slot(server)->used);
    // The lowest free entry is taken again.
    EXPECT_EQ(CreateSocket(SOCKET_TCP), std::min(server, connection));
}

}  // namespace
