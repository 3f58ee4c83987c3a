// Writes the editor's default system palette as a 192-byte RGB table (red, green, blue of each NES
// colour, colour 0x00 first), the form the system palette import reads, so that its first dialog
// opens on a palette file. Usage: vornalt-system-palette <output.pal>

#include <cstdio>
#include <fstream>
#include <vector>

#include "document/kernels/DefaultPalettes.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornalt-system-palette <output.pal>\n");
        return 2;
    }
    std::vector<char> table;
    for (const uint32_t colour : qor::document::DEFAULT_SYSTEM_PALETTE) {
        table.push_back(static_cast<char>((colour >> 16) & 0xFF));
        table.push_back(static_cast<char>((colour >> 8) & 0xFF));
        table.push_back(static_cast<char>(colour & 0xFF));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(table.data(), static_cast<std::streamsize>(table.size()));
    if (!file) {
        std::fprintf(stderr, "vornalt-system-palette: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
