#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/IO/Sandbox.h"
#include "Host/ExecutablePath.h"

// ---- Path texts ----
namespace {

std::string CurrentDirectory()
{
    std::vector<char> text(PATH_MAX);
    while (!getcwd(text.data(), text.size())) {
        if (errno != ERANGE)
            return "/";
        text.resize(text.size() * 2);
    }
    return text.data();
}

std::string WithTrailingSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// True when path lies in folder (the folder itself or below it, on a separator boundary); rest
// receives the part after the folder's separator.
bool PathIsWithin(const std::string& path, const std::string& folder, std::string* rest)
{
    if (folder.empty())
        return false;
    const std::string prefix = WithTrailingSeparator(folder);
    if (path.compare(0, prefix.size(), prefix) == 0) {
        if (rest)
            *rest = path.substr(prefix.size());
        return true;
    }
    if (path.size() + 1 == prefix.size() && prefix.compare(0, path.size(), path) == 0) {
        if (rest)
            rest->clear();
        return true;
    }
    return false;
}

std::string ProgramFolderOfExecutable()
{
    const std::string path = Process_ExecutablePath();
    if (path.empty())
        return WithTrailingSeparator(CurrentDirectory());
    return path.substr(0, path.rfind('/') + 1);
}

const std::string& ProgramFolder()
{
    SandboxState& state = Sandbox_State();
    if (state.programFolder.empty())
        state.programFolder = ProgramFolderOfExecutable();
    return state.programFolder;
}

// Empty when the user has no home folder; that is reported once, and every save is then refused.
const std::string& SaveFolder()
{
    SandboxState& state = Sandbox_State();
    if (state.saveFolder.empty() && !state.saveFolderUnavailable) {
        state.saveFolder = Sandbox_ProgramSaveFolder();
        state.saveFolderByProgram = true;
        if (state.saveFolder.empty()) {
            state.saveFolderUnavailable = true;
            std::fprintf(stderr,
                "Error! no save folder: neither XDG_DATA_HOME nor HOME names an absolute folder and the password "
                "database gives no home folder; nothing will be saved.\n");
        }
    }
    return state.saveFolder;
}

// The home folder of the running user in the password database; empty when it has none.
std::string PasswordDatabaseHome()
{
    long capacity = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> text(capacity > 0 ? static_cast<size_t>(capacity) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, text.data(), text.size(), &found)) == ERANGE)
        text.resize(text.size() * 2);
    return error == 0 && found && found->pw_dir ? found->pw_dir : "";
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Copies the mapped path into out; a path that does not fit is refused rather than cut.
void WriteOut(char* out, int size, const std::string& path)
{
    if (size <= 0)
        return;
    if (path.size() + 1 > static_cast<size_t>(size)) {
        out[0] = 0;
        return;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
}

}  // namespace

// ---- Allow lists ----

void AllowedPaths_Add(AllowedPath** list, const char* path, bool folder)
{
    *list = new AllowedPath{*list, Sandbox_FullPath(path), folder};
}

bool AllowedPaths_HasFolderFor(const AllowedPath* list, const char* path)
{
    const std::string full = path;
    for (const AllowedPath* entry = list; entry; entry = entry->next) {
        if (entry->folder && PathIsWithin(full, entry->path, nullptr))
            return true;
    }
    return false;
}

bool AllowedPaths_Contains(const AllowedPath* list, const char* path)
{
    const std::string full = path;
    for (const AllowedPath* entry = list; entry; entry = entry->next) {
        if (entry->folder ? PathIsWithin(full, entry->path, nullptr) : full == entry->path)
            return true;
    }
    return false;
}

// ---- Areas ----

SandboxState& Sandbox_State()
{
    static SandboxState state;
    return state;
}

std::string Sandbox_SaveFolderFor(const char* projectName)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The database is asked only when the environment names no home: it may be a network service.
    const std::string passwordHome = IsAbsolute(dataHome) || IsAbsolute(home) ? "" : PasswordDatabaseHome();
    return Sandbox_SaveFolderFrom(dataHome, home, passwordHome.c_str(), projectName);
}

bool Sandbox_SaveFolderChosen()
{
    const SandboxState& state = Sandbox_State();
    return !state.saveFolder.empty() && !state.saveFolderByProgram;
}

std::string Sandbox_ProgramSaveFolder()
{
    const std::string path = Process_ExecutablePath();
    return Sandbox_SaveFolderFor(path.empty() ? "vornalt" : path.substr(path.rfind('/') + 1).c_str());
}

std::string Sandbox_SaveFolderFrom(
    const char* dataHome, const char* home, const char* passwordHome, const char* projectName)
{
    // A relative folder would put saves wherever the program happens to run; a shared folder such as
    // /tmp would hand them to other users. Without a home of the user's own nothing is saved.
    std::string root;
    if (IsAbsolute(dataHome))
        root = dataHome;
    else if (IsAbsolute(home))
        root = WithTrailingSeparator(home) + ".local/share";
    else if (IsAbsolute(passwordHome))
        root = WithTrailingSeparator(passwordHome) + ".local/share";
    else
        return {};
    return WithTrailingSeparator(Sandbox_FullPath((WithTrailingSeparator(root) + projectName).c_str()));
}

std::string Sandbox_FullPath(const char* name)
{
    std::string text = name;
    for (char& character : text) {
        if (character == '\\')
            character = '/';
    }
    if (text.empty() || text[0] != '/')
        text = CurrentDirectory() + "/" + text;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : parts)
        full += "/" + part;
    return full.empty() ? "/" : full;
}

std::string Sandbox_AreaRootOf(const std::string& fullPath, std::string* rest)
{
    const SandboxState& state = Sandbox_State();
    // The outermost root: no link is followed anywhere below it, even inside an inner one.
    std::string root;
    const auto consider = [&](const std::string& folder) {
        std::string below;
        if (!PathIsWithin(fullPath, folder, &below))
            return;
        const std::string candidate = WithTrailingSeparator(folder);
        if (root.empty() || candidate.size() < root.size()) {
            root = candidate;
            *rest = below;
        }
    };
    consider(ProgramFolder());
    consider(SaveFolder());
    for (const AllowedPath* list : {state.readList, state.writeList}) {
        for (const AllowedPath* entry = list; entry; entry = entry->next) {
            if (entry->folder)
                consider(entry->path);
        }
    }
    if (root.empty())
        rest->clear();
    return root;
}

bool Sandbox_IsInSaveArea(const std::string& fullPath) { return PathIsWithin(fullPath, SaveFolder(), nullptr); }

// ---- Mapping ----

int LoadSave_BundlePath(char* out, int size, const char* name)
{
    if (size > 0)
        out[0] = 0;
    if (!name)
        return -1;
    const SandboxState& state = Sandbox_State();
    const std::string full = Sandbox_FullPath(name);
    const std::string& program = ProgramFolder();
    std::string rest;

    // A file chosen in an open dialog is read where it was chosen, before any redirect.
    if (AllowedPaths_Contains(state.readList, full.c_str()))
        WriteOut(out, size, full);
    else if (PathIsWithin(full, CurrentDirectory(), &rest))
        WriteOut(out, size, PathIsWithin(full, program, nullptr) ? full : program + rest);
    else if (PathIsWithin(full, state.workingDirectory, &rest))
        WriteOut(out, size, program + rest);
    else if (state.sandboxOff)
        WriteOut(out, size, full);
    return 0;
}

namespace {

enum class Refusal { Reported, Silent };

int MapIntoSaveArea(char* out, int size, const char* name, Refusal refusal)
{
    if (size > 0)
        out[0] = 0;
    if (!name || !name[0])
        return -1;
    const SandboxState& state = Sandbox_State();
    const std::string full = Sandbox_FullPath(name);
    const std::string& save = SaveFolder();
    if (save.empty())
        return 0;
    std::string rest;

    // A file chosen in a save dialog is written where it was chosen, before any redirect; a path
    // already inside the save area stays there even when the current directory contains it.
    const bool granted = AllowedPaths_Contains(state.writeList, full.c_str());
    if (granted || PathIsWithin(full, save, nullptr)) {
        WriteOut(out, size, full);
        // A dialog's grant of a file inside the save folder is worth a note: the user may not know
        // where the save area lies.
        if (granted && PathIsWithin(full, save, nullptr))
            std::fprintf(stderr, "Warning! Save location - redirected to: '%s'\n", out);
    } else if (PathIsWithin(full, CurrentDirectory(), &rest) || PathIsWithin(full, state.workingDirectory, &rest))
        WriteOut(out, size, save + rest);
    else if (state.sandboxOff)
        WriteOut(out, size, full);
    else if (refusal == Refusal::Reported)
        std::fprintf(stderr, "Error! not allowing file operation with filename '%s'.\n", full.c_str());
    return 0;
}

}  // namespace

int LoadSave_SavePath(char* out, int size, const char* name)
{
    return MapIntoSaveArea(out, size, name, Refusal::Reported);
}

int LoadSave_ProbeSavePath(char* out, int size, const char* name)
{
    return MapIntoSaveArea(out, size, name, Refusal::Silent);
}

bool LoadSave_ResolveReadPath(char* out, int size, const char* name)
{
    if (size > 0)
        out[0] = 0;
    if (!name)
        return false;
    const std::string full = Sandbox_FullPath(name);
    if (AllowedPaths_Contains(Sandbox_State().readList, full.c_str())) {
        WriteOut(out, size, full);
        return out[0] != 0 && LoadSave_FileExists(out);
    }
    if (LoadSave_SaveFileExists(name))
        return LoadSave_SavePath(out, size, name) == 0 && out[0] != 0;
    if (LoadSave_BundleFileExists(name))
        return LoadSave_BundlePath(out, size, name) == 0 && out[0] != 0;
    return false;
}
