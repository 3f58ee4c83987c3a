// The save folder's choice over any environment and password-database entry
// (`Sandbox_SaveFolderFrom`): XDG_DATA_HOME, else HOME, else the database's home, each only when
// absolute. Whatever they hold, the folder is none, or an absolute folder path with no empty, "." or
// ".." part, ending in the program's own folder under the root it was chosen from.
//
// Input: XDG_DATA_HOME, HOME, the database's home and the program's name, separated by NUL bytes; a
// missing field is unset (a null pointer), an empty one set to "".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "FuzzCheck.h"

namespace {

bool HasOnlyPlainParts(std::string_view path)
{
    for (size_t start = 1;;) {
        const size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    for (size_t start = 0; start <= input.size() && fields.size() < 4;) {
        const size_t end = std::min(input.find('\0', start), input.size());
        fields.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const auto field = [&](size_t index) { return index < fields.size() ? fields[index].c_str() : nullptr; };
    // A program's name comes from its file name: never empty, with no separator.
    const std::string program = fields.size() > 3 && !fields[3].empty()
            && fields[3].find_first_of("/\\") == std::string::npos && fields[3] != "." && fields[3] != ".."
        ? fields[3]
        : "vornalt";

    const std::string folder = Sandbox_SaveFolderFrom(field(0), field(1), field(2), program.c_str());
    bool anyAbsolute = false;
    for (size_t i = 0; i < 3; ++i)
        anyAbsolute = anyAbsolute || (field(i) != nullptr && field(i)[0] == '/');
    FuzzCheck(folder.empty() == !anyAbsolute);
    if (folder.empty())
        return 0;
    FuzzCheck(folder.front() == '/' && folder.back() == '/');
    FuzzCheck(HasOnlyPlainParts(std::string_view(folder).substr(0, folder.size() - 1)));
    const std::string end = "/" + program + "/";
    FuzzCheck(folder.size() >= end.size() && folder.compare(folder.size() - end.size(), end.size(), end) == 0);
    return 0;
}
