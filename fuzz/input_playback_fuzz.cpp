// The input recorder's reader: the input is a recording file of the save area, loaded as
// zpr_input_playback loads it and played frame by frame until the playback ends (or 4096 frames).

#include <cstddef>
#include <cstdint>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Input/Input_Recorder.h"
#include "Files/Input/Input_State.h"
#include "FuzzSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        FuzzSandbox_Start();
        DS_InitLock();
        return true;
    }();
    (void)started;
    FuzzSandbox_WriteInput(FuzzArea::Save, "replay.rec", data, size);
    InputRecorder& recorder = InputRecorder_Get();
    recorder.Load("replay.rec");
    recorder.StartPlayback();
    for (int frame = 0; frame < 4096 && recorder.Playing(); ++frame)
        recorder.PlayFrame();
    IO_GetKeyboardString();
    recorder.Clear();
    DS_FreeAll();
    Buffer_FreeAll();
    return 0;
}
