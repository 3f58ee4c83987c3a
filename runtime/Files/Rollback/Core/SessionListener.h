#pragma once
// What the rollback core knows of the game: the callbacks a back end calls (SessionListener), the
// events it reports (SessionEvent), the player description and the result codes of its operations.

#include <cstdint>
#include <cstring>

// Results of back-end operations.
enum RollbackResult : int32_t {
    ROLLBACK_OK = 0,
    ROLLBACK_NO_BACKEND = 1,
    ROLLBACK_INVALID_PLAYER = 3,
    ROLLBACK_UNSUPPORTED = 5,
    ROLLBACK_NOT_RUNNING = 6,
    ROLLBACK_INVALID_REQUEST = 11,
    ROLLBACK_TOO_LARGE = 14,
};

// The most custom data (player preferences) a back end takes, and the longest chat text it sends.
constexpr uint32_t ROLLBACK_CUSTOM_DATA_LIMIT = 800;
constexpr int ROLLBACK_CHAT_LIMIT = 128;

enum SessionEventCode : int32_t {
    EVENT_CONNECTED = 1000,
    EVENT_SYNCHRONIZING = 1001,
    EVENT_SYNCHRONIZED = 1002,
    EVENT_RUNNING = 1003,
    EVENT_DISCONNECTED = 1004,
    EVENT_TIME_SYNC = 1005,
    EVENT_INTERRUPTED = 1006,
    EVENT_RESUMED = 1007,
    EVENT_GAME_FULL = 1008,
    EVENT_PLAYER_ASSIGNED = 1009,
    EVENT_CLIENT_UNSUPPORTED = 1010,
    EVENT_PROTOCOL_UNSUPPORTED = 1011,
    EVENT_GAME_ENDED = 1012,
    EVENT_CHAT = 1013,
    EVENT_CUSTOM_DATA = 1014,
    EVENT_LATENCY_TOO_HIGH = 1015,
    EVENT_PLAYER_READY = 1016,
};

// A code and the fields of that code, laid out as int32 words and texts (see the listener).
struct SessionEvent {
    static constexpr int FIELD_BYTES = 8 + ROLLBACK_CUSTOM_DATA_LIMIT;
    int32_t code = 0;
    uint8_t fields[FIELD_BYTES] = {};

    // Word n of the fields (offset 4 n).
    int32_t Int(int n) const
    {
        int32_t value;
        std::memcpy(&value, fields + 4 * n, sizeof value);
        return value;
    }
    void SetInt(int n, int32_t value) { std::memcpy(fields + 4 * n, &value, sizeof value); }
    // The zero-terminated text at a byte offset; the last field byte always stays 0.
    const char* Text(int offset) const { return reinterpret_cast<const char*>(fields + offset); }
};

// Type 0 the local player, 1 a remote one; the number counts from 1.
struct PlayerDescription {
    int32_t type = 0;
    int32_t number = 0;
};

class SessionListener {
public:
    virtual ~SessionListener() = default;
    // The buffers come from AllocBuffer and are released through FreeBuffer.
    virtual bool SaveState(uint8_t** state, int32_t* length, uint8_t** ids, int32_t* idsLength) = 0;
    virtual bool CompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength) = 0;
    virtual bool LoadState(const uint8_t* state, int32_t length, const uint8_t* ids, int32_t idsLength) = 0;
    virtual bool DecompressState(const uint8_t* data, int32_t length, uint8_t** out, int32_t* outLength) = 0;
    virtual bool LogState(const char* fileName, const uint8_t* data, int32_t length) = 0;
    virtual bool CompareStates(const uint8_t* first, int32_t firstLength, const uint8_t* second, int32_t secondLength) = 0;
    virtual uint8_t* AllocBuffer(int32_t size) { return new uint8_t[static_cast<size_t>(size > 0 ? size : 0)]; }
    virtual void FreeBuffer(uint8_t* buffer) { delete[] buffer; }
    // Runs one game frame during a rollback.
    virtual bool AdvanceFrame() = 0;
    virtual bool OnEvent(const SessionEvent& event) = 0;
    virtual bool PlayersReady() = 0;
};
