#pragma once
// A stand-in for the system's audio output: it opens (or fails to, when told) at 44100 Hz with the
// channel count asked for here, and reports itself lost when told, as an unplugged device does. It
// never pulls: the device over it stays silent.

#include <memory>

#include "platform/audio.h"

struct StandInOutput final : platform::AudioOutputStream {
    bool Open(const platform::AudioStreamFormat& wanted, platform::AudioStreamFormat* got, platform::AudioPullFunction,
        void*) override
    {
        if (s_fail)
            return false;
        *got = {44100, s_channels, wanted.type};
        return true;
    }
    void Start() override { }
    void Stop() override { }
    bool IsLost() const override { return s_lost; }
    void Close() override { }

    static void Reset()
    {
        s_fail = s_lost = false;
        s_channels = 2;
    }
    static std::unique_ptr<platform::AudioOutputStream> Make() { return std::make_unique<StandInOutput>(); }

    static inline bool s_fail = false;
    static inline bool s_lost = false;
    static inline int s_channels = 2;
};
