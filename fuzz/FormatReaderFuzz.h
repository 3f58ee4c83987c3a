#pragma once
// One of the editor's format readers over one input, on the editor started once in this process
// (EditorFuzz.h): the input is written as a file of the save area and the reader runs on it in a
// frame of its own. The reader's other arguments come from the input's first byte where it has any.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "EditorFuzz.h"
#include "formats/Formats.h"

// Whether the input's first byte chooses the reader's other arguments (and is then not part of the file).
enum class FuzzChoice { None, FirstByte };

// `read(choice)` runs the reader on the file named `name`; choice is the first byte, or 0.
inline int FormatReaderFuzz(
    const uint8_t* data, size_t size, const char* name, FuzzChoice takes, const std::function<void(int choice)>& read)
{
    EditorFuzz_PrepareOnce();
    int choice = 0;
    if (takes == FuzzChoice::FirstByte) {
        if (size == 0)
            return 0;
        choice = data[0];
        ++data;
        --size;
    }
    FuzzSandbox_WriteInput(FuzzArea::Save, name, data, size);
    PersistentEditor::Run([&] { read(choice); });
    return 0;
}
