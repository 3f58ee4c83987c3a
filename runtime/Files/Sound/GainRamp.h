#pragma once
// A gain that moves linearly to a target over a time, updated from the microsecond clock once per
// audio tick by its owner (sounds, voices). Main thread only.

#include <algorithm>
#include <cstdint>

#include "Host/Timing.h"

struct GainRamp {
    float current = 1.0f;
    float start = 1.0f;
    float target = 1.0f;
    float delta = 0.0f;
    int64_t startTime = 0;
    int64_t endTime = 0;
    float rate = 0.0f;

    void Init(float value) { *this = GainRamp{value, value, value}; }
    float Get() const { return current; }
    void Set(float value, int64_t milliseconds)
    {
        target = value;
        const int64_t now = Timing_Time();
        if (milliseconds <= 0) {
            current = value;
            endTime = now;
            return;
        }
        start = current;
        delta = value - current;
        startTime = now;
        rate = 1.0f / static_cast<float>(milliseconds * 1000);
        endTime = now + milliseconds * 1000;
    }
    void Update()
    {
        const int64_t now = Timing_Time();
        if (now < endTime)
            current = start + delta * std::clamp(static_cast<float>(now - startTime) * rate, 0.0f, 1.0f);
        else
            current = target;
    }
};
