// The sandbox mapping over any name, with a containment check: whatever the bytes, a mapped path is
// inside its area or exactly a granted path, holds no "." or ".." part, and the area lookup splits
// it into a root that holds it and a relative rest that the no-follow open accepts. A breach aborts.
// The same bytes, read as a folder entry's name, go to the recogniser of save temporaries, which
// must take nothing but its own short form.
//
// Input: first byte, bit 0: the area (0 bundle, 1 save); then the name. The areas, the working
// directory and the grants are fixed, as the program has them after start-up and a few dialogs.

#include <cstdint>
#include <string>
#include <string_view>

#include "Files/IO/Sandbox.h"
#include "FuzzCheck.h"

namespace {

bool IsWithin(const std::string& path, const std::string& folder)
{
    return path.compare(0, folder.size(), folder) == 0 || path + "/" == folder;
}

bool HasOnlyPlainParts(std::string_view path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

void SetUpAreas()
{
    SandboxState& state = Sandbox_State();
    state.programFolder = "/fuzz/program/";
    state.saveFolder = "/fuzz/save/";
    state.workingDirectory = "/fuzz/work/";
    state.sandboxOff = false;
    AllowedPaths_Add(&state.writeList, "/fuzz/save/exports", true);
    AllowedPaths_Add(&state.writeList, "/fuzz/granted/chosen.nss", false);
    AllowedPaths_Add(&state.readList, "/fuzz/granted/opened.chr", false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (SetUpAreas(), true);
    (void)ready;
    if (size < 1)
        return 0;
    const bool save = data[0] & 1;
    const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    const SandboxState& state = Sandbox_State();
    if (Sandbox_IsSaveTemporaryName(name))
        FuzzCheck(name.size() <= 40 && name.rfind(".krl_save_", 0) == 0);

    char out[2048];
    const int result
        = save ? LoadSave_SavePath(out, sizeof out, name.c_str()) : LoadSave_BundlePath(out, sizeof out, name.c_str());
    FuzzCheck(result == 0 || (result == -1 && out[0] == 0));
    const std::string mapped = out;
    if (mapped.empty())
        return 0;

    FuzzCheck(mapped[0] == '/' && HasOnlyPlainParts(mapped));
    const std::string& area = save ? state.saveFolder : state.programFolder;
    const AllowedPath* grants = save ? state.writeList : state.readList;
    FuzzCheck(IsWithin(mapped, area) || AllowedPaths_Contains(grants, mapped.c_str()));

    std::string rest;
    const std::string root = Sandbox_AreaRootOf(mapped, &rest);
    if (root.empty()) {
        // Only a granted file lies outside every area.
        FuzzCheck(AllowedPaths_Contains(grants, mapped.c_str()) && !AllowedPaths_HasFolderFor(grants, mapped.c_str()));
        return 0;
    }
    FuzzCheck(root.back() == '/' && IsWithin(mapped, root));
    FuzzCheck(rest.empty() || (rest[0] != '/' && root + rest == mapped));
    FuzzCheck(HasOnlyPlainParts(rest));
    return 0;
}
