#pragma once
// Recording: the list of capture devices, the open recordings (16-bit mono at 16000 Hz, whatever the
// device offers), and the delivery of what they captured as the asynchronous event 73 with a buffer,
// once more than a tenth of a second waits. Main thread only; the capture devices fill their rings on
// their own threads.

#include <cstdint>

struct ALCdevice_struct;

struct SRecordingInfo {
    int32_t sampleRate = 0;
    int32_t format = 0;
    char* deviceName = nullptr;
    bool recording = false;
    ALCdevice_struct* device = nullptr;
};

// Re-reads the capture devices; their number.
int32_t Audio_GetRecorderCount();
int32_t Audio_EnumerateRecorders();
// A new map of the device's name, index and format, or -1.
int32_t Audio_GetRecorderInfo(int32_t device);
// The recording id, or -1.
int32_t Audio_StartRecording(int32_t device);
// 0, or -1 when the recording is not running.
int32_t Audio_StopRecording(int32_t recording);
SRecordingInfo* Audio_GetRecording(int32_t recording);
// The audio tick's pass: each recording hands over what it captured.
void Audio_DeliverRecordings();
// Stops every recording and forgets the devices (shutdown).
void Audio_ShutdownRecordings();
