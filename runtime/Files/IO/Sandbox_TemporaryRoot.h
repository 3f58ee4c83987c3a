#pragma once
// A fresh folder for the sandbox areas of a test or fuzz process, in memory where the machine allows
// it: the runtime syncs every file it saves, which on a busy disk takes longer than most tests and
// inputs themselves.
//
// The root is named after its process ("vornalt_sandbox_<pid>_XXXXXX"). The runtime opens its files
// by path, so the root cannot be unlinked while the process runs; a process that dies before it
// removes its root (killed, crashed, a fuzz finding's abort) leaves it behind, and the first root
// each later process makes removes the roots whose process is gone, so memory never fills up.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

inline constexpr const char* SANDBOX_ROOT_PREFIX = "vornalt_sandbox_";

// A memory file system where the machine has one, else /tmp.
inline std::string Sandbox_TemporaryParent()
{
    constexpr const char* MEMORY = "/dev/shm";
    std::error_code error;
    return std::filesystem::is_directory(MEMORY, error) && access(MEMORY, W_OK) == 0 ? MEMORY : "/tmp";
}

// Removes the roots in the folder whose process no longer exists.
inline void Sandbox_RemoveLeftRoots(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(SANDBOX_ROOT_PREFIX, 0) != 0)
            continue;
        char* end = nullptr;
        const long owner = std::strtol(name.c_str() + std::char_traits<char>::length(SANDBOX_ROOT_PREFIX), &end, 10);
        if (owner > 0 && *end == '_' && kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

// A new empty root of this process; empty when none could be made.
inline std::string Sandbox_MakeTemporaryRoot()
{
    const std::string parent = Sandbox_TemporaryParent();
    static std::once_flag swept;
    std::call_once(swept, [&] { Sandbox_RemoveLeftRoots(parent); });
    std::string pattern = parent + "/" + SANDBOX_ROOT_PREFIX + std::to_string(getpid()) + "_XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
