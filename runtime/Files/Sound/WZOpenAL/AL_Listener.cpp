// The listener of the current context.

#include "Files/Sound/WZOpenAL/AL_Context.h"

// AL_POSITION and AL_VELOCITY pick a vector; another param hands AL_StoreVector a null target,
// which the source tests expect to end in AL_INVALID_ENUM.
void alListener3f(int32_t param, float x, float y, float z)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    float* target = param == AL_POSITION ? context->listenerPosition
        : param == AL_VELOCITY           ? context->listenerVelocity
                                         : nullptr;
    AL_StoreVector(target, x, y, z);
}

void alListenerf(int32_t param, float value)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    if (param != AL_GAIN) {
        AL_SetError(AL_INVALID_ENUM);
    } else if (!(value >= 0.0f)) {
        // The negated comparison refuses NaN along with negative values, and the old gain stays.
        AL_SetError(AL_INVALID_VALUE);
    } else {
        context->listenerGain = value;
    }
}

void alListenerfv(int32_t param, const float* values)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    switch (param) {
    case AL_POSITION:
    case AL_VELOCITY:
        // The called setter takes the same lock again on this thread, so Mutex has to be
        // recursive.
        return alListener3f(param, values[0], values[1], values[2]);
    case AL_GAIN:
        return alListenerf(param, values[0]);
    case AL_ORIENTATION:
        for (int axis = 0; axis < 3; ++axis) {
            // Six floats, forward first: {0, 0, 1, 0, 1, 0} gives forward (0, 0, 1) and up (0, 1,
            // 0).
            context->listenerForward[axis] = values[axis];
            context->listenerUp[axis] = values[3 + axis];
        }
        return;
    default:
        AL_SetError(AL_INVALID_ENUM);
    }
}
