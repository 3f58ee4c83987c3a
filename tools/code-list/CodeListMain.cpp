// <program>_code_list CODES.json: writes the code list of the definitions linked into this program,
// for vornalt-pack's --code-list. Built once per program from the same objects as the program
// itself (vornalt_add_game_data in cmake/GameData.cmake), so the list is that of its link record.

#include <fstream>
#include <iostream>

#include "AppLayer/Program.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "code_list") << " CODES.json\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << krl::Program::Default().CodeListJson();
    file.close();
    if (!file) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
