#include "Files/Platform/Platform_Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <strings.h>

#include <cstring>
#include <thread>

#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"
#include "Files/Platform/Platform_Builtins.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"

extern char** environ;

namespace {
constexpr const char* OPENER = "xdg-open";
}  // namespace

std::string Url_Normalise(const char* url)
{
    std::string text = url != nullptr ? url : "";
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    size_t at = 0;
    while ((at = text.find("//", at)) != std::string::npos) {
        if (at > 0 && text[at - 1] == ':') {
            ++at;
            continue;
        }
        text.erase(at, 1);
    }
    return text;
}

namespace {

// The opener started on the one argument; never waited for.
bool StartOpener(const std::string& argument)
{
    char* const arguments[] = {const_cast<char*>(OPENER), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, OPENER, nullptr, nullptr, arguments, environ) != 0)
        return false;
    // The opener may stay until the browser ends: it is reaped apart from the main thread.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

double OpenURL(const char* url)
{
    if (!StartOpener(Url_Normalise(url))) {
        DebugConsole->Output("OpenURL: ShellExecute failed.\n");
        return 1.0;
    }
    return 0.0;
}

double OpenFolder(const char* folder) { return StartOpener(folder != nullptr ? folder : "") ? 0.0 : 1.0; }

// ---- The URL built-ins ----

namespace {

bool StartsWithIgnoringCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// The file's "file:" URL: its save-area path when it is there, else its bundle path; empty when it
// is in neither.
std::string FileUrl(const char* name)
{
    char path[1024] = "";
    if (LoadSave_SaveFileExists(name))
        LoadSave_SavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name))
        LoadSave_BundlePath(path, sizeof path, name);
    // The path starts with '/', so "file:" and the path make the URL of the file.
    return path[0] == '\0' ? std::string{} : std::string("file:") + path;
}

void OpenUrlBuiltin(RValue& result, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("Illegal argument count");
        return;
    }
    if (args[0].Kind() != VALUE_STRING) {
        Error_Raise("Illegal argument type");
        return;
    }
    result = 0.0;
    const char* url = RValue::GetText(&args[0]);
    const char* colon = strchr(url, ':');
    if (colon == nullptr || colon == url + 1) {
        if (!LoadSave_SaveFileExists(url) && !LoadSave_BundleFileExists(url)) {
            Error_Raise("Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or "
                        "included file.");
            return;
        }
        const std::string file = FileUrl(url);
        if (!file.empty()) {
            result = OpenURL(file.c_str());
            return;
        }
    }
    // Files open only as names of the save or bundle area, never through a URL of the script's.
    if (StartsWithIgnoringCase(url, "file:/") || StartsWithIgnoringCase(url, "javascript:")) {
        Error_Raise("Requested URI protocol is not supported.");
        return;
    }
    result = OpenURL(url);
}

}  // namespace

void F_UrlOpen(RValue& result, CInstance*, CInstance*, int argc, RValue* args) { OpenUrlBuiltin(result, argc, args); }

void F_UrlOpenWithTarget(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    OpenUrlBuiltin(result, argc > 0 ? 1 : argc, args);
}

// The folder goes through the sandbox's mapping for writes, so only a folder of the save area (or
// one a dialog granted) is ever opened.
void F_FolderOpen(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 1.0;
    if (args[0].Kind() != VALUE_STRING) {
        Error_Raise("Illegal argument type");
        return;
    }
    const std::string name = RValue::GetText(&args[0]);
    char path[1024] = "";
    LoadSave_SavePath(path, sizeof path, name.c_str());
    if (path[0] == '\0')
        return;
    // The mapping drops a folder's closing separator; the folder is named as the caller wrote it.
    std::string folder = path;
    if (!name.empty() && (name.back() == '/' || name.back() == '\\') && folder.back() != '/')
        folder += '/';
    result = OpenFolder(folder.c_str());
}

void F_UrlGetDomain(RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetString(&result, "localhost"); }
