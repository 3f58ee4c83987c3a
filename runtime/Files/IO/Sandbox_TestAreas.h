#pragma once
// Test fixture: a private program folder, save folder, current directory and outside folder under
// a fresh temporary root (in memory where the machine allows it), installed as the process's sandbox
// areas for the length of one test.
//
// The root is named after the test process ("vornalt_sandbox_<pid>_XXXXXX"). The runtime opens its
// files by path, so the root cannot be unlinked while the test runs; a process that dies before
// its tear-down (killed, crashed, out of memory) leaves it behind, and the first fixture of each
// later test process removes the roots whose process is gone, so memory never fills up with them.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "Files/IO/Sandbox.h"

class SandboxTestAreas : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::once_flag swept;
        std::call_once(swept, [] { RemoveLeftRoots(ParentFolder()); });
        std::string pattern = ParentFolder() + "/" + PREFIX + std::to_string(getpid()) + "_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        for (const char* folder : {"program", "save", "work", "outside"})
            std::filesystem::create_directory(root + "/" + folder);
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(root + "/work");
        SandboxState& state = Sandbox_State();
        state.programFolder = root + "/program/";
        state.saveFolder = root + "/save/";
        state.workingDirectory = root + "/program/";
        state.sandboxOff = false;
    }

    void TearDown() override
    {
        std::filesystem::current_path(previousDirectory);
        SandboxState& state = Sandbox_State();
        for (AllowedPath** list : {&state.readList, &state.writeList}) {
            while (*list) {
                AllowedPath* next = (*list)->next;
                delete *list;
                *list = next;
            }
        }
        state = SandboxState{};
        std::filesystem::remove_all(root);
    }

    // A memory file system where the machine has one: the runtime syncs every file it saves, which on
    // a busy disk takes longer than most tests themselves.
    static std::string ParentFolder()
    {
        constexpr const char* MEMORY = "/dev/shm";
        std::error_code error;
        return std::filesystem::is_directory(MEMORY, error) && access(MEMORY, W_OK) == 0 ? MEMORY : "/tmp";
    }

    // Removes the roots in the folder whose test process no longer exists.
    static void RemoveLeftRoots(const std::string& folder)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(PREFIX, 0) != 0)
                continue;
            char* end = nullptr;
            const long owner = std::strtol(name.c_str() + std::char_traits<char>::length(PREFIX), &end, 10);
            if (owner > 0 && *end == '_' && kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), error);
        }
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    static constexpr const char* PREFIX = "vornalt_sandbox_";

    std::string root;
    std::filesystem::path previousDirectory;
};
