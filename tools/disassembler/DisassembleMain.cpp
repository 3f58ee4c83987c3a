// Prints the instructions of a raw bytecode block (a file holding one code entry's bytes), then
// whether the interpreter would accept it.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Disassemble.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornalt_disassemble <bytecode file>\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() > 0x7FFFFFF0) {
        std::fprintf(stderr, "%s is too large for a code block\n", argv[1]);
        return 1;
    }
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
