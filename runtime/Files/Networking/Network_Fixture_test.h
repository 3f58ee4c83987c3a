#pragma once
// Test fixture for networking against real peers on 127.0.0.1: the built-ins called as scripts call
// them, the network pass and the asynchronous pass run until the events a test waits for have come
// (each networking event's map and buffer copied while they exist), the debug console and the
// runtime errors recorded. Ports are the system's choice (port 0), so tests run side by side.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Networking/Network_Builtins.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_SilentPort_test.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Value/ErrorRecorder_test.h"

// One networking event as scripts saw it: its map's entries (numbers as "%g") and its buffer's bytes.
struct NetworkTestEvent {
    std::map<std::string, std::string> fields;
    std::string bytes;

    const std::string& operator[](const char* key) const
    {
        static const std::string missing = "<missing>";
        const auto found = fields.find(key);
        return found == fields.end() ? missing : found->second;
    }
    int Number(const char* key) const { return fields.count(key) ? std::stoi(fields.at(key)) : -12345; }
};

class NetworkTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        DS_InitLock();
        Events().clear();
        Network_Settings() = NetworkSettings{};
        Network_Limits() = NetworkLimits{};
        Network_Settings().connectTimeout = 10000;
    }

    void TearDown() override
    {
        Network_Shutdown();
        Async_ProcessRequests(Record);
        ErrorRecorder::TearDown();
    }

    static std::vector<NetworkTestEvent>& Events()
    {
        static std::vector<NetworkTestEvent> events;
        return events;
    }

    // Runs the passes until the condition holds; a safety limit of a minute, which a loaded machine
    // meets, ends a test that would hang.
    static bool PumpUntil(const std::function<bool()>& reached)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!reached()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Network_Update();
            Async_ProcessRequests(Record);
            std::this_thread::yield();
        }
        return true;
    }

    // The events of a type (and, when given, of an "id"), in arrival order.
    static std::vector<NetworkTestEvent> EventsOf(int type, int id = -1)
    {
        std::vector<NetworkTestEvent> found;
        for (const NetworkTestEvent& event : Events()) {
            if (event.Number("type") == type && (id < 0 || event.Number("id") == id))
                found.push_back(event);
        }
        return found;
    }

    static bool WaitForEvents(int type, size_t count, int id = -1)
    {
        return PumpUntil([&] { return EventsOf(type, id).size() >= count; });
    }

    bool DebugHas(const std::string& text) const
    {
        return ConsoleRecorder::Joined(consoles.Debug()).find(text) != std::string::npos;
    }

    // How many times the text was written to the debug console.
    size_t DebugCount(const std::string& text) const
    {
        const std::string joined = ConsoleRecorder::Joined(consoles.Debug());
        size_t count = 0;
        for (size_t at = joined.find(text); at != std::string::npos; at = joined.find(text, at + text.size()))
            ++count;
        return count;
    }

    // The debug console's lines while the test runs.
    mutable ConsoleRecorder consoles;

    // ---- The built-ins ----
    static int Number(const RValue& value) { return static_cast<int>(builtin_calls::RealOf(value)); }

    static int CreateSocket(int kind) { return Number(builtin_calls::Call(F_NetworkCreateSocket, {RValue(double(kind))})); }

    static int CreateServer(int kind, int port, int most, bool raw = false)
    {
        return Number(builtin_calls::Call(raw ? F_NetworkCreateServerRaw : F_NetworkCreateServer,
            {RValue(double(kind)), RValue(double(port)), RValue(double(most))}));
    }

    static int ServerPort(int server) { return SocketTable_Slot(server)->server->listening->port; }

    static int Connect(BuiltinFunction connect, int socket, const std::string& host, int port)
    {
        return Number(
            builtin_calls::Call(connect, {RValue(double(socket)), builtin_calls::Text(host), RValue(double(port))}));
    }

    // A buffer holding the text's bytes (the buffer table frees it at game end).
    static int BufferOf(const std::string& bytes)
    {
        const int id = Buffer_Create(static_cast<int>(bytes.size() > 0 ? bytes.size() : 1), buffer_grow, 1);
        Buffer_AppendBytes(id, bytes.data(), static_cast<int>(bytes.size()));
        return id;
    }

    static int Send(BuiltinFunction send, int socket, const std::string& bytes)
    {
        return Number(builtin_calls::Call(
            send, {RValue(double(socket)), RValue(double(BufferOf(bytes))), RValue(double(bytes.size()))}));
    }

    // The asynchronous pass's dispatch: the event copied into Events().
    static void Record(int)
    {
        NetworkTestEvent event;
        const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
        if (map == nullptr)
            return;
        for (const DsMapNode* node = map->FindFirst(); node; node = map->Next(node)) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", node->value.val);
            event.fields[RValue::GetText(&node->key)]
                = node->value.Kind() == VALUE_STRING ? RValue::GetText(&node->value) : number;
        }
        if (event.fields.count("buffer")) {
            const IBuffer* buffer = Buffer_Get(std::stoi(event.fields["buffer"]));
            if (buffer != nullptr)
                event.bytes.assign(reinterpret_cast<const char*>(buffer->data), std::stoul(event.fields["size"]));
        }
        Events().push_back(event);
    }
};
