// The container text readers. The first byte picks the reader (low three bits, modulo seven) and the
// legacy value layout (bit 3); the rest, up to a NUL, is the text. A text that a reader accepts is
// written back and must read again: the writers' texts are the readers' own input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Text.h"
#include "FuzzQuiet.h"

namespace {

template <class Container>
using Reader = bool (*)(Container*, const char* text, bool legacy);
template <class Container>
using Writer = char* (*)(const Container*);

bool ReadMap(CDS_Map* map, const char* text, bool) { return DS_ReadMap(map, text); }
bool ReadOldMap(CDS_Map* map, const char* text, bool) { return DS_ReadOldMapText(map, text); }

template <class Container, class... Arguments>
void ReadWriteRead(Reader<Container> read, Writer<Container> write, Reader<Container> readWritten, const char* text,
    bool legacy, Arguments... arguments)
{
    Container container(arguments...);
    if (!read(&container, text, legacy))
        return;
    char* written = write(&container);
    Container copy(arguments...);
    const bool readAgain = readWritten(&copy, written, false);
    MEM_FREE(written);
    if (!readAgain)
        std::abort();
}

void Read(int reader, const char* text, bool legacy)
{
    switch (reader) {
    case 0:
        return ReadWriteRead<CDS_List>(DS_ReadList, DS_WriteList, DS_ReadList, text, legacy);
    case 1:
        return ReadWriteRead<CDS_Map>(ReadMap, DS_WriteMap, ReadMap, text, legacy);
    case 2:
        return ReadWriteRead<CDS_Grid>(DS_ReadGrid, DS_WriteGrid, DS_ReadGrid, text, legacy, 0, 0);
    case 3:
        return ReadWriteRead<CDS_Stack>(DS_ReadStack, DS_WriteStack, DS_ReadStack, text, legacy);
    case 4:
        return ReadWriteRead<CDS_Queue>(DS_ReadQueue, DS_WriteQueue, DS_ReadQueue, text, legacy);
    case 5:
        return ReadWriteRead<CDS_Priority>(DS_ReadPriority, DS_WritePriority, DS_ReadPriority, text, legacy);
    default:
        return ReadWriteRead<CDS_Map>(ReadOldMap, DS_WriteMap, ReadMap, text, legacy);
    }
}

bool SetUp()
{
    DS_InitLock();
    FuzzQuiet_Start();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Read((data[0] & 7) % 7, text.c_str(), (data[0] & 8) != 0);
    return 0;
}
