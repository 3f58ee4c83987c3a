#pragma once
// The file recorder chosen on the command line: "-record <file>" appends the frame state as one
// fixed-size record per frame, "-playback <file>" reads one back per frame instead of the live input.
// The file is a plain run of records, no header, little-endian.
//
// Record layout (5146 bytes): last character, the 1025 code points of the typed text, last key,
// current key, key down, released and pressed (256 bytes each), per device 0..9 the last button and
// the button (int32 each), mouse down, released and pressed (10 devices x 5 buttons, device-major),
// wheel up and wheel down per device, the cursor's screen position and device 0's window position.

#include <cstdint>

constexpr int INPUT_FRAME_RECORD_SIZE = 5146;

// The frame state as one record.
void InputRecord_Store(uint8_t* record);
// One record into the frame state. The typed text is cut at 1024 characters whatever the record
// holds, so a text without a terminator never reads past its array; device 0 takes the recorded
// window position so that mouse_x replays too.
void InputRecord_Apply(const uint8_t* record);

// Opens the file the command line named (playback wins over recording); a file still open from an
// earlier start is closed first. A file that does not open leaves the live input in use.
void InputFile_Open();
void InputFile_Close();
// A playback file is open: the live input is not consulted.
bool InputFile_Playing();
// Reads the next record into the frame state; false at the end of the file (nothing changes).
bool InputFile_PlayFrame();
// Appends the frame state and flushes; nothing without an open record file.
void InputFile_RecordFrame();
