// Prints the instructions of bytecode, then whether the interpreter would accept it: a raw block (a
// file holding one code entry's bytes), or a game-data file, whose code entries the loader verifies
// and that are printed entry by entry.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Files/Base/GCThread.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Disassemble.h"

namespace {

int PrintBlock(const std::vector<uint8_t>& bytes)
{
    const auto size = static_cast<int32_t>(bytes.size());
    std::fputs(VM_Disassemble(bytes.data(), size).c_str(), stdout);
    int32_t at = 0;
    const char* fault = VM_Verify(bytes.data(), size, VMLimits{}, &at);
    if (fault != nullptr) {
        std::printf("refused at %06x: %s\n", static_cast<unsigned>(at), fault);
        return 1;
    }
    return 0;
}

// The loader refuses a game whose bytecode it would not run, with the reason. Its own log lines are
// no part of the listing.
int PrintGame(const std::vector<uint8_t>& bytes)
{
    static DummyConsole quiet;
    OutputConsole = &quiet;
    DebugConsole = &quiet;
    LoaderConsole = &quiet;
    const bool loaded = GameData_LoadFromMemory(bytes.data(), bytes.size());
    if (loaded) {
        for (uint32_t entry = 0; entry < GameData_State().codeCount; ++entry) {
            const VMCodeRecord* record = VM_CodeRecord(static_cast<int32_t>(entry));
            if (record == nullptr)
                continue;
            std::printf("code entry %u:\n", entry);
            std::fputs(VM_Disassemble(record->block, record->size).c_str(), stdout);
        }
    } else {
        std::printf("refused: %s\n", GameData_FailureText().c_str());
    }
    GC_StopThread();
    return loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornalt_disassemble <bytecode file | game data file>\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() > 0x7FFFFFF0) {
        std::fprintf(stderr, "%s is too large\n", argv[1]);
        return 1;
    }
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "FORM", 4) == 0 ? PrintGame(bytes) : PrintBlock(bytes);
}
