/*
 * Supplies the numeric codes that pass between the source layer and its callers. Parameter codes
 * say which value a call sets or reads, format codes are looked up in the table in AL_Buffer.cpp,
 * and distance-model codes choose the branch in Attenuation. States and errors are unsigned,
 * matching ALsource::state and the stored last error, while the other codes are signed. A number
 * is unique only within its own kind of call, so a new code must be checked against the others
 * that the same call accepts.
 */
#pragma once
// The enumeration values of the source layer: OpenAL 1.1's own, its format extensions, and the
// engine's extensions (loop points in seconds, two faded distance models, non-positional sources).

#include <cstdint>

// As a distance model it means no attenuation: the factor is 1 at any distance. A new ALcontext
// starts with it.
constexpr int32_t AL_NONE = 0;
// The value the last error starts with and returns to after alGetError.
constexpr uint32_t AL_NO_ERROR = 0;

// ---- Source and listener parameters ----
constexpr int32_t AL_SOURCE_RELATIVE = 0x202;
constexpr int32_t AL_CONE_INNER_ANGLE = 0x1001;
constexpr int32_t AL_CONE_OUTER_ANGLE = 0x1002;
constexpr int32_t AL_PITCH = 0x1003;
constexpr int32_t AL_POSITION = 0x1004;
constexpr int32_t AL_DIRECTION = 0x1005;
constexpr int32_t AL_VELOCITY = 0x1006;
constexpr int32_t AL_LOOPING = 0x1007;
constexpr int32_t AL_BUFFER = 0x1009;
constexpr int32_t AL_GAIN = 0x100A;
constexpr int32_t AL_MIN_GAIN = 0x100D;
constexpr int32_t AL_MAX_GAIN = 0x100E;
constexpr int32_t AL_ORIENTATION = 0x100F;
constexpr int32_t AL_SOURCE_STATE = 0x1010;
constexpr int32_t AL_BUFFERS_QUEUED = 0x1015;
constexpr int32_t AL_BUFFERS_PROCESSED = 0x1016;
constexpr int32_t AL_REFERENCE_DISTANCE = 0x1020;
constexpr int32_t AL_ROLLOFF_FACTOR = 0x1021;
constexpr int32_t AL_CONE_OUTER_GAIN = 0x1022;
constexpr int32_t AL_MAX_DISTANCE = 0x1023;
constexpr int32_t AL_SEC_OFFSET = 0x1024;
constexpr int32_t AL_SAMPLE_OFFSET = 0x1025;
constexpr int32_t AL_BYTE_OFFSET = 0x1026;
constexpr int32_t AL_SOURCE_TYPE = 0x1027;
// The source type of a new ALsource.
constexpr int32_t AL_UNDETERMINED = 0x1030;
constexpr int32_t AL_DOPPLER_FACTOR = 0xC000;
constexpr int32_t AL_DISTANCE_MODEL = 0xD000;
// The two loop codes are listed apart but fall numerically between AL_BUFFERS_PROCESSED and
// AL_REFERENCE_DISTANCE.
constexpr int32_t AL_LOOP_START_OFFSET = 0x1018;
constexpr int32_t AL_LOOP_END_OFFSET = 0x1019;
constexpr int32_t AL_NON_POSITIONAL = 0xE000;

// ---- Source states ----
constexpr uint32_t AL_INITIAL = 0x1011;
constexpr uint32_t AL_PLAYING = 0x1012;
constexpr uint32_t AL_PAUSED = 0x1013;
// Also the state alDeleteBuffers gives a playing or paused source when it takes its current buffer
// away.
constexpr uint32_t AL_STOPPED = 0x1014;

// ---- Buffer queries ----
constexpr int32_t AL_FREQUENCY = 0x2001;
constexpr int32_t AL_BITS = 0x2002;
constexpr int32_t AL_CHANNELS = 0x2003;
constexpr int32_t AL_SIZE = 0x2004;

// ---- Errors (AL_INVALID_OPERATION and AL_OUT_OF_MEMORY are never raised) ----
constexpr uint32_t AL_INVALID_NAME = 0xA001;
// Raised by alBufferData for a format it does not take and by alGetBufferi for an unknown query.
constexpr uint32_t AL_INVALID_ENUM = 0xA002;
constexpr uint32_t AL_INVALID_VALUE = 0xA003;

// ---- Distance models ----
constexpr int32_t AL_INVERSE_DISTANCE = 0xD001;
// The model a new ALsource starts with.
constexpr int32_t AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
constexpr int32_t AL_LINEAR_DISTANCE = 0xD003;
constexpr int32_t AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
constexpr int32_t AL_EXPONENT_DISTANCE = 0xD005;
constexpr int32_t AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;
constexpr int32_t AL_INVERSE_DISTANCE_FADED = 0xD007;
// alDistanceModel accepts everything from AL_INVERSE_DISTANCE up to this value, so the models must
// stay consecutive and a new last one means changing that test.
constexpr int32_t AL_EXPONENT_DISTANCE_FADED = 0xD008;

// ---- Sample formats ----
constexpr int32_t AL_FORMAT_MONO8 = 0x1100;
constexpr int32_t AL_FORMAT_MONO16 = 0x1101;
constexpr int32_t AL_FORMAT_STEREO8 = 0x1102;
constexpr int32_t AL_FORMAT_STEREO16 = 0x1103;
// From here to AL_FORMAT_QUAD16_LOKI the formats have known sizes, but alBufferData does not take
// them.
constexpr int32_t AL_FORMAT_QUAD8 = 0x1204;
constexpr int32_t AL_FORMAT_QUAD16 = 0x1205;
constexpr int32_t AL_FORMAT_QUAD32 = 0x1206;
constexpr int32_t AL_FORMAT_51CHN8 = 0x120A;
constexpr int32_t AL_FORMAT_51CHN16 = 0x120B;
constexpr int32_t AL_FORMAT_51CHN32 = 0x120C;
constexpr int32_t AL_FORMAT_61CHN8 = 0x120D;
constexpr int32_t AL_FORMAT_61CHN16 = 0x120E;
constexpr int32_t AL_FORMAT_61CHN32 = 0x120F;
constexpr int32_t AL_FORMAT_71CHN8 = 0x1210;
constexpr int32_t AL_FORMAT_71CHN16 = 0x1211;
constexpr int32_t AL_FORMAT_71CHN32 = 0x1212;
// Same sample size and channel count as AL_FORMAT_QUAD8 under a second code; the 16-bit one pairs
// with AL_FORMAT_QUAD16 likewise.
constexpr int32_t AL_FORMAT_QUAD8_LOKI = 0x10004;
constexpr int32_t AL_FORMAT_QUAD16_LOKI = 0x10005;
// The float and double formats are taken by alBufferData; a stereo double frame is 8 * 2 = 16
// bytes.
constexpr int32_t AL_FORMAT_MONO_FLOAT32 = 0x10010;
constexpr int32_t AL_FORMAT_STEREO_FLOAT32 = 0x10011;
constexpr int32_t AL_FORMAT_MONO_DOUBLE_EXT = 0x10012;
constexpr int32_t AL_FORMAT_STEREO_DOUBLE_EXT = 0x10013;

// ---- Device queries ----
constexpr int32_t ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
constexpr int32_t ALC_CAPTURE_SAMPLES = 0x312;
// Has the same number as AL_DIRECTION, so device queries and source parameters cannot share one
// switch.
constexpr int32_t ALC_DEVICE_SPECIFIER = 0x1005;
