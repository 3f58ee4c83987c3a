/*
 * Keeps the script name, argument count and handler of each network built-in in one list, which is
 * expanded twice: here to declare the handlers and in Network_RegisterBuiltins to register them. A
 * new built-in therefore needs one entry here and a definition of its handler.
 */
#pragma once
// The network_* built-ins: sockets and servers by socket-table index, connects, sends, name look-up,
// time-outs and the network settings. Every result is a real (network_resolve's a text).

#include "Files/Code/Function_Registry.h"

// X receives the name, the count and the handler, in that order. Handlers such as
// F_NetworkSendBroadcast read their arguments without looking at argc, here args 0 to 3 for a
// count of 4, so a count must not be lowered without changing the handler. network_set_config has
// -1 and checks argc in its handler.
#define NETWORK_BUILTINS(X)                                                                                            \
    X("network_create_socket", 1, F_NetworkCreateSocket)                                                               \
    X("network_create_socket_ext", 2, F_NetworkCreateSocketExt)                                                        \
    X("network_create_server", 3, F_NetworkCreateServer)                                                               \
    X("network_create_server_raw", 3, F_NetworkCreateServerRaw)                                                        \
    X("network_connect", 3, F_NetworkConnect)                                                                          \
    X("network_connect_raw", 3, F_NetworkConnectRaw)                                                                   \
    X("network_connect_async", 3, F_NetworkConnectAsync)                                                               \
    X("network_connect_raw_async", 3, F_NetworkConnectRawAsync)                                                        \
    X("network_send_packet", 3, F_NetworkSendPacket)                                                                   \
    X("network_send_raw", 3, F_NetworkSendRaw)                                                                         \
    X("network_send_broadcast", 4, F_NetworkSendBroadcast)                                                             \
    X("network_send_udp", 5, F_NetworkSendUdp)                                                                         \
    X("network_send_udp_raw", 5, F_NetworkSendUdpRaw)                                                                  \
    X("network_resolve", 1, F_NetworkResolve)                                                                          \
    X("network_destroy", 1, F_NetworkDestroy)                                                                          \
    X("network_set_timeout", 3, F_NetworkSetTimeout)                                                                   \
    X("network_set_config", -1, F_NetworkSetConfig)

// The definitions must keep the signature this macro declares, since the registration passes them
// by name.
NETWORK_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Empties the socket table and registers the built-ins.
void Network_RegisterBuiltins();
