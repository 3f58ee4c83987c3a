// The program folder's '@' files over any set of file names (`Runner_SortAtFiles`): "a@b@c" moves to
// "a/b/c", the folders made on the way. Whatever the names, every file stays inside the folder, none
// is lost or doubled, none replaces another, and each lies either where it was or at its name with
// '@' read as '/'. Each file holds its own first name, so where it went can be checked.
//
// Input: up to 32 file names, separated by NUL bytes; names a folder cannot hold (empty, "." or "..",
// with '/' or longer than 255 bytes) are left out.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Files/Run/Run_Main.h"
#include "FuzzCheck.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Root()
{
    static const fs::path root = [] {
        char pattern[] = "/tmp/vornalt_at_files_XXXXXX";
        FuzzCheck(mkdtemp(pattern) != nullptr);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Root(), ignored);
        });
        return fs::path(pattern);
    }();
    return root;
}

bool IsFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.size() <= 255 && name.find('/') == std::string::npos;
}

std::string Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path folder = Root() / "program";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directory(folder);
    std::set<std::string> names;
    for (size_t start = 0; start <= input.size() && names.size() < 32;) {
        const size_t end = std::min(input.find('\0', start), input.size());
        const std::string name = input.substr(start, end - start);
        if (IsFileName(name) && names.insert(name).second)
            std::ofstream(folder / name, std::ios::binary) << name;
        start = end + 1;
    }

    Runner_SortAtFiles(folder.string() + "/");

    // Nothing beside the folder in the root.
    FuzzCheck(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()) == 1);
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        FuzzCheck(!entry.is_symlink());
        if (!entry.is_regular_file())
            continue;
        const std::string where = fs::relative(entry.path(), folder).string();
        const std::string name = Contents(entry.path());
        std::string moved = name;
        std::replace(moved.begin(), moved.end(), '@', '/');
        FuzzCheck(names.count(name) == 1 && (where == name || where == moved));
        FuzzCheck(found.insert(name).second);
    }
    FuzzCheck(found == names);
    return 0;
}
